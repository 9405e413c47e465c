#include "kits/qel/QelConfigManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "config/settings/ServiceSettings.h"
#include "engine/core/Application.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "kits/qel/QelBase.h"
#include "kits/qel/QelSdk.h"

namespace Qel {

QelConfigManager::QelConfigManager(QelSdk& mono, InitInfo initInfo, Finish loadConfigFinish)
    : mono(mono), initInfo(std::move(initInfo)), loadConfigFinish(std::move(loadConfigFinish)) {}

std::filesystem::path QelConfigManager::FilePath() {
    return std::filesystem::path(Engine::DataFolder::Path()) / fileName;
}

void QelConfigManager::LoadConfig() { Engine::Application::Current().Routines().Start(mono, Run()); }

Engine::Routine QelConfigManager::Run() {
    for (;;) {
        std::optional<QelConfig> config;
        co_await FromServer(config);
        if (!config) config = FromFile();
        if (config) {
            if (loadConfigFinish) loadConfigFinish(std::move(config));
            co_return;
        }
        --tryTimes;
        QelBase::Log("wait " + std::to_string(waitSeconds) + " seconds and try again. try times " +
                     std::to_string(tryTimes));
        if (tryTimes < 1) break;
        co_await Engine::Wait::Seconds(waitSeconds);
    }
    QelBase::LogWarning("load config fail with try all times");
    if (loadConfigFinish) loadConfigFinish(std::nullopt);
}

Engine::Routine QelConfigManager::FromServer(std::optional<QelConfig>& config) {
    const std::string url = Vantor::ServiceSettings::Current().configUrl;
    const auto request = [this](bool forLog) {
        nlohmann::ordered_json json = {{"gameId", initInfo.gameId},
                                       {"system", initInfo.system_},
                                       {"idfa", forLog ? QelBase::ShortId(initInfo.idfa) : initInfo.idfa},
                                       {"appVersion", initInfo.appVersion},
                                       {"deviceId", forLog ? QelBase::ShortId(initInfo.deviceId) : initInfo.deviceId},
                                       {"channel", initInfo.channel},
                                       {"packageName", initInfo.packageName}};
        // The channel comes from the attribution's data: bytes that are not
        // UTF-8 are replaced, or the dump would throw and the start never end.
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    QelBase::Log("read to send " + Engine::HttpUrlForLog(url) + " " + request(true));
    std::optional<std::string> answer;
    bool answered = false;
    co_await QelBase::HttpPostJson(
        url, request(false), Vantor::ServiceSettings::Current().secret,
        [&](std::optional<std::string> plain) {
            answered = true;
            answer = std::move(plain);
        },
        [&](long code, std::string error) {
            QelBase::LogWarning("load http config error" + std::to_string(code) + " " + error);
        });
    if (!answered || !answer) co_return;
    std::optional<QelConfig> parsed = QelConfig::Parse(*answer);
    if (!parsed || !parsed->isSuccess) co_return;
    QelBase::Log(std::string("save config to file ") + fileName);
    // A copy that cannot be written is logged by the file layer; this
    // start goes on with the answer it has.
    Engine::Files::WriteAtomic(FilePath(), std::string_view(*answer));
    config = std::move(parsed);
}

std::optional<QelConfig> QelConfigManager::FromFile() {
    QelBase::Log(std::string("load config from file ") + fileName);
    const Engine::FileRead read = Engine::Files::Read(FilePath(), kFileCap);
    if (read.status != Engine::ReadStatus::Ok) {
        QelBase::LogWarning(read.status == Engine::ReadStatus::Missing ? std::string("load from file error")
                                                                       : "load from file error " + read.error);
        return std::nullopt;
    }
    std::optional<QelConfig> config = QelConfig::Parse(read.bytes);
    if (!config || !config->isSuccess) {
        QelBase::LogWarning("parse file error");
        return std::nullopt;
    }
    QelBase::Log("load from file success");
    return config;
}

}  // namespace Qel
