#pragma once
// Shared by the fuzz targets: a quiet process (no log lines: they cost more
// than the parsing) and a private data folder in the temp directory (or in
// /dev/shm), so no run touches the player's real saves or settings. The
// folder is emptied after each input and removed when the process ends
// normally.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

// A property the target checks failed: report it and stop, so libFuzzer
// keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

class TempDataFolder {
public:
    TempDataFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        // Without a TMPDIR of its own, a memory-backed folder where there is
        // one: the stores' syncs to a disk (SQLite commits, atomic file
        // writes) would cost several times more than the parsing.
        if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        std::string pattern = (base / "clawminer-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
        Engine::DataFolder::Set(path_.string());
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Puts `bytes` into the folder as `name`, replacing what was there.
    void Write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        FUZZ_CHECK(out.good());
    }

    // Removes everything the last input left behind (moved-aside files too).
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

private:
    std::filesystem::path path_;
};

// Call once from LLVMFuzzerInitialize.
inline void Quiet() { Engine::Log::SetEnabled(false); }

// The process's data folder, made on first use.
inline TempDataFolder& DataFolder() {
    static TempDataFolder folder;
    return folder;
}

}  // namespace Fuzz
