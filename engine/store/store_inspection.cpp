#include "engine/store/store_inspection.hpp"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/store/plain_files.hpp"

namespace engine::inspection {

namespace {

namespace fs = std::filesystem;
using files::copyFile;
using files::fileName;
using files::readHead;
using sqlite::Handle;
using sqlite::readOnlyUri;
using sqlite::Statement;

constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kColumns = "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv')";
constexpr const char* kObjects = "SELECT type, name, sql FROM sqlite_schema";

bool isReadProblem(int rc) {
    // Out of memory is not among these: SQLite also reports it for damaged
    // files whose sizes ask for absurd allocations, and waiting for such a
    // file to get better would leave every save in memory for good.
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_BUSY ||
           primary == SQLITE_LOCKED || primary == SQLITE_IOERR || primary == SQLITE_PERM || primary == SQLITE_FULL;
}

/// Why the file at `path` (or its folder) cannot be written, in the system's words.
std::string readOnlyReason(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    for (const std::string& p : {path, dir})
        if (::access(p.c_str(), W_OK) != 0) return fileName(p) + ": " + std::strerror(errno);
    return "it opens for reading only";
}

/// The tables ANALYZE makes; only SQLite itself may create names of this form.
bool isStatisticsTable(const std::string& name) {
    return name == "sqlite_stat1" || name == "sqlite_stat2" || name == "sqlite_stat3" || name == "sqlite_stat4";
}

/// Lower case, one space for each run of blanks: two spellings of one
/// statement compare equal.
std::string squeezed(const std::string& sql) {
    std::string out;
    for (const char ch : sql) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::tolower(c));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

/// Where a file under inspection is copied: beside it in the data folder
/// ("store.sqlite.inspect-<pid>"), so the folder's own room is what counts
/// and a kill leaves nothing elsewhere; the next launch sweeps what a dead
/// process left. The copy and the side files SQLite makes for it go with
/// their owner.
class InspectionCopy {
public:
    explicit InspectionCopy(const std::string& storePath) : path_(storePath + kCopyInfix + std::to_string(::getpid())) {
        removeAll();
    }
    InspectionCopy(const InspectionCopy&) = delete;
    InspectionCopy& operator=(const InspectionCopy&) = delete;
    ~InspectionCopy() { removeAll(); }
    const std::string& path() const { return path_; }

private:
    void removeAll() const {
        std::remove(path_.c_str());
        for (const char* s : sqlite::kSideFiles) std::remove((path_ + s).c_str());
    }
    std::string path_;
};

/// The database checks of `inspect`, on `file` (a copy of the store, opened
/// for writing so that its journal plays back, or the store itself through a
/// read-only address that changes nothing). On Unwritable `kept` holds its values.
Verdict inspectDatabase(const std::string& file, int flags, unsigned writeVersion, Handle& conn,
                        std::map<std::string, int>& kept, std::string& why) {
    std::string openWhy;
    if (!conn.open(file, flags | SQLITE_OPEN_NOMUTEX, openWhy)) {
        why = openWhy;
        return Verdict::CannotTell;
    }
    sqlite3* db = conn.get();
    // Closing must not fold a stranger's log into its file: we only look.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if ((flags & SQLITE_OPEN_READWRITE) && !conn.lockExclusively()) {
        why = conn.error();
        return Verdict::CannotTell;
    }
    const auto failed = [&] {
        why = conn.error();
        return isReadProblem(sqlite3_extended_errcode(db)) ? Verdict::CannotTell : Verdict::NotOurs;
    };

    Statement check;
    if (!check.prepare(db, "PRAGMA integrity_check")) return failed();
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failed();
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!first || std::strcmp(first, "ok") != 0) {
        why = std::string("damaged: ") + (first ? first : "?");
        return Verdict::NotOurs;
    }

    Statement cols;
    if (!cols.prepare(db, kColumns)) return failed();
    bool key = false, value = false;
    int count = 0;
    while ((rc = sqlite3_step(cols.get())) == SQLITE_ROW) {
        ++count;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(cols.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(cols.get(), 1));
        const int notNull = sqlite3_column_int(cols.get(), 2);
        const int pk = sqlite3_column_int(cols.get(), 3);
        if (!name || !type) continue;
        if (std::strcmp(name, "key") == 0 && strcasecmp(type, "TEXT") == 0 && pk == 1) key = true;
        if (std::strcmp(name, "value") == 0 && strcasecmp(type, "INTEGER") == 0 && notNull && pk == 0) value = true;
    }
    if (rc != SQLITE_DONE) return failed();
    if (count == 0) {
        why = "it has no kv table";
        return Verdict::NotOurs;
    }
    if (count != 2 || !key || !value) {
        why = "its kv table has other columns";
        return Verdict::NotOurs;
    }

