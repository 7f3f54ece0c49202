#include "engine/store/data_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/log.hpp"

namespace engine {

DataLock::~DataLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

namespace {

/// Locks `fd` without waiting; the result for `take`, `fd` closed unless Taken.
DataLock::Result lockOrClose(int fd, const std::string& dir, const std::string& what, Log& log) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return DataLock::Result::Taken;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
        log.error("the game is already running with the data folder " + dir + "; this copy stops and changes nothing");
        return DataLock::Result::HeldElsewhere;
    }
    log.error("data folder " + dir + ": cannot lock " + what + " (" + std::strerror(err) + "); running without a lock");
    return DataLock::Result::Unavailable;
}

}  // namespace

DataLock::Result DataLock::take(const std::string& dataDir, Log& log) {
    const std::string dir = dataDir.empty() ? std::string(".") : dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // The folder itself is locked: whatever happens to any name inside it
    // (a lock file deleted or replaced while a copy runs) the lock holds.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        const Result r = lockOrClose(dirFd, dir, "the folder", log);
        if (r == Result::Taken) fd_ = dirFd;
        return r;
    }
    const int dirErr = errno;
    // A folder that can be entered but not listed: a lock file inside it.
    // Never follows a link, never waits on a FIFO.
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        log.error("data folder " + dir + ": cannot be opened (" + std::strerror(dirErr) + ") and holds no usable " +
                  kFileName + "; running without a lock");
        return Result::Unavailable;
    }
    const Result r = lockOrClose(fd, dir, kFileName, log);
    if (r == Result::Taken) fd_ = fd;
    return r;
}

}  // namespace engine
