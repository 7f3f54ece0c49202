#include "engine/store/store.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/platform/log.hpp"
#include "engine/store/plain_files.hpp"
#include "engine/store/sqlite_handles.hpp"
#include "engine/store/store_inspection.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;
using files::badEntry;
using files::exists;
using files::fileName;
using files::placeWhole;
using files::readHead;
using files::syncFolder;
using inspection::Clamped;
using inspection::kCreateTable;
using inspection::readAll;
using inspection::shown;
using inspection::Verdict;
using sqlite::Handle;
using sqlite::readOnlyUri;
using sqlite::Statement;

constexpr const char* kFileName = "store.sqlite";
// Infix of the store's own temporary files, followed by a process number.
constexpr const char* kMadeInfix = ".new-";

constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

/// A store file in use: the handle and the statements a flush needs.
struct Connection {
    Handle db;  // declared first: closed after the statements are finalised
    Statement begin, commit, rollback, upsert;
    dev_t device = 0;
    ino_t inode = 0;
};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

/// Why the data folder `dir` could not be made or used: the true reason for
/// a link that leads nowhere (where mkdir only says the name is taken).
std::string folderProblem(const std::string& dir, const std::error_code& ec) {
    struct stat st;
    if (::lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(dir.c_str(), &st) != 0) {
        std::error_code readEc;
        const std::string target = fs::read_symlink(dir, readEc).string();
        return "the data folder is a link to " + (target.empty() ? std::string("a folder") : target) +
               ", which does not exist";
    }
    if (!ec) return "not a folder";
    // The first part of the path that is missing or cannot be made says why.
    for (fs::path p = dir; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (::lstat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) return p.string() + " is not a folder";
            if (::access(p.c_str(), W_OK) != 0) return p.string() + ": " + std::strerror(errno);
            break;
        }
    }
    return ec.message();
}

