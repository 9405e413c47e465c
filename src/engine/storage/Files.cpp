#include "engine/storage/Files.h"

#include "engine/core/Log.h"
#include "engine/storage/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <type_traits>

namespace Engine {
namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + ErrnoText(error);
}

void LogFailure(std::string_view what, const std::filesystem::path& path, int error) {
    Log::Error("Files: " + Failure(what, path, error));
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd, FileCalls* calls = nullptr) : fd_(fd), calls_(calls) {}
    ~Fd() {
        if (fd_ >= 0) Close();
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the result: on some file systems a failed
    // write only shows up here.
    int Close() {
        int result = calls_ ? calls_->Close(fd_) : ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
    FileCalls* calls_;
};

FileRead ReadCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK: a FIFO under a save file's name must not hang the game.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return result;
        result.status = ReadStatus::Unreadable;
        result.error = Failure("cannot open", path, errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        result.status = ReadStatus::Unreadable;
        result.error = Failure("cannot read", path, errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::Unreadable;
        result.error = "cannot read " + path.string() + ": not a regular file";
        return result;
    }
    auto tooLarge = [&] {
        result.status = ReadStatus::TooLarge;
        result.bytes.clear();
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    if (st.st_size > 0) result.bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Unreadable;
            result.bytes.clear();
            result.error = Failure("cannot read", path, errno);
            return result;
        }
        // The file may grow while it is read.
        if (static_cast<std::size_t>(n) > maxBytes - result.bytes.size()) return tooLarge();
        result.bytes.append(chunk, static_cast<size_t>(n));
    }
    result.status = ReadStatus::Ok;
    return result;
}

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path) {
    FileRead read = ReadCapped(path, Files::NoLimit);
    if (read.status != ReadStatus::Ok) {
        if (read.status != ReadStatus::Missing) Log::Error("Files: " + read.error);
        return std::nullopt;
    }
    if constexpr (std::is_same_v<Buffer, std::string>) {
        return std::move(read.bytes);
    } else {
        return Buffer(read.bytes.begin(), read.bytes.end());
    }
}

bool WriteAll(FileCalls& calls, int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = calls.Write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// 64 random bits as hex. Never the engine's seeded generator: a seeded run
// must draw the same numbers whether or not it saves.
std::string RandomPart() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy yet (very early boot): unique enough with the clock, the
        // process and a counter, and O_EXCL catches the rest.
        static std::atomic<std::uint64_t> counter{0};
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 40) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

std::string TempPrefixFor(const std::filesystem::path& target) { return target.filename().string() + ".tmp-"; }

// Temporary files of this target that no live writer holds: a writer keeps
// its temporary file locked (flock) from creation until it is renamed or
// removed, and the kernel drops that lock when the writer dies.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    const std::string prefix = TempPrefixFor(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        Fd fd(::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        struct stat st {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // a writer is at work
        if (::unlink(it->path().c_str()) == 0) {
            Log::Info("Files: removed the stale temporary file " + it->path().string());
        }
    }
}

