/*
 * Decides which folders the program reads its content from. The public getters share one routine,
 * Resolve, which tries an override, then the environment variable, then the compiled-in default,
 * anew on each call. The setters write the overrides, which live in one mutex-guarded object for
 * the whole process.
 */
#include "engine/assets/ContentPaths.h"

#include <cstdlib>
#include <mutex>

// The build tree's folders, set by cmake/Content.cmake; a build without
// them falls back to folders next to the working directory.
#ifndef CLAWMINER_DEFAULT_RESOURCES_DIR
#define CLAWMINER_DEFAULT_RESOURCES_DIR "content/Resources"
#endif
#ifndef CLAWMINER_DEFAULT_SCENES_DIR
#define CLAWMINER_DEFAULT_SCENES_DIR "content/Scenes"
#endif
#ifndef CLAWMINER_DEFAULT_STREAMING_ASSETS_DIR
#define CLAWMINER_DEFAULT_STREAMING_ASSETS_DIR "StreamingAssets"
#endif

namespace Engine {
namespace {

// An empty path means that no override is set; the mutex guards all three paths.
struct Overrides {
    std::mutex mutex;
    std::filesystem::path resources;
    std::filesystem::path scenes;
    std::filesystem::path streamingAssets;
};

Overrides& State() {
    // Built on first use, so it is ready even for calls made while other static objects are being
    // initialized.
    static Overrides state;
    return state;
}

// `slot` is a pointer to a member of Overrides, which lets one function serve all three folders.
std::filesystem::path Resolve(std::filesystem::path Overrides::*slot, const char* installedName, const char* builtIn) {
    Overrides& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Returned by value: the copy is made while the lock is held, so a later Set cannot alter
        // it.
        if (!(s.*slot).empty()) return s.*slot;
    }
    // A variable that is set but empty counts as unset. With it set to "/opt/game", the scenes
    // folder is "/opt/game/Scenes". Whether the folder exists is not checked.
    if (const char* dir = std::getenv(ContentPaths::kContentDirVariable); dir && *dir) {
        return std::filesystem::path(dir) / installedName;
    }
    return builtIn;
}

void Set(std::filesystem::path Overrides::*slot, std::filesystem::path dir) {
    Overrides& s = State();
    std::lock_guard lock(s.mutex);
    s.*slot = std::move(dir);
}

}  // namespace

std::filesystem::path ContentPaths::ResourcesDir() {
    return Resolve(&Overrides::resources, "Resources", CLAWMINER_DEFAULT_RESOURCES_DIR);
}

std::filesystem::path ContentPaths::ScenesDir() {
    return Resolve(&Overrides::scenes, "Scenes", CLAWMINER_DEFAULT_SCENES_DIR);
}

std::filesystem::path ContentPaths::StreamingAssetsDir() {
    return Resolve(&Overrides::streamingAssets, "StreamingAssets", CLAWMINER_DEFAULT_STREAMING_ASSETS_DIR);
}

// Follows the streaming-asset folder, so overriding that one moves the bundles too.
std::filesystem::path ContentPaths::AssetBundlesDir() { return StreamingAssetsDir() / kAssetBundlesFolder; }

void ContentPaths::SetResourcesDir(std::filesystem::path dir) { Set(&Overrides::resources, std::move(dir)); }
void ContentPaths::SetScenesDir(std::filesystem::path dir) { Set(&Overrides::scenes, std::move(dir)); }
void ContentPaths::SetStreamingAssetsDir(std::filesystem::path dir) { Set(&Overrides::streamingAssets, std::move(dir)); }

// Clears all three under a single lock, so no other thread can read or set a folder halfway
// through the reset.
void ContentPaths::ResetOverrides() {
    Overrides& s = State();
    std::lock_guard lock(s.mutex);
    s.resources.clear();
    s.scenes.clear();
    s.streamingAssets.clear();
}

}  // namespace Engine
