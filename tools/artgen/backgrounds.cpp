// Placeholder: this kind of asset is not generated yet.
#include "tools/artgen/artgen.hpp"

void Generate_Backgrounds(const Artgen_Context& ctx) { (void)ctx; }

void Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir) { (void)ctx; (void)dir; }
