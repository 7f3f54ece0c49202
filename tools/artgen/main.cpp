// artgen OUT_DIR [--source DIR] [--jobs N] [--only KIND] [--density 1|2] [--review DIR]
// Writes every generated asset into OUT_DIR, the double-density images into
// OUT_DIR/2x (--density writes one set only). Deterministic: two runs give
// the same bytes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/platform/usable_cores.hpp"
#include "tools/artgen/artgen.hpp"

int main(int argc, char** argv) {
    // An option in the folder's place ("--help") would otherwise become a
    // folder of that name full of assets.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: artgen OUT_DIR [--source DIR] [--jobs N] [--only KIND] [--density 1|2] [--review DIR]\n");
        return 2;
    }
    Artgen_Context ctx;
    ctx.out_dir = argv[1];
    ctx.source_dir = ".";
    // As many workers as processors this process may use (its CPU set), not the machine's.
    ctx.jobs = static_cast<int>(engine::usableCores());
    std::string only, review;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source"))
            ctx.source_dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--jobs"))
            ctx.jobs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--only"))
            only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--review"))
            review = argv[i + 1];
        else if (!std::strcmp(argv[i], "--density")) {
            const int density = std::atoi(argv[i + 1]);
            if (density != 1 && density != 2) {
                std::fprintf(stderr, "artgen: --density is 1 or 2, not %s\n", argv[i + 1]);
                return 2;
            }
            ctx.densities = {density};
        } else {
            std::fprintf(stderr, "artgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    // A counter redrawn in place on a terminal; in a log (CI, a redirected
    // build) one line per kind once it is done. Phases run at the same
    // time, so their reports take turns.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::mutex report_mutex;
    ctx.progress = [terminal, &report_mutex](const std::string& what, int done, int total) {
        std::lock_guard<std::mutex> lock(report_mutex);
        if (terminal) {
            std::fprintf(stderr, "\rartgen: %-12s %4d/%-4d", what.c_str(), done, total);
            if (done == total) std::fprintf(stderr, "\n");
        } else if (done == total) {
            std::fprintf(stderr, "artgen: %s %d/%d\n", what.c_str(), done, total);
        }
    };
    auto want = [&](const char* kind) { return only.empty() || only == kind; };
    // The review reads the assets of OUT_DIR and writes nothing there.
    if (!review.empty()) return Generate_Review_Sheets(ctx, review) ? 0 : 1;
    for (int density : ctx.densities) std::filesystem::create_directories(Density_Dir(ctx, density));
    std::filesystem::create_directories(ctx.out_dir);
    // A generator that cannot do its job (a missing input font, a folder
    // that cannot be written) says so and fails the build step.
    // The interface, particle and sound phases are one thread each and write
    // files of their own, so they run beside the items and backgrounds (which
    // keep every core busy) instead of after them on a single core. Each
    // file's bytes depend only on its own inputs, so the order of the phases
    // does not change the output.
    try {
        std::vector<std::future<void>> side;
        auto beside = [&](const char* kind, void (*phase)(const Artgen_Context&)) {
            if (want(kind)) side.push_back(std::async(std::launch::async, phase, std::cref(ctx)));
        };
        beside("sounds", Generate_Sounds);
        beside("ui", Generate_Ui);
        beside("particles", Generate_Particles);
        beside("icons", Generate_App_Icons);
        std::exception_ptr failed;
        try {
            Generate_Level_Art(ctx, want("items"), want("backgrounds"));
        } catch (...) {
            failed = std::current_exception();
        }
        // Every phase ends before the first failure is reported.
        for (std::future<void>& f : side) {
            try {
                f.get();
            } catch (...) {
                if (!failed) failed = std::current_exception();
            }
        }
        if (failed) std::rethrow_exception(failed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nartgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
