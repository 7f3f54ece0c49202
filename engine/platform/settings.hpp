#pragma once
// Settings: deployment values read from a small text file ("settings.ini" in
// the data folder): one `key = value` per line, '#' starts a comment, blank
// lines ignored. Unknown keys are kept (and ignored by the game); malformed
// lines are skipped, and one log line names the first with the count. A
// missing file is fine: every value then has its default. Only a regular file
// of at most kMaxBytes is read (never waiting on a FIFO); anything else is
// named in one log line and the defaults apply.
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   std::unique_ptr<engine::Settings> s = engine::Settings::load(director.dataDir() + "/settings.ini", director.log());
//   std::string url = s->get("links.home", "https://example.org/");  // the default when unset
// ```
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Log;

class Settings {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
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
