#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
class AudioClip;
class Entity;
}  // namespace Engine

namespace Vantor {

// The asset bundles of the streaming-asset folder, kept by name, and the
// assets in them.
class IAssetsManager {
public:
    virtual ~IAssetsManager() = default;

    // The same as LoadAssetBundle.
    virtual std::shared_ptr<Engine::AssetBundle> GetAssetBundle(const std::string& _abName) = 0;
    // The named bundle, loaded with its dependencies on first use. Throws
    // VantorFrameworkException when the bundle or the manifest cannot be loaded.
    virtual std::shared_ptr<Engine::AssetBundle> LoadAssetBundle(const std::string& _abName) = 0;
    // Downloads a bundle on the global routine host, keeps it under its URL
    // and hands it to the callback (at once when already kept). A failed
    // download is logged by the HTTP controller and never calls back.
    virtual void LoadServerAssetBundle(const std::string& _url,
                                       std::function<void(std::shared_ptr<Engine::AssetBundle>)> _callback) = 0;
    // Unloads one bundle with what was made from it; a warning when not loaded.
    virtual void RemoveAssetBundle(const std::string& _abName) = 0;
    virtual void RemoveAllAssetBundle() = 0;

    // The text of an asset, byte for byte; empty when absent.
    virtual std::string GetTextAsset(const std::string& _abName, const std::string& _path) = 0;
    // A sound asset; nullptr when absent.
    virtual std::shared_ptr<Engine::AudioClip> GetAudioClip(const std::string& _abName, const std::string& _path) = 0;
    // A template asset (a node tree to instantiate); nullptr when absent.
    virtual std::shared_ptr<Engine::Entity> GetItem(const std::string& _abName, const std::string& _path) = 0;
};

}  // namespace Vantor
