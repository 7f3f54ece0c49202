// place_items [--out FILE] [--sizes FILE] [--report]
// Writes the level catalogue source (game/levels/level_catalogue.cpp) to
// stdout or FILE: the names of every level with a centre for each item,
// placed in the level's scene (see scene_spots.hpp). --sizes writes the
// item sizes the scene chose (tools/artgen/levels/item_sides.cpp). Both outputs
// are checked in; running the tool again gives the same bytes.
// --report lists, on stderr, what could not be placed as the rules want.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/usable_cores.hpp"
#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/place_items/level_table.hpp"
#include "tools/place_items/placement.hpp"
#include "tools/place_items/scene_spots.hpp"

namespace {

// Changing the seed moves every generated item (and the art drawn around
// them); keep it unless the layouts must be redone.
constexpr unsigned PLACEMENT_SEED = 1931;

// Builds a C++ string literal from a display name by putting a backslash before quotes and
// backslashes: a"b becomes "a\"b". Other bytes, UTF-8 included, pass through unchanged, so a name
// must not hold a line break. s must not be null.
std::string Quoted(const char* s) {
    std::string out = "\"";
    for (const char* p = s; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

// Leaves the LEVELS array open: main adds an entry per level after this and Write_Tail closes it,
// so the three must be written in this order.
void Write_Head(std::ostream& out) {
    out << "// The 50 levels: display names in item order and the centre of each item\n"
           "// in the 1024 x 768 design frame. Written by tools/place_items from its\n"
           "// name table and the sizes of the item images; change the tool and run it\n"
           "// again rather than editing this file.\n"
           "#include \"game/levels/level_catalogue.hpp\"\n"
           "\n"
           "#include <cstdio>\n"
           "\n"
           "namespace {\n"
           "\n"
           "const Level_Entry LEVELS[LEVEL_COUNT] = {\n";
}

// Closes the array and adds the functions that read it. The text goes through a stream, not
// printf, so %d reaches the generated source as it stands. In that source whole-number spots are
// scaled in float and the rest in double before narrowing; the two ways can differ in the last
// bit, hence the flag in each entry.
void Write_Tail(std::ostream& out) {
    out << "};\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "const Level_Entry* Level_Catalogue(int level) {\n"
           "    if (level < 1 || level > LEVEL_COUNT) return nullptr;\n"
           "    return &LEVELS[level - 1];\n"
           "}\n"
           "\n"
           "std::string Level_Bg_File(int level) {\n"
           "    char buf[32];\n"
           "    std::snprintf(buf, sizeof buf, \"Level_BG_%d.jpg\", level);\n"
           "    return buf;\n"
           "}\n"
           "\n"
           "std::string Level_Item_File(int level, int k) {\n"
           "    char buf[32];\n"
           "    std::snprintf(buf, sizeof buf, \"Level%d_obj_%d.png\", level, k);\n"
           "    return buf;\n"
           "}\n"
           "\n"
           "engine::Vec2 Level_Item_Screen_Pos(const Level_Item& item, float scale_x, float scale_y) {\n"
           "    // The whole-number spots were placed with float arithmetic; keep\n"
           "    // them on the same pixels.\n"
           "    if (item.Whole_Number)\n"
           "        return {static_cast<float>(item.Design_X) * scale_x, static_cast<float>(item.Design_Y) * "
           "scale_y};\n"
           "    return {static_cast<float>(item.Design_X * static_cast<double>(scale_x)),\n"
           "            static_cast<float>(item.Design_Y * static_cast<double>(scale_y))};\n"
           "}\n";
}

// Expects the levels in order from level 1, since a row's place is its level. The 50, the 10 and
// the range check are fixed text, so they must change together with TABLE_LEVELS and TABLE_ITEMS.
// SIDES holds unsigned char, which limits a side to 0..255.
void Write_Sizes(std::ostream& out, const std::vector<Scene_Placement>& levels) {
    out << "// The longest side of every item image, as the scene sized it at its\n"
           "// depth. Written by tools/place_items with the level catalogue; run the\n"
           "// tool again rather than editing this file.\n"
           "#include \"tools/artgen/levels/item_sides.hpp\"\n"
           "\n"
           "namespace {\n"
           "\n"
           "const unsigned char SIDES[50][10] = {\n";
    for (size_t n = 0; n < levels.size(); ++n) {
        out << "    {";
        for (int k = 0; k < TABLE_ITEMS; ++k) out << (k ? ", " : "") << levels[n].Sides[Idx(k)];
        out << "},  // " << n + 1 << "\n";
    }
    out << "};\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "int Item_Side(int level, int k) {\n"
           "    if (level < 1 || level > 50 || k < 1 || k > 10) return 0;\n"
           "    return SIDES[level - 1][k - 1];\n"
           "}\n";
}

bool Write_File(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as \n on every platform, so the bytes do not depend on where
    // the tool runs.
    std::ofstream f(path, std::ios::binary);
    f << text;
    // A file that could not be opened is caught here too: its stream ignores the text and stays
    // failed.
    if (!f) {
        std::fprintf(stderr, "place_items: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out_file, sizes_file;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out_file = argv[++i];
        else if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc)
            sizes_file = argv[++i];
        else if (!std::strcmp(argv[i], "--report"))
            report = true;
        else {
            std::fprintf(stderr, "usage: place_items [--out FILE] [--sizes FILE] [--report]\n");
            return 2;
        }
    }

    // Without the emoji font every size would be wrong: stop instead.
    std::string font_error = Emoji_Font_Error();
    if (!font_error.empty()) {
        std::fprintf(stderr, "place_items: %s\n", font_error.c_str());
        return 1;
    }

    // Levels are independent: placed on several threads, written in order.
    std::vector<Scene_Placement> placed(TABLE_LEVELS);
    {
        // Hands out level indexes. next++ is atomic, so no two threads get the same one, and a
        // slow level holds up only its own thread.
        std::atomic<int> next{0};
        auto worker = [&] {
            // Each thread writes only the slots it drew, and the vector already has its full size,
            // so no lock is needed. Index 0 is level 1.
            for (int n = next++; n < TABLE_LEVELS; n = next++) placed[Idx(n)] = Place_In_Scene(n + 1, PLACEMENT_SEED);
        };
        // The CPU set the process may use, not the machine: 2 workers under taskset -c 0,1.
        unsigned jobs = std::clamp(engine::usableCores(), 1u, 8u);
        std::vector<std::thread> pool;
        // Starts at 1 because the main thread works too: with jobs 4, three threads are started,
        // and with 1 none.
        for (unsigned t = 1; t < jobs; ++t) pool.emplace_back(worker);
        worker();
        // Joining must come before the block ends, since the threads hold references to next, and
        // before placed is read below.
        for (auto& t : pool) t.join();
    }

    std::ostringstream src;
    Write_Head(src);
    int problem_count = 0;
    for (int level = 1; level <= TABLE_LEVELS; ++level) {
        const Scene_Placement& r = placed[Idx(level - 1)];
        for (const std::string& p : r.Problems) {
            // Problems are counted with or without --report, but they do not alter the exit code.
            ++problem_count;
            if (report) std::fprintf(stderr, "level %d: %s\n", level, p.c_str());
        }
        src << "    {" << level << ",\n     {";
        for (int k = 1; k <= TABLE_ITEMS; ++k) {
            const Placed_Position& p = r.Positions[Idx(k - 1)];
            // The first call guards the dereference of the second; a generated item has no
            // authored position and gets false.
            bool whole = Find_Authored_Position(level, k) && Find_Authored_Position(level, k)->Whole_Number;
            if (k > 1) src << "      ";
            // X and Y are written as their source text, not as doubles, so an authored 35 stays 35
            // and a generated centre keeps its eight decimals. The last item also closes the list
            // and the level's entry.
            src << "{" << Quoted(Level_Names[level - 1][k - 1]) << ", " << p.X << ", " << p.Y << ", "
                << (whole ? "true" : "false") << "}" << (k < TABLE_ITEMS ? ",\n" : "}},\n");
        }
    }
    Write_Tail(src);

    if (report) std::fprintf(stderr, "place_items: %d problem(s)\n", problem_count);
    // The sizes go first: if they cannot be written, the tool stops with code 1 before the
    // catalogue is touched.
    if (!sizes_file.empty()) {
        std::ostringstream sizes;
        Write_Sizes(sizes, placed);
        if (!Write_File(sizes_file, sizes.str())) return 1;
    }
    if (out_file.empty()) {
        std::cout << src.str();
        return std::cout ? 0 : 1;
    }
    return Write_File(out_file, src.str()) ? 0 : 1;
}
