/*
 * Turns the command line into Launch_Options: two scans for --help and --version, one pass over
 * the arguments, then checks on combinations and the default folders. The option table says which
 * names exist and whether each takes a value; a chain of branches then checks and stores that
 * value. The first problem ends the parse with its message, and ok becomes true only on a
 * successful return. Options_Usage lays out the same table as text.
 */
#include "game/app/options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/backend/simulated_ads/ads_option.hpp"
#include "game/app/option_table.hpp"
#include "game/ui/pad_cursor.hpp"

namespace {

// Bounds that catch typos without limiting any real screen or session.
constexpr int MAX_SIDE = 16384;
constexpr double MAX_QUIT_AFTER = 1.0e6;  // game seconds, about 11 days

// Digits only, so signs, spaces and decimals are refused. The five-character limit keeps v at
// 99999 or less, which cannot overflow before the range check.
std::optional<int> Parse_Side(const std::string& s) {
    if (s.empty() || s.size() > 5) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > MAX_SIDE) return std::nullopt;
    return v;
}

// Splits at the first lower-case 'x': "1136x640" gives 1136 and 640, while "1136x640x2" leaves
// "640x2" for the height, which Parse_Side refuses.
std::optional<engine::Size> Parse_Size(const std::string& s) {
    const auto x = s.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = Parse_Side(s.substr(0, x));
    const auto h = Parse_Side(s.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<double> Parse_Seconds(const std::string& s) {
    if (s.empty()) return std::nullopt;
    // strtod sets errno on a range error but never clears it, so a stale value would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // `end` must reach the end of the text, or "10s" would pass as 10.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || !(v > 0) || v > MAX_QUIT_AFTER)
        return std::nullopt;
    return v;
}

}  // namespace

std::string Options_Usage() {
    // Names in a column of 22, the texts wrapped at 79 beside it; a name too
    // long for its column puts its text on the next line.
    constexpr std::size_t COLUMN = 22, WIDTH = 79;
    // Lays out one row; `head` is a copy because it is used up by the first line and blank for the
    // rest.
    auto wrapped = [&](std::string head, const std::string& text) {
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            // At least one space must separate name and text. "  --quit-after SECONDS" is exactly
            // 22 characters, so it gets a line of its own.
            if (head.size() + 1 > COLUMN) {
                out += head + "\n";
                head.clear();
            }
            head.resize(COLUMN, ' ');
            std::size_t end = text.size();
            if (end - at > WIDTH - COLUMN) {
                // The text has 57 characters per line; searching from at + 57 also accepts a space
                // just after the 57th.
                end = text.rfind(' ', at + WIDTH - COLUMN);
                // No space within reach means a single word wider than the column: it runs on
                // unbroken to the next space, so `at` still advances and the loop ends.
                if (end == std::string::npos || end <= at) end = text.find(' ', at + 1);
                if (end == std::string::npos) end = text.size();
            }
            out += head + text.substr(at, end - at) + "\n";
            head.clear();
            // Skips the space the line was broken at.
            at = end < text.size() ? end + 1 : end;
        }
        return out;
    };
    std::string usage = "Usage: quillmere [options]\n";
    for (const Option_Info& o : Option_Table())
        usage += wrapped(std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : ""), o.text);
    usage += "Exit codes:\n";
    for (const Exit_Code_Info& e : Exit_Code_Table()) usage += wrapped("  " + std::to_string(e.code), e.text);
    return usage;
}

