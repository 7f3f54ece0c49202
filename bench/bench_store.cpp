// Cost of the game's most common save: one key set, then a flush, with a
// store holding the game's ~110 keys. Side by side with the plain way of
// keeping such a store, an XML file of every key rewritten, fsynced and
// renamed into place on each flush.
//
//   build/bench/bench_store                      (files under the temp folder)
//   QM_BENCH_DIR=/some/disk build/bench/bench_store
#ifdef QM_HAVE_BENCHMARK
#include <benchmark/benchmark.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/store/store.hpp"

namespace {

namespace fs = std::filesystem;

/// The keys a played-in game holds: 8 singles, 50 star and 51 completion keys.
template <class SetFn>
void fillGameKeys(SetFn set) {
    const char* singles[] = {"ISFristTime", "SCORE",  "NHINTS", "SHINTS",
                             "FHINTS",      "MUSIC1", "MUSIC2", "DEFAULT_LEVEL"};
    for (const char* k : singles) set(k, 1);
    for (int i = 1; i <= 50; ++i) set("LVL_STAR" + std::to_string(i), i % 4);
    for (int i = 0; i <= 50; ++i) set("LVL_COMPLETED" + std::to_string(i), i < 20);
}

/// The comparison: every flush writes the whole map as XML to a temporary
/// file, fsyncs it and renames it over the old one.
class XmlFileStore {
public:
    explicit XmlFileStore(std::string path) : path_(std::move(path)) {}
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
        const bool ok = done == xml.size() && ::fsync(fd) == 0;
        ::close(fd);
        return ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
    }

private:
    std::string path_;
    std::map<std::string, int> values_;
};

/// A scratch folder for one benchmark, removed afterwards.
class BenchDir {
public:
    explicit BenchDir(const char* name) {
        const char* base = std::getenv("QM_BENCH_DIR");
        path_ = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
                (std::string("qm-bench-") + name + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

#ifdef QM_HAVE_BENCHMARK

void BM_Store_SetAndFlush(benchmark::State& state) {
    BenchDir dir("sqlite");
    engine::StderrLog log(true, false);
    auto store = engine::Store::open(dir.str(), log);
    fillGameKeys([&](const std::string& k, int v) { store->setInteger(k, v); });
    if (!store->flush()) state.SkipWithError("the store could not be written");
    int score = 0;
    for (auto _ : state) {
        store->setInteger("SCORE", score += 100);
        if (!store->flush()) state.SkipWithError("flush failed");
    }
}

void BM_XmlFile_SetAndFlush(benchmark::State& state) {
    BenchDir dir("xml");
    XmlFileStore store(dir.str() + "/store.xml");
    fillGameKeys([&](const std::string& k, int v) { store.setInteger(k, v); });
    if (!store.flush()) state.SkipWithError("the XML file could not be written");
    int score = 0;
    for (auto _ : state) {
        store.setInteger("SCORE", score += 100);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}

// Repetitions give a median that a single noisy run on a shared disk cannot.
BENCHMARK(BM_Store_SetAndFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_XmlFile_SetAndFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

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
