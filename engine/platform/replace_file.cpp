/*
 * Carries one file from a temporary name to its final one: the constructor opens the temporary,
 * callers write to the stream, and commit closes and renames it. A non-empty temp_ marks a
 * temporary that the destructor still has to remove.
 */
#include "engine/platform/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

ReplaceFile::ReplaceFile(std::string path) : path_(std::move(path)) {
    // A few numbers: one left by an earlier process of the same number is skipped.
    for (int n = 0; n < 16 && !file_; ++n) {
        temp_ = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            error_ = std::strerror(errno);
            if (errno == EEXIST) continue;
            break;
        }
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            error_ = std::strerror(errno);
            ::close(fd);
            ::unlink(temp_.c_str());
            break;
        }
        error_.clear();
    }
    if (!file_) temp_.clear();
}

ReplaceFile::~ReplaceFile() {
    if (file_) std::fclose(file_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplaceFile::commit() {
    if (!file_) {
        if (error_.empty()) error_ = "no file";
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target
    // name on incomplete contents.
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    if (!ok) error_ = std::strerror(errno);
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        error_ = std::strerror(errno);
    }
    // fclose ends the stream even when it fails, so the pointer is dropped either way and the
    // destructor cannot close it twice.
    file_ = nullptr;
    if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
        ok = false;
        error_ = std::strerror(errno);
    }
    if (ok) temp_.clear();  // it is the target now
    return ok;
}

}  // namespace engine
