#pragma once
// Log: debug lines, one per call. Back ends write them to standard error as
// "<tag>: <message>"; the headless back end also keeps them for tests.
//
// ```cpp
//   engine::Log& log = engine::Director::instance().log();
//   const std::string name = "rewarded";
//   log.debug("is connected: 1");
//   log.debugf("cache %s again", name.c_str());
// ```
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& tag, const std::string& message) = 0;
    void debug(const std::string& message) { write("debug", message); }
    void error(const std::string& message) { write("error", message); }
    /// printf-style formatting into one line.
    void debugf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void errorf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

/// Writes to stderr, and keeps every line when `keep` is set (tests). Debug
/// lines reach stderr only once the process asked for them (showDebug);
/// kept lines are all kept either way.
class StderrLog : public Log {
public:
    explicit StderrLog(bool echo = true, bool keep = false) : echo_(echo), keep_(keep) {}
    /// Process-wide: echo "debug" lines too (off at start).
    static void showDebug(bool on);
    static bool debugShown();
    void write(const std::string& tag, const std::string& message) override;
    /// Messages only (no tag), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some kept line equals `message` exactly.
    bool contains(const std::string& message) const;
    /// True when some kept line contains `part`.
    bool mentions(const std::string& part) const;
    /// How many kept lines equal `message` exactly.
    std::size_t count(const std::string& message) const;
    void clear() { lines_.clear(); }

private:
    bool echo_;
    bool keep_;
    std::vector<std::string> lines_;
};

}  // namespace engine
