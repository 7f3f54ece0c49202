/*
 * Checks, reads, copies and places files by looking at what really stands at a name before using
 * it. badEntry() judges a name without opening it, while readHead() and copyFile() check again on
 * the open descriptor, so a name replaced in between cannot mislead them. placeWhole() gives a
 * finished file its final name, and syncFolder() then makes that name durable.
 */
#include "engine/store/plain_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::files {

namespace fs = std::filesystem;

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}

std::string badEntry(const std::string& p, bool linkAllowed) {
    struct stat st;
    // A name that lstat() cannot look up passes like a regular file, so "" does not prove that the
    // file exists.
    if (::lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (!S_ISLNK(st.st_mode) || !linkAllowed) return kindOf(st.st_mode);
    struct stat target;
    if (::stat(p.c_str(), &target) != 0) {
        if (errno == ELOOP) return "a link loop";
        if (errno == ENOENT) return "a link that leads nowhere";
        return std::string("a link that cannot be followed (") + std::strerror(errno) + ")";
    }
    if (S_ISREG(target.st_mode)) return {};
    return std::string("a link to ") + kindOf(target.st_mode);
}

void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing is best effort: neither a failed open nor a failed fsync is reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string fileName(const std::string& p) { return fs::path(p).filename().string(); }

bool readHead(const std::string& path, char* head, std::size_t size, std::size_t& got, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here. Links are followed,
    // unlike in copyFile().
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = std::string("cannot read it: ") + (S_ISREG(st.st_mode) ? std::strerror(errno) : kindOf(st.st_mode));
        ::close(fd);
        return false;
    }
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, head + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        // A short file still succeeds: 40 bytes with a size of 100 give `got` 40 and true, so
        // callers must check `got`.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

bool copyFile(const std::string& from, const std::string& to, std::string& why) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        why = fileName(from) + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    const int out = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode)
                        ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                        : -1;
    bool ok = out >= 0;
    char buf[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write() may take less than asked: if 40000 of 65536 bytes go out, the next round sends
        // the other 25536 from buf + 40000.
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
    }
    if (!ok) why = fileName(from) + ": " + std::strerror(errno ? errno : EIO);
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    return ok;
}

bool placeWhole(const std::string& from, const std::string& to) {
    // After a link `from` remains as a second name; after the rename below it is gone.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    // Only these errors lead to the rename; any other, such as EEXIST, goes back to the caller in
    // errno.
    if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // rename() would silently replace an existing file, hence the look first.
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine::files
