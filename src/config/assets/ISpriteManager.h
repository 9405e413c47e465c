#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
class SpriteAtlas;
}  // namespace Engine

namespace Vantor {

// A flat map of sprites by name, filled from atlases and single sprites in
// the resource folder or in bundles.
class ISpriteManager {
public:
    virtual ~ISpriteManager() = default;

    // The atlas at a resource path, loaded and registered once. Throws
    // VantorFrameworkException "精灵重名<name>" when one of its sprite names is
    // already registered. nullptr (logged) when it cannot be loaded.
    virtual std::shared_ptr<Engine::SpriteAtlas> LoadAtlas(const std::string& _path) = 0;
    // The same for the atlas `_path` of the bundle `_abPath` (which loads first
    // and throws as AssetsManager::LoadAssetBundle does).
    virtual std::shared_ptr<Engine::SpriteAtlas> LoadAtlas(const std::string& _abPath, const std::string& _path) = 0;
    // Unregisters an atlas and its sprite names; nothing when not registered.
    virtual void RemoveAtlas(const std::string& _path) = 0;
    virtual void RemoveAtlas(const std::string& _abPath, const std::string& _path) = 0;
    // A single sprite, registered under the last unit of its path (also when
    // it cannot be loaded: the miss is kept too).
    virtual std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& _path) = 0;
    virtual std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& _abPath, const std::string& _path) = 0;
    virtual void RemoveSprite(const std::string& _key) = 0;
    // Forgets every sprite name; atlases stay registered.
    virtual void RemoveAllSprites() = 0;
    // Looks a sprite up by name, never loading; nullptr when unknown.
    virtual std::shared_ptr<Engine::Sprite> GetSprite(const std::string& _key) const = 0;
};

}  // namespace Vantor
