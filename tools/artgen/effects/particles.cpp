// The two particle effects and their textures: a short colourful burst
// where an item is found ("dressParticle.plist") and a looping ring of stars
// that marks a hinted item ("StarRoundParticle.plist").
//
// The texture is white so each particle's colour tints it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/artgen.hpp"
#include "tools/artgen/interface/paint_base.hpp"

namespace {

constexpr int kTextureSize = 32;

struct Emitter {
    std::string file;
    std::vector<std::pair<std::string, double>> numbers;  // in file order
    std::string texture;
};

// Found item: 60 particles in 0.3 s (emission rate = maxParticles / life),
// flying out in every direction and falling a little.
Emitter Found_Burst() {
    return {"dressParticle.plist",
            {
                {"maxParticles", 100},
                {"duration", 0.3},
                {"emitterType", 0},
                {"angle", 90},
                {"angleVariance", 180},
                {"speed", 260},
                {"speedVariance", 90},
                {"gravityx", 0},
                {"gravityy", -320},
                {"radialAcceleration", -60},
                {"radialAccelVariance", 0},
                {"tangentialAcceleration", 0},
                {"tangentialAccelVariance", 40},
                {"sourcePositionVariancex", 14},
                {"sourcePositionVariancey", 14},
                {"particleLifespan", 0.5},
                {"particleLifespanVariance", 0.15},
                {"startParticleSize", 30},
                {"startParticleSizeVariance", 10},
                {"finishParticleSize", 10},
                {"finishParticleSizeVariance", 4},
                {"rotationStart", 0},
                {"rotationStartVariance", 180},
                {"rotationEnd", 0},
                {"rotationEndVariance", 360},
                // Bright, warm-leaning confetti: channels high on average, wide spread.
                {"startColorRed", 0.85},
                {"startColorGreen", 0.65},
                {"startColorBlue", 0.55},
                {"startColorAlpha", 1},
                {"startColorVarianceRed", 0.15},
                {"startColorVarianceGreen", 0.35},
                {"startColorVarianceBlue", 0.45},
                {"startColorVarianceAlpha", 0},
                {"finishColorRed", 0.85},
                {"finishColorGreen", 0.65},
                {"finishColorBlue", 0.55},
                {"finishColorAlpha", 0},
                {"finishColorVarianceRed", 0.15},
                {"finishColorVarianceGreen", 0.35},
                {"finishColorVarianceBlue", 0.45},
                {"finishColorVarianceAlpha", 0},
                // Plain blending: added light would wash out to white on the pale pictures.
                {"blendFuncSource", 770},
                {"blendFuncDestination", 771},
            },
            "particle_star.png"};
}

// Hint marker: forever, stars orbiting about 50 points from the item's
// centre, drifting slightly inwards while they fade, gold and glowing.
Emitter Hint_Ring() {
    return {"StarRoundParticle.plist",
            {
                {"maxParticles", 48},
                {"duration", -1},
                {"emitterType", 1},
                {"angle", 90},
                {"angleVariance", 180},
                {"maxRadius", 56},
                {"maxRadiusVariance", 4},
                {"minRadius", 42},
                {"minRadiusVariance", 0},
                {"rotatePerSecond", 150},
                {"rotatePerSecondVariance", 20},
                {"sourcePositionVariancex", 0},
                {"sourcePositionVariancey", 0},
                {"particleLifespan", 1.2},
                {"particleLifespanVariance", 0.2},
                {"startParticleSize", 30},
                {"startParticleSizeVariance", 8},
                {"finishParticleSize", 10},
                {"finishParticleSizeVariance", 4},
                {"rotationStart", 0},
                {"rotationStartVariance", 45},
                {"rotationEnd", 180},
                {"rotationEndVariance", 45},
                {"startColorRed", 1},
                {"startColorGreen", 0.84},
                {"startColorBlue", 0.2},
                {"startColorAlpha", 1},
                {"startColorVarianceRed", 0},
                {"startColorVarianceGreen", 0.08},
                {"startColorVarianceBlue", 0.15},
                {"startColorVarianceAlpha", 0},
                {"finishColorRed", 1},
                {"finishColorGreen", 0.6},
                {"finishColorBlue", 0.1},
                {"finishColorAlpha", 0.2},
                {"finishColorVarianceRed", 0},
                {"finishColorVarianceGreen", 0},
                {"finishColorVarianceBlue", 0},
                {"finishColorVarianceAlpha", 0},
                // Plain blending keeps the gold gold on pale pictures; the
                // texture's darker rim outlines each star.
                {"blendFuncSource", 770},
                {"blendFuncDestination", 771},
            },
            "particle_star.png"};
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

void Write_Plist(const std::string& dir, const Emitter& e) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : e.numbers) {
        const bool whole = value == std::floor(value) &&
                           (key == "maxParticles" || key == "emitterType" || key.rfind("blendFunc", 0) == 0);
        xml += "\t<key>" + key + "</key>\n\t<" + (whole ? "integer" : "real") + ">" + Number(value) + "</" +
               (whole ? "integer" : "real") + ">\n";
    }
    xml += "\t<key>textureFileName</key>\n\t<string>" + e.texture + "</string>\n</dict>\n</plist>\n";
    const std::string path = dir + "/" + e.file;
    std::ofstream out(path, std::ios::binary);
    out << xml;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A rounded five-point star: white inside, a grey rim that the particle
// colour turns into a darker outline of the same hue.
void Star_Texture(const std::string& path) {
    paint::Canvas c(kTextureSize, kTextureSize);
    const double m = kTextureSize / 2.0;
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    paint::Star_Path(c.cr, m, m + 1, m * 0.8, m * 0.38);
    cairo_set_line_width(c.cr, 4);
    cairo_set_source_rgba(c.cr, 0.45, 0.45, 0.45, 1);
    cairo_stroke_preserve(c.cr);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 1);
    cairo_fill(c.cr);
    // A small shine keeps them lively.
    paint::Circle(c.cr, m - 3, m - 3, 2.2);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 1);
    cairo_fill(c.cr);
    c.Save(path);
}

}  // namespace

void Generate_Particles(const Artgen_Context& ctx) {
    try {
        Write_Plist(ctx.out_dir, Found_Burst());
        Write_Plist(ctx.out_dir, Hint_Ring());
        for (int density : ctx.densities) {
            const paint::Density_Scope scope(density);
            Star_Texture(Density_Dir(ctx, density) + "/particle_star.png");
        }
    } catch (const std::exception& e) {
        // Runs on a thread of its own: main reports it once every phase has ended.
        throw std::runtime_error(std::string("particles failed: ") + e.what());
    }
    if (ctx.progress) ctx.progress("particles", 1, 1);
}
