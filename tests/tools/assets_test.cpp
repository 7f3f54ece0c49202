// The built asset folder against what the game asks for: every file name the
// game's code mentions (numbered patterns expanded) exists and is a file of
// its kind; the particle files parse and their textures exist; the font is
// TrueType; the sounds are MPEG audio of sensible lengths; key images fit
// the layouts that place them; the interface, particle and sound generators
// give the same bytes on a second run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/particle_config.hpp"
#include "tests/support/test_scratch.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string ASSETS_DIR = std::string(QM_BINARY_DIR) + "/assets";
const std::string ARTGEN = std::string(QM_BINARY_DIR) + "/tools/artgen";

std::string Read_File(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Ranges of the numbered names the game formats at run time, one range per
// "%d" in order of appearance.
struct Range {
    int first, last;
};
const std::map<std::string, std::vector<Range>> kNumbered = {
    {"Level%d_obj_%d.png", {{1, 50}, {1, 10}}},
    {"Level_BG_%d.jpg", {{1, 50}}},
    {"Level_Num_%d.png", {{1, 50}}},
    {"Sel_bunch_%d.png", {{1, 5}}},
    {"Lvl_Satr_%d.png", {{0, 3}}},
    {"Play_Panel%d.png", {{1, 3}}},
    {"Hint_Btn%d.png", {{1, 1}}},
    {"Play_Shop_Hint%d.png", {{7, 7}}},
};
// Files the game writes rather than loads.
const std::set<std::string> kOutputs = {"snapshot.png", "/snapshot.png"};

void Expand(const std::string& pattern, const std::vector<Range>& ranges, size_t which, std::string done,
            std::vector<std::string>& out) {
    const size_t at = pattern.find("%d");
    if (at == std::string::npos) {
        out.push_back(done + pattern);
        return;
    }
    for (int n = ranges[which].first; n <= ranges[which].last; ++n)
        Expand(pattern.substr(at + 2), ranges, which + 1, done + pattern.substr(0, at) + std::to_string(n), out);
}

struct Scan {
    std::set<std::string> names;       // every asset name, patterns expanded
    std::vector<std::string> unknown;  // patterns without a known range
};

// The string literals of a source text (escapes kept as written; character
// literals such as '"' are skipped).
std::vector<std::string> String_Literals(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'' && i + 2 < text.size()) {  // skip a character literal
            i += text[i + 1] == '\\' ? 3u : 2u;
            continue;
        }
        if (text[i] != '"') continue;
        std::string lit;
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
            if (text[j] == '\\' && j + 1 < text.size()) lit += text[j++];
            lit += text[j];
        }
        out.push_back(lit);
        i = j;
    }
    return out;
}

bool Names_Asset(const std::string& s) {
    for (const char* ext : {".png", ".jpg", ".mp3", ".plist", ".ttf"}) {
        const std::string e = ext;
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// String literals of the game's sources that name an asset file.
Scan Scan_Game_Sources() {
    Scan scan;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(QM_SOURCE_DIR) + "/game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        for (const std::string& name : String_Literals(Read_File(entry.path().string()))) {
            if (!Names_Asset(name) || kOutputs.count(name)) continue;
            if (name.find('%') == std::string::npos) {
                scan.names.insert(name);
                continue;
            }
            auto known = kNumbered.find(name);
            if (known == kNumbered.end()) {
                scan.unknown.push_back(name + " (in " + entry.path().filename().string() + ")");
                continue;
            }
            std::vector<std::string> expanded;
            Expand(name, known->second, 0, "", expanded);
            scan.names.insert(expanded.begin(), expanded.end());
        }
    }
    return scan;
}

TEST(Assets, LiteralScannerFindsNamesInCodeShapes) {
    const std::string code =
        "auto a = Sprite::create(\"Main_BG.png\"); char q = '\"'; // \"x.png\"\n"
        "snprintf(b, n, \"Level%d_obj_%d.png\", l, k); log(\"say \\\"hi\\\"\");";
    const auto lits = String_Literals(code);
    std::vector<std::string> assets;
    for (const auto& l : lits)
        if (Names_Asset(l)) assets.push_back(l);
    EXPECT_EQ(assets, (std::vector<std::string>{"Main_BG.png", "x.png", "Level%d_obj_%d.png"}));
}

const Scan& Game_Names() {
    static const Scan scan = Scan_Game_Sources();
    return scan;
}

std::string Texture_Of(const std::string& plist_text) {
    const std::regex tex(R"(<key>textureFileName</key>\s*<string>([^<]*)</string>)");
    std::smatch m;
    return std::regex_search(plist_text, m, tex) ? m[1].str() : std::string();
}

bool Starts_With(const std::string& bytes, const std::string& magic) {
    return bytes.compare(0, magic.size(), magic) == 0;
}

