/*
 * Keeps devices, reviews, remembered answers and events in one SQLite file. Open checks that the
 * file is ours, migrates it and hands out the store; after that the public operations take mutex_
 * first, then prepare a Statement on the shared connection. Writes that span several statements
 * also hold a Transaction, declared before its statements so that they are finalized before it can
 * roll back. SQLite failures surface as StoreError, except constraint violations, which
 * Statement::Run reports as false so that the caller can give them a meaning.
 */
#include "server/SqliteRewardStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <unordered_map>
#include <utility>

namespace RewardServer {
namespace {

// 'CMRS': marks a database as the reward server's, so a foreign file is refused.
constexpr int kApplicationId = 0x434D5253;

// How long a statement waits for a lock held by another connection, such as a second process on
// the same file, before it fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Forward migrations: step i takes the schema from version i to i + 1.
// Nothing from outside is ever spliced into this text.
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE devices(
    device_id   TEXT PRIMARY KEY,
    first_seen  INTEGER NOT NULL,
    last_seen   INTEGER NOT NULL,
    channel     TEXT NOT NULL DEFAULT '',
    app_version TEXT NOT NULL DEFAULT '',
    blocked     INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE reviews(
    seq         INTEGER PRIMARY KEY,
    review_id   TEXT NOT NULL UNIQUE,
    device_id   TEXT NOT NULL,
    currency    TEXT NOT NULL,
    item_name   TEXT NOT NULL,
    item_value  REAL NOT NULL,
    amount      REAL NOT NULL,
    email       TEXT NOT NULL,
    account     TEXT NOT NULL,
    achievement TEXT NOT NULL,
    status      TEXT NOT NULL CHECK(status IN ('pending', 'approved', 'rejected', 'paid')),
    time        INTEGER NOT NULL,
    updated     INTEGER NOT NULL
);
-- At most one pending review per device and item, whatever races the handlers run.
CREATE UNIQUE INDEX reviews_one_pending ON reviews(device_id, currency, item_name) WHERE status = 'pending';
CREATE TABLE answers(
    device_id   TEXT NOT NULL,
    request_id  TEXT NOT NULL,
    answer      TEXT NOT NULL,
    time        INTEGER NOT NULL,
    PRIMARY KEY(device_id, request_id)
);
CREATE TABLE events(
    seq         INTEGER PRIMARY KEY,
    device_id   TEXT NOT NULL,
    ev          TEXT NOT NULL,
    client_ts   TEXT NOT NULL,
    log_index   TEXT NOT NULL,
    body        TEXT NOT NULL,
    received    INTEGER NOT NULL
);
CREATE INDEX events_by_name ON events(ev);
)sql",
};
constexpr int kMigrationCount = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);
// Adding a migration without raising kSchemaVersion, or the reverse, stops the build; the loop in
// Open indexes kMigrations up to that version.
static_assert(kMigrationCount == SqliteRewardStore::kSchemaVersion);

// Call it right after the failing call, because sqlite3_errmsg describes the connection's latest
// error. A null db means SQLite could not even allocate the handle.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied before it is freed and the exception
        // carries the copy.
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError(text);
    }
}

// Returns the first column of the first row, or 0 when there is no row. The statement is finalized
// before a step error is thrown, so it does not outlive the call.
int QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(db, "cannot read the database");
    int value = 0;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db, "cannot read the database");
    return value;
}

}  // namespace

// These names are what the status column stores: they must match the CHECK list in the schema, and
// "pending" also the condition of the partial index.
const char* ReviewStatusName(ReviewStatus status) {
    switch (status) {
        case ReviewStatus::Pending: return "pending";
        case ReviewStatus::Approved: return "approved";
        case ReviewStatus::Rejected: return "rejected";
        case ReviewStatus::Paid: return "paid";
    }
    return "pending";
}

std::optional<ReviewStatus> ReviewStatusFromName(std::string_view name) {
    // Compares against ReviewStatusName, so the two directions cannot drift apart. A new status
    // has to be added to this list as well, or its name would not be recognized.
    for (ReviewStatus s : {ReviewStatus::Pending, ReviewStatus::Approved, ReviewStatus::Rejected, ReviewStatus::Paid}) {
        if (name == ReviewStatusName(s)) return s;
    }
    return std::nullopt;
}

