// Fuzz target: a store file made of arbitrary bytes. Whatever lies in the
// data folder, opening it never crashes, a write after it is saved and read
// back by the next open, and a file that is not taken as a store is kept
// byte for byte beside the new one.
//
// The first input byte picks the layout: bit 0 set splits the rest into a
// database file and a write-ahead log beside it (at the byte given by the
// second input byte, in 64-byte steps), so log replay is fuzzed too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/store.hpp"
#include "fuzz/fuzz_log.hpp"

namespace {

namespace fs = std::filesystem;

/// One folder per fuzzing process, on a memory file system when there is one.
const fs::path& Folder() {
    static const fs::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        fs::path base = tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
        std::error_code ec;
        if (!tmp && fs::is_directory("/dev/shm", ec)) base = "/dev/shm";
        fs::path d = base / ("qm-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Write(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Empty_Folder() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
}

struct Cleanup {
    ~Cleanup() { Empty_Folder(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Folder();
    Empty_Folder();  // also after an input that stopped the run half-way
    Cleanup cleanup;

    std::string mainBytes;
    if (size >= 2 && (data[0] & 1)) {
        const std::size_t rest = size - 2;
        const std::size_t cut = std::min<std::size_t>(rest, std::size_t(data[1]) * 64);
        Write(dir / "store.sqlite", data + 2, cut);
        Write(dir / "store.sqlite-wal", data + 2 + cut, rest - cut);
        mainBytes.assign(reinterpret_cast<const char*>(data + 2), cut);
    } else {
        const std::size_t skip = size ? 1 : 0;
        Write(dir / "store.sqlite", data + skip, size - skip);
        mainBytes.assign(reinterpret_cast<const char*>(data + skip), size - skip);
    }

    fuzz::QuietLog log;
    {
        auto store = engine::Store::open(dir.string(), log);
        QM_FUZZ_CHECK(store->isOnDisk());
        (void)store->getInteger("SCORE");
        (void)store->getBool("ISFristTime");
        store->setInteger("SCORE", 4242);
        store->setBool("ISFristTime", true);
        QM_FUZZ_CHECK(store->flush());
        QM_FUZZ_CHECK(store->pendingWrites() == 0);
    }
    {
        auto again = engine::Store::open(dir.string(), log);
        QM_FUZZ_CHECK(again->isOnDisk());
        QM_FUZZ_CHECK(again->getInteger("SCORE") == 4242);
        QM_FUZZ_CHECK(again->getBool("ISFristTime"));
    }
    // A refused file is moved aside unchanged.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("store.sqlite.corrupt-", 0) == 0 && name.find('-', 21) == std::string::npos)
            QM_FUZZ_CHECK(Read(e.path()) == mainBytes);
    }
    return 0;
}