TEST(Assets, EveryFileTheGameNamesIsBuilt) {
    const Scan& scan = Game_Names();
    // The scan itself must find the screens' names, or it is looking in the wrong place.
    ASSERT_TRUE(scan.names.count("Main_BG.png")) << "scan of " << QM_SOURCE_DIR << "/game found no menu images";
    EXPECT_TRUE(scan.unknown.empty()) << "numbered names without a known range: "
                                      << (scan.unknown.empty() ? "" : scan.unknown.front());
    std::vector<std::string> missing;
    for (const std::string& name : scan.names) {
        const std::string path = ASSETS_DIR + "/" + name;
        if (!fs::is_regular_file(path) || fs::file_size(path) == 0) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing.front());
}

// A misnamed kind (a JPEG saved as .png, an HTML error page) fails here, not on a phone.
TEST(Assets, EachFileIsOfTheKindItsNameSays) {
    for (const std::string& name : Game_Names().names) {
        const std::string path = ASSETS_DIR + "/" + name;
        if (!fs::is_regular_file(path)) continue;  // reported by the test above
        const std::string head = Read_File(path).substr(0, 16);
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".png") {
            EXPECT_TRUE(Starts_With(head, "\x89PNG\r\n\x1a\n")) << name;
        } else if (ext == ".jpg") {
            EXPECT_TRUE(Starts_With(head, "\xff\xd8\xff")) << name;
        } else if (ext == ".plist") {
            EXPECT_NE(head.find("<?xml"), std::string::npos) << name;
        }
    }
}

TEST(Assets, ParticleFilesParseAndTheirTexturesExist) {
    int plists = 0;
    for (const std::string& name : Game_Names().names) {
        if (fs::path(name).extension() != ".plist") continue;
        ++plists;
        const std::string text = Read_File(ASSETS_DIR + "/" + name);
        std::string error;
        auto cfg = engine::parseParticleConfig(text, &error);
        ASSERT_TRUE(cfg) << name << ": " << error;
        ASSERT_FALSE(cfg->textureFileName.empty()) << name;
        EXPECT_EQ(cfg->textureFileName, Texture_Of(text));
        const std::string tex = ASSETS_DIR + "/" + cfg->textureFileName;
        ASSERT_TRUE(fs::is_regular_file(tex)) << name << " names a missing texture " << cfg->textureFileName;
        EXPECT_TRUE(Starts_With(Read_File(tex), "\x89PNG")) << cfg->textureFileName;
    }
    EXPECT_GE(plists, 1) << "the game names no particle file";
}

// The find burst must end by itself; the hint marker must keep going until it is moved away.
TEST(Assets, FindBurstEndsAndHintMarkerLoops) {
    std::string error;
    auto burst = engine::parseParticleConfig(Read_File(ASSETS_DIR + "/dressParticle.plist"), &error);
    ASSERT_TRUE(burst) << error;
    EXPECT_GT(burst->duration, 0.0f);
    EXPECT_LE(burst->duration, 1.0f);
    const float emitted = burst->emissionRate() * burst->duration;
    EXPECT_GE(emitted, 20.0f);
    EXPECT_LE(emitted, 200.0f);
    auto marker = engine::parseParticleConfig(Read_File(ASSETS_DIR + "/StarRoundParticle.plist"), &error);
    ASSERT_TRUE(marker) << error;
    EXPECT_EQ(marker->duration, -1.0f);
    EXPECT_GT(marker->startColour.a, 0.5f) << "marker must be clearly visible";
}

