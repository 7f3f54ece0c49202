/*
 * Replays a text script of timed input against an application with no window, frame by frame on a
 * fixed clock. Each line is read and split into low-level events, so a gesture becomes many finger
 * or pan events, and the whole list is then sorted by time. The frame loop, handed to boot as a
 * step, sends the events that are due to the director or the application's hooks and then advances
 * the game by one frame. Nothing waits on real time, so timing depends only on the script and the
 * frame count.
 */
#include "engine/backend/headless/headless_run.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/boot/boot.hpp"
#include "engine/backend/headless/headless_platform.hpp"

namespace engine::headless {

namespace {

// Gesture events are spaced by the same length that the frame loop advances, so a stroke gives
// about one move per frame.
constexpr double kFrame = 1.0 / 60.0;

// Events are built by position in braces, so the order of the fields matters to parseStep and
// addStrokes.
struct ScriptEvent {
    double time;
    enum Kind { Tap, Background, Foreground, Finger, Wheel, Pan, Key } kind;
    // For Pan this is the distance moved in one frame, not a place on the screen; Background,
    // Foreground and Key leave it empty.
    Vec2 point;
    TouchPhase phase = TouchPhase::Began;  // Finger
    int id = 0;                            // Finger
    float amount = 0;                      // Wheel: steps
    engine::Key key = engine::Key::Escape;
};

/// The keys a script may press, by the names it uses.
constexpr struct {
    const char* name;
    engine::Key key;
} kKeyNames[] = {
    {"escape", engine::Key::Escape},   {"space", engine::Key::Space}, {"p", engine::Key::P},
    {"plus", engine::Key::Plus},       {"minus", engine::Key::Minus}, {"0", engine::Key::Zero},
    {"left", engine::Key::Left},       {"right", engine::Key::Right}, {"up", engine::Key::Up},
    {"down", engine::Key::Down},       {"enter", engine::Key::Enter}, {"tab", engine::Key::Tab},
    {"backtab", engine::Key::BackTab}, {"h", engine::Key::H},
};

/// The fingers of a gesture, moving from `from` to `to` in straight lines
/// over `seconds`: down at `start`, a move every frame, up at the end.
void addStrokes(std::vector<ScriptEvent>& out, double start, double seconds, const std::vector<Vec2>& from,
                const std::vector<Vec2>& to, int& nextId) {
    // Each finger takes the next free id and nextId moves past them all, so gestures that overlap
    // in time never share a finger.
    const int first = nextId;
    nextId += static_cast<int>(from.size());
    auto at = [&](std::size_t i, double f) {
        const auto k = static_cast<float>(f);
        return from[i] + (to[i] - from[i]) * k;
    };
    // Each stage goes through all fingers before the next one starts, so both fingers of a pinch
    // are down before either moves.
    for (std::size_t i = 0; i < from.size(); ++i)
        out.push_back({start, ScriptEvent::Finger, from[i], TouchPhase::Began, first + static_cast<int>(i)});
    // At least one step, so a very short stroke still has a valid divisor below. For example 0.05
    // s gives 3 steps: moves at one third and two thirds of the way, then the end point.
    const long long steps = std::max(1LL, std::llround(seconds / kFrame));
    // A finger that stays put sends no moves.
    for (long long n = 1; n < steps; ++n) {
        const double f = static_cast<double>(n) / static_cast<double>(steps);
        for (std::size_t i = 0; i < from.size(); ++i)
            if (from[i] != to[i])
                out.push_back({start + static_cast<double>(n) * kFrame, ScriptEvent::Finger, at(i, f),
                               TouchPhase::Moved, first + static_cast<int>(i)});
    }
    // The last move uses the exact end point, not an interpolated one, and comes before the lift
    // at the same time.
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i] != to[i])
            out.push_back(
                {start + seconds, ScriptEvent::Finger, to[i], TouchPhase::Moved, first + static_cast<int>(i)});
    for (std::size_t i = 0; i < from.size(); ++i)
        out.push_back({start + seconds, ScriptEvent::Finger, to[i], TouchPhase::Ended, first + static_cast<int>(i)});
}

