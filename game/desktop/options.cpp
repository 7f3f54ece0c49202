/*
 * Turns the argument list into a Launch_Options and builds the help text, both driven by the rows
 * of the option table. Parsing runs in stages: help and version first, then each argument through
 * its row's reader, then the rules between options, then the default folders. Each stage relies on
 * the one before, because the rules and defaults look at the set of options seen while reading.
 * The first fault ends the parse with its message.
 */
#include "game/desktop/options.hpp"

#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "game/desktop/option_table.hpp"

std::string Options_Usage() {
    // Names in a column of 22, the texts wrapped at 79 beside it; a name too
    // long for its column puts its text on the next line.
    constexpr std::size_t COLUMN = 22, WIDTH = 79;
    // Lays out one entry: the head pads the first line to the column, then is cleared so that
    // later lines start with blanks. An empty text yields nothing, not even the head.
    auto wrapped = [&](std::string head, const std::string& text) {
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            if (head.size() + 1 > COLUMN) {
                out += head + "\n";
                head.clear();
            }
            head.resize(COLUMN, ' ');
            std::size_t end = text.size();
            if (end - at > WIDTH - COLUMN) {
                // The text has 79 - 22 = 57 characters a line. The search may land on index at +
                // 57 itself, since that space is dropped and the line still holds 57.
                end = text.rfind(' ', at + WIDTH - COLUMN);
                // No space within reach means a word longer than the line, which is left whole and
                // runs over the edge.
                if (end == std::string::npos || end <= at) end = text.find(' ', at + 1);
                if (end == std::string::npos) end = text.size();
            }
            out += head + text.substr(at, end - at) + "\n";
            head.clear();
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
    // --help wins over everything on the line, faults included, then --version.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            // Returns before the defaults are made, so Data_Dir and Assets_Dir are still empty
            // here.
            o.Help = true;
            r.ok = true;
            return r;
        }
    for (const auto& a : args)
        if (a == "--version") {
            o.Version = true;
            r.ok = true;
            return r;
        }

    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // The first '=' splits, so "--opt=a=b" has the value "a=b", and "--opt=" has an empty
        // value rather than none.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Option_Info* row = Find_Option(name);
        if (!row) {
            if (name.rfind("-", 0) == 0) return fail("unknown option " + name);
            return fail("unexpected argument \"" + args[i] + "\"");
        }
        std::string value;
        if (!row->value) {
            if (inline_value) return fail(name + " takes no value");
        } else if (inline_value) {
            value = *inline_value;
        } else {
            if (i + 1 >= args.size()) return fail(name + " needs a value");
            value = args[++i];
        }
        if (std::string error = row->read(row->name, value, o); !error.empty()) return fail(error);
        // The set holds views, so it takes the row's name and not the local string, which ends
        // with this pass.
        given.insert(row->name);
    }

    for (const Option_Rule& rule : Option_Rules())
        if (given.contains(rule.option) && given.contains(rule.other) != rule.together) return fail(rule.error);

    if (!given.contains("--data-dir")) {
        // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
        if (!env.Xdg_Data_Home.empty() && env.Xdg_Data_Home[0] == '/')
            o.Data_Dir = (std::filesystem::path(env.Xdg_Data_Home) / "quillmere").string();
        else if (!env.Home.empty())
            o.Data_Dir = (std::filesystem::path(env.Home) / ".local" / "share" / "quillmere").string();
        else
            return fail("neither XDG_DATA_HOME nor HOME is set: give --data-dir DIR");
    }
    if (!given.contains("--assets")) {
        if (env.Exe_Path.empty()) return fail("cannot tell where the program lives: give --assets DIR");
        // For /opt/q/bin/quillmere this is /opt/q/bin, so the assets are /opt/q/assets. An
        // Installed_Assets of "../share/quillmere/assets" gives the fallback
        // /opt/q/share/quillmere/assets, worked out on the text alone without looking at the disk.
        const std::filesystem::path bin = std::filesystem::path(env.Exe_Path).parent_path();
        o.Assets_Dir = (bin.parent_path() / "assets").string();
        if (!env.Installed_Assets.empty()) o.Assets_Fallback = (bin / env.Installed_Assets).lexically_normal().string();
    }
    r.ok = true;
    return r;
}
