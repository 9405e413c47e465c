/*
 * Checks Prefs, a store of typed values under string keys in an SQLite file, mainly by what a
 * newly opened store finds there. Changes show in the getters at once, but only Save takes them to
 * the disk; reopening without it drops them. Store and ExpectHolds pass a variant through the
 * setters and getters, so a value must also read as the default under the types it does not have.
 * Further tests give the store foreign, damaged or unwritable files, or kill a process after Save,
 * and examine the log, the copies moved aside and the data that survives.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::FileSizeLimit;
using Testing::LogCapture;
using Testing::TempFolder;

using Value = std::variant<std::string, std::int32_t, float>;

// Defaults no test stores, so a default coming back is recognisable.
const std::string kNoString = "<default>";
constexpr std::int32_t kNoInt = -424242;
constexpr float kNoFloat = -4242.5f;

// A variant holds one alternative at a time, so exactly one of the three setters runs. A type
// added to Value needs its own line here, or its values would silently not be stored.
void Store(Prefs& prefs, const std::string& key, const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
    if (auto* i = std::get_if<std::int32_t>(&value)) prefs.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
}

// The key reads back as exactly this value under its own type and as the
// default under the other two.
void ExpectHolds(const Prefs& prefs, const std::string& key, const Value& value) {
    EXPECT_TRUE(prefs.HasKey(key));
    const std::string s = prefs.GetString(key, kNoString);
    const std::int32_t i = prefs.GetInt(key, kNoInt);
    const float f = prefs.GetFloat(key, kNoFloat);
    if (auto* want = std::get_if<std::string>(&value)) {
        EXPECT_EQ(s, *want);
    } else {
        EXPECT_EQ(s, kNoString);
    }
    if (auto* want = std::get_if<std::int32_t>(&value)) {
        EXPECT_EQ(i, *want);
    } else {
        EXPECT_EQ(i, kNoInt);
    }
    if (auto* want = std::get_if<float>(&value)) {
        // Bits are compared because == is wrong at both ends: NaN never equals itself, and -0.0
        // equals 0.0, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(*want)) << f << " vs " << *want;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(kNoFloat));
    }
}

// Asks HasKey as well as the getters, so a key must look absent from both sides. Damaged rows that
// were skipped on opening have to pass this too.
void ExpectMissing(const Prefs& prefs, const std::string& key) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetString(key, kNoString), kNoString);
    EXPECT_EQ(prefs.GetInt(key, kNoInt), kNoInt);
}

// Runs SQL on a file with a plain SQLite connection (to build foreign files).
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must go back through its own free, which accepts null
    // when there was no error.
    sqlite3_free(error);
    // Callers read the raw bytes of the file or open it with Prefs next, so this connection has to
    // be finished with it first.
    sqlite3_close(db);
}

// SQL that gives a file our marker with this schema version.
std::string Marker(int version) {
    return "PRAGMA application_id=" + std::to_string(Prefs::ApplicationId) +
           ";PRAGMA user_version=" + std::to_string(version) + ";";
}

std::vector<std::string> BrokenCopies(const TempFolder& tmp) {
    std::vector<std::string> out;
    for (const auto& name : Files::List(tmp.Path())) {
        // SQLite keeps its write-ahead log and shared memory in files named after the database
        // with -wal and -shm. Leaving them out makes one moved database count as one copy.
        if (name.starts_with("prefs.sqlite.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            out.push_back(name);
        }
    }
    return out;
}

class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The shared store and the data folder setting are process-wide and would carry over into
        // the next test. The store is closed first, while the folder it was opened in is still the
        // one set.
        Prefs::CloseShared();
        DataFolder::Reset();
    }
    // In "prefs = Open()" the new store is built before the assignment destroys the old one, so
    // for a moment both have the file open.
    std::unique_ptr<Prefs> Open() { return std::make_unique<Prefs>(file); }

    TempFolder tmp;
    // Built from tmp, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::filesystem::path file = tmp / "prefs.sqlite";
};

TEST_F(PrefsTest, EachTypeRoundTripsExactlyAndReadsAsDefaultUnderOtherTypes) {
    // Chosen for what conversions lose. The text with a nul is given its length, 3, because the
    // literal alone would end after "a". The smallest denormal turns to zero when rounded, and
    // SQLite stores a NaN bound as a REAL as NULL.
    const std::vector<std::pair<std::string, Value>> values = {
        {"text", std::string("Hello, miner")},
        {"empty text", std::string()},
        {"utf8", std::string("Grüße 金 🎣")},
        {"embedded nul", std::string("a\0b", 3)},
        {"long text", std::string(100000, 'q')},
        {"zero", std::int32_t{0}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"money", 12.34f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    auto prefs = Open();
    for (const auto& [key, value] : values) Store(*prefs, key, value);
    // The same checks run before the save and after reopening, so a failure tells whether memory
    // or the file lost the value.
    for (const auto& [key, value] : values) {
        SCOPED_TRACE("in memory: " + key);
        ExpectHolds(*prefs, key, value);
    }
    ASSERT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasPendingChanges());
    prefs = Open();
    for (const auto& [key, value] : values) {
        SCOPED_TRACE("reopened: " + key);
        ExpectHolds(*prefs, key, value);
    }
    ExpectMissing(*prefs, "never set");
}

TEST_F(PrefsTest, LastSetDecidesTheType) {
    auto prefs = Open();
    prefs->SetInt("k", 7);
    ASSERT_TRUE(prefs->Save());
    // The row on disk already holds an integer by now. Saving must replace its type along with its
    // value, and ExpectHolds also checks that GetInt no longer finds 7.
    prefs->SetString("k", "seven");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    ExpectHolds(*prefs, "k", std::string("seven"));
}

TEST_F(PrefsTest, DeletesReachTheDiskOnSave) {
    auto prefs = Open();
    for (const char* key : {"a", "b", "c"}) prefs->SetInt(key, 1);
    ASSERT_TRUE(prefs->Save());

    prefs->DeleteKey("a");
    ExpectMissing(*prefs, "a");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    ExpectMissing(*prefs, "a");
    ExpectHolds(*prefs, "b", std::int32_t{1});

    // Keys set after DeleteAll survive it; everything else goes.
    prefs->DeleteAll();
    // "b" is on disk as 1 and is set again after the wipe, so the save has to apply the wipe
    // first. In the other order, the new 2 would be deleted with the rest.
    prefs->SetInt("b", 2);
    prefs->SetString("d", "new");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    ExpectMissing(*prefs, "c");
    ExpectHolds(*prefs, "b", std::int32_t{2});
    ExpectHolds(*prefs, "d", std::string("new"));

    // Deleted and set again before the save: the new value wins.
    prefs->DeleteKey("d");
    // "d" is on disk as a string. The pending delete must not be applied after the new float is
    // written, or the key would be gone.
    prefs->SetFloat("d", 1.5f);
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    ExpectHolds(*prefs, "d", 1.5f);
}

TEST_F(PrefsTest, ChangesWithoutSaveAreLostOnReopen) {
    auto prefs = Open();
    prefs->SetInt("saved", 1);
    prefs->SetString("kept", "yes");
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("saved", 2);
    prefs->SetInt("unsaved", 3);
    prefs->DeleteKey("kept");
    // Three kinds of change are pending here: an overwrite, a new key and a delete. All of them
    // must vanish together.
    EXPECT_TRUE(prefs->HasPendingChanges());
    prefs = Open();
    ExpectHolds(*prefs, "saved", std::int32_t{1});
    ExpectHolds(*prefs, "kept", std::string("yes"));
    ExpectMissing(*prefs, "unsaved");

    prefs->DeleteAll();
    // The stores with unsaved changes to "saved" and "kept" are gone by this point, so a
    // destructor that wrote its changes would be noticed here as a 2.
    prefs = Open();
    ExpectHolds(*prefs, "saved", std::int32_t{1});
}

TEST_F(PrefsTest, KeysAreStoredLiterally) {
    // The keys include SQL quoting, the LIKE wildcards, an empty key and two that differ only in
    // case, which a case-insensitive lookup would merge. "nul\0inside" is given its full length of
    // 10.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "\"double\" quotes", "it's", "%", "_", "a%", "key with spaces",
        "", "back\\slash", std::string("nul\0inside", 10), "IsRecivePayPalg0", "isrecivepaypalg0",
    };
    auto prefs = Open();
    // Each value is the index of its key, so two keys that were mixed up or merged show up as a
    // wrong number.
    for (size_t i = 0; i < keys.size(); ++i) prefs->SetInt(keys[i], static_cast<std::int32_t>(i));
    ASSERT_TRUE(prefs->Save());
    // A pattern-matching or spliced delete would take more than its own key.
    prefs->DeleteKey("%");
    ASSERT_TRUE(prefs->Save());

    prefs = Open();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == "%") {
            ExpectMissing(*prefs, keys[i]);
        } else {
            ExpectHolds(*prefs, keys[i], static_cast<std::int32_t>(i));
        }
    }
    // This is what the key with the nul inside would have become if it had been cut at the nul.
    ExpectMissing(*prefs, "nul");
}

TEST_F(PrefsTest, ForeignFileIsMovedAsideReportedAndReplacedByAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reasonInLog;
    };
    // The cases go from no database at all to one with the right marker and version but no prefs
    // table. Each must be refused for its own reason, so the last field is a piece of text that
    // the log message has to contain.
    const Case cases[] = {
        {"text garbage",
         [](const std::filesystem::path& f) { Files::WriteAtomic(f, std::string(4096, 'g') + "\nnot a database"); },
         "not a database"},
        {"short garbage", [](const std::filesystem::path& f) { Files::WriteAtomic(f, std::string_view("{}")); },
         "not a database"},
        {"SQLite with another schema",
         [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, points INT);"
                                                        "INSERT INTO scores VALUES('ann', 10);"); },
         "marker"},
        {"SQLite with our table name but no marker",
         [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE prefs(key TEXT, value TEXT);"); }, "marker"},
        {"SQLite of another application",
         [](const std::filesystem::path& f) { RunSql(f, "PRAGMA application_id=1234;CREATE TABLE t(x);"); },
         "another application"},
        {"our marker, unknown schema version",
         [](const std::filesystem::path& f) {
             RunSql(f, Marker(99) + "CREATE TABLE prefs(x);");
         },
         "schema version"},
        {"our marker, table missing",
         [](const std::filesystem::path& f) {
             RunSql(f, Marker(Prefs::SchemaVersion) + "CREATE TABLE other(x);");
         },
         "table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = folder / "prefs.sqlite";
        c.make(target);
        const auto original = Files::ReadBytes(target);
        // Without this, an unreadable original and an unreadable copy would both be empty
        // optionals and would compare as equal below.
        ASSERT_TRUE(original);
        {
            LogCapture log;
            // Opening does all the work at once: it recognises the foreign file, moves it aside,
            // logs one error and starts a fresh store under the old name.
            Prefs prefs(target);
            auto errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(target.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.reasonInLog), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("moved it to"), std::string::npos) << errors[0];
            // The replacement has to be backed by the file, not the memory-only state that a store
            // falls into when it cannot open one.
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.HasKey("name"));
            prefs.SetString("name", "fresh");
            ASSERT_TRUE(prefs.Save());
        }
        auto broken = BrokenCopies(folder);
        ASSERT_EQ(broken.size(), 1u);
        // Byte for byte, so the store may not alter the file while finding out that it is foreign.
        // Merely switching a database to write-ahead logging would already change its header.
        EXPECT_EQ(Files::ReadBytes(folder / broken[0]), original) << "the foreign file was changed";

        LogCapture quiet;
        // The fresh store must carry a valid marker and table itself, otherwise this second
        // opening would move it aside in turn.
        Prefs reopened(target);
        EXPECT_TRUE(quiet.Errors().empty());
        ExpectHolds(reopened, "name", std::string("fresh"));
    }
}

TEST_F(PrefsTest, DamagedRowsAreSkippedWithAWarningAndCanBeDeleted) {
    {
        // The block closes the store before the plain connection adds the rows. The good row shows
        // later that damaged neighbours do not cost the healthy ones.
        auto prefs = Open();
        prefs->SetInt("good", 1);
        ASSERT_TRUE(prefs->Save());
    }
    // Rows no Save writes: wrong value type, out of 32-bit range, unknown tag.
    RunSql(file, "INSERT INTO prefs VALUES('text as int', 1, 'seven');"
                 "INSERT INTO prefs VALUES('too big', 1, 1099511627776);"
                 "INSERT INTO prefs VALUES('unknown tag', 7, 1);");
    LogCapture log;
    auto prefs = Open();
    EXPECT_TRUE(log.Errors().empty());
    // Three bad rows give one warning with their number, not one line each. The integer in "too
    // big" is 2^40, whose low 32 bits are zero, so a plain cast would have passed it off as 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("skipped 3"), std::string::npos) << log.Lines()[0].text;
    ExpectHolds(*prefs, "good", std::int32_t{1});
    ExpectMissing(*prefs, "text as int");

    // The skipped row has no readable value, yet deleting its key must still reach the row on
    // disk.
    prefs->DeleteKey("too big");
    ASSERT_TRUE(prefs->Save());
    prefs = Open();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].text.find("skipped 2"), std::string::npos) << log.Lines()[1].text;
}

TEST_F(PrefsTest, RepeatedlyBrokenFilesDoNotOverwriteEarlierCopies) {
    LogCapture log;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        // In the second round this overwrites the fresh store that the first round left under the
        // same name. The two copies may be made within the same moment and still need different
        // names.
        Files::WriteAtomic(file, std::string(garbage) + std::string(200, '!'));
        Prefs prefs(file);
    }
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(BrokenCopies(tmp).size(), 2u);
}

TEST_F(PrefsTest, UsesWriteAheadLogAndMarksTheFile) {
    {
        auto prefs = Open();
        prefs->SetInt("k", 1);
        ASSERT_TRUE(prefs->Save());
    }
    sqlite3* db = nullptr;
    // A plain read-only connection shows what is recorded in the file itself. Write-ahead logging
    // is a lasting property of the database, so it is visible without Prefs.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto single = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied into a string before the statement is finalized, because SQLite owns the text
            // and frees it with the statement.
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return out;
    };
    EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
    EXPECT_NE(single("PRAGMA application_id"), "0");
    sqlite3_close(db);
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldDataAndTheChangesPending) {
    auto prefs = Open();
    prefs->SetString("progress", "level 3");
    ASSERT_TRUE(prefs->Save());
    prefs->SetString("progress", "level 4");
    // 1 MiB against the limit of 256 KiB set below, so the save must fail on this value.
    // "progress" is small and would fit; it may still not be saved alone.
    prefs->SetString("big", std::string(1 << 20, 'b'));
    {
        LogCapture log;
        FileSizeLimit full(256 * 1024);
        EXPECT_FALSE(prefs->Save());
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_TRUE(prefs->HasPendingChanges());
    {
        // Opened while the first store is still alive, so the failed save must also not have left
        // the file locked or half written.
        Prefs other(file);  // what a restart right now would find
        ExpectHolds(other, "progress", std::string("level 3"));
        ExpectMissing(other, "big");
    }
    ASSERT_TRUE(prefs->Save());  // space is back: the same changes go through
    prefs = Open();
    ExpectHolds(*prefs, "progress", std::string("level 4"));
    EXPECT_EQ(prefs->GetString("big").size(), 1u << 20);
}

TEST_F(PrefsTest, UnopenableFileKeepsValuesInMemoryAndSaveFails) {
    LogCapture log;
    Prefs prefs(tmp / "no such folder" / "prefs.sqlite");
    EXPECT_FALSE(prefs.IsPersistent());
    // One error for the failed opening, and a second for the failed Save below. Setting and
    // reading in between work without a further message.
    EXPECT_EQ(log.Errors().size(), 1u);
    prefs.SetInt("k", 5);
    EXPECT_EQ(prefs.GetInt("k"), 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(PrefsTest, SharedStoreLivesInTheDataFolder) {
    // The test does not create this folder; using the shared store has to bring it about.
    DataFolder::Set((tmp / "data").string());
    Prefs::Shared().SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Shared().Save());
    EXPECT_EQ(&Prefs::Shared(), &Prefs::Shared());
    // The next call to Shared() builds a new store, so the 10 read below comes from the file and
    // not from memory.
    Prefs::CloseShared();
    EXPECT_TRUE(Files::Exists(tmp / "data" / "prefs.sqlite"));
    EXPECT_EQ(Prefs::Shared().GetInt("coins"), 10);  // reopened from disk
}

// The child saves and then dies at once by SIGKILL: no destructor, no
// close, no checkpoint. What Save() committed must be there for the parent.
TEST_F(PrefsTest, SavedKeysSurviveTheProcessBeingKilled) {
    // No store is open in the parent at this point. An SQLite connection must not be carried
    // across a fork.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only simple code here and never back into the test runner.
        Prefs prefs(file);
        prefs.SetInt("level", 12);
        prefs.SetFloat("money", 3.25f);
        prefs.SetString("review", "[\"id1\"]");
        // _exit skips exit handlers and the flushing of buffers inherited from the parent, which
        // could print test output twice. Status 3 means that the save failed, 4 that the child
        // outlived its own kill signal; the assertion on the signal prints it.
        if (!prefs.Save()) ::_exit(3);
        prefs.SetInt("level", 13);  // not saved: must be lost
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Opened only after waitpid, when the child is surely dead. Nobody has closed the database
    // properly, so the store has to recover the committed values from what the child left on disk.
    auto prefs = Open();
    ExpectHolds(*prefs, "level", std::int32_t{12});
    ExpectHolds(*prefs, "money", 3.25f);
    ExpectHolds(*prefs, "review", std::string("[\"id1\"]"));
}

}  // namespace
}  // namespace Engine
