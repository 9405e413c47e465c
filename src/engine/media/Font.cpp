/*
 * Turns font file bytes into shared Font objects, checking no more than the length and the leading
 * tag, and keeps built-in fonts in a map for the life of the process. BuiltIn turns a name into a
 * file in the resource folder, reads it and passes the bytes through FromBytes; BuiltInFallbacks
 * goes through BuiltIn, so it hands out the same cached objects.
 */
#include "engine/media/Font.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Log.h"

namespace Engine {

Font::Font(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}

// A null pointer is replaced by an empty vector, because Bytes() dereferences bytes_ without a
// check.
Font::Font(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes)
    : name_(std::move(name)), bytes_(bytes ? std::move(bytes) : std::make_shared<const std::vector<uint8_t>>()) {}

bool Font::LooksLikeFontFile(std::string_view bytes) {
    if (bytes.size() < 12) return false;
    std::string_view tag = bytes.substr(0, 4);
    // The first tag needs its explicit length: it starts with a zero byte, so a plain C string
    // would end there and compare as empty.
    return tag == std::string_view("\x00\x01\x00\x00", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!LooksLikeFontFile(view)) {
        Log::Error("font \"" + name + "\" not loaded: the data is not a TrueType or OpenType file");
        return nullptr;
    }
    return std::make_shared<Font>(std::move(name), std::move(bytes));
}

std::shared_ptr<Font> Font::BuiltIn(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    // Held through the file read as well, so threads asking for the same name at once read it once
    // and share one object.
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;

    // Only a plain file name: never a path that reaches outside the folder.
    std::optional<std::string> file = AssetPath::Normalize(name);
    if (!file || file->find('/') != std::string::npos) {
        Log::Error("built-in font \"" + name + "\" not loaded: not a font file name");
        return nullptr;
    }
    const std::filesystem::path path = ContentPaths::ResourcesDir() / kBuiltInFolder / *file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("built-in font \"" + name + "\" not found at " + path.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Font> font = FromBytes(name, std::move(bytes));
    // Only successes are kept; a name that failed is read, and logged, again on the next call.
    if (font) loaded.emplace(name, font);
    return font;
}

std::vector<std::shared_ptr<Font>> Font::BuiltInFallbacks() {
    std::vector<std::shared_ptr<Font>> fonts;
    for (const char* name : {kBuiltInDefault, kBuiltInFallback}) {
        if (std::shared_ptr<Font> font = BuiltIn(name)) fonts.push_back(std::move(font));
    }
    return fonts;
}

}  // namespace Engine
