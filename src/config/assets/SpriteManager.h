#pragma once
// Sprites by name for the whole run. Atlas keys are "Resources:" + path for
// the resource folder and "AssetBundle:" + bundle + path (no separator) for
// bundles. A sprite's name is registered with every "(Clone)" removed, and
// names must be unique across all loaded atlases. Main thread only.

#include <unordered_map>

#include "config/assets/ISpriteManager.h"

namespace Vantor {

class SpriteManager : public ISpriteManager {
public:
    // Atlas key prefixes for the resource folder and for bundles.
    static constexpr const char* prefixResources = "Resources:";
    static constexpr const char* prefixAssetBundle = "AssetBundle:";

    // The one instance, made on first use.
    static SpriteManager& Instance();
    // Hands the instance to GI::SpriteMgr.
    static void ProvideToGI();

    std::shared_ptr<Engine::SpriteAtlas> LoadAtlas(const std::string& _path) override;
    std::shared_ptr<Engine::SpriteAtlas> LoadAtlas(const std::string& _abPath, const std::string& _path) override;
    void RemoveAtlas(const std::string& _path) override;
    void RemoveAtlas(const std::string& _abPath, const std::string& _path) override;
    std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& _path) override;
    std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& _abPath, const std::string& _path) override;
    void RemoveSprite(const std::string& _key) override;
    void RemoveAllSprites() override;
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& _key) const override;

    // Whether an atlas is registered under this key.
    bool HasAtlas(const std::string& key) const { return atlasDic.contains(key); }
    // The name a sprite is registered under: its name without "(Clone)".
    static std::string SpriteKey(const std::string& spriteName);

private:
    SpriteManager() = default;
    std::shared_ptr<Engine::SpriteAtlas> Register(const std::string& key, std::shared_ptr<Engine::SpriteAtlas> atlas);
    void Unregister(const std::string& key);

    std::unordered_map<std::string, std::shared_ptr<Engine::SpriteAtlas>> atlasDic;
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> spriteDic;
};

}  // namespace Vantor
