#include "kits/qel/QelSdk.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "config/settings/ServiceSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelStore.h"

namespace Qel {
namespace {

// Held outside the component, so the log can be set before a kit exists and stays set after one is
// destroyed.
std::shared_ptr<IQelEventLog>& EventLog() {
    static std::shared_ptr<IQelEventLog> log;
    return log;
}

}  // namespace

QelSdk* QelSdk::instance = nullptr;
QelStatus QelSdk::qelStatus = QelStatus::NOT_INIT;

QelSdk::QelSdk() = default;
QelSdk::~QelSdk() = default;

void QelSdk::SetEventLog(std::shared_ptr<IQelEventLog> eventLog) { EventLog() = std::move(eventLog); }

void QelSdk::SendEvent(const std::string& eventName, const QelEventParams& params) {
    if (const std::shared_ptr<IQelEventLog>& log = EventLog()) log->LogEvent(eventName, params);
}

void QelSdk::OnCreate() {
    if (instance && instance != this) {
        QelBase::LogWarning("qel:object exists!");
        // Marks this object so that its OnDestroy leaves the first kit's instance and status
        // untouched.
        duplicate_ = true;
        Engine::Entity::Destroy(&GetEntity());
        return;
    }
    instance = this;
    Engine::Application::Current().Scenes().KeepAcrossLoads(GetEntity());
    qelCallbackManager = std::make_unique<QelCallbackManager>(*this);
    achievementManager = std::make_unique<QelAchievementManager>();
    Engine::Application::Current().Routines().Start(
        *this, achievementManager->RequestServerTime(Vantor::ServiceSettings::Current().timeUrl));
}

void QelSdk::OnDestroy() {
    if (duplicate_ || instance != this) return;
    // Nothing of this kit may run after it: its routines capture its parts.
    if (Engine::Application* app = Engine::Application::TryCurrent()) app->Routines().StopAll(*this);
    instance = nullptr;
    qelStatus = QelStatus::NOT_INIT;
}

void QelSdk::InnerInit(const InitInfo& info) {
    // hasInit stays set after a failed fetch, so a closed kit cannot be started again on the same
    // object.
    if (hasInit) return;
    initInfo = info;
    QelBase::Log("qel:init the sdk object!");
    hasInit = true;
    qelStatus = QelStatus::INITING;
    configManager_ = std::make_unique<QelConfigManager>(
        *this, initInfo, [this](std::optional<QelConfig> config) { LoadConfigFinish(std::move(config)); });
    configManager_->LoadConfig();
}

void QelSdk::LoadConfigFinish(std::optional<QelConfig> config) {
    if (!config) {
        qelStatus = QelStatus::QEL_CLOSE;
        if (openQelFail) openQelFail(kFailMessage);
        return;
    }
    qelConfig = std::move(config);
    const bool open = qelConfig->isSuccess;
    SendEvent("qel_open", {{"qel_sdk_version", QEL_SDK_VERSION},
                           {"is_open", open ? "True" : "False"},
                           {"open_times", std::to_string(QelAchievementManager::GetOpenTimes())}});
    if (!open) {
        qelStatus = QelStatus::QEL_CLOSE;
        if (openQelFail) openQelFail(kFailMessage);
        return;
    }
    qelPopManager = std::make_unique<QelPopManager>(*qelConfig);
    qelStatus = QelStatus::QEL_OPEN;
    if (openQelSuccess) openQelSuccess(*qelConfig);
    const OrderedTextMap all = QelStore::GetAll();
    // The values are read back from the store on disk; a damaged text must
    // not throw out of the kit's start.
    SendEvent("qel_status", {{"archieves", all.empty() ? std::string()
                                                       : nlohmann::ordered_json(all).dump(
                                                             -1, ' ', false, nlohmann::json::error_handler_t::replace)}});
}

}  // namespace Qel