// One attempt of the write; the reason in `error` when it fails.
bool TryWriteAtomic(const std::filesystem::path& path, const char* data, size_t size, mode_t mode,
                    std::string& error) {
    FileCalls& calls = FileCalls::Current();
    std::filesystem::path temp;
    int raw = -1;
    // A random name cannot collide with another writer's; O_EXCL makes sure.
    for (int tries = 0; raw < 0 && tries < 8; ++tries) {
        temp = path;
        temp += ".tmp-" + RandomPart();
        raw = calls.Open(temp.string(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) {
        error = Failure("cannot create", temp, errno);
        return false;
    }
    Fd fd(raw, &calls);
    (void)::flock(fd.Get(), LOCK_EX | LOCK_NB);  // see RemoveStaleTemporaries
    auto fail = [&](std::string_view what, int code) {
        error = Failure(what, temp, code);
        if (fd.Get() >= 0) fd.Close();
        calls.Unlink(temp.string());
        return false;
    };
    if (!WriteAll(calls, fd.Get(), data, size)) return fail("cannot write", errno);
    // The data must be on disk before the rename makes it the real file;
    // otherwise a power loss can leave an empty file under the old name.
    if (calls.Sync(fd.Get()) != 0) return fail("cannot sync", errno);
    if (fd.Close() != 0) return fail("cannot close", errno);
    if (calls.Rename(temp.string(), path.string()) != 0) {
        int code = errno;
        calls.Unlink(temp.string());
        error = Failure("cannot replace", path, code);
        return false;
    }
    // The rename lives in the folder's entry list; sync that too so the new
    // name survives a power loss.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir(calls.Open(folder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), &calls);
    // EINVAL: the file system cannot sync folders; nothing more can be done there.
    if (dir.Get() < 0 || (calls.Sync(dir.Get()) != 0 && errno != EINVAL)) {
        error = Failure("cannot sync folder of", path, errno);
        return false;
    }
    return true;
}

bool WriteAtomicImpl(const std::filesystem::path& path, const char* data, size_t size, FilePermissions permissions) {
    const mode_t mode = permissions == FilePermissions::OwnerOnly ? 0600 : 0666;
    RemoveStaleTemporaries(path);
    std::string error;
    if (TryWriteAtomic(path, data, size, mode, error)) return true;
    // Often passing (another process swept our temporary file, a moment's
    // I/O trouble); a second failure is real.
    Log::Warning("Files: " + error + "; trying once more");
    if (TryWriteAtomic(path, data, size, mode, error)) return true;
    Log::Error("Files: " + error);
    return false;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool SyncFolderOf(FileCalls& calls, const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    Fd dir(calls.Open(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), &calls);
    return dir.Get() >= 0 && (calls.Sync(dir.Get()) == 0 || errno == EINVAL);
}

enum class Aside { LinkOrMove, Move };

bool PutAside(const std::filesystem::path& path, std::filesystem::path* keptAs, Aside how) {
    if (keptAs) keptAs->clear();
    FileCalls& calls = FileCalls::Current();
    const std::filesystem::path target = Files::BrokenName(path);
    int result = -1;
    if (how == Aside::LinkOrMove) {
        result = calls.Link(path.string(), target.string());
        // No hard links here (some card and network file systems, or links
        // to this file not allowed): a rename still keeps the file, the
        // caller just finds its path empty.
        if (result != 0 && (errno == EPERM || errno == EMLINK || errno == EXDEV || errno == ENOTSUP ||
                            errno == ENOSYS)) {
            result = calls.Rename(path.string(), target.string());
        }
    } else {
        result = calls.Rename(path.string(), target.string());
    }
    if (result != 0) {
        if (errno == ENOENT && !Files::Exists(path)) return true;  // nothing to keep
        LogFailure("cannot keep aside", path, errno);
        return false;
    }
    if (!SyncFolderOf(calls, target)) {
        Log::Warning("Files: " + Failure("cannot sync folder of", target, errno));
    }
    if (keptAs) *keptAs = target;
    return true;
}

}  // namespace

FileRead Files::Read(const std::filesystem::path& path, std::size_t maxBytes) { return ReadCapped(path, maxBytes); }

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    bool removed = std::filesystem::remove(path, ec);
    if (ec) LogFailure("cannot delete", path, ec.value());
    return removed;
}

bool Files::MakeDirectories(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        LogFailure("cannot create folder", path, ec.value());
        return false;
    }
    return std::filesystem::is_directory(path, ec);
}

std::vector<std::string> Files::List(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec && ec != std::errc::no_such_file_or_directory) LogFailure("cannot list", folder, ec.value());
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, FilePermissions permissions) {
    return WriteAtomicImpl(path, bytes.data(), bytes.size(), permissions);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        FilePermissions permissions) {
    return WriteAtomicImpl(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), permissions);
}

std::filesystem::path Files::BrokenName(const std::filesystem::path& path,
                                        std::initializer_list<std::string_view> sidecars) {
    const std::string base = path.string() + ".broken-" + UtcStamp();
    auto taken = [&](const std::string& name) {
        if (Exists(name)) return true;
        return std::any_of(sidecars.begin(), sidecars.end(),
                           [&](std::string_view suffix) { return Exists(name + std::string(suffix)); });
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool Files::KeepAside(const std::filesystem::path& path, std::filesystem::path* keptAs) {
    return PutAside(path, keptAs, Aside::LinkOrMove);
}

bool Files::MoveAside(const std::filesystem::path& path, std::filesystem::path* keptAs) {
    return PutAside(path, keptAs, Aside::Move);
}

}  // namespace Engine
