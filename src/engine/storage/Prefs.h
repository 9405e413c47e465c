#pragma once
// The preferences store: a key-value store of strings, 32-bit integers and
// floats, kept in a SQLite database ("prefs.sqlite" in the data folder).
//
// Contract:
// - Set/Get/Delete act on the in-memory values at once; nothing reaches the
//   disk until Save(), which writes every pending change (deletes included)
//   in one SQLite transaction (WAL, synchronous=FULL). What Save() wrote
//   survives a crash of the process; changes not saved are lost.
// - Every value has a type. Reading a key as another type than it was set
//   with returns the default, as does reading a missing key.
// - A file that is not our database (not SQLite, corrupt, SQLite without
//   our marker, or an unknown schema version) is logged as an error and
//   renamed to "<file>.broken-<timestamp>", never overwritten; a fresh store
//   starts. Single damaged rows are skipped with a warning. If the database
//   cannot be opened at all, values live in memory only and Save() fails
//   (logged).
// - Main thread only: no locks and no threads of its own.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Prefs {
public:
    // The database file's name in the data folder.
    static constexpr const char* FileName = "prefs.sqlite";
    // Our mark in the file's PRAGMA application_id ("CLMP").
    static constexpr std::int32_t ApplicationId = 0x434C4D50;
    // Layout of the prefs table, kept in PRAGMA user_version.
    static constexpr int SchemaVersion = 1;

    // Opens (or creates) the store in this file and loads every saved value.
    explicit Prefs(const std::filesystem::path& file);
    // Closes the database; changes not saved are dropped.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The process-wide store in the data folder, opened on first use.
    static Prefs& Shared();
    // Closes the shared store without saving (tests, shutdown after Save);
    // the next Shared() opens it again from disk.
    static void CloseShared();
    // Saves the shared store if it is open (the app's pause and quit: the
    // process may be killed after either). True when nothing is left unsaved.
    static bool SaveShared();

    // Sets a text value, replacing any value of any type under the key.
    void SetString(std::string_view key, std::string_view value);
    // The text under key, or defaultValue when missing or not text.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Sets an integer value, replacing any value under the key.
    void SetInt(std::string_view key, std::int32_t value);
    // The integer under key, or defaultValue when missing or not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // Sets a float value, replacing any value under the key.
    void SetFloat(std::string_view key, float value);
    // The float under key, or defaultValue when missing or not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // Removes the key (on disk at the next Save).
    void DeleteKey(std::string_view key);
    // Removes every key (on disk at the next Save).
    void DeleteAll();

    // Writes all pending changes in one transaction. True when they are on
    // disk (or there was nothing to write); on failure the error is logged
    // and the changes stay pending for the next Save.
    bool Save();
    // True when there are changes that Save() has not written yet.
    bool HasPendingChanges() const;
    // False when the database could not be opened (memory-only store).
    bool IsPersistent() const { return db_ != nullptr; }
    // The database file.
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    enum class OpenResult { Ok, Foreign, Failed };

    void Open();
    OpenResult TryOpen(std::string& reason);
    OpenResult CheckSchema(bool& fresh, std::string& reason);
    bool CreateSchema();
    OpenResult Load(std::string& reason);
    bool MoveAside(const std::string& reason);
    void MarkChanged(std::string_view key);
    bool WriteChange(const std::string& key, std::string& error);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;  // keys set or deleted since the last Save
    bool pendingDeleteAll_ = false;                // DeleteAll since the last Save
    // Statements are declared after the database so they are finalized first.
    Db db_;
    Stmt upsert_;
    Stmt erase_;
};

}  // namespace Engine
