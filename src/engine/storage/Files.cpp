#include "engine/storage/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

void LogFailure(std::string_view what, const std::filesystem::path& path, int error) {
    Log::Error("Files: " + std::string(what) + " " + path.string() + ": " + ErrnoText(error));
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the result: on some file systems a failed
    // write only shows up here.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno != ENOENT) LogFailure("cannot open", path, errno);
        return std::nullopt;
    }
    Buffer out;
    struct stat st {};
    if (::fstat(fd.Get(), &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            LogFailure("cannot read", path, errno);
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Unique within the process (counter) and across processes (pid), so two
// writers never share a temporary file.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temp;
}

bool WriteAtomicImpl(const std::filesystem::path& path, const char* data, size_t size) {
    const std::filesystem::path temp = TempPathFor(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) {
        LogFailure("cannot create", temp, errno);
        return false;
    }
    auto fail = [&](std::string_view what, int error) {
        LogFailure(what, temp, error);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd.Get(), data, size)) return fail("cannot write", errno);
    // The data must be on disk before the rename makes it the real file;
    // otherwise a power loss can leave an empty file under the old name.
    if (::fsync(fd.Get()) != 0) return fail("cannot sync", errno);
    if (fd.Close() != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        LogFailure("cannot replace", path, error);
        return false;
    }
    // The rename lives in the folder's entry list; sync that too so the new
    // name survives a power loss.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // EINVAL: the file system cannot sync folders; nothing more can be done there.
    if (dir.Get() < 0 || (::fsync(dir.Get()) != 0 && errno != EINVAL)) {
        LogFailure("cannot sync folder of", path, errno);
        return false;
    }
    return true;
}

}  // namespace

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

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    return WriteAtomicImpl(path, bytes.data(), bytes.size());
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return WriteAtomicImpl(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace Engine
