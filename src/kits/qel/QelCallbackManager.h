#pragma once
// Cash-out (review) submissions. Each submission keeps its own item and
// callbacks and carries a request id of its own; exactly one of its two
// callbacks runs. When no answer arrives at all the same request (same id)
// is sent again, up to twice, 2 s apart: the server answers a repeated id
// with its first answer, so a lost answer never becomes a second review or
// a second deduction. The deduction is saved before `success` runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "kits/qel/QelItem.h"

namespace Qel {

class QelSdk;

class QelCallbackManager {
public:
    using ReviewSuccess = std::function<void(const std::string& reviewId, int64_t timestamp)>;
    using ReviewFail = std::function<void(int64_t code, const std::string& message)>;

    // Sends in all, the first try included.
    static constexpr int kSendTimes = 3;
    static constexpr double kResendSeconds = 2;

    explicit QelCallbackManager(QelSdk& qelSdk);
    QelSdk& qelSdk;

    // Submits `item` for review (on the kit's component).
    void SendReview(const std::string& email, const std::string& account, const QelItem& item,
                    ReviewSuccess success, ReviewFail fail);
    // Submissions whose callback has not run yet.
    int Pending() const { return pending_; }

    // What a decrypted submission answer says: the review was taken (its id
    // and the server's time stamp), the server refused it (its "msg"), or
    // the text is not an answer at all (why not).
    struct ReviewAnswer {
        enum class Verdict { Accepted, Refused, Unreadable };
        Verdict verdict = Verdict::Unreadable;
        std::string reviewId;
        int64_t timestamp = 0;
        // Refused: the server's message; Unreadable: the reason.
        std::string message;
    };
    // Reads the decrypted answer ("" when it did not decrypt); never throws.
    static ReviewAnswer ReadReviewAnswer(std::string_view text);

private:
    struct Submission;
    Engine::Routine Run(std::shared_ptr<Submission> submission);
    void Finish(Submission& submission, const std::string& answer);

    int pending_ = 0;
};

}  // namespace Qel
