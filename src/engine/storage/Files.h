#pragma once
// File helpers for the data folder. WriteAtomic is the one way saved data is
// written: a reader (or the next start after a crash or power loss) sees
// either the old file or the new one, never a mix. Safe from any thread;
// when two writers replace the same file, the last rename wins.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    // The whole file as text, or nullopt when it is missing or unreadable
    // (errors other than "missing" are logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // The whole file as bytes; same rules as ReadText.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    // True when something exists at the path.
    static bool Exists(const std::filesystem::path& path);
    // Removes a file or empty folder. True when something was removed;
    // false when nothing was there or it could not be removed (logged).
    static bool Delete(const std::filesystem::path& path);
    // mkdir -p. True when the folder exists afterwards (failures logged).
    static bool MakeDirectories(const std::filesystem::path& path);
    // Names of the entries in a folder, sorted; empty when it is missing.
    static std::vector<std::string> List(const std::filesystem::path& folder);

    // Replaces the file at path with these bytes: writes a temporary file
    // beside it, fsyncs it, renames it over the target and fsyncs the folder.
    // On any failure the old file is left as it was, the temporary file is
    // removed, the error is logged and false is returned.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // Same, for binary data.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
