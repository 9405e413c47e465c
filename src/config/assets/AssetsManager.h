#pragma once
// Loads bundles from <streaming assets>/AssetBundles/<name> and keeps them by
// name for the whole run. Loading a bundle loads what the bundle manifest
// lists for it right after it; the manifest is read on first need (again
// when the streaming-asset folder changes). Main thread only.
//
// Failures: a bundle or manifest that cannot be loaded throws
// VantorFrameworkException after a log line with the file; callers decide
// whether that is fatal (the game treats it so). A bundle name that is not a
// plain file name (separators, "..") is refused the same way.

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "config/assets/IAssetsManager.h"
#include "engine/assets/AssetBundleManifest.h"

namespace Vantor {

class AssetsManager : public IAssetsManager {
public:
    // The one instance, made on first use.
    static AssetsManager& Instance();
    // Hands the instance to GI::AssetMgr.
    static void ProvideToGI();

    std::shared_ptr<Engine::AssetBundle> GetAssetBundle(const std::string& _abName) override;
    std::shared_ptr<Engine::AssetBundle> LoadAssetBundle(const std::string& _abName) override;
    void LoadServerAssetBundle(const std::string& _url,
                               std::function<void(std::shared_ptr<Engine::AssetBundle>)> _callback) override;
    void RemoveAssetBundle(const std::string& _abName) override;
    void RemoveAllAssetBundle() override;
    std::string GetTextAsset(const std::string& _abName, const std::string& _path) override;
    std::shared_ptr<Engine::AudioClip> GetAudioClip(const std::string& _abName, const std::string& _path) override;
    std::shared_ptr<Engine::Entity> GetItem(const std::string& _abName, const std::string& _path) override;

    // The loaded bundle under a name or URL, without loading; nullptr when absent.
    std::shared_ptr<Engine::AssetBundle> FindLoaded(const std::string& key) const;

private:
    AssetsManager() = default;
    // The file of the bundle named `_abName`.
    static std::filesystem::path BundleFile(const std::string& _abName);
    const Engine::AssetBundleManifest& Manifest();

    std::unordered_map<std::string, std::shared_ptr<Engine::AssetBundle>> abDic;
    std::optional<Engine::AssetBundleManifest> manifest;
    std::filesystem::path manifestFolder;  // where `manifest` was read from
};

}  // namespace Vantor
