#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> chosen;  // empty: use DefaultPath()
    std::string made;                   // the last folder made (or found) on disk
};

State& GetState() {
    static State state;
    return state;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An unset or empty variable counts as absent, as the XDG rules say; so does
// a relative one, which those rules tell programs to ignore.
std::optional<std::string> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

}  // namespace

void DataFolder::Set(const std::string& path) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.chosen = WithoutTrailingSlash(path);
    s.made.clear();
}

void DataFolder::Reset() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.chosen.reset();
    s.made.clear();
}

std::string DataFolder::DefaultPath() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return WithoutTrailingSlash(*xdg) + "/clawminer";
    if (auto home = AbsoluteEnv("HOME")) return WithoutTrailingSlash(*home) + "/.local/share/clawminer";
    return "./clawminer-data";
}

std::string DataFolder::Path() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    std::string path = s.chosen ? *s.chosen : DefaultPath();
    if (s.made != path) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec || !std::filesystem::is_directory(path, ec)) {
            // Not remembered as made, so the next call tries again.
            Log::Error("DataFolder: cannot create " + path + ": " + (ec ? ec.message() : "not a folder"));
        } else {
            s.made = path;
        }
    }
    return path;
}

}  // namespace Engine
