/*
 * Makes a uniquely named temporary folder and ties its life to one object. Create hands out the
 * owner, a move passes the ownership on, and the destructor of the last owner deletes the folder.
 */
#include "app/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace App {

std::optional<ScratchDataFolder> ScratchDataFolder::Create() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "clawminer-play-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with a name no one else holds, mode 0700.
    if (!mkdtemp(name.data())) {
        std::cerr << "clawminer: no temporary data folder in " << base.string() << ": " << std::strerror(errno)
                  << "\n";
        return std::nullopt;
    }
    return ScratchDataFolder(std::string(name.data()));
}

ScratchDataFolder::ScratchDataFolder(ScratchDataFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from string need not be empty; a path left here would make this destructor delete
    // the new owner's folder.
    other.path_.clear();
}

ScratchDataFolder::~ScratchDataFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) std::cerr << "clawminer: the temporary data folder " << path_ << " stays: " << error.message() << "\n";
}

}  // namespace App
