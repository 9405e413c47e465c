#pragma once
// Asset paths as content writes them: '/'-separated, relative, like
// "Assets/Config/Language.csv" or "FrameworkPrefabs/UIMask". Text only.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct AssetPath {
    // '\' turned into '/', empty and "." units dropped, no leading or trailing
    // separator. Absent when the path is absolute, names a drive or climbs out
    // with "..": such a path would reach files outside the content folder.
    static std::optional<std::string> Normalize(std::string_view path);
    // The part after the last '/'.
    static std::string_view FileName(std::string_view path);
    // The path without the extension of its file name ("a/b.json" -> "a/b").
    static std::string_view WithoutExtension(std::string_view path);
};

}  // namespace Engine
