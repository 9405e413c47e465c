#pragma once
// File helpers for the data folder. WriteAtomic is the one way saved data is
// written: a reader (or the next start after a crash or power loss) sees
// either the old file or the new one, never a mix. Safe from any thread;
// when two writers replace the same file, the last rename wins.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Who may read a file WriteAtomic makes: the default (0666 less the umask),
// or its owner alone (0600, for secrets; never readable by others, not even
// for a moment).
enum class FilePermissions { Default, OwnerOnly };

// How a capped read went.
enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path
    Unreadable,  // there, but it cannot be opened or read, or is no regular file
    TooLarge,    // a regular file bigger than the cap; not read
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // the whole file when Ok
    std::string error;  // why, for Unreadable and TooLarge
};

class Files {
public:
    static constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
    // The cap for the small files the game saves and reads back (save.dat,
    // SettingData.json): far above anything they hold, so a bigger one is
    // damage, and reading it would cost seconds and gigabytes.
    static constexpr std::size_t SavedFileCap = 1024 * 1024;

    // The whole file, refusing anything bigger than maxBytes. Logs nothing:
    // the caller decides what each outcome means.
    static FileRead Read(const std::filesystem::path& path, std::size_t maxBytes = NoLimit);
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
    // beside it ("<name>.tmp-" and a random part), fsyncs it, renames it over
    // the target and fsyncs the folder. Temporary files of the same target
    // left by a killed run are removed first (never one a live writer holds).
    // A failed attempt is logged as a warning and tried once more. When that
    // fails too the old file is left as it was, the temporary file is
    // removed, the error is logged and false is returned.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            FilePermissions permissions = FilePermissions::Default);
    // Same, for binary data.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            FilePermissions permissions = FilePermissions::Default);

    // A free name to keep a file that could not be used under:
    // "<path>.broken-<UTC yyyyMMdd-HHmmss>", then "-2", "-3", ... when that
    // name (or that name with one of the sidecar suffixes) is taken.
    static std::filesystem::path BrokenName(const std::filesystem::path& path,
                                            std::initializer_list<std::string_view> sidecars = {});
    // Keeps the file under BrokenName while it stays at its path too (a hard
    // link; a rename where the file system has none), so the caller can still
    // replace it atomically and nothing is lost if the process dies first.
    // True when it is kept (its new name in *keptAs) or nothing was at path
    // (*keptAs empty); false, logged, when it could not be kept.
    static bool KeepAside(const std::filesystem::path& path, std::filesystem::path* keptAs = nullptr);
    // Renames the file to BrokenName. Same results as KeepAside.
    static bool MoveAside(const std::filesystem::path& path, std::filesystem::path* keptAs = nullptr);
};

}  // namespace Engine
