#pragma once
// Fetches the configuration at start: asks the server, keeps a good answer
// in "qel_config.dat" (replaced atomically), falls back to that copy when
// the server fails or refuses, and tries again ten seconds later, three
// times in all, before it gives up. The copy on disk is read like any
// outside input: capped, and parsed with every check of a server answer.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Routine.h"
#include "kits/qel/QelConfig.h"
#include "kits/qel/QelTypes.h"

namespace Qel {

class QelSdk;

class QelConfigManager {
public:
    using Finish = std::function<void(std::optional<QelConfig>)>;

    static constexpr const char* fileName = "qel_config.dat";
    // A cached configuration bigger than this is damage, not a configuration.
    static constexpr size_t kFileCap = 1024 * 1024;

    QelConfigManager(QelSdk& mono, InitInfo initInfo, Finish loadConfigFinish);

    QelSdk& mono;
    InitInfo initInfo;
    Finish loadConfigFinish;
    int32_t tryTimes = 3;
    int32_t waitSeconds = 10;

    // Starts the requests on the kit's component; loadConfigFinish runs once.
    void LoadConfig();
    // The cached copy's place in the data folder.
    static std::filesystem::path FilePath();
    // The cached copy, when it is there, readable and a configuration that
    // passed; none otherwise (with the line that says why).
    static std::optional<QelConfig> FromFile();

private:
    Engine::Routine Run();
    // The configuration of this try from the server, or none.
    Engine::Routine FromServer(std::optional<QelConfig>& config);
};

}  // namespace Qel
