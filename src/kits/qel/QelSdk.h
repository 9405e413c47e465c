#pragma once
// The cash-reward kit: one component per process, on the object of the
// template "Load/QelSdk", kept across scene loads. Creating it counts the
// start and asks the server's time (the active day); QelApi::Init starts
// the configuration fetch, after which the kit is open (QEL_OPEN, the rule
// tree built) or closed for the run (QEL_CLOSE). Its requests and waits are
// routines on its own object, so they end with it and no callback outlives
// it. Main thread only.
//
// The endpoints and the shared secret come from Vantor::ServiceSettings
// (the settings file), never from code; the secret is never logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "kits/qel/IQelEventLog.h"
#include "kits/qel/QelAchievementManager.h"
#include "kits/qel/QelCallbackManager.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelConfigManager.h"
#include "kits/qel/QelPopManager.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

class QelSdk : public Engine::Component {
public:
    // The paths of the three endpoints (their full URLs are settings).
    static constexpr const char* RULE_URL = "/mulitConfigV2_1";
    static constexpr const char* CASH_URL = "/submitV2_1";
    static constexpr const char* TIME_UTL = "/timestamp";
    static constexpr const char* QEL_SDK_VERSION = "qelv2-v0.2.1";
    // The template the game instantiates.
    static constexpr const char* kTemplatePath = "Load/QelSdk";
    // The message of every failed start.
    static constexpr const char* kFailMessage = "did not pass the rule";

    // The one kit, or nullptr.
    static QelSdk* instance;
    static QelStatus qelStatus;

    QelSdk();
    ~QelSdk() override;

    InitInfo initInfo;
    std::optional<QelConfig> qelConfig;
    bool hasInit = false;
    std::unique_ptr<QelCallbackManager> qelCallbackManager;
    std::unique_ptr<QelAchievementManager> achievementManager;
    std::unique_ptr<QelPopManager> qelPopManager;
    std::function<void(const QelConfig&)> openQelSuccess;
    std::function<void(const std::string&)> openQelFail;

    // Where the kit's analytics events go (the ads kit's log, through the
    // hub); nullptr drops them.
    static void SetEventLog(std::shared_ptr<IQelEventLog> eventLog);

    // Starts the configuration fetch once per kit; later calls do nothing.
    void InnerInit(const InitInfo& info);
    // The end of the fetch: opens the kit with a configuration that passed,
    // else closes it; calls openQelSuccess or openQelFail.
    void LoadConfigFinish(std::optional<QelConfig> config);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void SendEvent(const std::string& eventName, const QelEventParams& params);

    bool duplicate_ = false;
    std::unique_ptr<QelConfigManager> configManager_;
};

}  // namespace Qel
