#pragma once
// The asset generator: paints every image, synthesises every sound and
// writes the particle files the game loads, deterministically, into one
// output folder. Each kind of asset has its own wing: painting/ (what all
// share), scenes/, items/ and levels/ (the levels' pictures and items),
// interface/, effects/ (particles, sounds) and review/.
//
// Every image the game loads is written twice from the same drawing code:
// at the design frame's size into the output folder, and at twice the
// pixels on each side under the same file name into its `2x/` folder (the
// engine picks one set at launch). Fonts, sounds, particle files and the
// app icons exist once, in the output folder.
#include <functional>
#include <string>
#include <vector>

struct Artgen_Context {
    std::string out_dir;                  // the build's asset folder
    std::string source_dir;               // the repository root (for inputs such as the font)
    int jobs = 2;                         // worker threads allowed
    std::vector<int> densities = {1, 2};  // the image sets to write (pixels per design pixel)
    /// Reports one finished unit of work ("items 120/500").
    std::function<void(const std::string& what, int done, int total)> progress;
};

/// The folder of one density's images: out_dir itself at 1, out_dir/2x at 2.
inline std::string Density_Dir(const Artgen_Context& ctx, int density) {
    return density == 1 ? ctx.out_dir : ctx.out_dir + "/" + std::to_string(density) + "x";
}

/// The levels' pictures and item images; with both asked for, each picture
/// is painted once for the two.
void Generate_Level_Art(const Artgen_Context& ctx, bool items, bool backgrounds);
void Generate_Items(const Artgen_Context& ctx);        // Level%d_obj_%d.png
void Generate_Backgrounds(const Artgen_Context& ctx);  // Level_BG_%d.jpg
void Generate_Ui(const Artgen_Context& ctx);           // buttons, boards, titles, stars...
void Generate_Particles(const Artgen_Context& ctx);    // *.plist and their textures
void Generate_Sounds(const Artgen_Context& ctx);       // *.wav, encoded to mp3 by the build
void Generate_App_Icons(const Artgen_Context& ctx);    // icons/quillmere-*.png (window, desktop, web)
/// Review sheets: each level's picture with its ten items outlined and
/// numbered, the player's view and the figures, made from the assets in
/// ctx.out_dir. False (and a line on stderr) when those are not there or
/// the folder cannot be written.
/// `stand_out`, when given, receives each level's stand-out figures.
struct Stand_Out_Figures;
bool Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir,
                            std::vector<Stand_Out_Figures>* stand_out = nullptr);
