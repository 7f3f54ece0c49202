/*
 * Runs an application for a fixed number of frames while replaying timed input. The script is
 * read, checked and sorted in full before the platform is made. The frame loop is handed to boot
 * as a callback, which walks the sorted steps with a single index and runs each due step before
 * the frame. Whatever boot returns is the result.
 */
#include "engine/backend/headless/headless_run.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/backend/boot/boot.hpp"
#include "engine/backend/headless/headless_platform.hpp"

namespace engine::headless {

namespace {

struct ScriptEvent {
    double time;
    enum Kind { Tap, Background, Foreground } kind;
    // Set for taps only; zero for the other kinds.
    Vec2 point;
};

/// Reads "<seconds> tap <x> <y>", "<seconds> background", "<seconds> foreground";
/// '#' starts a comment line. Bad lines are named and skipped.
bool readScript(const std::string& path, Log& log, std::vector<ScriptEvent>& out) {
    std::ifstream in(path);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!in) {
        log.error("cannot read touch script: " + name);
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Counting '\r' as blank lets empty lines of a file with Windows line ends pass without an
        // error.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e{};
        std::string verb, extra;
        bool ok = static_cast<bool>(words >> e.time >> verb) && std::isfinite(e.time) && e.time >= 0;
        if (ok && verb == "tap") {
            e.kind = ScriptEvent::Tap;
            ok = static_cast<bool>(words >> e.point.x >> e.point.y);
        } else if (ok && verb == "background") {
            e.kind = ScriptEvent::Background;
        } else if (ok && verb == "foreground") {
            e.kind = ScriptEvent::Foreground;
        } else {
            ok = false;
        }
        // A trailing comment is allowed, further words are not: "2 tap 10 20 # go" passes, "2 tap
        // 10 20 30" is skipped.
        if (ok && (words >> extra) && extra[0] != '#') ok = false;
        if (!ok) {
            log.error(name + " line " + std::to_string(lineNo) + ": not a script step, skipped");
            continue;
        }
        out.push_back(e);
    }
    // Stable, so steps with equal times keep their order in the file. The frame loop relies on
    // ascending times.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace

int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure) {
    StderrLog log(true, false);
    // Written as a negation so that NaN is refused as well.
    if (!(options.quitAfter > 0)) {
        log.error("headless run needs a positive quit time");
        return 2;
    }
    std::vector<ScriptEvent> script;
    if (!options.scriptPath.empty() && !readScript(options.scriptPath, log, script)) return 2;

    HeadlessPlatform platform(options.size);
    BootSteps steps;
    steps.frames = [&](Director& director, Application& launched) {
        constexpr double kFrame = 1.0 / 60.0;
        // The last frame starts 1/60 s before the end: with a quit time of 1 there are 60 frames,
        // and a step at 1.0 never runs.
        const long long frames = std::llround(options.quitAfter * 60.0);
        std::size_t next = 0;
        for (long long f = 0; f < frames; ++f) {
            // Steps due by the start of this frame happen before it runs.
            const double now = static_cast<double>(f) * kFrame;
            // The margin absorbs rounding: a step written as 0.016667 still runs before frame 1,
            // which starts at 0.0166666...
            while (next < script.size() && script[next].time <= now + 1e-6) {
                const ScriptEvent& e = script[next++];
                switch (e.kind) {
                    case ScriptEvent::Tap:
                        director.dispatchTouch(TouchPhase::Began, e.point);
                        director.dispatchTouch(TouchPhase::Ended, e.point);
                        break;
                    case ScriptEvent::Background:
                        launched.onEnterBackground();
                        break;
                    case ScriptEvent::Foreground:
                        launched.onEnterForeground();
                        break;
                }
            }
            director.mainLoop(kFrame);
        }
        return 0;
    };
    return boot(std::move(app), platform, log, options, configure, steps);
}

}  // namespace engine::headless