// One prepared statement, reset and unbound when it goes out of scope.
class SqliteRewardStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A constructor that throws gets no destructor call; nothing leaks, since a failed prepare
        // leaves stmt_ null.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "cannot prepare a statement");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1, as in ?1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary
    // string may be passed. An empty string is bound as empty text and not as NULL, which the NOT
    // NULL columns rely on.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // With both this and the double overload, a plain int argument would be ambiguous; callers
    // pass an int64_t.
    Statement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& Bind(int index, double value) {
        Check(sqlite3_bind_double(stmt_, index, value));
        return *this;
    }
    // True while there is a row; false once done.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "database error");
    }
    // Runs a statement without rows; false when it broke a constraint (the
    // error is not thrown then).
    bool Run() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        // Extended result codes are on, so the low byte holds the primary code: a unique violation
        // is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
        Fail(db_, "database error");
    }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The text is fetched before its size, because fetching may convert the value and change
        // its byte count. A NULL column becomes an empty string.
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    // Counts the rows of the connection's latest INSERT, UPDATE or DELETE, so read it before
    // another write runs and while the lock is still held.
    int Changes() const { return sqlite3_changes(db_); }
    // Ready for the next set of values.
    void Reset() {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps the old bindings; clearing them turns a parameter that is not bound
        // again into NULL instead of the previous row's value.
        sqlite3_clear_bindings(stmt_);
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, "cannot bind a value");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without Commit().
class SqliteRewardStore::Transaction {
public:
    // IMMEDIATE takes the write lock at once. A transaction that began by reading could find at
    // its first write that another connection had got ahead, and fail halfway through.
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        // The result is ignored because a destructor must not throw, least of all while another
        // exception is passing through.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(db_, "COMMIT");
        // Set only after COMMIT succeeded, so a failed commit is still rolled back.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

std::unique_ptr<SqliteRewardStore> SqliteRewardStore::Open(const std::filesystem::path& file, OpenMode mode) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    if (!existed && mode == OpenMode::ExistingOnly) throw StoreError("no reward database at " + file.string());
    sqlite3* db = nullptr;
    // The create flag is given only when the file was absent. If an existing file disappears
    // before this call, opening fails instead of quietly starting an empty database.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; its message must be copied
        // before the handle is closed.
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + file.string() + ": " + reason);
    }
    // It holds players' e-mail addresses: owner-only, and SQLite gives its
    // -wal and -shm files the database file's mode.
    if (!existed) ::chmod(file.c_str(), 0600);
    // From here the store owns the connection, so each throw below also closes it.
    std::unique_ptr<SqliteRewardStore> store(new SqliteRewardStore(db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    try {
        // Reading the header is the first thing that notices a file that is no database.
        const int appId = QueryInt(db, "PRAGMA application_id");
        const int version = QueryInt(db, "PRAGMA user_version");
        const int objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
        if (appId != kApplicationId && (appId != 0 || version != 0 || objects != 0)) {
            throw StoreError("not a reward database (another program's file)");
        }
        if (version > kSchemaVersion) {
            throw StoreError("written by a newer server (schema " + std::to_string(version) + ", this one knows " +
                             std::to_string(kSchemaVersion) + ")");
        }
        Exec(db, "PRAGMA journal_mode=WAL");
        // Unlike WAL mode, which the file remembers, this setting and foreign_keys belong to the
        // connection and are needed on each open.
        Exec(db, "PRAGMA synchronous=FULL");
        Exec(db, "PRAGMA foreign_keys=ON");
        // A new file has version 0, so step 0 runs and leaves version 1; a file already at version
        // 1 skips the loop. The version is raised in the same transaction as the schema change, so
        // a failed step leaves both as they were.
        for (int v = version; v < kSchemaVersion; ++v) {
            Transaction tx(db);
            Exec(db, kMigrations[v]);
            Exec(db, ("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
            Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
            tx.Commit();
        }
    } catch (const StoreError& e) {
        throw StoreError(file.string() + ": " + e.what());
    }
    return store;
}

SqliteRewardStore::SqliteRewardStore(sqlite3* db) : db_(db) {}

SqliteRewardStore::~SqliteRewardStore() { sqlite3_close_v2(db_); }

// Adds an unknown device or refreshes a known one, leaving first_seen and blocked alone in the
// second case. With last_seen 1000 and nothing else changed, a call at 1060 writes nothing (1000 <
// 1000 is false), while one at 1061 does.
void SqliteRewardStore::TouchDevice(const std::string& deviceId, const std::string& channel,
                                    const std::string& appVersion, int64_t now) {
    std::lock_guard lock(mutex_);
    // Rewrites a known device only when something changed or a minute has
    // passed: a request that changes nothing costs no disk write.
    Statement s(db_,
                "INSERT INTO devices(device_id, first_seen, last_seen, channel, app_version) VALUES(?1, ?2, ?2, ?3, ?4) "
                "ON CONFLICT(device_id) DO UPDATE SET last_seen = ?2, channel = ?3, app_version = ?4 "
                "WHERE last_seen < ?2 - 60 OR channel IS NOT ?3 OR app_version IS NOT ?4");
    s.Bind(1, deviceId).Bind(2, now).Bind(3, channel).Bind(4, appVersion).Run();
}

bool SqliteRewardStore::IsBlocked(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT blocked FROM devices WHERE device_id = ?1");
    s.Bind(1, deviceId);
    // A device without a row counts as not blocked; the column is read only after Step found a
    // row.
    return s.Step() && s.Int(0) != 0;
}

// Also inserts a row for a device not seen before, so it can be blocked ahead of its first
// contact. For a known device only the flag changes, not last_seen.
void SqliteRewardStore::SetBlocked(const std::string& deviceId, bool blocked, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO devices(device_id, first_seen, last_seen, blocked) VALUES(?1, ?2, ?2, ?3) "
                "ON CONFLICT(device_id) DO UPDATE SET blocked = ?3");
    s.Bind(1, deviceId).Bind(2, now).Bind(3, int64_t{blocked ? 1 : 0}).Run();
}

std::vector<DeviceRecord> SqliteRewardStore::Devices() {
    std::lock_guard lock(mutex_);
    // The rowid settles the order of devices first seen at the same time.
    Statement s(db_,
                "SELECT device_id, first_seen, last_seen, channel, app_version, blocked FROM devices "
                "ORDER BY first_seen, rowid");
    std::vector<DeviceRecord> out;
    while (s.Step()) out.push_back({s.Text(0), s.Int(1), s.Int(2), s.Text(3), s.Text(4), s.Int(5) != 0});
    return out;
}

std::optional<std::string> SqliteRewardStore::FindAnswer(const std::string& deviceId, const std::string& requestId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT answer FROM answers WHERE device_id = ?1 AND request_id = ?2");
    s.Bind(1, deviceId).Bind(2, requestId);
    // No row gives nullopt, which keeps "never answered" apart from a stored empty answer.
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

// The first answer for a device and request wins. If "A" is stored and a later call brings "B",
// the row stays and "A" is returned, so callers must send the returned text and not their own.
std::string SqliteRewardStore::KeepAnswer(const std::string& deviceId, const std::string& requestId,
                                          const std::string& answer, int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    Statement insert(db_, "INSERT OR IGNORE INTO answers(device_id, request_id, answer, time) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, deviceId).Bind(2, requestId).Bind(3, answer).Bind(4, now).Run();
    std::string kept = answer;
    // No changed row means the insert was ignored because the key exists, so the stored answer is
    // fetched.
    if (insert.Changes() == 0) {
        Statement s(db_, "SELECT answer FROM answers WHERE device_id = ?1 AND request_id = ?2");
        s.Bind(1, deviceId).Bind(2, requestId);
        if (s.Step()) kept = s.Text(0);
    }
    tx.Commit();
    return kept;
}

// Stores the review and its answer in one transaction, so a repeated request id cannot store a
// second review. answerFor runs while the mutex is held: it must not call back into this store, or
// it would deadlock. If it throws, the review is rolled back too. An empty requestId skips both
// the lookup and the keeping of the answer.
std::string SqliteRewardStore::SubmitReview(const ReviewRecord& review, const std::string& requestId,
                                            const std::function<std::string(ReviewOutcome)>& answerFor) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (!requestId.empty()) {
        Statement s(db_, "SELECT answer FROM answers WHERE device_id = ?1 AND request_id = ?2");
        s.Bind(1, review.deviceId).Bind(2, requestId);
        if (s.Step()) return s.Text(0);  // the first answer again; nothing stored
    }
    // review.status is not read: a new review starts as pending, with time and updated both set to
    // review.time.
    Statement insert(db_,
                     "INSERT INTO reviews(review_id, device_id, currency, item_name, item_value, amount, email, account, "
                     "achievement, status, time, updated) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'pending', ?10, ?10)");
    insert.Bind(1, review.reviewId)
        .Bind(2, review.deviceId)
        .Bind(3, review.currency)
        .Bind(4, review.itemName)
        .Bind(5, static_cast<double>(review.itemValue))
        .Bind(6, static_cast<double>(review.amount))
        .Bind(7, review.email)
        .Bind(8, review.account)
        .Bind(9, review.achievement)
        .Bind(10, review.time);
    // The partial unique index refuses a second pending review of the item.
    const ReviewOutcome outcome = insert.Run() ? ReviewOutcome::Stored : ReviewOutcome::AlreadyPending;
    // A refused insert undoes only that statement and leaves the transaction open, so the
    // AlreadyPending answer is kept for repeats as well.
    const std::string answer = answerFor(outcome);
    if (!requestId.empty()) {
        Statement keep(db_, "INSERT INTO answers(device_id, request_id, answer, time) VALUES(?1, ?2, ?3, ?4)");
        keep.Bind(1, review.deviceId).Bind(2, requestId).Bind(3, answer).Bind(4, review.time).Run();
    }
    tx.Commit();
    return answer;
}

std::vector<ReviewRecord> SqliteRewardStore::Reviews(std::optional<ReviewStatus> status) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT review_id, device_id, currency, item_name, item_value, amount, email, account, achievement, "
                "status, time FROM reviews WHERE ?1 IS NULL OR status = ?1 ORDER BY seq");
    // Left unbound, ?1 is NULL and the first half of the WHERE clause lets every review through.
    if (status) s.Bind(1, std::string(ReviewStatusName(*status)));
    std::vector<ReviewRecord> out;
    while (s.Step()) {
        ReviewRecord r;
        r.reviewId = s.Text(0);
        r.deviceId = s.Text(1);
        r.currency = s.Text(2);
        r.itemName = s.Text(3);
        // The float was widened to double when stored, which is exact, so narrowing it gives back
        // the same value.
        r.itemValue = static_cast<float>(s.Real(4));
        r.amount = static_cast<float>(s.Real(5));
        r.email = s.Text(6);
        r.account = s.Text(7);
        r.achievement = s.Text(8);
        r.status = ReviewStatusFromName(s.Text(9)).value_or(ReviewStatus::Pending);
        r.time = s.Int(10);
        out.push_back(std::move(r));
    }
    return out;
}

// Returns false for an unknown id; setting the status a review already has still counts as a
// change and returns true. Only the move to pending can meet the partial index: with A approved
// and B pending for the same device and item, setting A to pending throws.
bool SqliteRewardStore::SetReviewStatus(const std::string& reviewId, ReviewStatus status, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE reviews SET status = ?2, updated = ?3 WHERE review_id = ?1");
    s.Bind(1, reviewId).Bind(2, std::string(ReviewStatusName(status))).Bind(3, now);
    if (!s.Run()) throw StoreError("another review of this device and item is pending");
    return s.Changes() > 0;
}

// Stores the whole batch or, when an exception leaves the loop, none of it. One transaction also
// means one commit for the batch instead of one per event.
void SqliteRewardStore::AddEvents(const std::vector<EventRecord>& events) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    Statement s(db_,
                "INSERT INTO events(device_id, ev, client_ts, log_index, body, received) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (const EventRecord& e : events) {
        s.Bind(1, e.deviceId).Bind(2, e.ev).Bind(3, e.clientTs).Bind(4, e.logIndex).Bind(5, e.body).Bind(6, e.received);
        s.Run();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        s.Reset();
    }
    tx.Commit();
}

std::vector<EventCount> SqliteRewardStore::CountEvents(const std::optional<std::string>& ev) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT ev, count(*) FROM events WHERE ?1 IS NULL OR ev = ?1 GROUP BY ev ORDER BY ev");
    if (ev) s.Bind(1, *ev);
    std::vector<EventCount> out;
    while (s.Step()) out.push_back({s.Text(0), s.Int(1)});
    // A name without events forms no group and so no row; the caller still gets one entry, with
    // count 0. Without a filter the list may be empty.
    if (ev && out.empty()) out.push_back({*ev, 0});
    return out;
}

std::string SqliteRewardStore::IntegrityCheck() {
    std::lock_guard lock(mutex_);
    // Gives a single row "ok", or one row per problem found; several are joined with "; ".
    Statement s(db_, "PRAGMA integrity_check");
    std::string result;
    while (s.Step()) result += (result.empty() ? "" : "; ") + s.Text(0);
    return result;
}

}  // namespace RewardServer
