/*
 * Formats printf-style messages into strings and passes them on as debug or error lines. StderrLog
 * prints a line, keeps it for the searches below, or both. The debug switch is shared by all
 * StderrLog objects and affects printing only: a hidden debug line is still kept.
 */
#include "engine/platform/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

std::string formatLine(const char* fmt, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass takes a copy and leaves `args` for
    // the second.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;  // a broken format still leaves a trace
    // n leaves out the terminating zero: 255 characters fit here, 256 need the second pass with
    // 257 bytes.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

void Log::debugf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);
    debug(line);
}

void Log::errorf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);
    error(line);
}

namespace {
std::atomic<bool> gShowDebug{false};
}

void StderrLog::showDebug(bool on) { gShowDebug = on; }
bool StderrLog::debugShown() { return gShowDebug; }

void StderrLog::write(const std::string& tag, const std::string& message) {
    if (echo_ && (tag != "debug" || gShowDebug)) std::fprintf(stderr, "%s: %s\n", tag.c_str(), message.c_str());
    if (keep_) lines_.push_back(message);
}

// Matches the whole message; tags are not kept, so they cannot be searched for.
bool StderrLog::contains(const std::string& message) const {
    return std::find(lines_.begin(), lines_.end(), message) != lines_.end();
}

bool StderrLog::mentions(const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::size_t StderrLog::count(const std::string& message) const {
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), message));
}

}  // namespace engine