/// One script line into its events; false when it is not a step.
bool parseStep(std::istringstream& words, std::vector<ScriptEvent>& out, int& nextId) {
    double t = 0;
    std::string verb;
    if (!(words >> t >> verb) || !std::isfinite(t) || t < 0) return false;
    // NaN fails every ordered comparison, so a check such as seconds < 0 would let it through to
    // the rounding that counts steps.
    auto finite = [](std::initializer_list<double> v) {
        return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
    };
    if (verb == "tap") {
        ScriptEvent e{t, ScriptEvent::Tap, {}};
        // The event is added only when both coordinates were read.
        return static_cast<bool>(words >> e.point.x >> e.point.y) && (out.push_back(e), true);
    }
    if (verb == "background" || verb == "foreground") {
        out.push_back({t, verb == "background" ? ScriptEvent::Background : ScriptEvent::Foreground, {}});
        return true;
    }
    if (verb == "touch") {  // a finger held still for `seconds`, then lifted
        Vec2 p;
        double seconds = 0;
        if (!(words >> p.x >> p.y >> seconds) || !finite({seconds}) || seconds < 0) return false;
        // With the same start and end point addStrokes emits just the press and the lift, even
        // when seconds is 0.
        addStrokes(out, t, seconds, {p}, {p}, nextId);
        return true;
    }
    if (verb == "drag") {
        Vec2 a, b;
        double seconds = 0;
        std::string by = "finger";
        if (!(words >> a.x >> a.y >> b.x >> b.y >> seconds) || !finite({seconds}) || seconds <= 0) return false;
        // The last word is optional: at the end of the line the read fails and by stays "finger".
        if (words >> by && by != "finger" && by != "right" && by != "middle") return false;
        if (by == "finger") {
            addStrokes(out, t, seconds, {a}, {b}, nextId);
            return true;
        }
        // A mouse button's drag pans by what it moved each frame.
        const long long steps = std::max(1LL, std::llround(seconds / kFrame));
        // The whole distance is shared equally between the steps: 120 pixels over 0.5 s is 30 pans
        // of 4 pixels. The first is due at t itself.
        const Vec2 each = (b - a) * static_cast<float>(1.0 / static_cast<double>(steps));
        for (long long n = 0; n < steps; ++n)
            out.push_back({t + static_cast<double>(n) * kFrame, ScriptEvent::Pan, each});
        return true;
    }
    if (verb == "pinch") {  // two fingers level about a centre, spread d1 to d2
        Vec2 c, move;
        double d1 = 0, d2 = 0, seconds = 0;
        if (!(words >> c.x >> c.y >> d1 >> d2 >> seconds) || !finite({d1, d2, seconds}) || seconds <= 0 || d1 < 0 ||
            d2 < 0)
            return false;
        // The centre's shift is optional, but an x without a y makes the line bad.
        if (words >> move.x && !(words >> move.y)) return false;
        // Each finger sits half the distance from the centre. Going from 100 to 200 about x = 300,
        // the fingers start at 250 and 350 and end at 200 and 400.
        const Vec2 h1{static_cast<float>(d1 / 2), 0}, h2{static_cast<float>(d2 / 2), 0};
        const Vec2 c2 = c + move;
        addStrokes(out, t, seconds, {c - h1, c + h1}, {c2 - h2, c2 + h2}, nextId);
        return true;
    }
    if (verb == "wheel") {
        ScriptEvent e{t, ScriptEvent::Wheel, {}};
        double steps = 0;
        if (!(words >> e.point.x >> e.point.y >> steps) || !finite({steps})) return false;
        e.amount = static_cast<float>(steps);
        out.push_back(e);
        return true;
    }
    if (verb == "key") {
        std::string name;
        if (!(words >> name)) return false;
        for (const auto& k : kKeyNames) {
            if (name == k.name) {
                ScriptEvent e{t, ScriptEvent::Key, {}};
                e.key = k.key;
                out.push_back(e);
                return true;
            }
        }
        return false;
    }
    // The id comes from the script and nothing here pairs a down with its up, so events go out
    // just as written.
    if (verb == "finger") {  // one finger's own event: down, move or up
        std::string phase;
        ScriptEvent e{t, ScriptEvent::Finger, {}};
        if (!(words >> phase >> e.id >> e.point.x >> e.point.y)) return false;
        if (phase == "down")
            e.phase = TouchPhase::Began;
        else if (phase == "move")
            e.phase = TouchPhase::Moved;
        else if (phase == "up")
            e.phase = TouchPhase::Ended;
        else
            return false;
        out.push_back(e);
        return true;
    }
    return false;
}

