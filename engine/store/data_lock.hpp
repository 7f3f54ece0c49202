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
// An advisory flock on "data.lock" in the data folder, held until the lock is
// destroyed (the process ends: the kernel drops it even on SIGKILL). Two
// copies on one folder would each keep their own picture of the values and
// write over each other's saves; the second one is refused before it opens
// anything. The lock file is never removed (removing it would let a third
// copy lock a new file while the second still holds the old one).
// Where the lock file cannot be used (something that is not a regular file
// in its place, a read-only folder without one) the folder itself is locked
// instead, one log line says so and the entry is left alone; a folder that
// cannot even be opened is logged once and the game goes on unlocked (such a
// folder cannot be saved to either).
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
