/*
 * Finds files in the content folders and turns them into text, bytes, templates, sprites, atlases
 * and scenes. Resource lookups pass through Locate, which normalizes the path and tries
 * extensions, before the file is read and decoded. Templates are kept in a process-wide cache
 * until ReleaseUnused or UnloadAll drops them. Scenes are registered as callbacks that read their
 * file when run, and may pull in resource texts as included parts.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteAtlas.h"
#include "engine/storage/Files.h"

namespace Engine {
namespace {

// Keyed by normalized resource path. Each entry holds a strong reference, so a template lives at
// least as long as it stays in the cache.
struct TemplateCache {
    std::unordered_map<std::string, std::shared_ptr<Entity>> byPath;
};

TemplateCache& Cache() {
    // Cached templates are engine objects: the object table must be made
    // before the cache so that it is destroyed after it at exit.
    static const size_t tableFirst = EngineObject::LiveCount();
    (void)tableFirst;
    static TemplateCache cache;
    return cache;
}

// Returns the first regular file among the path as written and the path with each extension added,
// in list order. A folder of the same name does not match.
std::optional<std::filesystem::path> LocateIn(const std::filesystem::path& root, std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
    std::optional<std::string> relative = AssetPath::Normalize(path);
    if (!relative) {
        Log::Error("resource '" + std::string(path) + "': refused, it would leave the content folder");
        return std::nullopt;
    }
    // Paths such as "" or "." would name the root folder itself, which is not a resource.
    if (relative->empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::path direct = root / *relative;
    if (std::filesystem::is_regular_file(direct, ec)) return direct;
    for (std::string_view extension : extensions) {
        // The extension is appended, not substituted: "Level1.2" is tried as "Level1.2.json", not
        // "Level1.json".
        std::filesystem::path candidate = root / (*relative + std::string(extension));
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

const std::initializer_list<std::string_view> kTextExtensions = {".txt", ".json", ".csv", ".xml", ".bytes"};

// Problems with the file as a whole are found before the first root is adopted and leave the scene
// empty. A problem with a single root skips only that root, and the rest are still built.
void BuildScene(Scene& scene, const std::filesystem::path& file) {
    const std::string context = "scene " + file.string();
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error(context + ": cannot be read");
        return;
    }
    nlohmann::json roots = nlohmann::json::parse(*text, nullptr, false);
    if (roots.is_discarded() || !roots.is_array()) {
        Log::Error(context + ": not a JSON list of root nodes; the scene is empty");
        return;
    }
    // Adopt below is not told which scene to use, so the scene being built has to be the active
    // one before any root is handed over.
    if (Application::Current().Scenes().ActiveScene() != &scene) {
        Log::Error(context + ": built outside its own load; the scene is empty");
        return;
    }
    for (const auto& entry : roots) {
        // {"include": "Resource/Path"} puts the resource template's tree here,
        // so a scene can be assembled from parts that are edited separately.
        nlohmann::json included;
        const nlohmann::json* node = &entry;
        if (entry.is_object() && entry.contains("include")) {
            // An include that is not a string becomes an empty path, which skips the load and is
            // reported as a missing part.
            const std::string path = entry["include"].is_string() ? entry["include"].get<std::string>() : "";
            std::optional<std::string> partText = path.empty() ? std::nullopt : Resources::LoadText(path);
            if (partText) included = nlohmann::json::parse(*partText, nullptr, false);
            if (!partText || included.is_discarded() || !included.is_object()) {
                Log::Error(context + ": included part '" + path + "' is missing or not a node; skipped");
                continue;
            }
            // The part replaces the whole entry, so other keys written beside "include" have no
            // effect. This loop expands one level: an "include" at the top of the part itself is
            // not followed here.
            node = &included;
        }
        std::unique_ptr<Entity> tree = EntitySerializer::FromJson(*node, context);
        if (!tree) {
            Log::Error(context + ": a root that is not a node object was skipped");
            continue;
        }
        // Ownership of the tree moves to Adopt; the nullptr is passed because a root has no
        // parent.
        EntitySerializer::Adopt(std::move(tree), nullptr);
    }
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    return LocateIn(ContentPaths::ResourcesDir(), path, extensions);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path, kTextExtensions);
    if (!file) {
        Log::Error("resource '" + std::string(path) + "': no such text in " + ContentPaths::ResourcesDir().string());
        return std::nullopt;
    }
    return Files::ReadText(*file);
}

// Uses the text extensions too, so a file of another type, such as an image, must be named with
// its extension.
std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path, kTextExtensions);
    if (!file) {
        Log::Error("resource '" + std::string(path) + "': no such file in " + ContentPaths::ResourcesDir().string());
        return std::nullopt;
    }
    return Files::ReadBytes(*file);
}

// A cached template is returned without looking at the disk, so changes to its file show only
// after the template has left the cache and is loaded again.
std::shared_ptr<Entity> Resources::LoadTemplate(std::string_view path) {
    std::optional<std::string> key = AssetPath::Normalize(path);
    if (key) {
        if (auto cached = Cache().byPath.find(*key); cached != Cache().byPath.end()) return cached->second;
    }
    // A path that Normalize refused is refused again inside Locate and returns below. Past that
    // point `key` is known to hold a value, which the emplace relies on.
    std::optional<std::filesystem::path> file = Locate(path, {".json"});
    if (!file) {
        Log::Error("template '" + std::string(path) + "': not found in " + ContentPaths::ResourcesDir().string());
        return nullptr;
    }
    std::optional<std::string> text = Files::ReadText(*file);
    // A failed read gives a null JSON value instead of a parse, and shares the error message with
    // malformed content.
    nlohmann::json node = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || node.is_discarded() || !node.is_object()) {
        Log::Error("template " + file->string() + ": not a JSON node object");
        return nullptr;
    }
    std::shared_ptr<Entity> tree = EntitySerializer::FromJson(node, file->string());
    if (tree) Cache().byPath.emplace(*key, tree);
    return tree;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    // The vector file is preferred: with both "coin.svg" and "coin.png" present, "coin" loads the
    // .svg.
    std::optional<std::filesystem::path> file = Locate(path, {".svg", ".png"});
    if (!file) {
        Log::Error("sprite '" + std::string(path) + "': not found in " + ContentPaths::ResourcesDir().string());
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(*file);
    if (!bytes) return nullptr;
    // The sprite is given the file name without folder or extension, so "UI/coin.svg" is passed on
    // as "coin".
    return Sprite::FromBytes(file->stem().string(), std::move(*bytes));
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
    // Looks for the index file by its exact name, hence the empty extension list. Its parent
    // folder is then what the atlas is loaded from.
    std::optional<std::filesystem::path> index = Locate(std::string(path) + "/" + SpriteAtlas::kIndexFile, {});
    if (!index) {
        Log::Error("sprite atlas '" + std::string(path) + "': no " + SpriteAtlas::kIndexFile + " in " +
                   ContentPaths::ResourcesDir().string());
        return nullptr;
    }
    return SpriteAtlas::FromFolder(index->parent_path());
}

int Resources::RegisterContentScenes(SceneManager& scenes) {
    const std::filesystem::path folder = ContentPaths::ScenesDir();
    std::vector<std::string> names = Files::List(folder);
    if (names.empty()) {
        Log::Warning("no scenes in " + folder.string());
        return 0;
    }
    int count = 0;
    for (const std::string& fileName : names) {
        std::filesystem::path file = folder / fileName;
        // Other files in the folder are passed over and not counted. A file named just ".json" is
        // passed over too, since std::filesystem sees no extension in it.
        if (file.extension() != ".json") continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // "Main.json" is registered as "Main". The path is captured by value because the callback
        // outlives this loop; the folder is thus fixed at registration, and a later change of
        // ScenesDir does not affect it.
        scenes.Register(file.stem().string(), [file](Scene& scene) { BuildScene(scene, file); });
        ++count;
    }
    return count;
}

int Resources::InstallReleaseHook(SceneManager& scenes) {
    return scenes.AddReleaseHook([] { ReleaseUnused(); });
}

size_t Resources::ReleaseUnused() {
    // A use count of 1 is the cache's own reference. With two cached templates, one of them also
    // held by a caller, the counts are 1 and 2: the first is erased and the result is 1.
    return std::erase_if(Cache().byPath, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Unlike ReleaseUnused, this ignores use counts. A holder keeps its old tree alive, while the next
// LoadTemplate for that path builds a separate one.
void Resources::UnloadAll() { Cache().byPath.clear(); }

}  // namespace Engine
