// artgen OUT_DIR [--source DIR] [--jobs N] [--only KIND] [--review DIR]
// Writes every generated asset into OUT_DIR. Deterministic: two runs give
// the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "tools/artgen/artgen.hpp"

int main(int argc, char** argv) {
    // An option in the folder's place ("--help") would otherwise become a
    // folder of that name full of assets.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: artgen OUT_DIR [--source DIR] [--jobs N] [--only KIND] [--review DIR]\n");
        return 2;
    }
    Artgen_Context ctx;
    ctx.out_dir = argv[1];
    ctx.source_dir = ".";
    ctx.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string only, review;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--source")) ctx.source_dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--jobs")) ctx.jobs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--review")) review = argv[i + 1];
        else {
            std::fprintf(stderr, "artgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::filesystem::create_directories(ctx.out_dir);
    // A counter redrawn in place on a terminal; in a log (CI, a redirected
    // build) one line per kind once it is done.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    ctx.progress = [terminal](const std::string& what, int done, int total) {
        if (terminal) {
            std::fprintf(stderr, "\rartgen: %-12s %4d/%-4d", what.c_str(), done, total);
            if (done == total) std::fprintf(stderr, "\n");
        } else if (done == total) {
            std::fprintf(stderr, "artgen: %s %d/%d\n", what.c_str(), done, total);
        }
    };
    auto want = [&](const char* kind) { return only.empty() || only == kind; };
    if (!review.empty()) {
        Generate_Review_Sheets(ctx, review);
        return 0;
    }
    // A generator that cannot do its job (a missing input font, a folder
    // that cannot be written) says so and fails the build step.
    try {
        if (want("items")) Generate_Items(ctx);
        if (want("backgrounds")) Generate_Backgrounds(ctx);
        if (want("ui")) Generate_Ui(ctx);
        if (want("particles")) Generate_Particles(ctx);
        if (want("sounds")) Generate_Sounds(ctx);
        if (want("icons")) Generate_App_Icons(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nartgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
