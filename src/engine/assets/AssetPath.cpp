/*
 * Cleans up and splits asset paths purely as text, without touching the disk.
 */
#include "engine/assets/AssetPath.h"

namespace Engine {

std::optional<std::string> AssetPath::Normalize(std::string_view path) {
    // Checked on the raw text, because the loop drops empty units and would turn "/a" into the
    // relative "a".
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
    std::string out;
    size_t start = 0;
    // Runs one step past the end so that the last unit is handled like the others.
    // "Assets\Config//./a.csv" becomes "Assets/Config/a.csv".
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
        std::string_view unit = path.substr(start, i - start);
        start = i + 1;
        if (unit.empty() || unit == ".") continue;
        // Refused even where it would stay inside, as in "a/../b".
        if (unit == "..") return std::nullopt;
        if (!out.empty()) out += '/';
        out += unit;
    }
    return out;
}

std::string_view AssetPath::FileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view AssetPath::WithoutExtension(std::string_view path) {
    std::string_view name = FileName(path);
    size_t dot = name.rfind('.');
    // A dot at the start of the file name is not an extension, so "a/.cfg" stays whole. Dots in
    // folder names do not count either, because only the file name is searched.
    if (dot == std::string_view::npos || dot == 0) return path;
    // For "a/b.json" the path has 8 characters, the name 6 and the dot is at 1, so 8 - (6 - 1) = 3
    // characters remain: "a/b".
    return path.substr(0, path.size() - (name.size() - dot));
}

}  // namespace Engine
