/*
 * Caches atlases and sprites in two maps shared by all the methods: a load answers from the map
 * first and goes to the resource folder or a bundle only on a miss. Loading an atlas also enters
 * its sprites in the name map, so GetSprite finds them beside the sprites loaded singly. Atlas
 * keys carry their origin, while sprite names share one space whatever their source.
 */
#include "config/assets/SpriteManager.h"

#include "config/assets/AssetsManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteAtlas.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/Path.h"

namespace Vantor {

SpriteManager& SpriteManager::Instance() {
    static SpriteManager instance;
    return instance;
}

void SpriteManager::ProvideToGI() {
    // The getter is handed over, not the object, so the instance is built when the getter first
    // runs, unless Instance() was called before.
    GI::ProvideSpriteMgr([]() -> ISpriteManager* { return &Instance(); });
}

std::string SpriteManager::SpriteKey(const std::string& spriteName) {
    static constexpr std::string_view kClone = "(Clone)";
    std::string key = spriteName;
    // The search resumes where the text was cut, because the rest of the name has moved up to that
    // position. "coin(Clone)(Clone)" is cut at 4 twice and leaves "coin".
    for (size_t at = key.find(kClone); at != std::string::npos; at = key.find(kClone, at)) key.erase(at, kClone.size());
    return key;
}

std::shared_ptr<Engine::SpriteAtlas> SpriteManager::Register(const std::string& key,
                                                             std::shared_ptr<Engine::SpriteAtlas> atlas) {
    if (!atlas) return nullptr;  // not registered, so a later call tries again
    for (const auto& sprite : atlas->GetSprites()) {
        std::string name = SpriteKey(sprite->Name());
        if (spriteDic.contains(name)) throw VantorFrameworkException("精灵重名" + name);
        spriteDic.emplace(std::move(name), sprite);
    }
    // The atlas is entered last, after its names have all passed the duplicate check.
    atlasDic.emplace(key, atlas);
    return atlas;
}

void SpriteManager::Unregister(const std::string& key) {
    auto found = atlasDic.find(key);
    if (found == atlasDic.end()) return;
    // The names go through SpriteKey again so that they match what Register stored. The atlas is
    // erased afterwards because the loop still reads its sprites.
    for (const auto& sprite : found->second->GetSprites()) spriteDic.erase(SpriteKey(sprite->Name()));
    atlasDic.erase(found);
}

std::shared_ptr<Engine::SpriteAtlas> SpriteManager::LoadAtlas(const std::string& _path) {
    const std::string key = prefixResources + _path;
    if (auto found = atlasDic.find(key); found != atlasDic.end()) return found->second;
    return Register(key, Engine::Resources::LoadAtlas(_path));
}

std::shared_ptr<Engine::SpriteAtlas> SpriteManager::LoadAtlas(const std::string& _abPath, const std::string& _path) {
    const std::string key = prefixAssetBundle + _abPath + _path;
    if (auto found = atlasDic.find(key); found != atlasDic.end()) return found->second;
    // Runs before anything is registered, so an exception from here leaves both maps as they were.
    std::shared_ptr<Engine::AssetBundle> bundle = AssetsManager::Instance().LoadAssetBundle(_abPath);
    return Register(key, Engine::SpriteAtlas::FromBundle(*bundle, _path));
}

void SpriteManager::RemoveAtlas(const std::string& _path) { Unregister(prefixResources + _path); }

void SpriteManager::RemoveAtlas(const std::string& _abPath, const std::string& _path) {
    Unregister(prefixAssetBundle + _abPath + _path);
}

std::shared_ptr<Engine::Sprite> SpriteManager::LoadSprite(const std::string& _path) {
    const std::string key = Utility::Path::Last(_path);
    // Only the last unit of the path counts, so a sprite that came in with an atlas under that
    // name is returned too. A stored nullptr also counts as found.
    if (auto found = spriteDic.find(key); found != spriteDic.end()) return found->second;
    std::shared_ptr<Engine::Sprite> sprite = Engine::Resources::LoadSprite(_path);
    spriteDic.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<Engine::Sprite> SpriteManager::LoadSprite(const std::string& _abPath, const std::string& _path) {
    const std::string key = Utility::Path::Last(_path);
    if (auto found = spriteDic.find(key); found != spriteDic.end()) return found->second;
    std::shared_ptr<Engine::AssetBundle> bundle = AssetsManager::Instance().LoadAssetBundle(_abPath);
    std::shared_ptr<Engine::Sprite> sprite;
    if (std::optional<std::vector<uint8_t>> bytes = bundle->ReadBytes(_path)) {
        sprite = Engine::Sprite::FromBytes(key, std::move(*bytes));
    } else {
        Engine::Log::Error("sprite '" + _path + "': not in the asset bundle " + _abPath);
    }
    // Stored even when the bytes were missing: later calls for this name return nullptr without
    // another read or log line, until RemoveSprite or RemoveAllSprites drops the entry.
    spriteDic.emplace(key, sprite);
    return sprite;
}

void SpriteManager::RemoveSprite(const std::string& _key) { spriteDic.erase(_key); }

void SpriteManager::RemoveAllSprites() { spriteDic.clear(); }

std::shared_ptr<Engine::Sprite> SpriteManager::GetSprite(const std::string& _key) const {
    auto found = spriteDic.find(_key);
    return found == spriteDic.end() ? nullptr : found->second;
}

}  // namespace Vantor
