/*
 * Writes a file with mode 0600 by filling a temporary file beside the target, syncing it, then
 * giving it the target's name in one step. Create-only mode links, so an existing target stays;
 * otherwise a rename replaces it. The folder is synced last, so the new name reaches the disk too.
 */
#include "engine/storage/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace {

void LogFailure(std::string_view what, const std::filesystem::path& path, int error) {
    Log::Error("PrivateFile: " + std::string(what) + " " + path.string() + ": " + std::system_category().message(error));
}

// The process id and counter keep concurrent writers apart: "a.key" in process 812 first gives
// "a.key.new-812-0". Staying in the target's folder keeps link and rename on one file system.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temp;
}

// A write may take fewer bytes than asked: with 10 left and 4 taken, the loop goes on with 6. On
// false, errno still holds the cause.
bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool PrivateFile::Write(const std::filesystem::path& path, std::string_view bytes, Mode mode) {
    const std::filesystem::path temp = TempPathFor(path);
    // The mode is given at creation: the file is never open to others, not even briefly.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogFailure("cannot create", temp, errno);
        return false;
    }
    auto fail = [&](std::string_view what, int error) {
        LogFailure(what, path, error);
        ::unlink(temp.c_str());
        return false;
    };
    // A umask cannot widen 0600, but fchmod makes the mode independent of it.
    if (::fchmod(fd, 0600) != 0 || !WriteFully(fd, bytes) || ::fsync(fd) != 0) {
        // Saved first, since close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail("cannot write", error);
    }
    if (::close(fd) != 0) return fail("cannot close", errno);
    if (mode == Mode::CreateOnly) {
        // link() refuses an existing target, so a file that appeared meanwhile survives.
        if (::link(temp.c_str(), path.c_str()) != 0) return fail("cannot create", errno);
        ::unlink(temp.c_str());
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot replace", errno);
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL means the folder cannot be synced on this file system, and is accepted.
    const bool synced = dir >= 0 && (::fsync(dir) == 0 || errno == EINVAL);
    if (dir >= 0) ::close(dir);
    // The new file is already in place here, so false does not mean the old content remains.
    if (!synced) {
        LogFailure("cannot sync folder of", path, errno);
        return false;
    }
    return true;
}

// Mode 0640 gives true and 0600 false; a failed stat, as for a missing file, also gives false.
bool PrivateFile::IsOpenToOthers(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

}  // namespace Engine
