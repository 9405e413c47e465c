/*
 * Reads and writes whole files through the storage layer, adding the byte-order mark on writing
 * and removing it on reading text.
 */
#include "framework/utility/File.h"

#include "engine/storage/Files.h"
#include "framework/VantorFrameworkException.h"

namespace Vantor::Utility {

std::string File::ReadFileAllText(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = ReadFileAllBytes(path);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Bytes EF BB BF 41 give "A". Only one mark is removed, so content that itself began with a
    // mark survives a write and read unchanged.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    return std::string(text);
}

std::vector<std::uint8_t> File::ReadFileAllBytes(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadBytes(path);
    // Asked after the read, so a file removed in between still counts as missing.
    if (!bytes) throw VantorFrameworkException(Engine::Files::Exists(path) ? "File Not Readable" : "File Not Found");
    return std::move(*bytes);
}

bool File::WriteFileAllText(const std::filesystem::path& path, std::string_view content) {
    std::string bytes;
    bytes.reserve(kUtf8Bom.size() + content.size());
    bytes.append(kUtf8Bom);
    bytes.append(content);
    // Mark and content are joined first, so both go out in the same atomic write.
    return Engine::Files::WriteAtomic(path, std::string_view(bytes));
}

}  // namespace Vantor::Utility
