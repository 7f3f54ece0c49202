#pragma once
// The asset generator: paints every image, synthesises every sound and
// writes the particle files the game loads, deterministically, into one
// output folder. Each kind of asset has its own source file.
#include <functional>
#include <string>

struct Artgen_Context {
    std::string out_dir;    // the build's asset folder
    std::string source_dir; // the repository root (for inputs such as the font)
    int jobs = 2;           // worker threads allowed
    /// Reports one finished unit of work ("items 120/500").
    std::function<void(const std::string& what, int done, int total)> progress;
};

void Generate_Items(const Artgen_Context& ctx);        // Level%d_obj_%d.png
void Generate_Backgrounds(const Artgen_Context& ctx);  // Level_BG_%d.jpg
void Generate_Ui(const Artgen_Context& ctx);           // buttons, boards, titles, stars...
void Generate_Particles(const Artgen_Context& ctx);    // *.plist and their textures
void Generate_Sounds(const Artgen_Context& ctx);       // *.wav, encoded to mp3 by the build
void Generate_App_Icons(const Artgen_Context& ctx);    // icons/quillmere-*.png (the installed app's)
/// Review sheets: each level's picture with its ten items outlined and numbered.
void Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir);
