#pragma once
// What the reward server keeps: devices, cash-out reviews with the answers
// given to each request id, and analytics events. The handlers see only this
// interface, so another database can take SQLite's place without touching
// them. Every operation is safe from any thread and atomic on its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace RewardServer {

struct DeviceRecord {
    std::string deviceId;
    int64_t firstSeen = 0;  // Unix seconds
    int64_t lastSeen = 0;
    std::string channel;
    std::string appVersion;
    bool blocked = false;
};

enum class ReviewStatus { Pending, Approved, Rejected, Paid };
// "pending", "approved", "rejected", "paid".
const char* ReviewStatusName(ReviewStatus status);
std::optional<ReviewStatus> ReviewStatusFromName(std::string_view name);

struct ReviewRecord {
    std::string reviewId;
    std::string deviceId;
    std::string currency;
    std::string itemName;
    float itemValue = 0;
    float amount = 0;           // the balance the device reported
    std::string email;
    std::string account;
    std::string achievement;    // the achievement map as JSON text
    ReviewStatus status = ReviewStatus::Pending;
    int64_t time = 0;           // Unix seconds of the submission
};

struct EventRecord {
    std::string deviceId;
    std::string ev;
    std::string clientTs;
    std::string logIndex;
    std::string body;           // the whole log map as JSON text
    int64_t received = 0;       // Unix milliseconds
};

struct EventCount {
    std::string ev;
    int64_t count = 0;
};

// How a submission that passed every rule ended in the store.
enum class ReviewOutcome {
    Stored,         // a new pending review
    AlreadyPending, // the device has a pending review of the same item
};

class RewardStore {
public:
    virtual ~RewardStore() = default;

    // Records a device's request: a new device gets its first and last seen
    // time, a known one its last seen time, channel and app version.
    virtual void TouchDevice(const std::string& deviceId, const std::string& channel, const std::string& appVersion,
                             int64_t now) = 0;
    virtual bool IsBlocked(const std::string& deviceId) = 0;
    // Blocks or unblocks; a device not seen yet is recorded.
    virtual void SetBlocked(const std::string& deviceId, bool blocked, int64_t now) = 0;
    // Every device, by first request (oldest first).
    virtual std::vector<DeviceRecord> Devices() = 0;

    // The answer stored for this request id of this device, if any.
    virtual std::optional<std::string> FindAnswer(const std::string& deviceId, const std::string& requestId) = 0;
    // Keeps the answer of a refused request under its id. When another answer
    // got there first, that one is returned (the one the device must see).
    virtual std::string KeepAnswer(const std::string& deviceId, const std::string& requestId, const std::string& answer,
                                   int64_t now) = 0;
    // In one transaction: when `requestId` (may be empty) already has an
    // answer, returns it and stores nothing; otherwise stores `review` unless
    // the device has a pending review of the same currency and item, asks
    // `answerFor` for the answer to that outcome, keeps it under the request
    // id and returns it. Only a committed review is ever answered as stored.
    virtual std::string SubmitReview(const ReviewRecord& review, const std::string& requestId,
                                     const std::function<std::string(ReviewOutcome)>& answerFor) = 0;
    // Reviews oldest first, all or of one status.
    virtual std::vector<ReviewRecord> Reviews(std::optional<ReviewStatus> status) = 0;
    // Sets a review's status. False for an unknown id; throws StoreError when
    // the change would leave two pending reviews of one item.
    virtual bool SetReviewStatus(const std::string& reviewId, ReviewStatus status, int64_t now) = 0;

    // Stores a batch of events in one transaction.
    virtual void AddEvents(const std::vector<EventRecord>& events) = 0;
    // Counts per event name, by name; only `ev` when given.
    virtual std::vector<EventCount> CountEvents(const std::optional<std::string>& ev) = 0;
};

// A store that cannot do what was asked (I/O error, a database that is not
// ours, a rule of the data it would break).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace RewardServer
