#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// Type tags in the "type" column.
enum class Tag : int { String = 0, Int = 1, Float = 2 };

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool IsUnreadable(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQL text here is fixed; nothing from outside is ever spliced into it.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// The first column of the first row of a fixed statement, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

void Prefs::DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void Prefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Prefs::Prefs(const std::filesystem::path& file) : file_(file) { Open(); }

Prefs::~Prefs() = default;

namespace {
std::unique_ptr<Prefs>& SharedSlot() {
    static std::unique_ptr<Prefs> shared;
    return shared;
}
}  // namespace

Prefs& Prefs::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Prefs>(DataFolder::Path() + "/" + FileName);
    return *slot;
}

void Prefs::CloseShared() { SharedSlot().reset(); }

bool Prefs::SaveShared() {
    auto& slot = SharedSlot();
    return !slot || slot->Save();
}

void Prefs::Open() {
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Foreign) {
        // Someone else's file (or ours, damaged): keep it for inspection and
        // start over beside it.
        if (!MoveAside(reason)) return;
        reason.clear();
        result = TryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        Log::Error("Prefs: cannot open " + file_.string() + " (" + reason + "); values are kept in memory only");
        upsert_.reset();
        erase_.reset();
        db_.reset();
        values_.clear();
    }
}

Prefs::OpenResult Prefs::TryOpen(std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK) {
        reason = ErrorText(raw);
        db_.reset();
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_.get(), 1);

    bool fresh = false;
    OpenResult result = CheckSchema(fresh, reason);
    if (result != OpenResult::Ok) {
        db_.reset();  // close before the file may be renamed
        return result;
    }
    // Only now, once the file is known to be ours, may anything change it.
    std::string error;
    std::string mode;
    if (!QueryText(db_.get(), "PRAGMA journal_mode=WAL", mode) || !Exec(db_.get(), "PRAGMA synchronous=FULL", error) ||
        (fresh && !CreateSchema())) {
        reason = error.empty() ? ErrorText(db_.get()) : error;
        db_.reset();
        return OpenResult::Failed;
    }
    if (mode != "wal") {
        // Some file systems cannot share the WAL index; with a rollback
        // journal and synchronous=FULL a save is still all or nothing.
        Log::Warning("Prefs: " + file_.string() + " stays in journal mode " + mode + " (WAL not available)");
    }
    // Another process with the store open (a second copy of the game) holds
    // the write lock only briefly; wait for it instead of failing the save.
    sqlite3_busy_timeout(db_.get(), 2000);
    result = Load(reason);
    if (result != OpenResult::Ok) {
        db_.reset();
        values_.clear();
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        upsert_.reset(stmt);
    }
    stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "DELETE FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        erase_.reset(stmt);
    }
    if (!upsert_ || !erase_) {
        reason = ErrorText(db_.get());
        upsert_.reset();
        erase_.reset();
        db_.reset();
        values_.clear();
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Reads the marker without writing anything, so a foreign file is left
// exactly as it was.
Prefs::OpenResult Prefs::CheckSchema(bool& fresh, std::string& reason) {
    auto readInt = [&](const char* sql, std::int64_t& out) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        Stmt stmt(raw);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt.get());
            if (rc == SQLITE_ROW) {
                out = sqlite3_column_int64(stmt.get(), 0);
                return SQLITE_OK;
            }
        }
        return rc == SQLITE_DONE ? SQLITE_ERROR : sqlite3_extended_errcode(db_.get());
    };
    std::int64_t appId = 0, version = 0, objects = 0;
    int rc = readInt("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = readInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = readInt("SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_.get());
        return IsUnreadable(rc) ? OpenResult::Foreign : OpenResult::Failed;
    }
    if (appId == 0 && objects == 0) {
        fresh = true;  // an empty or brand-new file
        return OpenResult::Ok;
    }
    if (appId != ApplicationId) {
        reason = appId == 0 ? "an SQLite database without the preferences marker"
                            : "an SQLite database of another application (id " + std::to_string(appId) + ")";
        return OpenResult::Foreign;
    }
    if (version != SchemaVersion) {
        reason = "unknown schema version " + std::to_string(version);
        return OpenResult::Foreign;
    }
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs LIMIT 0", -1, &raw, nullptr);
    Stmt probe(raw);
    if (rc != SQLITE_OK) {
        reason = "marked as ours but its table is missing or different";
        return OpenResult::Foreign;
    }
    return OpenResult::Ok;
}