/// Absolute, without "." or ".." parts and without doubled slashes: SQLite
/// is handed a plain path, never one it could take for a URI ("file:...")
/// or one whose "//" start reads as a host name.
std::string plainFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (ec) p = dir;
    std::string out;
    for (const char ch : p.lexically_normal().string()) {
        if (ch == '/' && !out.empty() && out.back() == '/') continue;
        out += ch;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

/// Is process `pid` gone (its leftovers may go)?
bool processGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

/// The number after `prefix` in `name` when the rest is all digits, else -1.
long numberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    long n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 1000000000) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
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
    long killAfterRenames = -1;  // QM_KILL_AFTER_RENAMES=N: SIGKILL after the Nth rename of a move aside (crash tests)
    bool clampLogged = false;    // values outside int are named once
    std::string refused;         // why this folder can never hold the store (its path); logged at each save
    std::set<std::string> peeked;   // values read without a connection: the file wins when it opens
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

    /// Something in the folder that only the player can clear: named at
    /// launch and again at every save attempt, so it is not missed.
    void blocked(const std::string& why) {
        if (log) log->error("store: " + why + "; progress is not saved and stays in memory");
        troubleLogged = true;
    }

    void noteClamped(const Clamped& keys) {
        if (keys.empty() || clampLogged || !log) return;
        clampLogged = true;
        std::string names;
        for (std::size_t i = 0; i < keys.size() && i < 5; ++i)
            names += (i ? ", " : "") + shown(reinterpret_cast<const unsigned char*>(keys[i].c_str()));
        if (keys.size() > 5) names += ", ...";
        log->error("store: " + std::to_string(keys.size()) + " stored values lie outside the integer range (" + names +
                   "); they are read as the nearest integer");
    }

    std::string markerPath() const { return path + ".moving"; }

    /// A free "store.sqlite.corrupt-<UTC time>[-n]" name, free for the sidecars too.
    std::string asideName() const {
        const std::string base = path + ".corrupt-" + utcStamp();
        for (int n = 1;; ++n) {
            const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
            bool taken = exists(candidate);
            for (const char* s : sqlite::kSideFiles) taken = taken || exists(candidate + s);
            if (!taken) return candidate;
        }
    }

    /// Renames `suffixes` of the store ("" the file itself, "-wal", ...) to
    /// one aside name. First a marker names the target and the entries, so a
    /// process killed between two renames leaves a job the next launch
    /// finishes (`finishMove`): a file is never parted from its journals.
    bool moveAside(const std::vector<std::string>& suffixes, std::string& aside, std::string& why) {
        aside = asideName();
        std::string text = fileName(aside) + "\n";
        for (const std::string& s : suffixes) text += (s.empty() ? std::string(".") : s) + "\n";
        const std::string tmp = markerPath() + "-" + std::to_string(::getpid());
        std::remove(tmp.c_str());
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        bool ok =
            fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && placeWhole(tmp, markerPath());
        const int err = errno;
        std::remove(tmp.c_str());
        if (!ok) {
            why = std::string("cannot move it aside: ") + std::strerror(err);
            return false;
        }
        syncFolder(dir);
        return finishMove(why, nullptr);
    }

    /// Carries out the move a marker describes, if there is one; `resumed`
    /// (when given) tells whether an earlier process had left one.
    bool finishMove(std::string& why, bool* resumed) {
        const std::string marker = markerPath();
        if (!exists(marker)) return true;
        const std::string bad = badEntry(marker, false);
        char text[512] = {};
        std::size_t got = 0;
        std::string readWhy;
        if (!bad.empty() || !readHead(marker, text, sizeof text - 1, got, readWhy))
            return setAsideNote(bad.empty() ? readWhy : bad, why);
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < got; ++i) {
            if (text[i] == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += text[i];
            }
        }
        const std::string prefix = std::string(kFileName) + ".corrupt-";
        bool valid = lines.size() >= 2 && lines[0].compare(0, prefix.size(), prefix) == 0 &&
                     lines[0].find('/') == std::string::npos && line.empty();
        for (std::size_t i = 1; valid && i < lines.size(); ++i)
            valid = lines[i] == "." || lines[i] == "-wal" || lines[i] == "-shm" || lines[i] == "-journal";
        if (!valid) return setAsideNote(got == 0 ? "empty" : "not a note of ours", why);
        if (resumed) *resumed = true;
        const std::string aside = (fs::path(dir) / lines[0]).string();
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string s = lines[i] == "." ? std::string() : lines[i];
            const std::string from = path + s, to = aside + s;
            if (!exists(from) || exists(to)) continue;  // moved already
            if (std::rename(from.c_str(), to.c_str()) != 0) {
                why = "cannot move " + fileName(from) + " aside: " + std::strerror(errno);
                return false;
            }
            if (--killAfterRenames == 0) ::kill(::getpid(), SIGKILL);
        }
        syncFolder(dir);
        if (std::remove(marker.c_str()) != 0) {
            why = "cannot remove " + fileName(marker) + ": " + std::strerror(errno);
            return false;
        }
        syncFolder(dir);
        return true;
    }

    /// Something at the note's name that is not a note of ours (an empty or
    /// foreign file, a folder, a FIFO) would block every save for good: it
    /// is renamed aside whole, as any other planted entry, and named once.
    bool setAsideNote(const std::string& what, std::string& why) {
        const std::string marker = markerPath();
        std::string aside;
        for (int n = 1;; ++n) {
            aside = marker + ".corrupt-" + utcStamp() + (n == 1 ? std::string() : "-" + std::to_string(n));
            if (!exists(aside)) break;
        }
        if (std::rename(marker.c_str(), aside.c_str()) != 0) {
            why = fileName(marker) + " is " + what +
                  ", not a note of ours, and cannot be moved aside: " + std::strerror(errno);
            return false;
        }
        syncFolder(dir);
        if (log)
            log->error("store: " + fileName(marker) + " is " + what + ", not a note of ours; moved it aside to " +
                       fileName(aside));
        return true;
    }

    /// The suffixes of the store's entries that exist ("" the file itself).
    std::vector<std::string> presentEntries(bool withMain) const {
        std::vector<std::string> out;
        if (withMain && exists(path)) out.push_back("");
        for (const char* s : sqlite::kSideFiles)
            if (exists(path + s)) out.push_back(s);
        return out;
    }

    std::string tempName() const { return path + kMadeInfix + std::to_string(::getpid()); }

    /// Temporary files of processes that died while making a store or a
    /// marker: ours by name, and no living process uses them.
    void removeLeftovers() {
        std::error_code ec;
        const std::string made = std::string(kFileName) + kMadeInfix, marking = std::string(kFileName) + ".moving-";
        const std::string inspecting = std::string(kFileName) + inspection::kCopyInfix;
        std::vector<std::string> gone;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            const bool isMade = n.compare(0, made.size(), made) == 0;
            if (isMade || n.compare(0, inspecting.size(), inspecting) == 0) {
                for (const char* s : sqlite::kSideFiles) {
                    const std::size_t len = std::strlen(s);
                    if (n.size() > len && n.compare(n.size() - len, len, s) == 0) n.resize(n.size() - len);
                }
                if (processGone(numberAfter(n, isMade ? made : inspecting)))
                    gone.push_back(it->path().filename().string());
            } else if (processGone(numberAfter(n, marking))) {
                gone.push_back(n);
            }
        }
        for (const std::string& n : gone) {
            const std::string p = (fs::path(dir) / n).string();
            struct stat st;
            if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(p.c_str());
        }
    }

    /// Builds an empty store under a temporary name and links it into place,
    /// so a kill mid-way never leaves a half-made store.sqlite behind.
    bool createFresh(std::string& why) {
        const std::string tmp = tempName();  // one per process: two never build in one file
        std::remove(tmp.c_str());
        for (const char* s : sqlite::kSideFiles) std::remove((tmp + s).c_str());
        // Made here first: SQLite's own attempt would end on a read-only
        // open and report its "No such file or directory", not the reason.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = std::strerror(errno);
            return false;
        }
        ::close(fd);
        {
            Handle h;
            if (!h.open(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, why)) {
                std::remove(tmp.c_str());
                return false;
            }
            if (!h.lockExclusively() || !h.exec(kCreateTable) || !h.exec("PRAGMA journal_mode=WAL")) {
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

    /// A store file that cannot be opened for writing (a read-only folder,
    /// which also keeps SQLite from making its shared-memory file) is still
    /// read, once, so the game shows the saved progress instead of taking the
    /// launch for a first run whose defaults would later be saved over it.
    void peekReadOnly() {
        if (!values.empty() || !peeked.empty()) return;
        Handle h;
        std::string why;
        std::map<std::string, int> kept;
        Clamped clamped;
        if (!h.open(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, why) ||
            !readAll(h.get(), kept, &clamped) || kept.empty())
            return;
        noteClamped(clamped);
        for (const auto& [k, v] : kept) {
            values.emplace(k, v);
            peeked.insert(k);
        }
        if (log)
            log->error("store: read " + std::to_string(kept.size()) + " saved values from " + std::string(kFileName) +
                       " without writing; saving waits until the folder can be written");
    }

    /// Entries in the store's places that are not regular files are moved
    /// aside before anything opens them (a FIFO would hang the launch, a
    /// folder or a dead link would fail every save). False (logged) when one
    /// cannot be moved.
    bool clearBadEntries() {
        std::string why;
        bool resumed = false;
        if (!finishMove(why, &resumed)) {
            blocked("an earlier move of a bad store could not be finished (" + why + ")");
            return false;
        }
        if (resumed && log) log->error("store: finished moving a bad store aside (an earlier run was stopped)");
        const std::string mainBad = badEntry(path, true);
        if (!mainBad.empty()) {
            std::string aside;
            if (!moveAside(presentEntries(true), aside, why)) {
                blocked(std::string(kFileName) + " is " + mainBad + " and " + why);
                return false;
            }
            if (log)
                log->error("store: " + std::string(kFileName) + " is not a store (" + mainBad +
                           "); moved it aside to " + fileName(aside) + " and starting empty");
            return true;
        }
        for (const char* s : sqlite::kSideFiles) {
            const std::string bad = badEntry(path + s, false);
            if (bad.empty()) continue;
            std::string aside;
            if (!moveAside({s}, aside, why)) {
                blocked(fileName(path + s) + " is " + bad + " and " + why);
                return false;
            }
            if (log)
                log->error("store: " + fileName(path + s) + " is " + bad + ", not a file; moved it aside to " +
                           fileName(aside + s));
        }
        return true;
    }

    /// Opens (or makes) the file and brings it and the memory view together.
    bool connect() {
        conn.reset();
        if (!refused.empty()) {
            blocked(refused);
            return false;
        }
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            cannotSave(folderProblem(dir, ec));
            return false;
        }
        removeLeftovers();
        if (!clearBadEntries()) return false;
        auto c = std::make_unique<Connection>();
        std::string why;
        if (exists(path)) {
            std::map<std::string, int> kept;
            const Verdict v = inspection::inspect(path, c->db, kept, why);
            if (v == Verdict::CannotTell) {
                c->db.close();
                cannotSave(fileName(path) + ": " + why);
                peekReadOnly();
                return false;
            }
            if (v == Verdict::Unwritable) {
                // Its values go on in a fresh store (written at the next
                // flush, as anything the file lacks); the file stays as it was.
                c->db.close();
                std::string aside, moveWhy;
                if (!moveAside(presentEntries(true), aside, moveWhy)) {
                    cannotSave(fileName(path) + " cannot be written (" + why + ") and " + moveWhy);
                    return false;
                }
                std::size_t carried = 0;
                for (const auto& [k, value] : kept)
                    if (!dirty.count(k)) carried += values.emplace(k, value).second ? 1u : 0u;
                if (log)
                    log->error("store: " + std::string(kFileName) + " cannot be written (" + why +
                               "); moved it aside to " + fileName(aside) + " and carried " + std::to_string(carried) +
                               " values into a fresh store");
            }
            if (v == Verdict::NotOurs) {
                c->db.close();
                std::string aside, moveWhy;
                if (!moveAside(presentEntries(true), aside, moveWhy)) {
                    cannotSave(fileName(path) + " is not a store (" + why + ") and " + moveWhy);
                    return false;
                }
                if (log)
                    log->error("store: " + std::string(kFileName) + " is not a store (" + why +
                               "); moved it aside to " + fileName(aside) + " and starting empty");
            }
        } else {
            const std::vector<std::string> orphans = presentEntries(false);
            if (!orphans.empty()) {
                // Without their database these would be replayed into a new one.
                std::string aside, moveWhy;
                if (!moveAside(orphans, aside, moveWhy)) {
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
            std::map<std::string, int> none;
            if (inspection::inspect(path, c->db, none, why) != Verdict::Ours) {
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
        Clamped clamped;
        if (!readAll(c->db.get(), disk, &clamped)) {
            cannotSave(c->db.error());
            return false;
        }
        noteClamped(clamped);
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

    /// One transaction for everything pending; false with the reason of the
    /// step that failed (read before the rollback can replace it).
    bool writePending(std::string& why) {
        Connection& c = *conn;
        if (!c.begin.run()) {
            why = c.begin.error();
            return false;
        }
        for (const std::string& k : dirty) {
            sqlite3_stmt* s = c.upsert.get();
            sqlite3_bind_text(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, values.at(k));
            const bool ok = c.upsert.run();
            sqlite3_clear_bindings(s);
            if (!ok) {
                why = c.upsert.error();
                c.rollback.run();
                return false;
            }
        }
        if (!c.commit.run()) {
            why = c.commit.error();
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
        std::string why;
        if (!writePending(why)) {
            cannotSave(why);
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
    impl->dir = plainFolder(dataDir.empty() ? std::string(".") : dataDir);
    impl->path = (fs::path(impl->dir) / kFileName).string();
    impl->log = &log;
    // The longest name SQLite is handed: the copy of a file under
    // inspection (whatever the process number), with its journal.
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t limit = vfs ? static_cast<std::size_t>(vfs->mxPathname) : 512;
    const std::size_t longest = impl->path.size() +
                                std::max(std::strlen(kMadeInfix), std::strlen(inspection::kCopyInfix)) + 10 +
                                std::strlen("-journal");
    if (longest > limit)
        impl->refused = "the data folder's path is too long for the store (" + std::to_string(impl->dir.size()) +
                        " bytes; its files need names of at most " + std::to_string(limit) +
                        " bytes, so the folder at most " + std::to_string(impl->dir.size() - (longest - limit)) + ")";
    const char* logFlushes = std::getenv("QM_LOG_FLUSH");
    impl->logFlushes = logFlushes && std::string(logFlushes) == "1";
    if (const char* kill = std::getenv("QM_KILL_AFTER_RENAMES")) impl->killAfterRenames = std::atol(kill);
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
