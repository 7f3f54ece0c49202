#pragma once
// Store inspection: tells a store file of ours from anything else at its
// name, without ever changing the file or its side files. The store asks it
// before it writes to any file it did not make in this run.
//
// ```cpp
//   engine::sqlite::Handle db;
//   std::map<std::string, int> kept;
//   std::string why;
//   switch (engine::inspection::inspect("/tmp/app-data/store.sqlite", db, kept, why)) {
//   case engine::inspection::Verdict::Ours: break;  // `db` is open on it for writing
//   case engine::inspection::Verdict::Unwritable: return static_cast<int>(kept.size());
//   default: std::printf("%s\n", why.c_str()); return 1;
//   }
// ```
//
// Ours means exactly our table (kCreateTable), its key index and SQLite's
// own statistics tables: anything else (garbage, a cut file, a damaged
// database, another schema, triggers or constraints of its own) is NotOurs.
// A file is judged through an immutable read-only address, or, when it has
// a rollback journal or a log with content, on a copy made beside it
// ("store.sqlite.inspect-<pid>", removed when the look is over), so a
// stranger's journal is never played into it. It also holds what every
// reader of a file of ours needs: the table's statement and reading its
// values. No logging: the reasons come back as text for the store to name.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "engine/store/sqlite_handles.hpp"

namespace engine::inspection {

/// The one table of a store of ours, exactly as the store makes it.
inline constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
/// Infix of the copy a file is judged on, followed by the process number;
/// the store sweeps the copies of processes that died.
inline constexpr const char* kCopyInfix = ".inspect-";

enum class Verdict {
    Ours,        // a store of ours; the handle is open on it for writing
    NotOurs,     // something else: move it aside, never touch it
    Unwritable,  // a store of ours this library can read but never write: keep its values, move it aside
    CannotTell   // the folder or file cannot be used right now: try later
};

/// Looks at the existing file `path`. On Ours, `db` is open on it for
/// writing (exclusive locking mode); on Unwritable `kept` holds its values;
/// otherwise `db` is closed and `why` says what was found.
Verdict inspect(const std::string& path, sqlite::Handle& db, std::map<std::string, int>& kept, std::string& why);

/// Keys whose stored values lay outside int (and were clamped).
using Clamped = std::vector<std::string>;

/// Every key and value of an open store file of ours; values outside int
/// are clamped to its range and their keys listed in `clamped`.
bool readAll(sqlite3* db, std::map<std::string, int>& out, Clamped* clamped = nullptr);

/// Printable text of a name read from a file, at most 40 characters: a
/// log line never carries a stranger's control bytes.
std::string shown(const unsigned char* text);

}  // namespace engine::inspection