std::uint32_t Be32(const std::string& b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

TEST(Assets, FontIsTrueTypeWithOutlinesAndLicence) {
    const std::string font = Read_File(ASSETS_DIR + "/fonts/WendyOne-Regular.ttf");
    ASSERT_GE(font.size(), 12u);
    const std::uint32_t version = Be32(font, 0);
    EXPECT_TRUE(version == 0x00010000u || version == 0x74727565u) << std::hex << version;
    // Table directory: the outline, character map and naming tables the label renderer needs.
    const int tables = (std::uint8_t(font[4]) << 8) | std::uint8_t(font[5]);
    std::set<std::string> tags;
    for (int i = 0; i < tables && 12 + i * 16 + 16 <= static_cast<int>(font.size()); ++i)
        tags.insert(font.substr(static_cast<size_t>(12 + i * 16), 4));
    for (const char* tag : {"glyf", "loca", "cmap", "head", "hmtx", "name"}) EXPECT_TRUE(tags.count(tag)) << tag;
    const std::string licence = Read_File(ASSETS_DIR + "/fonts/OFL.txt");
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(licence.find("Copyright"), std::string::npos);
}

// Walks the MPEG-1 layer III frames of a file; returns the seconds of audio
// (0 when the file is not MPEG audio). A leading Xing/Info frame carries no
// audio and is not counted.
double Mp3_Seconds(const std::string& b, int* frames_out = nullptr) {
    size_t at = 0;
    if (Starts_With(b, "ID3") && b.size() > 10)
        at = 10 + static_cast<size_t>((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    int frames = 0, rate = 0;
    bool first = true;
    while (at + 4 <= b.size()) {
        const std::uint32_t h = Be32(b, at);
        if ((h & 0xffe00000u) != 0xffe00000u) break;                 // frame sync
        if (((h >> 19) & 3) != 3 || ((h >> 17) & 3) != 1) return 0;  // MPEG-1, layer III only
        const int kbps = kBitrates[(h >> 12) & 15], sr = kRates[(h >> 10) & 3];
        if (!kbps || !sr) return 0;
        const size_t len = 144000u * static_cast<unsigned>(kbps) / static_cast<unsigned>(sr) + ((h >> 9) & 1);
        const bool mono = ((h >> 6) & 3) == 3;
        const size_t side = mono ? 17 : 32;
        const std::string tag = b.substr(at + 4 + side, 4);
        if (!(first && (tag == "Xing" || tag == "Info"))) ++frames;
        first = false;
        rate = sr;
        at += len;
    }
    if (frames_out) *frames_out = frames;
    return rate ? frames * 1152.0 / rate : 0;
}

TEST(Assets, SoundsAreMpegAudioOfSensibleLength) {
    int sounds = 0;
    for (const std::string& name : Game_Names().names) {
        if (fs::path(name).extension() != ".mp3") continue;
        ++sounds;
        const double s = Mp3_Seconds(Read_File(ASSETS_DIR + "/" + name));
        ASSERT_GT(s, 0.0) << name << " is not MPEG-1 layer III audio";
        if (name == "BG_Sound.mp3") {
            EXPECT_GE(s, 20.0) << name << ": " << s << " s";
            EXPECT_LE(s, 40.5) << name << ": " << s << " s";  // a frame of encoder padding over 40 s is fine
        } else {
            // Effects play over the game: short, or they pile up.
            EXPECT_LE(s, 4.0) << name << ": " << s << " s";
        }
    }
    EXPECT_GE(sounds, 1) << "the game names no sound";
}

TEST(Assets, Mp3ReaderRejectsWhatIsNotMpegAudio) {
    EXPECT_EQ(Mp3_Seconds(""), 0.0);
    EXPECT_EQ(Mp3_Seconds("RIFF\x24\0\0\0WAVEfmt "), 0.0);
    EXPECT_EQ(Mp3_Seconds(std::string("\xff\xfb\x00\x00", 4)), 0.0);  // bitrate index 0
}

struct Size {
    int w = 0, h = 0;
};
Size Png_Size(const std::string& name) {
    const std::string b = Read_File(ASSETS_DIR + "/" + name);
    if (b.size() < 24 || !Starts_With(b, "\x89PNG")) return {};
    return {static_cast<int>(Be32(b, 16)), static_cast<int>(Be32(b, 20))};
}

// Sizes the screens rely on: full-screen images, strips that must reach the
// screen edges from where they are centred, and buttons set side by side.
TEST(Assets, KeyImagesFitTheirLayouts) {
    struct Case {
        const char* name;
        int min_w, max_w, min_h, max_h;
        const char* why;
    };
    const Case cases[] = {
        {"Main_BG.png", 1024, 1024, 768, 768, "fills the design frame"},
        {"black_layer.png", 1024, 1024, 768, 768, "fills the design frame"},
        {"Play_Header.png", 1024, 1024, 94, 110, "centred at y 721, must reach the top edge 768"},
        {"Play_Footer.png", 1024, 1024, 114, 130, "centred at y 57, must reach the bottom edge"},
        {"obj_pannel.png", 120, 180, 40, 90, "five slots 180 apart"},
        {"Play_Panel1.png", 150, 230, 30, 90, "inside the header"},
        {"Play_Panel2.png", 100, 210, 30, 90, "between the level and score plates"},
        {"Play_Panel3.png", 180, 260, 30, 90, "inside the header"},
        {"Main_Home.png", 50, 100, 50, 100, "board buttons 108 apart"},
        {"pause_restart.png", 50, 100, 50, 100, "board buttons 108 apart"},
        {"pause_resume.png", 50, 100, 50, 100, "board buttons 108 apart"},
        {"level_menu.png", 50, 100, 50, 100, "board buttons 108 apart"},
        {"setting_board.png", 440, 480, 560, 600,
         "wood round the title (y 452), the close button (448, 479) and the button row (y 99)"},
        {"LC_NewBoardG.png", 700, 860, 600, 680, "ribbon at y 562, next button at y 90"},
        {"Play_Shop_Bord.png", 420, 480, 550, 620, "close button at (438, 530)"},
        {"3_star_blank.png", 290, 340, 80, 110, "stars 100 apart round its centre"},
        {"fil_star.png", 80, 100, 80, 100, "covers one slot of the blank row"},
        {"Lvl_Satr_0.png", 120, 200, 30, 60, "star strip on a level tile"},
    };
    for (const Case& c : cases) {
        const Size s = Png_Size(c.name);
        EXPECT_TRUE(s.w >= c.min_w && s.w <= c.max_w && s.h >= c.min_h && s.h <= c.max_h)
            << c.name << " is " << s.w << "x" << s.h << ": " << c.why;
    }
}

struct Placed {
    std::string name;
    int x, y;
};
// True when any two of the images, centred at their places, overlap.
std::string First_Overlap(const std::vector<Placed>& placed, double scale) {
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Size a = Png_Size(placed[i].name), b = Png_Size(placed[j].name);
            const bool apart_x = std::abs(placed[i].x - placed[j].x) * 2 >= (a.w + b.w) * scale;
            const bool apart_y = std::abs(placed[i].y - placed[j].y) * 2 >= (a.h + b.h) * scale;
            if (!apart_x && !apart_y) return placed[i].name + " and " + placed[j].name;
        }
    return "";
}

TEST(Assets, BunchCardsAndLevelTilesDoNotOverlap) {
    const std::vector<Placed> cards = {{"Sel_bunch_1.png", 212, 475},
                                       {"Sel_bunch_2.png", 814, 475},
                                       {"Sel_bunch_3.png", 212, 175},
                                       {"Sel_bunch_4.png", 814, 175},
                                       {"Sel_bunch_5.png", 513, 326}};
    EXPECT_EQ(First_Overlap(cards, 1.0), "");
    const int xs[10] = {144, 387, 627, 868, 370, 652, 144, 387, 627, 868};
    const int ys[10] = {488, 488, 488, 488, 300, 300, 121, 121, 121, 121};
    for (int bunch = 0; bunch < 5; ++bunch) {
        std::vector<Placed> tiles;
        for (int i = 0; i < 10; ++i)
            tiles.push_back({"Level_Num_" + std::to_string(bunch * 10 + i + 1) + ".png", xs[i], ys[i]});
        EXPECT_EQ(First_Overlap(tiles, 1.0), "") << "bunch " << bunch + 1;
    }
    // The star strip is a child at (105, 146) from the tile's lower-left corner: it must sit on the tile.
    const Size tile = Png_Size("Level_Num_1.png"), strip = Png_Size("Lvl_Satr_3.png");
    EXPECT_LE(105 - strip.w / 2, tile.w / 4);
    EXPECT_GE(105 + strip.w / 2, tile.w * 3 / 4);
    EXPECT_LE(146, tile.h);
    EXPECT_GE(146 + strip.h / 2, tile.h - 10) << "strip should crown the tile";
}

// Runs a program without a shell; its error output goes to `stderr_file` when given.
int Run_Program(const std::vector<std::string>& args, const std::string& stderr_file = "") {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stderr_file.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;  // a crash is -1
}

// Without the font the interface images cannot carry their words: the
// generator must say which file is missing and stop with an error, not crash
// or leave a half-painted set behind.
TEST(Assets, InterfaceGeneratorStopsCleanlyWithoutTheFont) {
    if (!fs::exists(ARTGEN)) GTEST_SKIP() << "artgen not built";
    const qm_test::ScratchDir out = qm_test::scratchForTest();
    const std::string err = out.file("stderr.txt");
    EXPECT_EQ(Run_Program({ARTGEN, out.str(), "--only", "ui"}, err), 1);
    const std::string said = Read_File(err);
    EXPECT_NE(said.find("WendyOne-Regular.ttf"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(out / "Main_BG.png"));
}

// A second run of the generator into a fresh folder gives the same bytes.
TEST(Assets, InterfaceParticlesAndSoundsAreReproducible) {
    if (!fs::exists(ARTGEN)) GTEST_SKIP() << "artgen not built";
    const qm_test::ScratchDir out = qm_test::scratchForTest();
    fs::create_directories(out / "fonts");
    fs::copy_file(ASSETS_DIR + "/fonts/WendyOne-Regular.ttf", out / "fonts/WendyOne-Regular.ttf");
    for (const char* kind : {"ui", "particles", "sounds"})
        ASSERT_EQ(Run_Program({ARTGEN, out.str(), "--source", QM_SOURCE_DIR, "--jobs", "2", "--only", kind}), 0)
            << kind;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(Read_File(entry.path().string()), Read_File(ASSETS_DIR + "/" + name)) << name << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 80);
    EXPECT_FALSE(fs::exists(out / ".sound-wav")) << "scratch WAVs left behind";
}

}  // namespace
