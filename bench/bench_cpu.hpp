#pragma once
// CPU clocks of the frame benchmarks: this process's, and the X server's
// that draws its window, so that what a frame costs the display is counted
// too.
//
//   const double self = bench::cpuSelf(), server = bench::cpuServer();
//   ...  // frames
//   printf("%.3f s, server %.3f s", bench::cpuSelf() - self, bench::cpuServer() - server);
//
// The server is the Xvfb this program started (its child), or, when DISPLAY
// named one already, the Xvfb serving that display (found by its command
// line). 0 when there is none to read (another kind of server).
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

inline double cpuSelf() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/// `display`: DISPLAY as it was before this program started its own server
/// (nullptr or "" when it started one).
inline double cpuServer(const char* display) {
    DIR* d = opendir("/proc");
    if (!d) return 0;
    const std::string named = display && *display ? display : "";
    double total = 0;
    while (dirent* e = readdir(d)) {
        const int pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        const std::string dir = "/proc/" + std::to_string(pid);
        std::ifstream in(dir + "/stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos ||
            line.substr(open + 1, close - open - 1) != "Xvfb")
            continue;
        int ppid = 0;
        unsigned long ut = 0, st = 0;
        if (std::sscanf(line.c_str() + close + 2, "%*c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ppid, &ut,
                        &st) != 3)
            continue;
        bool ours = ppid == getpid();
        if (!named.empty()) {
            // The command line's words, NUL-separated: one of them is the display.
            std::ifstream cmd(dir + "/cmdline");
            std::string word;
            ours = false;
            while (std::getline(cmd, word, '\0')) ours |= word == named;
        }
        if (ours) total += static_cast<double>(ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    closedir(d);
    return total;
}

}  // namespace bench
