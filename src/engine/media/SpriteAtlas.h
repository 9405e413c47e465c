#pragma once
// A named group of sprites: a folder with an index file "atlas.json" beside
// the sprite files, in the resource folder or inside a bundle.
//
//   { "sprites": [
//       { "name": "coin", "file": "coin.svg" },
//       { "name": "jz_left", "file": "jz_left.svg", "pivot": [0.5, 1],
//         "border": [left, bottom, right, top] } ] }
//
// Sprites keep the index's order. An entry without a name or file, with a
// file outside the folder, or whose file is missing or not an image is logged
// and left out; the others still load.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Sprite.h"

namespace Engine {

class AssetBundle;

class SpriteAtlas {
public:
    static constexpr const char* kIndexFile = "atlas.json";
    // Reads a file of the atlas by its path relative to the atlas folder.
    using Reader = std::function<std::optional<std::vector<uint8_t>>(const std::string& file)>;

    // The atlas in a folder on disk; nullptr (logged) without a readable index.
    static std::shared_ptr<SpriteAtlas> FromFolder(const std::filesystem::path& folder);
    // The atlas at `path` in a bundle: a folder of that path holding the index,
    // or, for a bare name, the folder of that name anywhere in the bundle
    // ("Common" finds "Common/atlas.json" or "Assets/Atlas/Common/atlas.json").
    static std::shared_ptr<SpriteAtlas> FromBundle(const AssetBundle& bundle, std::string_view path);
    // An atlas from index text and a reader for its files; `context` names it
    // in log lines. nullptr (logged) when the index is not an atlas index.
    static std::shared_ptr<SpriteAtlas> Parse(std::string name, std::string_view indexText, const Reader& read,
                                              std::string_view context);

    // The atlas folder's name ("Common").
    const std::string& Name() const { return name_; }
    // The sprites in index order.
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    size_t SpriteCount() const { return sprites_.size(); }
    // The first sprite of that name, or nullptr.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

private:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace Engine
