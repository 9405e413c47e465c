/*
 * Keeps loaded bundles in one map, abDic, under a file name or, for downloads, a URL. The asset
 * getters go through LoadAssetBundle, so asking for a text, sound or template first loads the
 * bundle and its dependencies if need be. Dependencies come from the manifest, itself read from a
 * bundle that is not put in the map. Entries stay until one of the Remove methods drops them.
 */
#include "config/assets/AssetsManager.h"

#include "config/net/HttpController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/EngineObject.h"
#include "engine/media/AudioClip.h"
#include "engine/net/HttpRequest.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/ICoroutineManager.h"

namespace Vantor {

AssetsManager& AssetsManager::Instance() {
    // Bundles cache templates, which are engine objects: the object table
    // must be made first so that it outlives this instance at exit.
    static const size_t tableFirst = Engine::EngineObject::LiveCount();
    (void)tableFirst;
    static AssetsManager instance;
    return instance;
}

void AssetsManager::ProvideToGI() {
    GI::ProvideAssetMgr([]() -> IAssetsManager* { return &Instance(); });
}

std::filesystem::path AssetsManager::BundleFile(const std::string& _abName) {
    // "{0}/{1}/{2}": the streaming-asset folder, "AssetBundles", the name.
    return Engine::ContentPaths::StreamingAssetsDir() / Engine::ContentPaths::kAssetBundlesFolder / _abName;
}

std::shared_ptr<Engine::AssetBundle> AssetsManager::GetAssetBundle(const std::string& _abName) {
    return LoadAssetBundle(_abName);
}

std::shared_ptr<Engine::AssetBundle> AssetsManager::LoadAssetBundle(const std::string& _abName) {
    // The lookup comes before the name check, so a bundle kept under its URL is also found here,
    // although a URL with slashes would be refused below.
    if (auto found = abDic.find(_abName); found != abDic.end()) return found->second;

    std::optional<std::string> plain = Engine::AssetPath::Normalize(_abName);
    // The name becomes a single path component in BundleFile, so it must come out of Normalize
    // unchanged and hold no slash: "ui/main" is refused.
    if (!plain || plain->empty() || *plain != _abName || _abName.find('/') != std::string::npos) {
        VantorFrameworkLog::Error("asset bundle name refused: \"" + _abName + "\"");
        throw VantorFrameworkException();
    }
    const std::filesystem::path file = BundleFile(_abName);
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::FromFile(file);
    if (!bundle) throw VantorFrameworkException();  // the engine logged the file and why

    VantorFrameworkLog::Info("Load AssetBundle succeed : " + file.string());
    // Registered before its dependencies load, so a cycle ends here.
    abDic.emplace(_abName, bundle);

    // If A needs B and B needs A, loading A registers A, then loads B, whose request for A returns
    // from the map. The results are dropped here because abDic keeps them.
    for (const std::string& dependency : Manifest().GetAllDependencies(_abName)) LoadAssetBundle(dependency);
    return bundle;
}

const Engine::AssetBundleManifest& AssetsManager::Manifest() {
    const std::filesystem::path folder = Engine::ContentPaths::StreamingAssetsDir();
    if (manifest && manifestFolder == folder) return *manifest;
    // Cleared before reading, so a failure on the way leaves no manifest behind and the next call
    // reads again. The folder is recorded only once parsing has succeeded.
    manifest.reset();

    const std::filesystem::path file = BundleFile(Engine::AssetBundleManifest::kBundleName);
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::FromFile(file);
    if (!bundle) throw VantorFrameworkException();  // logged by the engine
    std::optional<std::string> text = bundle->ReadText(Engine::AssetBundleManifest::kAssetName);
    if (!text) {
        VantorFrameworkLog::Error(file.string() + " holds no asset \"" +
                                  std::string(Engine::AssetBundleManifest::kAssetName) + "\"");
        throw VantorFrameworkException();
    }
    std::optional<Engine::AssetBundleManifest> parsed = Engine::AssetBundleManifest::Parse(*text, file.string());
    if (!parsed) throw VantorFrameworkException();  // logged by the parser
    manifest = std::move(parsed);
    manifestFolder = folder;
    return *manifest;
}

// The callback may run before this method returns, when the bundle is already kept, or later from
// the coroutine. Without a coroutine host it is not called.
void AssetsManager::LoadServerAssetBundle(const std::string& _url,
                                          std::function<void(std::shared_ptr<Engine::AssetBundle>)> _callback) {
    if (auto found = abDic.find(_url); found != abDic.end()) {
        if (_callback) _callback(found->second);
        return;
    }
    ICoroutineManager* host = GI::CoroutineMgr();
    if (!host) {
        VantorFrameworkLog::Error("no routine host to download the asset bundle " + Engine::HttpUrlForLog(_url));
        return;
    }
    host->StartCoroutine(HttpController::Instance().GetAssetBundle(
        _url, [this, _url, _callback](std::shared_ptr<Engine::AssetBundle> bundle) {
            // Two downloads of one URL may overlap: the first to arrive is kept
            // and both callers get that one.
            auto kept = abDic.emplace(_url, std::move(bundle)).first;
            if (_callback) _callback(kept->second);
        }));
}

void AssetsManager::RemoveAssetBundle(const std::string& _abName) {
    auto found = abDic.find(_abName);
    if (found == abDic.end()) {
        VantorFrameworkLog::Warning("Not find this AssetBundle : " + _abName);
        return;
    }
    // Unloaded explicitly since callers may still share the bundle, and erasing the entry alone
    // would then not release it. Dependencies loaded with it stay in the map.
    found->second->Unload();
    abDic.erase(found);
}

// The manifest is kept, so later loads from the same folder need not read it again.
void AssetsManager::RemoveAllAssetBundle() {
    for (auto& [name, bundle] : abDic) bundle->Unload();
    abDic.clear();
}

// An absent asset and an empty one both give an empty string, while a bundle that cannot be loaded
// still throws.
std::string AssetsManager::GetTextAsset(const std::string& _abName, const std::string& _path) {
    std::optional<std::string> text = LoadAssetBundle(_abName)->ReadText(_path);
    return text ? std::move(*text) : std::string();
}

std::shared_ptr<Engine::AudioClip> AssetsManager::GetAudioClip(const std::string& _abName, const std::string& _path) {
    std::optional<std::vector<uint8_t>> bytes = LoadAssetBundle(_abName)->ReadBytes(_path);
    if (!bytes) return nullptr;
    return Engine::AudioClip::FromBytes(_path, std::move(*bytes));
}

std::shared_ptr<Engine::Entity> AssetsManager::GetItem(const std::string& _abName, const std::string& _path) {
    return LoadAssetBundle(_abName)->LoadTemplate(_path);
}

std::shared_ptr<Engine::AssetBundle> AssetsManager::FindLoaded(const std::string& key) const {
    auto found = abDic.find(key);
    return found == abDic.end() ? nullptr : found->second;
}

}  // namespace Vantor
