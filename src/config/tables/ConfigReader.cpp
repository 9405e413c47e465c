/*
 * Fetches table text from three sources and hands it on as plain strings, with failure shown as
 * empty text. Bundle and streaming-asset bytes pass through ReadTextRegular, which drops a leading
 * byte-order mark; resource text is returned as loaded. Both streaming-asset reads share the same
 * path check and file read, but only the routine warns about empty text and waits a frame first.
 */
#include "config/tables/ConfigReader.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include "config/assets/AssetsManager.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Vantor {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The file's bytes, or none when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, so CR LF line ends reach the table parser, which
    // strips the CR itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The streaming-asset file of a relative path; none for a path that would
// reach outside the folder.
std::optional<std::filesystem::path> StreamingAssetFile(const std::string& path) {
    std::optional<std::string> relative = Engine::AssetPath::Normalize(path);
    // An empty relative path would name the streaming-asset folder itself, so it is refused as
    // well.
    if (!relative || relative->empty()) {
        Engine::Log::Error("streaming asset path refused: \"" + path + "\"");
        return std::nullopt;
    }
    return Engine::ContentPaths::StreamingAssetsDir() / *relative;
}

}  // namespace

ConfigReader& ConfigReader::Instance() {
    static ConfigReader instance;
    return instance;
}

std::string ConfigReader::ReadTextRegular(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return std::string(bytes);
}

std::string ConfigReader::ReadByAssetBundles(const std::string& abPath, const std::string& path) {
    std::string text;
    try {
        // If this throws, text is still empty, so a bundle failure logs the error below and then
        // the warning too.
        text = ReadTextRegular(AssetsManager::Instance().GetTextAsset(abPath, path));
    } catch (const std::exception& e) {
        // A bundle that cannot be opened reads as a missing table, not a crash.
        Engine::Log::Error("asset bundle \"" + abPath + "\" not readable: " + e.what());
    }
    if (text.empty()) Engine::Log::Warning("file not exit or empty:" + path);
    return text;
}

std::string ConfigReader::ReadByStreamingAssets(const std::string& path) {
    std::optional<std::filesystem::path> file = StreamingAssetFile(path);
    if (!file) return {};
    std::optional<std::string> bytes = ReadFileBytes(*file);
    return bytes ? ReadTextRegular(*bytes) : std::string();
}

Engine::Routine ConfigReader::ReadByStreamingAssets(const std::string& path,
                                                    std::function<void(const std::string&)> callback) {
    // The work is in a separate coroutine that takes its arguments by value. A coroutine taking
    // path by reference could find the caller's string gone when it resumes in a later frame.
    return ReadStreamingAsset(path, std::move(callback));
}

Engine::Routine ConfigReader::ReadStreamingAsset(std::string path, std::function<void(const std::string&)> callback) {
    // The file request completes in a later frame, as a platform request does.
    co_await Engine::Wait::NextFrame();
    std::string text;
    // The warning shows the path as requested unless it resolves to a file, in which case it shows
    // the full path.
    std::string shownPath = path;
    if (std::optional<std::filesystem::path> file = StreamingAssetFile(path)) {
        shownPath = file->string();
        if (std::optional<std::string> bytes = ReadFileBytes(*file)) text = ReadTextRegular(*bytes);
    }
    if (text.empty()) Engine::Log::Warning("file not exit or empty:" + shownPath);
    // The callback also runs after a failed read, with empty text, so a caller waiting for it is
    // not left hanging.
    if (callback) callback(text);
}

std::string ConfigReader::ReadJsonByResources(const std::string& path) {
    std::string text;
    if (std::optional<std::string> asset = Engine::Resources::LoadText(path)) {
        text = std::move(*asset);
    } else {
        Engine::Log::Error("not found json file");
    }
    // A missing asset logs both the error above and this warning; an asset that exists but is
    // empty logs only the warning.
    if (text.empty()) Engine::Log::Warning("file not exit or empty");
    return text;
}

}  // namespace Vantor
