#include "engine/store/store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/log.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "store.sqlite";
// Files SQLite keeps beside a database; they belong to it and travel with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";
constexpr const char* kColumns = "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv')";

/// One prepared statement, finalised with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }
    bool prepare(sqlite3* db, const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }
    /// Steps once and resets; true on SQLITE_DONE.
    bool run() {
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

/// An open database handle, closed with its owner.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    /// Opens `path`; false with the reason on failure.
    bool open(const std::string& path, int flags, std::string& why) {
        close();
        const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            close();
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 200);
        return true;
    }
    sqlite3* get() const { return db_; }
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }
    /// Runs one fixed statement (never built from data).
    bool exec(const char* sql) {
        Statement s;
        if (!s.prepare(db_, sql)) return false;
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        }
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* db_ = nullptr;
};

/// A store file in use: the handle and the statements a flush needs.
struct Connection {
    Handle db;  // declared first: closed after the statements are finalised
    Statement begin, commit, rollback, upsert;
    dev_t device = 0;
    ino_t inode = 0;
};

enum class Verdict {
    Ours,       // a store of ours; the connection is ready
    NotOurs,    // something else: move it aside, never touch it
    Unwritable, // a store of ours this library can read but never write: keep its values, move it aside
    CannotTell  // the folder or file cannot be used right now: try later
};

bool isReadProblem(int rc) {
    // Out of memory is not among these: SQLite also reports it for damaged
    // files whose sizes ask for absurd allocations, and waiting for such a
    // file to get better would leave every save in memory for good.
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_BUSY ||
           primary == SQLITE_LOCKED || primary == SQLITE_IOERR || primary == SQLITE_PERM ||
           primary == SQLITE_FULL;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

/// Makes renames and new names in `dir` survive a power cut.
void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string fileName(const std::string& p) { return fs::path(p).filename().string(); }

/// Looks at an existing file without changing it. On Ours, `conn.db` is open.
Verdict inspect(const std::string& path, Connection& conn, std::string& why) {
    unsigned writeVersion = 0;
    {
        // Cheap first look: every SQLite database starts with this header.
        static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = std::string("cannot read it: ") + std::strerror(errno);
            return Verdict::CannotTell;
        }
        char head[100] = {};
        in.read(head, sizeof head);
        if (in.gcount() < static_cast<std::streamsize>(sizeof head) ||
            std::memcmp(head, kMagic, sizeof kMagic) != 0) {
            why = "not a database";
            return Verdict::NotOurs;
        }
        // Byte 18 is the format version needed to write the file (1 rollback
        // journal, 2 write-ahead log). A higher one opens read-only for good,
        // and every save would fail.
        writeVersion = static_cast<unsigned char>(head[18]);
    }
    std::string openWhy;
    if (!conn.db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, openWhy)) {
        why = openWhy;
        return Verdict::CannotTell;
    }
    sqlite3* db = conn.db.get();
    // Closing must not fold a stranger's log into its file: we only look.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Statement check;
    if (!check.prepare(db, "PRAGMA integrity_check")) {
        const int rc = sqlite3_extended_errcode(db);
        why = conn.db.error();
        return isReadProblem(rc) ? Verdict::CannotTell : Verdict::NotOurs;
    }
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        why = conn.db.error();
        return isReadProblem(sqlite3_extended_errcode(db)) ? Verdict::CannotTell : Verdict::NotOurs;
    }
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!first || std::strcmp(first, "ok") != 0) {
        why = std::string("damaged: ") + (first ? first : "?");
        return Verdict::NotOurs;
    }

    Statement cols;
    if (!cols.prepare(db, kColumns)) {
        why = conn.db.error();
        return isReadProblem(sqlite3_extended_errcode(db)) ? Verdict::CannotTell : Verdict::NotOurs;
    }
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
        if (std::strcmp(name, "value") == 0 && strcasecmp(type, "INTEGER") == 0 && notNull && pk == 0)
            value = true;
    }
    if (rc != SQLITE_DONE) {
        why = conn.db.error();
        return isReadProblem(sqlite3_extended_errcode(db)) ? Verdict::CannotTell : Verdict::NotOurs;
    }
    if (count == 0) {
        why = "it has no kv table";
        return Verdict::NotOurs;
    }
    if (count != 2 || !key || !value) {
        why = "its kv table has other columns";
        return Verdict::NotOurs;
    }
    if (writeVersion > 2) {
        why = "its header asks for file format " + std::to_string(writeVersion) + " to write it";
        return Verdict::Unwritable;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Verdict::Ours;
}

}  // namespace

