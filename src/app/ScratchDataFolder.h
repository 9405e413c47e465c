#pragma once
// A data folder of its own for a run that must not touch the player's saves
// (the bot's minute when there is no display): made fresh under the system's
// temporary folder and removed with everything in it when the object goes.

#include <optional>
#include <string>

namespace App {

class ScratchDataFolder {
public:
    // A new empty folder; nullopt (with the reason on stderr) when none can be made.
    static std::optional<ScratchDataFolder> Create();

    ScratchDataFolder(ScratchDataFolder&& other) noexcept;
    ScratchDataFolder& operator=(ScratchDataFolder&&) = delete;
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    ~ScratchDataFolder();

    const std::string& Path() const { return path_; }

private:
    explicit ScratchDataFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;  // empty once moved from
};

}  // namespace App
