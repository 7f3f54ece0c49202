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

DataLock::Result DataLock::take(const std::string& dataDir, Log& log) {
    const std::string dir = dataDir.empty() ? std::string(".") : dataDir;
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // Never follows a link, never waits on a FIFO.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        log.error("data folder " + dir + ": cannot make the lock file " + kFileName + " (" + std::strerror(errno) +
                  "); running without a lock");
        return Result::Unavailable;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log.error("data folder " + dir + ": " + kFileName + " is not a regular file; running without a lock");
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            log.error("the game is already running with the data folder " + dir +
                      "; this copy stops and changes nothing");
            return Result::HeldElsewhere;
        }
        log.error("data folder " + dir + ": cannot lock " + kFileName + " (" + std::strerror(err) +
                  "); running without a lock");
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace engine
