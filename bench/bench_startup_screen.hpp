#pragma once
// Helpers of the desktop benchmarks: a virtual X screen of their own (when
// none is given in DISPLAY), child programs started with their error output
// piped back, and the programs' folder.
//
//   VirtualScreen screen(1024, 768);      // sets DISPLAY for children and for us
//   Child c = Child::start({exe, "--flag"});
//   double ms = c.waitForLine("first frame presented", 20.0);   // since the start
//   c.stop();
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// The folder of this program (<build>/bench).
inline std::filesystem::path selfDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

/// The median of one figure over several runs: `Median_Of(runs, &Figures::peak)`.
template <class Figures>
double Median_Of(const std::vector<Figures>& runs, double Figures::*field) {
    std::vector<double> v;
    for (const Figures& f : runs) v.push_back(f.*field);
    return median(v);
}

/// A program started with its standard error piped back to us.
class Child {
public:
    static Child start(const std::vector<std::string>& argv) {
        Child c;
        int fds[2];
        if (pipe(fds) != 0) return c;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        c.startedMs_ = nowMs();
        if (posix_spawn(&c.pid_, args[0], &actions, nullptr, args.data(), environ) != 0) c.pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        c.fd_ = fds[0];
        return c;
    }
    Child() = default;
    Child(Child&& o) noexcept { *this = std::move(o); }
    Child& operator=(Child&& o) noexcept {
        std::swap(pid_, o.pid_);
        std::swap(fd_, o.fd_);
        std::swap(startedMs_, o.startedMs_);
        output_.swap(o.output_);
        return *this;
    }
    ~Child() { stop(); }

    bool ok() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    /// Milliseconds from the start until a line containing `text` arrived;
    /// negative when it did not come within `seconds`.
    double waitForLine(const std::string& text, double seconds) {
        const double deadline = nowMs() + seconds * 1000.0;
        std::size_t scanned = 0;
        while (nowMs() < deadline) {
            const std::size_t at = output_.find(text, scanned > text.size() ? scanned - text.size() : 0);
            if (at != std::string::npos) return arrivalMs_;
            scanned = output_.size();
            if (!readSome(static_cast<int>(std::max(1.0, deadline - nowMs())))) return -1;
        }
        return -1;
    }
    /// Waits for the exit; returns the exit code (or -1), and the child's
    /// resource use in `usage`.
    int wait(double seconds, rusage* usage = nullptr) {
        const double deadline = nowMs() + seconds * 1000.0;
        while (pid_ > 0 && nowMs() < deadline) {
            int status = 0;
            rusage ru{};
            const pid_t r = wait4(pid_, &status, WNOHANG, &ru);
            if (r == pid_) {
                pid_ = -1;
                if (usage) *usage = ru;
                drain();
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            readSome(20);
        }
        return -1;
    }
    /// Asks the child to quit (as a window manager would), then waits.
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (wait(10) < 0 && pid_ > 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    /// CPU seconds (user + system) used so far, from /proc.
    double cpuSeconds() const {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
        FILE* f = std::fopen(path, "r");
        if (!f) return -1;
        char buf[4096];
        const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = 0;
        const char* p = std::strrchr(buf, ')');  // the name may hold spaces
        if (!p) return -1;
        unsigned long utime = 0, stime = 0;
        // Fields after the name: state ppid pgrp session tty tpgid flags minflt
        // cminflt majflt cmajflt utime stime.
        if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    bool readSome(int timeoutMs) {
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return true;  // nothing yet
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) {
            close(fd_);
            fd_ = -1;
            return false;
        }
        arrivalMs_ = nowMs() - startedMs_;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    void drain() {
        while (fd_ >= 0 && readSome(0) && fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) break;
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    double startedMs_ = 0;
    double arrivalMs_ = 0;
    std::string output_;
};

/// An X server of our own, unless DISPLAY already names one.
class VirtualScreen {
public:
    VirtualScreen(int width, int height) {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            std::printf("using the display %s\n", d);
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char number[32] = {};
        pollfd p{fds[0], POLLIN, 0};
        if (pid_ > 0 && poll(&p, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], number, sizeof number - 1);
            if (n > 0) {
                std::string name(":");
                name.append(number, static_cast<std::size_t>(n));
                name.erase(name.find_last_not_of("\n ") + 1);
                setenv("DISPLAY", name.c_str(), 1);
                std::printf("virtual screen %s (%s)\n", name.c_str(), screen.c_str());
            }
        }
        close(fds[0]);
    }
    ~VirtualScreen() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const {
        const char* d = std::getenv("DISPLAY");
        return d && *d;
    }

private:
    pid_t pid_ = -1;
};

/// Environment of every desktop benchmark: software drawing, no sound card,
/// message boxes only logged.
inline void quietDesktop() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QM_MESSAGEBOX", "log", 1);
}

}  // namespace bench
