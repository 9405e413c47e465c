#pragma once
// The ads kit's event upload: a queue of at most 1000 records, sent in
// batches of at most 100, the first about 3 s after start and then at most
// every 5 s, only while the network is reachable and an endpoint is set.
// A batch is the JSON object {"__logs__": [...]}, each record's texts plus
// the device record's non-empty fields, POSTed with the headers
// "x-log-apiversion" and "x-log-bodyrawsize" through a retry manager
// (3 retries 5 s apart); a batch that still fails is dropped ("send log
// fail"). Main thread only (PlexaKit::Log hands records over from other
// threads).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PlexaKitLogItem.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Plexa {

class HttpRetryManager;
class StaticInfo;

class PlexaKitAnalytics {
public:
    static constexpr const char* kApiVersion = "0.6.0";
    // The path of the upload on the log service.
    static constexpr const char* kTrackPath = "/logstores/sdklog/track";
    static constexpr int kRetryTimes = 3;
    static constexpr double kRetryInterval = 5;
    static constexpr double kTimeout = 5;

    // The endpoints new analytics start with (the app's settings); empty: none.
    static void SetDefaultUrls(std::string postUrl, std::string chnPostUrl);

    // `mono` runs the retry waits; `deviceRecord` gives the device record
    // when there is one.
    PlexaKitAnalytics(Engine::Component& mono, std::function<const StaticInfo*()> deviceRecord);

    int sendInterval = 5;
    std::size_t maxBatchSize = 100;
    std::deque<PlexaKitLogItem> queues;
    std::size_t maxQueueSize = 1000;
    static constexpr float COOL_DOWN = 5.0f;
    float sendCoolDown = 3.0f;
    std::string postUrl;
    std::string chnPostUrl;

    // Sends to chnPostUrl from now on.
    void UseChn(bool chn) { useChn_ = chn; }
    const std::string& UploadUrl() const { return useChn_ ? chnPostUrl : postUrl; }

    // Queues the record; false (and it is dropped) when 1000 are waiting.
    bool AddLog(PlexaKitLogItem item);
    // Every frame: counts the cool-down down and sends a batch when due.
    void UpdateSend(float delta);

    // The upload body for these records.
    static std::string BuildBody(const std::vector<PlexaKitLogItem>& items, const StaticInfo* info);

    // Records uploaded, and dropped (queue full or upload failed).
    std::size_t Sent() const { return sent_; }
    std::size_t Dropped() const { return dropped_; }
    // Batches on their way (first attempt or retries).
    std::size_t InFlight() const { return inFlight_.size(); }

private:
    void SendBatch();

    Engine::Ref<Engine::Component> mono_;
    std::function<const StaticInfo*()> deviceRecord_;
    bool useChn_ = false;
    std::size_t sent_ = 0;
    std::size_t dropped_ = 0;
    std::vector<std::shared_ptr<HttpRetryManager>> inFlight_;
};

}  // namespace Plexa
