/*
 * Batches event records into JSON uploads. AddLog fills the queue, UpdateSend decides when a batch
 * is due, and SendBatch moves records from the queue's front into a body made by BuildBody and
 * hands it to a retry manager. The manager's callbacks settle the batch in the sent or dropped
 * count and remove it from inFlight_, so a later batch can start while an earlier one is still
 * retrying.
 */
#include "kits/plexa/PlexaKitAnalytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/StaticInfo.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "kits/plexa/HttpRetryManager.h"

namespace Plexa {
namespace {

struct DefaultUrls {
    std::string post;
    std::string chn;
};

DefaultUrls& Defaults() {
    static DefaultUrls urls;
    return urls;
}

// A non-empty device value overwrites a record's own entry of the same key; an empty one leaves it
// alone.
void AddIfNotEmpty(nlohmann::ordered_json& map, const char* key, const std::string& value) {
    if (!value.empty()) map[key] = value;
}

}  // namespace

void PlexaKitAnalytics::SetDefaultUrls(std::string post, std::string chn) {
    Defaults() = {std::move(post), std::move(chn)};
}

// Copies the defaults, so SetDefaultUrls must run before construction to have an effect on this
// object.
PlexaKitAnalytics::PlexaKitAnalytics(Engine::Component& mono, std::function<const StaticInfo*()> deviceRecord)
    : postUrl(Defaults().post), chnPostUrl(Defaults().chn), mono_(&mono), deviceRecord_(std::move(deviceRecord)) {}

bool PlexaKitAnalytics::AddLog(PlexaKitLogItem item) {
    // The newest record is refused and the waiting ones stay.
    if (queues.size() >= maxQueueSize) {
        ++dropped_;
        return false;
    }
    queues.push_back(std::move(item));
    return true;
}

void PlexaKitAnalytics::UpdateSend(float delta) {
    // The cool-down has to fall below 0: from 3.0 with frames of 0.5 s it reads 0 after six calls
    // and -0.5 after the seventh, and the eighth may send.
    if (sendCoolDown >= 0) {
        sendCoolDown -= delta;
        return;
    }
    // Without an endpoint there is nowhere to send: records wait (up to the cap).
    if (!queues.empty() && Engine::Device::Reachability() != Engine::NetworkReachability::NotReachable &&
        !UploadUrl().empty()) {
        SendBatch();
    }
    // Restarts even when nothing was sent, so queue and network are checked at this pace too, not
    // each frame.
    sendCoolDown = COOL_DOWN;
}

std::string PlexaKitAnalytics::BuildBody(const std::vector<PlexaKitLogItem>& items, const StaticInfo* info) {
    nlohmann::ordered_json logs = nlohmann::ordered_json::array();
    for (const PlexaKitLogItem& item : items) {
        nlohmann::ordered_json map(item.data);
        if (info) {
            AddIfNotEmpty(map, "gameName", info->gameName);
            AddIfNotEmpty(map, "androidId", info->android_id);
            AddIfNotEmpty(map, "appVersion", info->appVersion);
            AddIfNotEmpty(map, "platform", info->platform);
            AddIfNotEmpty(map, "sessionId", info->sessionId);
            AddIfNotEmpty(map, "package", info->pn);
            AddIfNotEmpty(map, "idfa", info->idfa);
            AddIfNotEmpty(map, "deviceId", info->deviceid);
            AddIfNotEmpty(map, "uid", info->uid);
            AddIfNotEmpty(map, "idfv", info->idfv);
            AddIfNotEmpty(map, "attrid", info->attrid);
        }
        logs.push_back(std::move(map));
    }
    nlohmann::ordered_json body;
    body["__logs__"] = std::move(logs);
    return body.dump();
}

void PlexaKitAnalytics::SendBatch() {
    Engine::Component* host = mono_.Get();
    // Returns before records leave the queue, so they stay waiting.
    if (!host) return;
    // With 250 waiting, three batches take 100, 100 and 50.
    const std::size_t count = std::min(maxBatchSize, queues.size());
    std::vector<PlexaKitLogItem> batch(std::make_move_iterator(queues.begin()),
                                       std::make_move_iterator(queues.begin() + static_cast<std::ptrdiff_t>(count)));
    queues.erase(queues.begin(), queues.begin() + static_cast<std::ptrdiff_t>(count));

    HttpBean bean;
    bean.method = HttpMethod::POSTJSON;
    bean.url = UploadUrl();
    bean.rawbody = BuildBody(batch, deviceRecord_ ? deviceRecord_() : nullptr);
    bean.headers = {{"x-log-apiversion", kApiVersion}, {"x-log-bodyrawsize", std::to_string(bean.rawbody.size())}};
    bean.timeout = kTimeout;

    // The manager is kept here until it reports (it is alive while it calls back).
    std::shared_ptr<HttpRetryManager> manager =
        HttpRetryManager::Create(*host, std::move(bean), kRetryTimes, kRetryInterval, nullptr, nullptr);
    // A raw pointer, because a shared one captured in the manager's own callbacks would keep it
    // alive in a cycle.
    HttpRetryManager* raw = manager.get();
    auto release = [this, raw] {
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [raw](const auto& m) { return m.get() == raw; });
        if (it != inFlight_.end()) inFlight_.erase(it);
    };
    manager->success = [this, count, release](const std::string&) {
        sent_ += count;
        Engine::Log::Info("send log success");
        release();
    };
    manager->fail = [this, count, release](int, const std::string&) {
        dropped_ += count;
        Engine::Log::Info("send log fail");
        release();
    };
    // Kept before Start, so a result reported during that call finds its entry to remove.
    inFlight_.push_back(manager);
    manager->Start();
}

}  // namespace Plexa
