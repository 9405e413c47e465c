#pragma once
// Where the game's content lives at run time.
//
//   resources        templates, sprites, texts        (source: content/Resources)
//   scenes           scene files <Name>.json           (source: content/Scenes)
//   streaming assets packed bundles in AssetBundles/ and loose files
//                    (built into <build>/StreamingAssets)
//
// Each folder is chosen in this order: an explicit override (tests, tools),
// then the environment variable CLAWMINER_CONTENT_DIR (an installed run:
// <dir>/Resources, <dir>/Scenes, <dir>/StreamingAssets), then the build tree
// the program was compiled in. Safe to call from any thread.

#include <filesystem>

namespace Engine {

class ContentPaths {
public:
    // Names the installed content folder; see the order above.
    static constexpr const char* kContentDirVariable = "CLAWMINER_CONTENT_DIR";
    // The folder of packed bundles inside the streaming-asset folder.
    static constexpr const char* kAssetBundlesFolder = "AssetBundles";

    static std::filesystem::path ResourcesDir();
    static std::filesystem::path ScenesDir();
    static std::filesystem::path StreamingAssetsDir();
    // StreamingAssetsDir()/AssetBundles.
    static std::filesystem::path AssetBundlesDir();

    // Overrides one folder; an empty path goes back to the default.
    static void SetResourcesDir(std::filesystem::path dir);
    static void SetScenesDir(std::filesystem::path dir);
    static void SetStreamingAssetsDir(std::filesystem::path dir);
    // Drops every override.
    static void ResetOverrides();
};

}  // namespace Engine
