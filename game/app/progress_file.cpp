/*
 * Turns the progress in a store into a short checked text and back. One table of keys and ranges
 * decides what is written, what is accepted and what a store's description gathers. Reading works
 * in one direction, from size to header, version, checksum and then each value, and fills a
 * Progress_Read without touching a store. Apply_Progress is the one step here that changes a
 * store, and it takes a read only when its ok is set.
 */
#include "game/app/progress_file.hpp"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/store/store.hpp"
#include "game/app/first_run.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_counts.hpp"

namespace {

constexpr const char* HEADER = "Quillmere progress ";
constexpr const char* CHECK = "check ";

/// The values a file carries and the range each may hold.
struct Carried {
    std::string key;
    // Both ends are allowed. They are 64-bit so that a parsed number is compared before it is
    // narrowed to int.
    std::int64_t low, high;
};

// Built on the first call and shared afterwards. Its order is the order of the lines in a written
// file. A key missing here is refused by the reader as damage.
const std::vector<Carried>& Carried_Keys() {
    static const std::vector<Carried> keys = [] {
        std::vector<Carried> k{{Store_Key::SCORE, INT_MIN, INT_MAX},
                               // One past the last level once all fifty are done.
                               {Store_Key::DEFAULT_LEVEL, 1, LEVEL_COUNT + 1}};
        for (int level = 1; level <= LEVEL_COUNT; ++level) k.push_back({Store_Key::Lvl_Completed(level), 0, 1});
        for (int level = 1; level <= LEVEL_COUNT; ++level) k.push_back({Store_Key::Lvl_Star(level), 0, 3});
        return k;
    }();
    return keys;
}

/// Written even at 0; the rest only when set.
bool Always_Written(const std::string& key) { return key == Store_Key::SCORE || key == Store_Key::DEFAULT_LEVEL; }

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : bytes) {
        // The cast keeps a byte above 0x7f from sign-extending into the upper bits of crc.
        crc ^= static_cast<unsigned char>(ch);
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

/// A decimal integer, optionally negative, of at most 11 characters.
bool Parse_Long(const std::string& s, std::int64_t& out) {
    // Eleven characters just fit "-2147483648", and so few digits cannot overflow the 64-bit v.
    if (s.empty() || s.size() > 11) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and is refused.
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = s[0] == '-' ? -v : v;
    return true;
}

Progress_Read Refused(const std::string& why) {
    Progress_Read r;
    r.error = why;
    return r;
}

}  // namespace

std::string Write_Progress_File(const engine::Store& store) {
    std::string text = std::string(HEADER) + std::to_string(PROGRESS_FILE_VERSION) + "\n";
    for (const Carried& c : Carried_Keys()) {
        const int v = store.getInteger(c.key);
        // A level with 0 stars gets no line; the reader fills the 0 back in.
        if (v != 0 || Always_Written(c.key)) text += c.key + " " + std::to_string(v) + "\n";
    }
    // The checksum covers the header and every value line, newlines included, but not the check
    // line itself.
    return text + CHECK + Hex8(Crc32(text)) + "\n";
}

Progress_Read Read_Progress_File(const std::string& text) {
    const std::string damaged = "This progress file is damaged; nothing was changed.";
    if (text.size() > PROGRESS_FILE_MAX_BYTES) return Refused("This is not a Quillmere progress file (too large).");
    std::vector<std::string> lines;
    std::string line;
    for (const char ch : text) {
        if (ch == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line);  // a last line without its newline
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    const std::string header = HEADER;
    std::int64_t version = 0;
    // The prefix test comes first: once it passes, the line is at least as long as the header, so
    // substr cannot throw.
    if (lines.empty() || lines[0].compare(0, header.size(), header) != 0 ||
        !Parse_Long(lines[0].substr(header.size()), version) || version < 1)
        return Refused("This is not a Quillmere progress file; nothing was changed.");
    // Tested before the checksum, so a newer format is reported as newer even if its check line
    // differs.
    if (version > PROGRESS_FILE_VERSION)
        return Refused("This progress file comes from a newer version of Quillmere (format " + std::to_string(version) +
                       "); update the game to read it. Nothing was changed.");

    const std::string check = CHECK;
    if (lines.size() < 2 || lines.back().compare(0, check.size(), check) != 0) return Refused(damaged);
    std::string body;
    // Joined again with plain "\n", so a file with "\r\n" endings gives the checksum it was
    // written with.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) body += lines[i] + "\n";
    if (lines.back().substr(check.size()) != Hex8(Crc32(body))) return Refused(damaged);

    Progress_Read r;
    // Start from 0 for each carried key, so a line left out means 0 and not "keep the old value".
    for (const Carried& c : Carried_Keys()) r.values[c.key] = 0;
    std::map<std::string, bool> seen;
    // Skips the header and the check line. "LVL_STAR1 3" splits at index 9 and passes the range 0
    // to 3; "LVL_STAR1 4" is refused.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::size_t space = lines[i].find(' ');
        const std::string key = lines[i].substr(0, space);
        std::int64_t value = 0;
        bool known = false;
        for (const Carried& c : Carried_Keys())
            if (c.key == key) {
                // The npos test must stay first, since npos + 1 wraps to 0 and would parse the
                // whole line.
                known = space != std::string::npos && Parse_Long(lines[i].substr(space + 1), value) && value >= c.low &&
                        value <= c.high;
                break;
            }
        // A hint line, a duplicate or a value out of range was never written
        // by the game: the file was changed by hand.
        if (!known || seen[key]) return Refused(damaged);
        seen[key] = true;
        // The range test above keeps the value within int, so the cast loses nothing.
        r.values[key] = static_cast<int>(value);
    }
    // The writer puts out both keys even at 0, so a file without either is refused.
    if (!seen[Store_Key::SCORE] || !seen[Store_Key::DEFAULT_LEVEL]) return Refused(damaged);
    r.ok = true;
    return r;
}

// Keys missing from the map count as 0, so a partial or empty map is described too.
std::string Describe_Progress(const std::map<std::string, int>& values) {
    int completed = 0, stars = 0;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const auto done = values.find(Store_Key::Lvl_Completed(level));
        const auto star = values.find(Store_Key::Lvl_Star(level));
        if (done != values.end() && done->second) ++completed;
        if (star != values.end()) stars += star->second;
    }
    const auto score = values.find(Store_Key::SCORE);
    return "score " + std::to_string(score == values.end() ? 0 : score->second) + ", " + std::to_string(completed) +
           (completed == 1 ? " level" : " levels") + " completed, " + std::to_string(stars) +
           (stars == 1 ? " star" : " stars");
}

std::string Describe_Progress(const engine::Store& store) {
    std::map<std::string, int> values;
    for (const Carried& c : Carried_Keys()) values[c.key] = store.getInteger(c.key);
    return Describe_Progress(values);
}

bool Apply_Progress(engine::Store& store, const Progress_Read& file) {
    // A refused read also gives false, before anything is written.
    if (!file.ok) return false;
    if (!store.getBool(Store_Key::IS_FIRST_TIME)) First_Run_Init(store);
    // The zeros are written too, which clears levels and stars the file does not have.
    for (const auto& [key, value] : file.values) store.setInteger(key, value);
    // Level 0 is outside the carried table, which starts at 1, so the loop above does not set it.
    store.setBool(Store_Key::Lvl_Completed(0), true);
    return store.flush();
}
