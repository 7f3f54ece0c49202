// Fuzz target: the settings file reader. Any text gives settings (bad lines
// are logged and skipped); keys and values come out trimmed and non-empty
// keys only, and reading a key back gives what the map holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/settings.hpp"
#include "fuzz/fuzz_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::QuietLog log;
    const auto settings = engine::Settings::parse(text, log, "settings.ini");
    QM_FUZZ_CHECK(settings != nullptr);
    for (const auto& [key, value] : settings->all()) {
        QM_FUZZ_CHECK(!key.empty());
        QM_FUZZ_CHECK(key.front() != ' ' && key.back() != ' ' && key.front() != '#');
        QM_FUZZ_CHECK(key.find('=') == std::string::npos);
        QM_FUZZ_CHECK(key.find('\n') == std::string::npos && value.find('\n') == std::string::npos);
        QM_FUZZ_CHECK(settings->has(key) && settings->get(key, "?") == value);
    }
    return 0;
}
