/*
 * Brings the kit up, ticks it and takes it down, and routes event records to the upload queue.
 * OnCreate claims the instance and builds the helpers, Start launches ReadConfig, and its result
 * passes to ContinueWithConfig, which initialises the helpers and sets hasInit last. The static
 * Log calls do not go through the instance: they use a process-wide route that OnCreate installs
 * and OnDestroy removes, so records can be queued before the configuration is read.
 */
#include "kits/plexa/PlexaKit.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ads/PlexaKitEvent.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/services/Attribution.h"
#include "engine/storage/Files.h"
#include "kits/plexa/AttributionHelper.h"
#include "kits/plexa/MaxAdapter.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "kits/plexa/PlexaKitHeartbeat.h"

namespace Plexa {
namespace {

// Where records go: the live kit's queue, its main thread and dispatcher.
struct LogRoute {
    std::mutex mutex;
    std::thread::id mainThread;
    Engine::Dispatcher* dispatcher = nullptr;
    // Weak, so the route does not keep the queue alive once the kit has released it.
    std::weak_ptr<PlexaKitAnalytics> analytics;
};

LogRoute& Route() {
    static LogRoute route;
    return route;
}

}  // namespace

PlexaKit* PlexaKit::instance = nullptr;

PlexaKit::PlexaKit() = default;
// Defined here, where the helper types are complete: the header forward-declares them, and
// unique_ptr needs the full type to delete its object.
PlexaKit::~PlexaKit() = default;

void PlexaKit::Log(const std::string& eventName, const PlexaKitParams& params) {
    Log(PlexaKitLogItem::Create(eventName, params));
}

void PlexaKit::Log(PlexaKitLogItem item) {
    LogRoute& route = Route();
    std::unique_lock lock(route.mutex);
    if (route.analytics.expired() || !route.dispatcher) return;
    if (std::this_thread::get_id() != route.mainThread) {
        // Enqueued with the lock still held, so RemoveLogRoute cannot clear the dispatcher between
        // the check and this call. The task carries a weak pointer and drops the record if the
        // queue is gone when it runs.
        route.dispatcher->Enqueue([analytics = route.analytics, item = std::move(item)]() mutable {
            if (std::shared_ptr<PlexaKitAnalytics> queue = analytics.lock()) queue->AddLog(std::move(item));
        });
        return;
    }
    // The shared pointer keeps the queue alive after the unlock, so AddLog runs without holding up
    // other threads that log.
    std::shared_ptr<PlexaKitAnalytics> queue = route.analytics.lock();
    lock.unlock();
    if (queue) queue->AddLog(std::move(item));
}

// Must run on the main thread, as the caller's thread id becomes the one Log compares with, and
// after analytics_ is set.
void PlexaKit::InstallLogRoute() {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    route.mainThread = std::this_thread::get_id();
    route.dispatcher = &Engine::Application::Current().MainThread();
    route.analytics = analytics_;
}

void PlexaKit::RemoveLogRoute() {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    route.dispatcher = nullptr;
    route.analytics.reset();
}

// A second kit marks itself and asks for its object's destruction before building any helper.
// Start, Update and OnDestroy test the mark, because the helper pointers are null in such a kit
// and the instance belongs to the first.
void PlexaKit::OnCreate() {
    if (instance && instance != this) {
        duplicate_ = true;
        Engine::Entity::Destroy(&GetEntity());
        return;
    }
    instance = this;
    Engine::Application::Current().Scenes().KeepAcrossLoads(GetEntity());
    // The record is looked up when a batch is built, not now: staticInfo is still null here and is
    // filled by ContinueWithConfig.
    analytics_ = std::make_shared<PlexaKitAnalytics>(*this, [this] { return staticInfo.get(); });
    adapter_ = MaxAdapter::Create(*this);
    attribution_ = std::make_unique<AttributionHelper>();
    heartbeat_ = std::make_unique<PlexaKitHeartbeat>();
    PlexaKitAd::SetInstance(adapter_.get());
    InstallLogRoute();
}

void PlexaKit::Start() {
    if (duplicate_) return;
    Engine::Application::Current().Routines().Start(*this, ReadConfig());
}

void PlexaKit::Update() {
    if (duplicate_) return;
    analytics_->UpdateSend(static_cast<float>(Engine::Application::Current().GetTime().UnscaledDelta()));
}

// Closes the route first, so no other thread hands over a record during the teardown. The
// registered ad instance is cleared before the adapter is released, and just when it is still this
// kit's.
void PlexaKit::OnDestroy() {
    if (duplicate_ || instance != this) return;
    RemoveLogRoute();
    if (PlexaKitAd::Instance() == adapter_.get()) PlexaKitAd::SetInstance(nullptr);
    adapter_.reset();
    instance = nullptr;
}

Engine::Routine PlexaKit::ReadConfig() {
    // The file comes as a request does, in a later frame.
    co_await Engine::Wait::NextFrame();
    std::optional<PlexaKitConfig> fromFile;
    try {
        const std::filesystem::path file = Engine::ContentPaths::StreamingAssetsDir() / PlexaKitConfig::fileName;
        std::optional<std::string> text = Engine::Files::ReadText(file);
        // A missing file, empty text and text that Parse rejects all end the same way: fromFile
        // stays empty and the start goes on, as the loader hook may still supply a configuration.
        if (text && !text->empty()) fromFile = PlexaKitConfig::Parse(*text);
        // The file's text holds the application keys; the line shows the
        // configuration without them.
        if (fromFile) {
            Engine::Log::Info("PlexaKit load config success from file " + fromFile->ToString());
        } else {
            Engine::Log::Info("PlexaKit fail to read config file");
        }
    } catch (const std::exception& e) {
        fromFile.reset();
        Engine::Log::Info(std::string("get config from file getting unknow error ") + e.what());
    }
    ContinueWithConfig(std::move(fromFile));
}

void PlexaKit::ContinueWithConfig(std::optional<PlexaKitConfig> fromFile) {
    std::optional<PlexaKitConfig> chosen = std::move(fromFile);
    if (PlexaKitConfig::configLoader) {
        Engine::Log::Info("PlexaKit run config loader");
        chosen = PlexaKitConfig::configLoader(std::move(chosen));
    }
    Engine::Log::Info("config load finish and callback");
    // Told before the early return, so it hears of a missing configuration too. In that case
    // hasInit stays false and neither game_start nor a heartbeat is logged.
    if (PlexaKitConfig::configCallback) PlexaKitConfig::configCallback(chosen);
    if (!chosen) {
        Engine::Log::Info("PlexaKit fail to get any config from file or code");
        return;
    }
    config = std::move(chosen);
    if (config->chn) {
        Engine::Log::Info("set to upload log to chn");
        analytics_->UseChn(true);
    }
    Engine::Log::Info(std::string("init sdk with ") + SDK_VERSION + " " + adapter_->GetMediationType() + " " +
                      adapter_->GetMediationVersion() + " " + config->ToString());
    adapter_->Init(*config, editorChannel);
    attribution_->Init(*config, GetEntity(), editorChannel);
    // Must be set before SendGameStart, which dereferences both staticInfo and config. game_start
    // is logged before the heartbeat starts, so it comes ahead of the first beat.
    staticInfo = std::make_unique<StaticInfo>(config->gameName, Engine::Attribution::Shared().DeviceId());
    if (config->debug) Engine::Log::Info("static info " + staticInfo->ToLogText());
    SendGameStart();
    heartbeat_->Start(*this);
    hasInit = true;
}

void PlexaKit::SendGameStart() {
    Log(PlexaKitEvent::GAME_START, {{"model", staticInfo->model},
                                     {"band", staticInfo->band},
                                     {"version", SDK_VERSION},
                                     {"debug", config->debug ? "True" : "False"},
                                     {"attr_name", Engine::Attribution::kName},
                                     {"attr_version", Engine::Attribution::kVersion},
                                     {"ad_mediation_type", adapter_->GetMediationType()},
                                     {"ad_mediation_version", adapter_->GetMediationVersion()},
                                     {"channel", EditorChannelName(editorChannel)},
                                     {"adtag", config->adtag}});
}

void PlexaKit::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> listener) {
    // attribution_ is created in OnCreate, so this cannot be called earlier.
    attribution_->SetListener(std::move(listener));
}

std::optional<AttributionInfo> PlexaKit::GetAttributionInfo() const { return attribution_->info; }

void PlexaKit::LogPaySuccess(const std::string& store, const std::string& transactionID, const std::string& productID,
                             const std::string& purchaseDate, const std::string& currency,
                             const std::string& priceString, const std::string& price) {
    Log("pay_success", {{"store", store},
                        {"transactionID", transactionID},
                        {"productID", productID},
                        {"purchaseDate", purchaseDate},
                        {"currency", currency},
                        {"priceString", priceString},
                        {"price", price}});
}

}  // namespace Plexa
