#pragma once
// DataLock: one running copy of the game per data folder.
//
// ```cpp
//   engine::StderrLog log;
//   const std::string dataDir = "/tmp/app-data";
//   engine::DataLock lock;
//   switch (lock.take(dataDir, log)) {
//   case engine::DataLock::Result::HeldElsewhere: return engine::kExitAlreadyRunning;
//   default: break;  // Taken, or Unavailable (logged; the game goes on)
//   }
// ```
//
// An advisory flock on the data folder itself, held until the lock is
// destroyed (the process ends: the kernel drops it even on SIGKILL). Two
// copies on one folder would each keep their own picture of the values and
// write over each other's saves; the second one is refused before it opens
// anything. Locking the folder, not a file in it, means nothing done to a
// name inside (a lock file deleted or replaced while a copy runs) lets a
// second copy in; two paths to one folder (a link) meet at the same lock.
// A folder that cannot be opened (entered but not listed) is locked through
// a "data.lock" file inside it instead, never following a link or waiting
// on a FIFO there; failing that, one log line and the game goes on unlocked
// (such a folder cannot be saved to either). Nothing in the folder is made,
// changed or removed by the lock.
#include <string>

namespace engine {

class Log;

/// Exit code of a copy refused because another one holds the data folder.
constexpr int kExitAlreadyRunning = 3;

class DataLock {
public:
    enum class Result { Taken, HeldElsewhere, Unavailable };
    static constexpr const char* kFileName = "data.lock";

    DataLock() = default;
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    ~DataLock();

    /// Creates the folder if needed and locks it without waiting. On
    /// HeldElsewhere one log line says so; nothing in the folder is changed.
    Result take(const std::string& dataDir, Log& log);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
