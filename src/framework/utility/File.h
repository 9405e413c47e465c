#pragma once
// Whole-file text and byte access. Text files carry a UTF-8 byte-order mark:
// written with one, and read with or without one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Utility {

struct File {
    // The file's UTF-8 text without a leading byte-order mark. Raises
    // VantorFrameworkException "File Not Found" when the file is missing, and
    // "File Not Readable" when it exists but cannot be read. Bytes are passed
    // through as they are (no replacement of invalid UTF-8).
    static std::string ReadFileAllText(const std::filesystem::path& path);
    // The file's raw bytes; the same two errors.
    static std::vector<std::uint8_t> ReadFileAllBytes(const std::filesystem::path& path);
    // Replaces the file with the byte-order mark and `content`, atomically: a
    // crash leaves the old file or the new one, never a part. False (logged by
    // the storage layer, old file kept) on an I/O error or a missing folder.
    static bool WriteFileAllText(const std::filesystem::path& path, std::string_view content);

    // The UTF-8 byte-order mark, EF BB BF.
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
};

}  // namespace Vantor::Utility