/// Reads the script (see headless_run.hpp); '#' starts a comment line. Bad
/// lines are named and skipped.
bool readScript(const std::string& path, Log& log, std::vector<ScriptEvent>& out) {
    std::ifstream in(path);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!in) {
        log.error("cannot read touch script: " + name);
        return false;
    }
    std::string line;
    int lineNo = 0;
    int nextId = 1000;  // the fingers of gestures, apart from a script's own ids
    while (std::getline(in, line)) {
        ++lineNo;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        // Events are gathered per line, so a line rejected after parsing adds no part of its
        // gesture to the script.
        std::vector<ScriptEvent> events;
        bool ok = parseStep(words, events, nextId);
        std::string extra;
        // Reading an optional word at the end of a line leaves the stream failed; without this
        // reset the check for leftovers could not read. "2 tap 10 20 30" is rejected for its 30,
        // while "2 tap 10 20 # note" passes.
        words.clear();
        if (ok && (words >> extra) && extra[0] != '#') ok = false;
        if (!ok) {
            log.error(name + " line " + std::to_string(lineNo) + ": not a script step, skipped");
            continue;
        }
        out.insert(out.end(), events.begin(), events.end());
    }
    // Lines may come in any order of time, and long gestures overlap later lines. The sort must be
    // stable: a last move and its lift, or the press and lift of a zero-length touch, share one
    // time and must keep their order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace

int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure) {
    StderrLog log(true, false);
    // Written as a negated test so that NaN is refused too.
    if (!(options.quitAfter > 0)) {
        log.error("headless run needs a positive quit time");
        return 2;
    }
    std::vector<ScriptEvent> script;
    if (!options.scriptPath.empty() && !readScript(options.scriptPath, log, script)) return 2;

    HeadlessPlatform platform(options.size);
    BootSteps steps;
    // The lambda holds references to script and options, so it may be called only while run is
    // still active.
    steps.frames = [&](Director& director, Application& launched) {
        // Rounded to whole frames: 2.5 s is 150. With 1 s the last frame starts at about 0.983, so
        // a step at 1.0 is never sent.
        const long long frames = std::llround(options.quitAfter * 60.0);
        std::size_t next = 0;
        for (long long f = 0; f < frames; ++f) {
            // Steps due by the start of this frame happen before it runs.
            const double now = static_cast<double>(f) * kFrame;
            // The small margin absorbs rounding between a step's time and the frame's, which could
            // otherwise delay a move by a frame. A step at 0.02 misses frame 1 (0.0167) and goes
            // out before frame 2 (0.0333).
            while (next < script.size() && script[next].time <= now + 1e-6) {
                const ScriptEvent& e = script[next++];
                switch (e.kind) {
                    // Press and lift both arrive before the next frame runs, so no frame passes
                    // with the tap held down.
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
                    case ScriptEvent::Finger:
                        director.dispatchTouch(e.phase, e.point, TouchSource::Finger, e.id);
                        break;
                    case ScriptEvent::Wheel:
                        director.dispatchWheel(e.point, e.amount);
                        break;
                    case ScriptEvent::Pan:
                        director.dispatchPan(e.point);
                        break;
                    case ScriptEvent::Key:
                        director.dispatchKey(e.key);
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
