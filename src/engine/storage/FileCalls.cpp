/*
 * Forwards file operations to the matching POSIX calls, unless an atomic pointer names a
 * replacement object. A null pointer selects the static default.
 */
#include "engine/storage/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace Engine {
namespace {

FileCalls& SystemCalls() {
    static FileCalls system;
    return system;
}

// Read on the save worker while tests install theirs on the main thread.
std::atomic<FileCalls*>& Installed() {
    static std::atomic<FileCalls*> installed{nullptr};
    return installed;
}

}  // namespace

int FileCalls::Open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
// May accept fewer bytes than asked; WriteAll in Files.cpp loops over the remainder and retries on
// EINTR.
ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileCalls::Link(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()); }
int FileCalls::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileCalls& FileCalls::Current() {
    // Acquire pairs with the release in Install, so a thread that sees the new pointer also sees
    // the object as it was set up beforehand.
    FileCalls* calls = Installed().load(std::memory_order_acquire);
    return calls ? *calls : SystemCalls();
}

void FileCalls::Install(FileCalls* calls) { Installed().store(calls, std::memory_order_release); }

}  // namespace Engine
