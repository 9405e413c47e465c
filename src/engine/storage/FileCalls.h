#pragma once
// The system calls behind Files::WriteAtomic and Files::KeepAside, behind one
// small interface so a test can watch the order they come in and make any of
// them fail. The default passes each one straight to the system; nothing but
// tests installs another.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Engine {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // open(path, flags, mode): a descriptor, or -1 with errno set.
    virtual int Open(const std::string& path, int flags, mode_t mode);
    // write(fd, data, size): bytes written, or -1 with errno set.
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    // fsync(fd): 0, or -1 with errno set (also for a folder's descriptor).
    virtual int Sync(int fd);
    virtual int Close(int fd);
    // rename(from, to): replaces `to` in one step.
    virtual int Rename(const std::string& from, const std::string& to);
    // link(from, to): a second name for the same file.
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);

    // The calls in use: the system's unless a test installed others.
    static FileCalls& Current();
    // Installs `calls` for the whole process (nullptr: the system's again).
    // The caller keeps ownership; no write may be running while it changes.
    static void Install(FileCalls* calls);
};

}  // namespace Engine
