/*
 * Checks option values and stores them in Launch_Options. The small parsers return nothing for a
 * bad text, and the public readers turn that into one error line through Wants. An empty string
 * returned means the value was taken, so a caller must test the result before using the options.
 */
#include "game/desktop/option_readers.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/backend/simulated_ads/ads_option.hpp"
#include "game/ui/pad_cursor.hpp"

namespace {

// Bounds that catch typos without limiting any real screen or session.
constexpr int MAX_SIDE = 16384;
// The message in Read_Quit_After spells this limit out as 1000000, so the two must change
// together.
constexpr double MAX_QUIT_AFTER = 1.0e6;  // game seconds, about 11 days

std::optional<int> Parse_Side(const std::string& s) {
    // Five digits are enough for 16384 and keep v far from overflowing int.
    if (s.empty() || s.size() > 5) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > MAX_SIDE) return std::nullopt;
    return v;
}

std::optional<engine::Size> Parse_Size(const std::string& s) {
    // Splits at the first 'x': "1136x640" gives 1136 and 640, while "10x20x30" fails because
    // "20x30" is not all digits.
    const auto x = s.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = Parse_Side(s.substr(0, x));
    const auto h = Parse_Side(s.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<double> Parse_Seconds(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The end test refuses trailing text such as "5s", and errno catches numbers out of range such
    // as "1e999".
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || !(v > 0) || v > MAX_QUIT_AFTER)
        return std::nullopt;
    return v;
}

std::string Wants(std::string_view name, const std::string& what, const std::string& value) {
    return std::string(name) + " wants " + what + ", not \"" + value + "\"";
}

}  // namespace

std::string Read_Size(std::string_view name, const std::string& value, Launch_Options& o) {
    const auto size = Parse_Size(value);
    if (!size)
        return Wants(name, "WIDTHxHEIGHT in pixels, 1 to " + std::to_string(MAX_SIDE) + " each (e.g. 1136x640)", value);
    o.Size = *size;
    o.Size_Given = true;
    return {};
}

std::string Read_Density(std::string_view name, const std::string& value, Launch_Options& o) {
    if (value != "1" && value != "2") return Wants(name, "1 or 2", value);
    // Only "1" and "2" get here, so the digit's distance from '0' is the number itself.
    o.Density = value[0] - '0';
    return {};
}

std::string Read_Cursor_Speed(std::string_view name, const std::string& value, Launch_Options& o) {
    o.Cursor_Speed = Parse_Cursor_Speed(value);
    // A result of 0 or less stands for a refused text.
    if (o.Cursor_Speed <= 0) return Wants(name, "a number from 0.25 to 4", value);
    return {};
}

std::string Read_Quit_After(std::string_view name, const std::string& value, Launch_Options& o) {
    const auto s = Parse_Seconds(value);
    if (!s) return Wants(name, "a number of seconds above 0 (at most 1000000)", value);
    o.Quit_After = *s;
    return {};
}

std::string Read_Ads(std::string_view name, const std::string& value, Launch_Options& o) {
    std::string why;
    if (!engine::ads::parseAdsOption(value, why)) return std::string(name) + ": " + why;
    // Kept as text; main hands it to installSimulated once there is a director.
    o.Ads = value;
    return {};
}
