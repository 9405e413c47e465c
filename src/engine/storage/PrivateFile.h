#pragma once
// Files that hold secrets (the shared key of the reward exchange): readable
// and writable by the owner only (mode 0600) from the moment they exist, so
// no other user of the machine can ever open them. Written whole through a
// temporary file like Files::WriteAtomic; never appear partly written.

#include <filesystem>
#include <string_view>

namespace Engine {

class PrivateFile {
public:
    enum class Mode {
        CreateOnly,  // fails when something is at the path already: nothing is overwritten
        Replace,     // replaces an existing file
    };

    // Writes `bytes` to a new 0600 file beside `path`, syncs it, moves it into
    // place (by `mode`) and syncs the folder. On failure nothing changes at
    // `path`, the error is logged (never the bytes) and false is returned.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, Mode mode);

    // True when the file at path can be read or written by the group or by
    // others (a secret that leaked through its mode).
    static bool IsOpenToOthers(const std::filesystem::path& path);
};

}  // namespace Engine
