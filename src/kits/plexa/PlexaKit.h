#pragma once
// The ads-and-analytics kit: one component per process, on the object of the
// template "Load/PlexaKit", kept across scene loads. At start it reads
// "PlexaKitConfig.json" from the streaming-asset folder, starts the mediation
// adapter and the attribution helper, builds the device record, sends
// "game_start" and starts the heartbeat. Every frame it ticks the analytics
// upload. Its long-lived waits and routines run on its own object, so scene
// changes do not stop them.
//
// Log may be called from any thread: the record (and its number, under the
// counter's lock) is made on the caller's thread; off the main thread it is
// handed to the main thread through the dispatcher of the kit's Application,
// and only there does it enter the queue, which is main-thread only. The
// hand-over is guarded by a lock that the kit takes when it goes away, so a
// record is never handed to a dead queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/PlexaKitLogItem.h"
#include "ads/StaticInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "kits/plexa/PlexaKitConfig.h"
#include "kits/plexa/PlexaKitTypes.h"

namespace Plexa {

class AttributionHelper;
class MaxAdapter;
class PlexaKitAnalytics;
class PlexaKitHeartbeat;

class PlexaKit : public Engine::Component {
public:
    static constexpr const char* SDK_VERSION = "v0.3.2";
    // The template the game instantiates.
    static constexpr const char* kTemplatePath = "Load/PlexaKit";
    // The one kit, or nullptr.
    static PlexaKit* instance;

    PlexaKit();
    ~PlexaKit() override;

    std::optional<PlexaKitConfig> config;
    std::unique_ptr<StaticInfo> staticInfo;
    bool hasInit = false;
    EditorChannel editorChannel = EditorChannel::Organic;

    // Records one event (any thread). Without a kit it goes nowhere.
    static void Log(const std::string& eventName, const PlexaKitParams& params = {});
    static void Log(PlexaKitLogItem item);

    // The device record; nullptr until the configuration is read.
    const StaticInfo* GetStaticInfo() const { return staticInfo.get(); }
    // Called once with the attribution, as soon as it is known.
    void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> listener);
    std::optional<AttributionInfo> GetAttributionInfo() const;
    // Records "pay_success" (nothing in the game pays).
    void LogPaySuccess(const std::string& store, const std::string& transactionID, const std::string& productID,
                       const std::string& purchaseDate, const std::string& currency, const std::string& priceString,
                       const std::string& price);

    PlexaKitAnalytics& Analytics() { return *analytics_; }
    MaxAdapter& Adapter() { return *adapter_; }
    AttributionHelper& Attribution() { return *attribution_; }
    PlexaKitHeartbeat& Heartbeat() { return *heartbeat_; }

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine ReadConfig();
    // Steps 3 on of the start: the hook, then everything that needs a configuration.
    void ContinueWithConfig(std::optional<PlexaKitConfig> fromFile);
    void SendGameStart();
    void InstallLogRoute();
    void RemoveLogRoute();

    bool duplicate_ = false;
    std::shared_ptr<PlexaKitAnalytics> analytics_;
    std::shared_ptr<MaxAdapter> adapter_;
    std::unique_ptr<AttributionHelper> attribution_;
    std::unique_ptr<PlexaKitHeartbeat> heartbeat_;
};

}  // namespace Plexa