struct Store::Impl {
    std::string dir;
    std::string path;  // empty: in memory
    Log* log = nullptr;
    std::map<std::string, int> values;  // what the game sees
    std::set<std::string> dirty;        // keys whose value is not yet in the file
    std::size_t writes = 0;
    std::unique_ptr<Connection> conn;
    bool troubleLogged = false;  // one line per stretch of trouble, not one per flush
    bool logFlushes = false;     // QM_LOG_FLUSH=1: a line per flush once it is on disk (crash tests)
    std::set<std::string> peeked;  // values read without a connection: the file wins when it opens
    std::function<void()> flushed;  // told after a flush that wrote to the file

    void report(const std::string& line) {
        if (troubleLogged || !log) return;
        log->error(line);
        troubleLogged = true;
    }

    void cannotSave(const std::string& why) {
        report("store: cannot save to " + dir + " (" + why +
               "); progress stays in memory and the next save tries again");
    }

    /// A free "store.sqlite.corrupt-<UTC time>[-n]" name, free for the sidecars too.
    std::string asideName() const {
        const std::string base = path + ".corrupt-" + utcStamp();
        for (int n = 1;; ++n) {
            const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
            bool taken = exists(candidate);
            for (const char* s : kSidecars) taken = taken || exists(candidate + s);
            if (!taken) return candidate;
        }
    }

    /// Renames the file (if present) and its sidecars out of the way.
    bool moveAside(bool withMain, std::string& aside, std::string& why) {
        aside = asideName();
        if (withMain && std::rename(path.c_str(), aside.c_str()) != 0) {
            why = std::string("cannot move it aside: ") + std::strerror(errno);
            return false;
        }
        for (const char* s : kSidecars) {
            const std::string from = path + s;
            if (exists(from) && std::rename(from.c_str(), (aside + s).c_str()) != 0) {
                why = std::string("cannot move ") + fileName(from) + " aside: " + std::strerror(errno);
                return false;
            }
        }
        syncFolder(dir);
        return true;
    }

