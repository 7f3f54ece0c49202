#pragma once
// Settings: deployment values read from a small text file ("settings.ini" in
// the data folder): one `key = value` per line, '#' starts a comment, blank
// lines ignored. Unknown keys are kept (and ignored by the game); a malformed
// line is logged with its line number and skipped. A missing file is fine:
// every value then has its default.
//
//   auto s = engine::Settings::load(dataDir + "/settings.ini", log);
//   std::string url = s.get("store.rate_url", "https://...");
#include <map>
#include <memory>
#include <string>

namespace engine {

class Log;

class Settings {
public:
    static std::unique_ptr<Settings> load(const std::string& path, Log& log);
    /// Parses text (used by load and by tests and fuzzers).
    static std::unique_ptr<Settings> parse(const std::string& text, Log& log,
                                           const std::string& sourceName = "settings");
    std::string get(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const;
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
