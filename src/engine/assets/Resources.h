#pragma once
// Content of the resource folder and the scenes folder (ContentPaths).
//
// A resource path is relative and has no extension: "FrameworkPrefabs/UIMask"
// is the template content/Resources/FrameworkPrefabs/UIMask.json. A path with
// its extension names the file directly. Paths that would leave the folder
// (absolute, "..") are refused. Whatever is missing or malformed gives a log
// line and an empty result. Main thread only.
//
// A scene is content/Scenes/<Name>.json: a list of root nodes in the format of
// EntitySerializer, registered under <Name>. A root {"include": "Path"}
// stands for the resource template at Path, so a scene can be put together
// from parts kept in files of their own.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Entity;
class SceneManager;
class Sprite;
class SpriteAtlas;

class Resources {
public:
    // The file a resource path names, trying each extension in turn when the
    // path itself is not a file; absent when none exists or the path is refused.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);

    // A text resource (.txt, .json, .csv, .xml or .bytes), byte for byte.
    static std::optional<std::string> LoadText(std::string_view path);
    // The same as bytes.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // A template (.json node tree), made once and shared until released;
    // instantiate copies of it with Entity::Instantiate. Keep the pointer while
    // you use the template: handles to a released template read as empty.
    static std::shared_ptr<Entity> LoadTemplate(std::string_view path);
    // A sprite (.svg or .png); nullptr when missing or not an image.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // The atlas in the resource folder at `path` (a folder with atlas.json).
    static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);

    // Registers every scene file of the scenes folder with `scenes` under its
    // name (sorted by name); returns how many. The file is read each time the
    // scene loads, so a malformed file gives an empty scene and a log line.
    static int RegisterContentScenes(SceneManager& scenes);
    // Lets SceneManager::ReleaseUnusedAssets drop templates nothing else holds;
    // returns the hook's token.
    static int InstallReleaseHook(SceneManager& scenes);
    // Drops cached templates only the cache holds; returns how many.
    static size_t ReleaseUnused();
    // Drops the whole cache (teardown and tests).
    static void UnloadAll();
};

}  // namespace Engine
