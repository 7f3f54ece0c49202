// Placeholder: this kind of asset is not generated yet.
#include "tools/artgen/artgen.hpp"

void Generate_Ui(const Artgen_Context& ctx) { (void)ctx; }
