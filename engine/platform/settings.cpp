#include "engine/platform/settings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/log.hpp"

namespace engine {

namespace {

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Deployments without a settings file are normal: defaults apply.
        log.debug("no " + name + ", using defaults");
        return std::make_unique<Settings>();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), log, name);
}

std::unique_ptr<Settings> Settings::parse(const std::string& text, Log& log,
                                          const std::string& sourceName) {
    auto s = std::make_unique<Settings>();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        // Only whole-line comments: values such as addresses may contain '#'.
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? std::string{} : trim(line.substr(0, eq));
        if (key.empty()) {
            log.error(sourceName + " line " + std::to_string(lineNo) +
                      ": expected 'key = value', line skipped");
            continue;
        }
        s->values_[key] = trim(line.substr(eq + 1));
    }
    return s;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

}  // namespace engine
