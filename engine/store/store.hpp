#pragma once
// Store: the persistent key-value store (integers and booleans).
//
// ```cpp
//   engine::StderrLog log;
//   const std::string dataDir = "/tmp/app-data";
//   std::unique_ptr<engine::Store> store = engine::Store::open(dataDir, log);
//   store->setInteger("SCORE", 150);      // in memory until flush
//   store->flush();                        // one transaction, durable
//   store->getInteger("MISSING");          // 0; getBool -> false
// ```
//
// Backed by SQLite: "store.sqlite" in the data folder, table
// kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL), WAL, synchronous=NORMAL,
// prepared statements only. Reads see pending writes. The folder is handed
// to SQLite as a plain absolute path (never an address); a path too long for
// SQLite is refused at open with its reason, and the store works from memory.
// A file that is not a store of ours (garbage, truncated, another schema,
// triggers or constraints of its own, a folder, FIFO, device or dead link in
// its place) is never opened for writing, changed or deleted: it is renamed,
// with its side files, to "store.sqlite.corrupt-<UTC time>" (one log line
// names it; a marker file lets the next launch finish a move that a kill
// interrupted) and a fresh store starts. A file with a rollback journal is
// judged on a copy, so the journal is never played into a stranger's file.
// A side file that is not a regular file is moved aside alone. What cannot
// be moved is named at launch and at every save; values stay in memory.
// A folder that cannot be written: one log line; values stay in memory and
// the next flush tries again. Stored values outside int are read clamped
// (logged once). Not thread-safe: the main thread owns it; one process per
// folder (see DataLock). Its parts: sqlite_handles.hpp (the handles),
// store_inspection.hpp (ours or not), plain_files.hpp (the file operations).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Log;

class Store {
public:
    /// Opens or creates `<dataDir>/store.sqlite`, creating the folder if needed.
    /// Never fails: problems are logged and the store works from memory.
    static std::unique_ptr<Store> open(const std::string& dataDir, Log& log);
    /// A store that never touches disk (tests, tools).
    static std::unique_ptr<Store> inMemory();
    ~Store();

    int getInteger(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    /// Commits every pending write in one transaction. True when the writes
    /// are on disk (or nothing was pending); false when they stay in memory.
    bool flush();
    std::size_t pendingWrites() const;
    /// set calls since the store was opened (tests check who wrote what).
    std::size_t writeCount() const;
    /// True while the store has a working file behind it.
    bool isOnDisk() const;
    /// Path of the file, empty for in-memory stores.
    const std::string& path() const;
    /// Called after each flush that put writes into the file (not for an
    /// empty flush, a failed one or an in-memory store): a host whose files
    /// need copying elsewhere (a browser's storage) does it here. One
    /// listener; an empty function removes it.
    void setFlushListener(std::function<void()> listener);

    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