bool Prefs::CreateSchema() {
    // One transaction: a crash leaves either no table and no marker, or both.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(ApplicationId) + ";PRAGMA user_version=" + std::to_string(SchemaVersion) + ";COMMIT;";
    std::string error;
    if (Exec(db_.get(), sql.c_str(), error)) return true;
    std::string ignored;
    if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK", ignored);
    Log::Error("Prefs: cannot create the table in " + file_.string() + ": " + error);
    return false;
}

Prefs::OpenResult Prefs::Load(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_.get());
        return IsUnreadable(rc) ? OpenResult::Foreign : OpenResult::Failed;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = stmt.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const std::int64_t tag = sqlite3_column_int64(row, 1);
        const int valueType = sqlite3_column_type(row, 2);
        if (tag == static_cast<int>(Tag::String) && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            values_[std::move(key)] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            continue;
        }
        const std::int64_t number = sqlite3_column_int64(row, 2);
        if (tag == static_cast<int>(Tag::Int) && valueType == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            values_[std::move(key)] = static_cast<std::int32_t>(number);
        } else if (tag == static_cast<int>(Tag::Float) && valueType == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            values_[std::move(key)] = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        } else {
            ++skipped;  // edited by hand or damaged; the rest is still good
        }
    }
    if (rc != SQLITE_DONE) {
        reason = ErrorText(db_.get());
        return IsUnreadable(rc) ? OpenResult::Foreign : OpenResult::Failed;
    }
    if (skipped > 0) {
        Log::Warning("Prefs: skipped " + std::to_string(skipped) + " unreadable value(s) in " + file_.string());
    }
    return OpenResult::Ok;
}

bool Prefs::MoveAside(const std::string& reason) {
    const std::string what = "Prefs: " + file_.string() + " is not a preferences store (" + reason + ")";
    const std::string target = Files::BrokenName(file_, {"-wal", "-shm", "-journal"}).string();
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error(what + " and cannot be moved aside (" + ec.message() + "); values are kept in memory only");
        return false;
    }
    // A leftover journal belongs to the old file: it moves with it (same
    // suffixes, so SQLite can still open the copy), and must never be
    // replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string sidecar = file_.string() + suffix;
        if (!std::filesystem::exists(sidecar, ec)) continue;
        std::filesystem::rename(sidecar, target + suffix, ec);
        if (ec) {
            Log::Error("Prefs: cannot move " + sidecar + " aside (" + ec.message() + "); removing it");
            std::filesystem::remove(sidecar, ec);
        }
    }
    Log::Error(what + "; moved it to " + target + " and started a fresh store");
    return true;
}

void Prefs::MarkChanged(std::string_view key) {
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    MarkChanged(key);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    }
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    }
    return defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* number = std::get_if<float>(&it->second)) return *number;
    }
    return defaultValue;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
    // Marked even when not in memory: a row Load skipped as unreadable is
    // still on disk and must go too.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    MarkChanged(key);
}

void Prefs::DeleteAll() {
    values_.clear();
    pending_.clear();  // the one DELETE covers them
    pendingDeleteAll_ = true;
}

bool Prefs::HasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }

bool Prefs::WriteChange(const std::string& key, std::string& error) {
    auto it = values_.find(key);
    if (it == values_.end() && pendingDeleteAll_) return true;  // already gone with the rest
    sqlite3_stmt* stmt = it != values_.end() ? upsert_.get() : erase_.get();
    sqlite3_clear_bindings(stmt);
    // SQLITE_STATIC: key and value outlive the step below.
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values_.end()) {
        const Value& value = it->second;
        if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(Tag::String));
            sqlite3_bind_text64(stmt, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(Tag::Int));
            sqlite3_bind_int64(stmt, 3, *number);
        } else {
            // Kept by bit pattern: SQLite stores a NaN as NULL, and the store
            // promises every float back exactly.
            sqlite3_bind_int(stmt, 2, static_cast<int>(Tag::Float));
            sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(std::get<float>(value)));
        }
    }
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done) error = ErrorText(db_.get());
    sqlite3_reset(stmt);
    return done;
}

bool Prefs::Save() {
    if (!HasPendingChanges()) return true;
    if (!db_) {
        Log::Error("Prefs: cannot save to " + file_.string() + ": the database is not open");
        return false;
    }
    std::string error;
    bool ok = Exec(db_.get(), "BEGIN IMMEDIATE", error);
    if (ok && pendingDeleteAll_) ok = Exec(db_.get(), "DELETE FROM prefs", error);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        ok = WriteChange(*it, error);
    }
    if (ok) ok = Exec(db_.get(), "COMMIT", error);
    if (!ok) {
        // The changes stay pending, so a later Save (more disk space, say) can
        // still write them.
        std::string ignored;
        if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK", ignored);
        Log::Error("Prefs: cannot save to " + file_.string() + ": " + error);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

}  // namespace Engine
