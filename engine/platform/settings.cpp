/*
 * Turns a settings file into a map of strings. load opens the file, checks type and size on the
 * open descriptor, reads the text into memory and hands it to parse, which splits it line by line.
 * Neither returns null: a file that is absent or refused gives an empty object, so each lookup
 * yields the caller's fallback.
 */
#include "engine/platform/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/platform/log.hpp"

namespace engine {

namespace {

// Carriage returns count as blanks, so files with CRLF line ends parse like any other. Text of
// blanks alone gives an empty string.
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

std::unique_ptr<Settings> Settings::load(const std::string& path, Log& log) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Never waits on a FIFO; a device or folder is refused after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Deployments without a settings file are normal: defaults apply.
        if (errno == ENOENT)
            log.debug("no " + name + ", using defaults");
        else
            log.error("cannot read " + name + " (" + std::strerror(errno) + "), using defaults");
        return std::make_unique<Settings>();
    }
    std::string text;
    struct stat st;
    const char* refused = nullptr;
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the name is changed in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refused = S_ISDIR(st.st_mode)                          ? "a folder"
                  : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                  : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                               : "not a regular file";
    } else if (st.st_size > static_cast<off_t>(kMaxBytes)) {
        refused = "too big";
    } else {
        // One byte more than allowed tells a file that grew meanwhile.
        text.resize(kMaxBytes + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            // read may deliver less than asked, so each pass continues at offset got; an
            // interrupted call is simply repeated.
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        // Exactly 65536 bytes are accepted; got reaches 65537 only when the file holds more.
        if (got > kMaxBytes) refused = "too big";
    }
    ::close(fd);
    if (refused) {
        if (std::strcmp(refused, "too big") == 0)
            log.error(name + " is larger than " + std::to_string(kMaxBytes / 1024) +
                      " KiB, not a settings file; using defaults");
        else
            log.error(name + " is " + refused + ", not a settings file; using defaults");
        return std::make_unique<Settings>();
    }
    return parse(text, log, name);
}

std::unique_ptr<Settings> Settings::parse(const std::string& text, Log& log, const std::string& sourceName) {
    auto s = std::make_unique<Settings>();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    int bad = 0, firstBad = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        // Only whole-line comments: values such as addresses may contain '#'.
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // The first '=' splits the line: "url = a?b=c" gives key "url" and value "a?b=c". Without
        // '=', or with nothing before it, the key stays empty and the line counts as bad.
        const std::string key = eq == std::string::npos ? std::string{} : trim(line.substr(0, eq));
        if (key.empty()) {
            // With bad lines at 3 and 7, firstBad stays 3 and bad ends at 2.
            if (bad++ == 0) firstBad = lineNo;
            continue;
        }
        // A repeated key keeps its last value, and "key =" stores an empty string.
        s->values_[key] = trim(line.substr(eq + 1));
    }
    // One line however many: a file of bad lines must not flood the log.
    if (bad > 0)
        log.error(sourceName + " line " + std::to_string(firstBad) + ": expected 'key = value', line skipped" +
                  (bad > 1 ? " (" + std::to_string(bad) + " bad lines in all, each skipped)" : std::string()));
    return s;
}

// The fallback serves absent keys only; a key stored with an empty value returns that empty value.
std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

}  // namespace engine
