#pragma once
// The clutter's data, kept apart from the planning that reads it: per theme
// and layout the things that lie on its surfaces, the things that hang on a
// wall or fly, the tools of a pegboard, the long things that may lie on
// their side, and for every name key the glyphs that could be taken for it.
//
//   for (const std::string& g : clutter::Place_Pool(Bg_Theme::Kitchen, 2)) ...
//   clutter::MAY_LIE.count("🔑");                // a key may lie flat
//   auto table = clutter::Build_Exclusions();    // "owl" -> every bird
//
// Glyphs are UTF-8 strings of the colour emoji font.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/scenes/scene.hpp"

namespace clutter {

/// The things on the surfaces of layout `design` (0..BG_DESIGNS-1) of a theme.
const std::vector<std::string>& Place_Pool(Bg_Theme theme, int design);
/// What hangs on a nail or a hook indoors; what flies outdoors.
extern const std::vector<std::string> HANGING_INDOOR;
extern const std::vector<std::string> HANGING_OUTDOOR;
/// What hangs on the pegs of a pegboard.
extern const std::vector<std::string> PEGBOARD_TOOLS;
/// Long thin things that look right lying on their side.
extern const std::set<std::string> MAY_LIE;
/// For each name key (lower case, letters only) the glyphs that could be
/// taken for the named thing, look-alikes included.
std::map<std::string, std::set<std::string>> Build_Exclusions();
/// Name keys of stored misspellings and plurals, and the key each stands for.
extern const std::map<std::string, std::string> NAME_FOLDS;

}  // namespace clutter
