#pragma once
// SQLite handles: a database and a prepared statement that close with their
// owner, and SQLite's reasons in words. The store's only way into SQLite.
//
// ```cpp
//   engine::sqlite::Handle db;
//   std::string why;
//   if (!db.open("/tmp/app-data/example.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why)) return 1;
//   engine::sqlite::Statement upsert;
//   if (!db.exec("CREATE TABLE IF NOT EXISTS t(k TEXT PRIMARY KEY, v INTEGER)") ||
//       !upsert.prepare(db.get(), "INSERT OR REPLACE INTO t VALUES('a', 1)"))
//       return 2;
//   if (!upsert.run()) std::printf("%s\n", upsert.error().c_str());
// ```
//
// Handles are opened with extended result codes and a 200 ms busy wait.
// Statements are fixed text: values go in through binds, never into the
// SQL. Not thread-safe; one owner each. What a database is (ours or not)
// is the inspection's business (store_inspection.hpp), not this file's.
#include <sqlite3.h>

#include <string>

namespace engine::sqlite {

/// Files SQLite keeps beside a database; they belong to it and travel with it.
inline constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

/// SQLite's message for `rc` on `db` (may be null), with the system's reason
/// when the failure was the system's (an I/O error, a file that cannot open).
std::string describe(sqlite3* db, int rc);

/// A read-only "file:" address of an absolute path that changes nothing
/// (immutable: no journal is played back, no side file looked at), every
/// byte SQLite could read as part of the address itself percent-encoded.
/// Open it with SQLITE_OPEN_URI.
std::string readOnlyUri(const std::string& absolutePath);

/// One prepared statement, finalised with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
    /// Prepares `sql` on `db`, finalising what was held; false on failure.
    bool prepare(sqlite3* db, const char* sql);
    sqlite3_stmt* get() const { return stmt_; }
    /// Steps once and resets; true on SQLITE_DONE. On failure `error()` holds
    /// the reason, read at once (a reset or a rollback would replace it).
    bool run();
    const std::string& error() const { return error_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

/// An open database handle, closed with its owner.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    void close();
    /// Opens `path` (a file, or an address with SQLITE_OPEN_URI) with
    /// sqlite3_open_v2 `flags`; false with the reason on failure.
    bool open(const std::string& path, int flags, std::string& why);
    sqlite3* get() const { return db_; }
    /// Keeps the log's index in this process's memory instead of a shared
    /// file SQLite maps (store.sqlite-shm): on a nearly full disk a write
    /// into a mapped page that cannot be backed kills the process with
    /// SIGBUS. Other processes are kept out by the data lock anyway. Must
    /// come before the first read of a database in log mode.
    bool lockExclusively() { return exec("PRAGMA locking_mode=EXCLUSIVE"); }
    /// The last failure's reason, with the system's when it has one.
    std::string error() const;
    /// Runs one fixed statement (never built from data) to its end.
    bool exec(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::sqlite