Options_Result Parse_Options(const std::vector<std::string>& args, const Option_Env& env) {
    Options_Result r;
    Launch_Options& o = r.options;
    auto fail = [&](const std::string& message) {
        r.ok = false;
        r.error = message;
        return r;
    };
    // Scanned before anything is checked, so --help works even beside a faulty option.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            o.help = true;
            r.ok = true;
            return r;
        }
    for (const auto& a : args)
        if (a == "--version") {
            o.version = true;
            r.ok = true;
            return r;
        }

    bool online = false, offline = false, dataGiven = false, assetsGiven = false;
    // A repeated option overwrites its earlier value, so the last one counts.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Cuts at the first '=' only: "--ads=admob=ready" becomes "--ads" with the value
        // "admob=ready".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const Option_Info* known = Find_Option(name);
        if (!known) {
            if (name.rfind("-", 0) == 0) return fail("unknown option " + name);
            return fail("unexpected argument \"" + args[i] + "\"");
        }
        const bool takesValue = known->value != nullptr, isFlag = !takesValue;
        if (isFlag && inlineValue) return fail(name + " takes no value");
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else {
                if (i + 1 >= args.size()) return fail(name + " needs a value");
                // Taken as it stands, even with a leading dash, so that "--export-progress -"
                // works; the increment keeps the value from being read as an option.
                value = args[++i];
            }
        }

        if (name == "--size") {
            const auto size = Parse_Size(value);
            if (!size)
                return fail("--size wants WIDTHxHEIGHT in pixels, 1 to " + std::to_string(MAX_SIDE) +
                            " each (e.g. 1136x640), not \"" + value + "\"");
            o.size = *size;
            o.sizeGiven = true;
        } else if (name == "--density") {
            if (value != "1" && value != "2") return fail("--density wants 1 or 2, not \"" + value + "\"");
            o.density = value[0] - '0';
        } else if (name == "--cursor-speed") {
            o.cursorSpeed = Parse_Cursor_Speed(value);
            // Zero or less from Parse_Cursor_Speed counts as a refusal, since 0 in cursorSpeed
            // already means that the setting decides.
            if (o.cursorSpeed <= 0) return fail("--cursor-speed wants a number from 0.25 to 4, not \"" + value + "\"");
        } else if (name == "--verbose") {
            o.verbose = true;
        } else if (name == "--fullscreen") {
            o.fullscreen = true;
        } else if (name == "--reduced-motion") {
            o.reducedMotion = true;
        } else if (name == "--data-dir") {
            if (value.empty()) return fail("--data-dir needs a folder");
            o.dataDir = value;
            dataGiven = true;
        } else if (name == "--assets") {
            if (value.empty()) return fail("--assets needs a folder");
            o.assetsDir = value;
            assetsGiven = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--quit-after") {
            const auto s = Parse_Seconds(value);
            if (!s)
                return fail("--quit-after wants a number of seconds above 0 (at most 1000000), not \"" + value + "\"");
            o.quitAfter = *s;
        } else if (name == "--script") {
            if (value.empty()) return fail("--script needs a file");
            o.scriptPath = value;
        } else if (name == "--ads") {
            std::string why;
            if (!engine::ads::parseAdsOption(value, why)) return fail("--ads: " + why);
            o.ads = value;
        } else if (name == "--export-progress" || name == "--import-progress") {
            if (value.empty()) return fail(name + " needs a file (\"-\" for the terminal)");
            (name == "--export-progress" ? o.exportProgress : o.importProgress) = value;
        } else if (name == "--yes") {
            o.assumeYes = true;
        } else if (name == "--offline") {
            offline = true;
            o.connectivity = 0;
        } else if (name == "--online") {
            online = true;
            o.connectivity = 1;
        }
    }

    // Combinations are checked after the loop, so the order of the options does not matter.
    if (online && offline) return fail("--offline and --online cannot both be given");
    if (!o.exportProgress.empty() && !o.importProgress.empty())
        return fail("--export-progress and --import-progress cannot both be given");
    if (o.assumeYes && o.importProgress.empty()) return fail("--yes works only with --import-progress");
    // quitAfter is still -1 when the option was not given, as Parse_Seconds yields only values
    // above 0.
    if (o.headless && o.quitAfter < 0) return fail("--headless needs --quit-after SECONDS");
    if (!o.headless && !o.scriptPath.empty()) return fail("--script works only with --headless");

    // The environment matters only without --data-dir, so a missing HOME is no error when a folder
    // was given.
    if (!dataGiven) {
        // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
        if (!env.xdgDataHome.empty() && env.xdgDataHome[0] == '/')
            o.dataDir = (std::filesystem::path(env.xdgDataHome) / "quillmere").string();
        else if (!env.home.empty())
            o.dataDir = (std::filesystem::path(env.home) / ".local" / "share" / "quillmere").string();
        else
            return fail("neither XDG_DATA_HOME nor HOME is set: give --data-dir DIR");
    }
    if (!assetsGiven) {
        if (env.exePath.empty()) return fail("cannot tell where the program lives: give --assets DIR");
        const std::filesystem::path bin = std::filesystem::path(env.exePath).parent_path();
        // Two steps up from the program: "/opt/q/bin/quillmere" gives "/opt/q/assets". With
        // installedAssets "../share/quillmere/assets" the fallback becomes
        // "/opt/q/share/quillmere/assets", its ".." resolved as text without looking at the disk.
        o.assetsDir = (bin.parent_path() / "assets").string();
        if (!env.installedAssets.empty()) o.assetsFallback = (bin / env.installedAssets).lexically_normal().string();
    }
    r.ok = true;
    return r;
}
