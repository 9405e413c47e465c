#pragma once
// The reward store on SQLite: one file (WAL, synchronous=FULL, so a commit is
// on disk before the answer leaves), prepared statements only, the schema
// version in PRAGMA user_version with forward migrations. One connection
// behind a lock serves every thread; each operation is one transaction.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/RewardStore.h"

struct sqlite3;

namespace RewardServer {

class SqliteRewardStore : public RewardStore {
public:
    // The file name inside the server's data folder.
    static constexpr const char* kFileName = "reward.sqlite";
    // The schema this build writes.
    static constexpr int kSchemaVersion = 1;

    enum class OpenMode { CreateIfMissing, ExistingOnly };

    // Opens (and, by the mode, creates or migrates) the database. Throws
    // StoreError with a readable reason for a file that is missing (with
    // ExistingOnly), not a database, not ours, or of a newer schema; such a
    // file is left untouched.
    static std::unique_ptr<SqliteRewardStore> Open(const std::filesystem::path& file, OpenMode mode);
    ~SqliteRewardStore() override;
    SqliteRewardStore(const SqliteRewardStore&) = delete;
    SqliteRewardStore& operator=(const SqliteRewardStore&) = delete;

    void TouchDevice(const std::string& deviceId, const std::string& channel, const std::string& appVersion,
                     int64_t now) override;
    bool IsBlocked(const std::string& deviceId) override;
    void SetBlocked(const std::string& deviceId, bool blocked, int64_t now) override;
    std::vector<DeviceRecord> Devices() override;

    std::optional<std::string> FindAnswer(const std::string& deviceId, const std::string& requestId) override;
    std::string KeepAnswer(const std::string& deviceId, const std::string& requestId, const std::string& answer,
                           int64_t now) override;
    std::string SubmitReview(const ReviewRecord& review, const std::string& requestId,
                             const std::function<std::string(ReviewOutcome)>& answerFor) override;
    std::vector<ReviewRecord> Reviews(std::optional<ReviewStatus> status) override;
    bool SetReviewStatus(const std::string& reviewId, ReviewStatus status, int64_t now) override;

    void AddEvents(const std::vector<EventRecord>& events) override;
    std::vector<EventCount> CountEvents(const std::optional<std::string>& ev) override;

    // "ok" when the file is sound (PRAGMA integrity_check).
    std::string IntegrityCheck();

private:
    explicit SqliteRewardStore(sqlite3* db);
    class Statement;
    class Transaction;

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace RewardServer