    // Ours holds the kv table, its key index and nothing else: a trigger
    // could refuse or rewrite every save, a CHECK could refuse values.
    Statement objects;
    if (!objects.prepare(db, kObjects)) return failed();
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const auto* type = sqlite3_column_text(objects.get(), 0);
        const auto* name = sqlite3_column_text(objects.get(), 1);
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 2));
        const std::string t = shown(type), n = shown(name);
        if (t == "table" && n == "kv") {
            if (!sql || squeezed(sql) != squeezed(kCreateTable)) {
                why = "its kv table has constraints of its own";
                return Verdict::NotOurs;
            }
        } else if (t == "table" && isStatisticsTable(n)) {
            // ANALYZE (a database tool, PRAGMA optimize) leaves SQLite's own
            // statistics: they only guide its query planner.
        } else if (!(t == "index" && n == "sqlite_autoindex_kv_1" && !sql)) {
            why = "it holds other things (" + t + " " + n + ")";
            return Verdict::NotOurs;
        }
    }
    if (rc != SQLITE_DONE) return failed();

    if (writeVersion > 2) {
        why = "its header asks for file format " + std::to_string(writeVersion) + " to write it";
        readAll(db, kept);
        return Verdict::Unwritable;
    }
    return Verdict::Ours;
}

}  // namespace

bool readAll(sqlite3* db, std::map<std::string, int>& out, Clamped* clamped) {
    Statement all;
    if (!all.prepare(db, kSelectAll)) return false;
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        if (!k) continue;
        const sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
        if ((v < INT_MIN || v > INT_MAX) && clamped) clamped->push_back(k);
        out[k] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    }
    return rc == SQLITE_DONE;
}

std::string shown(const unsigned char* text) {
    std::string out;
    for (const unsigned char* p = text; p && *p && out.size() < 40; ++p) out += (*p >= 32 && *p < 127) ? char(*p) : '?';
    return out;
}

Verdict inspect(const std::string& path, Handle& db, std::map<std::string, int>& kept, std::string& why) {
    // Cheap first look: every SQLite database starts with this header.
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[100] = {};
    std::size_t got = 0;
    if (!readHead(path, head, sizeof head, got, why)) return Verdict::CannotTell;
    if (got < sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        why = "not a database";
        return Verdict::NotOurs;
    }
    // Byte 18 is the format version needed to write the file (1 rollback
    // journal, 2 write-ahead log). A higher one opens read-only for good,
    // and every save would fail.
    const unsigned writeVersion = static_cast<unsigned char>(head[18]);

    // A rollback journal beside the file would be played back into it by the
    // first read, a log's index rebuilt, and an open for writing makes a log
    // and an index of its own. Until the file is known to be ours it is read
    // through an immutable address (nothing is written, side files are never
    // looked at), or, when it has a journal or a log with content, as a copy.
    std::vector<std::string> sides;
    for (const char* s : {"-wal", "-journal"}) {
        struct stat st;
        if (::lstat((path + s).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) sides.push_back(s);
    }
    Handle probe;
    Verdict v;
    if (sides.empty()) {
        v = inspectDatabase(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, writeVersion, probe, kept, why);
    } else {
        const InspectionCopy scratch(path);
        const std::string& copy = scratch.path();
        bool copied = copyFile(path, copy, why);
        for (const std::string& s : sides) copied = copied && copyFile(path + s, copy + s, why);
        if (!copied) {
            why = "cannot copy it to look at it safely: " + why;
            return Verdict::CannotTell;
        }
        v = inspectDatabase(copy, SQLITE_OPEN_READWRITE, writeVersion, probe, kept, why);
    }
    if (v != Verdict::Ours) return v;
    probe.close();
    // Ours: its own journal may be played back, its own log read. One read
    // through the real connection tells a folder where the log cannot be
    // made (read-only) from a usable one.
    std::string openWhy;
    if (!db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, openWhy)) {
        why = openWhy;
        return Verdict::CannotTell;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        // Opened for reading only (the file or its folder refuses writes):
        // the saved values are read without it, saving waits.
        why = readOnlyReason(path);
        db.close();
        return Verdict::CannotTell;
    }
    if (!db.lockExclusively() || !db.exec("SELECT count(*) FROM kv")) {
        why = db.error();
        db.close();
        return Verdict::CannotTell;
    }
    return Verdict::Ours;
}

}  // namespace engine::inspection
