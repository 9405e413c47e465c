/*
 * Turns an atlas index and the image files beside it into a list of sprites. FromFolder and
 * FromBundle each find the index and make a Reader rooted at its folder, and Parse does the rest,
 * so both sources follow the same rules. An unusable index gives no atlas, whereas a bad entry is
 * dropped on its own, so an atlas may come back with no sprites at all. The reader is used only
 * while Parse runs; the atlas does not keep it.
 */
#include "engine/media/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace Engine {
namespace {

// All or nothing: a wrong count or a single non-number gives no result, so a pivot or border is
// never half set.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, size_t count) {
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<float> out;
    for (const auto& v : value) {
        if (!v.is_number()) return std::nullopt;
        out.push_back(v.get<float>());
    }
    return out;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string name, std::string_view indexText, const Reader& read,
                                                std::string_view context) {
    const std::string where = "sprite atlas " + std::string(context);
    // With exceptions turned off, a syntax error comes back as a discarded value, which the check
    // below must catch before the index is read.
    nlohmann::json index = nlohmann::json::parse(indexText, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Log::Error(where + ": the index is not a JSON object with a \"sprites\" list");
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas(std::move(name)));
    size_t position = 0;
    for (const auto& item : index["sprites"]) {
        // Skipped entries are counted too, so the logged number is the entry's place in the index,
        // starting at 0.
        const std::string at = where + ": sprite " + std::to_string(position++);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("file") ||
            !item["file"].is_string() || item["name"].get<std::string>().empty()) {
            Log::Error(at + " needs a \"name\" and a \"file\", skipped");
            continue;
        }
        const std::string spriteName = item["name"].get<std::string>();
        // The path is normalised before the reader sees it, because the readers simply join it to
        // their folder.
        std::optional<std::string> file = AssetPath::Normalize(item["file"].get<std::string>());
        if (!file || file->empty()) {
            Log::Error(at + " ('" + spriteName + "'): file outside the atlas folder, skipped");
            continue;
        }
        std::optional<std::vector<uint8_t>> bytes = read(*file);
        if (!bytes) {
            Log::Error(at + " ('" + spriteName + "'): cannot read '" + *file + "', skipped");
            continue;
        }
        std::shared_ptr<Sprite> sprite = Sprite::FromBytes(spriteName, std::move(*bytes));
        if (!sprite) continue;  // logged by FromBytes
        // A malformed pivot or border costs only that setting; the sprite is still added with its
        // default.
        if (item.contains("pivot")) {
            if (auto p = Numbers(item["pivot"], 2)) sprite->Pivot({(*p)[0], (*p)[1]});
            else Log::Warning(at + " ('" + spriteName + "'): \"pivot\" is not [x, y], centre used");
        }
        if (item.contains("border")) {
            if (auto b = Numbers(item["border"], 4)) sprite->Border({(*b)[0], (*b)[1], (*b)[2], (*b)[3]});
            else Log::Warning(at + " ('" + spriteName + "'): \"border\" is not [left, bottom, right, top], none used");
        }
        atlas->sprites_.push_back(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFolder(const std::filesystem::path& folder) {
    std::optional<std::string> index = Files::ReadText(folder / kIndexFile);
    if (!index) {
        Log::Error("sprite atlas " + folder.string() + ": no readable " + kIndexFile);
        return nullptr;
    }
    // The folder is captured by value, so the reader does not depend on the caller's path object.
    Reader read = [folder](const std::string& file) { return Files::ReadBytes(folder / file); };
    return Parse(folder.filename().string(), *index, read, folder.string());
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromBundle(const AssetBundle& bundle, std::string_view path) {
    std::optional<std::string> wanted = AssetPath::Normalize(path);
    std::optional<std::string> folder;
    if (wanted && !wanted->empty()) {
        const std::string exact = *wanted + "/" + kIndexFile;
        // The leading slash makes the match start at a whole folder name: "Common" finds
        // "Assets/Common/atlas.json" but not "Assets/UnCommon/atlas.json".
        const std::string anywhere = "/" + exact;
        for (const std::string& entry : bundle.EntryNames()) {
            // An exact match wins even when a nested one was noted earlier, so the search goes on
            // after a nested hit. Among nested hits the first entry is kept.
            if (entry == exact) {
                folder = *wanted;
                break;
            }
            if (!folder && wanted->find('/') == std::string::npos && entry.ends_with(anywhere)) {
                // Cuts the index name and the slash before it, 11 characters:
                // "Assets/Common/atlas.json" leaves "Assets/Common".
                folder = entry.substr(0, entry.size() - std::string_view(kIndexFile).size() - 1);
            }
        }
    }
    const std::string context = bundle.Name() + ":" + std::string(path);
    if (!folder) {
        Log::Error("sprite atlas " + context + ": no " + kIndexFile + " for it in the bundle");
        return nullptr;
    }
    std::optional<std::string> index = bundle.ReadText(*folder + "/" + kIndexFile);
    if (!index) return nullptr;  // logged by the bundle
    // The bundle is captured by reference, which holds because Parse is done with the reader
    // before this function returns.
    Reader read = [&bundle, base = *folder](const std::string& file) { return bundle.ReadBytes(base + "/" + file); };
    return Parse(std::string(AssetPath::FileName(*folder)), *index, read, context);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // Parse keeps entries with duplicate names, so index order decides which one is found.
    for (const auto& s : sprites_) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}

}  // namespace Engine
