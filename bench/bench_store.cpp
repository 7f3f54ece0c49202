// Cost of the game's most common save: one key set, then a flush, with a
// store holding the game's ~110 keys. Side by side with the plain way of
// keeping such a store, an XML file of every key rewritten and renamed into
// place on each flush, compared at the same durability, two pairs:
//   crash:  a save survives the game crashing, not a power cut. Our store as
//           it ships (write-ahead log, synchronous=NORMAL: no fsync per
//           commit) against the XML file renamed without fsync.
//   power:  a save also survives a power cut. The same table, statements and
//           log at synchronous=FULL (the store has no such setting, so this
//           one talks to SQLite itself) against the XML file fsynced before
//           its rename.
// Only ratios within a pair mean anything; the label of each line says which
// pair it belongs to.
//
//   build/bench/bench_store                      (files under the temp folder)
//   QM_BENCH_DIR=/some/disk build/bench/bench_store
#ifdef QM_HAVE_BENCHMARK
#include <benchmark/benchmark.h>
#endif
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/store/store.hpp"
#include "tests/support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

/// The keys a played-in game holds: 8 singles, 50 star and 51 completion keys.
template <class SetFn>
void fillGameKeys(SetFn set) {
    const char* singles[] = {"ISFristTime", "SCORE", "NHINTS", "SHINTS", "FHINTS", "MUSIC1", "MUSIC2", "DEFAULT_LEVEL"};
    for (const char* k : singles) set(k, 1);
    for (int i = 1; i <= 50; ++i) set("LVL_STAR" + std::to_string(i), i % 4);
    for (int i = 0; i <= 50; ++i) set("LVL_COMPLETED" + std::to_string(i), i < 20);
}

/// The comparison: every flush writes the whole map as XML to a temporary
/// file, fsyncs it when asked and renames it over the old one. (The folder
/// is not fsynced after the rename, so the fsynced XML file is, if anything,
/// a little less safe than the store at FULL.)
class XmlFileStore {
public:
    XmlFileStore(std::string path, bool sync) : path_(std::move(path)), sync_(sync) {}
    void setInteger(const std::string& key, int value) { values_[key] = value; }
    bool flush() {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store>\n";
        for (const auto& [k, v] : values_) {
            xml += "    <";
            xml += k;
            xml += '>';
            xml += std::to_string(v);
            xml += "</";
            xml += k;
            xml += ">\n";
        }
        xml += "</store>\n";
        const std::string tmp = path_ + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        std::size_t done = 0;
        while (done < xml.size()) {
            const ssize_t n = ::write(fd, xml.data() + done, xml.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        const bool ok = done == xml.size() && (!sync_ || ::fsync(fd) == 0);
        ::close(fd);
        return ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
    }

private:
    std::string path_;
    bool sync_;
    std::map<std::string, int> values_;
};

/// Our store's file at synchronous=FULL: its table, its write-ahead log and
/// what its flush does for one changed key (one immediate transaction, one
/// upsert), without the store's bookkeeping around it.
class FullSyncStore {
public:
    explicit FullSyncStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return;
        ok_ = exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)") &&
              exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") &&
              sqlite3_prepare_v2(db_,
                                 "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &upsert_, nullptr) == SQLITE_OK;
    }
    ~FullSyncStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    FullSyncStore(const FullSyncStore&) = delete;
    FullSyncStore& operator=(const FullSyncStore&) = delete;

    bool ok() const { return ok_; }
    /// One transaction writing the given keys, as a flush of that many changes.
    template <class Each>
    bool write(Each each) {
        if (!exec("BEGIN IMMEDIATE")) return false;
        bool good = true;
        each([&](const std::string& k, int v) {
            sqlite3_bind_text(upsert_, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(upsert_, 2, v);
            good = good && sqlite3_step(upsert_) == SQLITE_DONE;
            sqlite3_reset(upsert_);
        });
        return good ? exec("COMMIT") : (exec("ROLLBACK"), false);
    }

private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool ok_ = false;
};

#ifdef QM_HAVE_BENCHMARK

constexpr const char* kCrashSafe = "crash: survives the game crashing";
constexpr const char* kPowerSafe = "power: also survives a power cut";

/// A scratch folder for one benchmark, on QM_BENCH_DIR's disk when set.
qm_test::ScratchDir benchDir(const std::string& name) {
    const char* base = std::getenv("QM_BENCH_DIR");
    return qm_test::ScratchDir("bench-" + name, base && *base ? fs::path(base) : fs::path());
}

void BM_Store_SetAndFlush(benchmark::State& state) {
    const qm_test::ScratchDir dir = benchDir("sqlite");
    engine::StderrLog log(true, false);
    auto store = engine::Store::open(dir.str(), log);
    fillGameKeys([&](const std::string& k, int v) { store->setInteger(k, v); });
    if (!store->flush()) state.SkipWithError("the store could not be written");
    int score = 0;
    for (auto _ : state) {
        store->setInteger("SCORE", score += 100);
        if (!store->flush()) state.SkipWithError("flush failed");
    }
    state.SetLabel(kCrashSafe);
}

void BM_StoreFullSync_SetAndFlush(benchmark::State& state) {
    const qm_test::ScratchDir dir = benchDir("sqlite-full");
    FullSyncStore store(dir.str() + "/store.sqlite");
    if (!store.ok() || !store.write([](auto set) { fillGameKeys(set); }))
        state.SkipWithError("the store could not be written");
    int score = 0;
    for (auto _ : state) {
        score += 100;
        if (!store.write([&](auto set) { set("SCORE", score); })) state.SkipWithError("flush failed");
    }
    state.SetLabel(kPowerSafe);
}

void BM_XmlFile_SetAndFlush(benchmark::State& state, bool sync) {
    const qm_test::ScratchDir dir = benchDir(sync ? "xml-fsync" : "xml");
    XmlFileStore store(dir.str() + "/store.xml", sync);
    fillGameKeys([&](const std::string& k, int v) { store.setInteger(k, v); });
    if (!store.flush()) state.SkipWithError("the XML file could not be written");
    int score = 0;
    for (auto _ : state) {
        store.setInteger("SCORE", score += 100);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    state.SetLabel(sync ? kPowerSafe : kCrashSafe);
}

// Repetitions give a median that a single noisy run on a shared disk cannot.
// Listed pair by pair.
BENCHMARK(BM_Store_SetAndFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_XmlFile_SetAndFlush, no_fsync, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_StoreFullSync_SetAndFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_XmlFile_SetAndFlush, fsync, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

#endif  // QM_HAVE_BENCHMARK

}  // namespace

#ifdef QM_HAVE_BENCHMARK
BENCHMARK_MAIN();
#else
int main() {
    std::puts("bench_store needs Google Benchmark (libbenchmark-dev); nothing measured");
    return 0;
}
#endif