    /// Builds an empty store under a temporary name and links it into place,
    /// so a kill mid-way never leaves a half-made store.sqlite behind.
    bool createFresh(std::string& why) {
        const std::string tmp = path + ".new";
        std::remove(tmp.c_str());  // our own leftover from an interrupted start
        for (const char* s : kSidecars) std::remove((tmp + s).c_str());
        {
            Handle h;
            if (!h.open(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, why))
                return false;
            if (!h.exec(kCreateTable) || !h.exec("PRAGMA journal_mode=WAL")) {
                why = h.error();
                h.close();
                std::remove(tmp.c_str());
                return false;
            }
        }
        if (::link(tmp.c_str(), path.c_str()) == 0) {
            std::remove(tmp.c_str());
        } else if (errno == EEXIST) {
            std::remove(tmp.c_str());  // someone made one meanwhile; it gets inspected
        } else if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            why = std::strerror(errno);
            std::remove(tmp.c_str());
            return false;
        }
        syncFolder(dir);
        return true;
    }

    /// Every key and value of an open store file.
    static bool readAll(sqlite3* db, std::map<std::string, int>& out) {
        Statement all;
        if (!all.prepare(db, kSelectAll)) return false;
        int rc;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
            if (!k) continue;
            const sqlite3_int64 v = sqlite3_column_int64(all.get(), 1);
            out[k] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        }
        return rc == SQLITE_DONE;
    }

    /// A store file that cannot be opened for writing (a read-only folder,
    /// which also keeps SQLite from making its shared-memory file) is still
    /// read, once, so the game shows the saved progress instead of taking the
    /// launch for a first run whose defaults would later be saved over it.
    void peekReadOnly() {
        if (!values.empty() || !peeked.empty()) return;
        std::string uri = "file:";
        for (const char ch : path) {
            if (ch == '%' || ch == '?' || ch == '#') {
                static const char* hex = "0123456789abcdef";
                uri += '%';
                uri += hex[(static_cast<unsigned char>(ch) >> 4) & 15];
                uri += hex[static_cast<unsigned char>(ch) & 15];
            } else {
                uri += ch;
            }
        }
        uri += "?immutable=1";
        Handle h;
        std::string why;
        std::map<std::string, int> kept;
        if (!h.open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, why) ||
            !readAll(h.get(), kept) || kept.empty())
            return;
        for (const auto& [k, v] : kept) {
            values.emplace(k, v);
            peeked.insert(k);
        }
        if (log)
            log->error("store: read " + std::to_string(kept.size()) + " saved values from " +
                       std::string(kFileName) + " without writing; saving waits until the folder can be written");
    }

    /// Opens (or makes) the file and brings it and the memory view together.
    bool connect() {
        conn.reset();
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            cannotSave(ec ? ec.message() : "not a folder");
            return false;
        }
        auto c = std::make_unique<Connection>();
        std::string why;
        if (exists(path)) {
            const Verdict v = inspect(path, *c, why);
            if (v == Verdict::CannotTell) {
                c->db.close();
                cannotSave(fileName(path) + ": " + why);
                peekReadOnly();
                return false;
            }
            if (v == Verdict::Unwritable) {
                // Its values go on in a fresh store (written at the next
                // flush, as anything the file lacks); the file stays as it was.
                std::map<std::string, int> kept;
                const bool read = readAll(c->db.get(), kept);
                c->db.close();
                std::string aside, moveWhy;
                if (!moveAside(true, aside, moveWhy)) {
                    cannotSave(fileName(path) + " cannot be written (" + why + ") and " + moveWhy);
                    return false;
                }
                std::size_t carried = 0;
                for (const auto& [k, value] : kept)
                    if (!dirty.count(k)) carried += values.emplace(k, value).second ? 1 : 0;
                if (log)
                    log->error("store: " + std::string(kFileName) + " cannot be written (" + why +
                               "); moved it aside to " + fileName(aside) + " and carried " +
                               std::to_string(carried) + " values into a fresh store" +
                               (read ? "" : " (some could not be read)"));
            }
            if (v == Verdict::NotOurs) {
                c->db.close();
                std::string aside, moveWhy;
                if (!moveAside(true, aside, moveWhy)) {
                    cannotSave(fileName(path) + " is not a store (" + why + ") and " + moveWhy);
                    return false;
                }
                if (log)
                    log->error("store: " + std::string(kFileName) + " is not a store (" + why +
                               "); moved it aside to " + fileName(aside) + " and starting empty");
            }
        } else {
            bool orphans = false;
            for (const char* s : kSidecars) orphans = orphans || exists(path + s);
            if (orphans) {
                // Without their database these would be replayed into a new one.
                std::string aside, moveWhy;
                if (!moveAside(false, aside, moveWhy)) {
                    cannotSave(moveWhy);
                    return false;
                }
                if (log)
                    log->error("store: found journal files without " + std::string(kFileName) +
                               "; moved them aside as " + fileName(aside) + "-*");
            }
        }
        if (!c->db.get()) {
            if (!createFresh(why)) {
                cannotSave(why);
                return false;
            }
            if (inspect(path, *c, why) != Verdict::Ours) {
                cannotSave("the new store cannot be read back: " + why);
                return false;
            }
        }
        if (!c->db.exec("PRAGMA journal_mode=WAL") || !c->db.exec("PRAGMA synchronous=NORMAL") ||
            !c->begin.prepare(c->db.get(), "BEGIN IMMEDIATE") || !c->commit.prepare(c->db.get(), "COMMIT") ||
            !c->rollback.prepare(c->db.get(), "ROLLBACK") || !c->upsert.prepare(c->db.get(), kUpsert)) {
            cannotSave(c->db.error());
            return false;
        }
        std::map<std::string, int> disk;
        if (!readAll(c->db.get(), disk)) {
            cannotSave(c->db.error());
            return false;
        }
        // The file fills in what this process has not seen yet; whatever the
        // process already holds (pending, or read from an earlier file that
        // went away) is written back at the next flush.
        for (const auto& [k, v] : disk) {
            if (dirty.count(k)) continue;
            auto it = values.find(k);
            if (it == values.end())
                values.emplace(k, v);
            else if (peeked.count(k))
                it->second = v;  // only looked at earlier; the file may have moved on since
            else if (it->second != v)
                dirty.insert(k);
        }
        peeked.clear();
        for (const auto& [k, v] : values)
            if (!disk.count(k)) dirty.insert(k);

        struct stat st;
        if (::stat(path.c_str(), &st) == 0) {
            c->device = st.st_dev;
            c->inode = st.st_ino;
        }
        conn = std::move(c);
        return true;
    }

    /// The file we write is still the one in the folder (not removed or replaced).
    bool stillInPlace() const {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && st.st_dev == conn->device && st.st_ino == conn->inode;
    }

    bool writePending() {
        Connection& c = *conn;
        if (!c.begin.run()) return false;
        for (const std::string& k : dirty) {
            sqlite3_stmt* s = c.upsert.get();
            sqlite3_bind_text(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, values.at(k));
            const bool ok = c.upsert.run();
            sqlite3_clear_bindings(s);
            if (!ok) {
                c.rollback.run();
                return false;
            }
        }
        if (!c.commit.run()) {
            c.rollback.run();
            return false;
        }
        return true;
    }

    bool flush() {
        if (dirty.empty()) return true;
        if (path.empty()) {
            dirty.clear();
            return true;
        }
        if (conn && !stillInPlace()) conn.reset();
        if (!conn && !connect()) return false;
        if (!writePending()) {
            cannotSave(conn->db.error());
            conn.reset();  // the next save starts over from the folder
            return false;
        }
        if (logFlushes && log) {
            std::string line = "store: flushed";
            for (const std::string& k : dirty) line += " " + k + "=" + std::to_string(values.at(k));
            log->debug(line);
        }
        dirty.clear();
        if (troubleLogged && log) log->error("store: saving to " + path + " again");
        troubleLogged = false;
        return true;
    }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::string& dataDir, Log& log) {
    auto impl = std::make_unique<Impl>();
    impl->dir = dataDir.empty() ? std::string(".") : dataDir;
    impl->path = (fs::path(impl->dir) / kFileName).string();
    impl->log = &log;
    const char* logFlushes = std::getenv("QM_LOG_FLUSH");
    impl->logFlushes = logFlushes && std::string(logFlushes) == "1";
    impl->connect();
    return std::make_unique<Store>(std::move(impl));
}

std::unique_ptr<Store> Store::inMemory() { return std::make_unique<Store>(std::make_unique<Impl>()); }

int Store::getInteger(const std::string& key, int fallback) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? fallback : it->second;
}

bool Store::getBool(const std::string& key, bool fallback) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? fallback : it->second != 0;
}

void Store::setInteger(const std::string& key, int value) {
    ++impl_->writes;
    impl_->values[key] = value;
    impl_->dirty.insert(key);
}

void Store::setBool(const std::string& key, bool value) { setInteger(key, value ? 1 : 0); }

bool Store::flush() {
    const bool hadWrites = !impl_->dirty.empty();
    const bool ok = impl_->flush();
    if (ok && hadWrites && impl_->conn && impl_->flushed) impl_->flushed();
    return ok;
}

void Store::setFlushListener(std::function<void()> listener) { impl_->flushed = std::move(listener); }

std::size_t Store::pendingWrites() const { return impl_->dirty.size(); }

std::size_t Store::writeCount() const { return impl_->writes; }

bool Store::isOnDisk() const { return impl_->conn != nullptr; }

const std::string& Store::path() const { return impl_->path; }

}  // namespace engine
