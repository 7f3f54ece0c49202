// Inputs the fuzz targets found that once went wrong, kept as cases: each
// must be refused or clamped with a reason, never undefined behaviour.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/particle_config.hpp"

namespace {

std::string Plist(const std::string& extra) {
    return "<plist><dict><key>maxParticles</key><real>10</real>"
           "<key>particleLifespan</key><real>1</real>" +
           extra + "</dict></plist>";
}

TEST(FuzzFindings, ParticleCountsAndBlendFactorsBeyondAnyInteger) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
        const char* message;  // in the warning when it parses, in the error when not
    };
    const Case cases[] = {
        {"huge particle count",
         "<plist><dict><key>maxParticles</key><real>1e30</real><key>particleLifespan</key><real>1</real>"
         "</dict></plist>",
         true, "clamped to 20000"},
        {"huge source blend", Plist("<key>blendFuncSource</key><real>1e30</real>"), false, "blendFuncSource"},
        {"huge destination blend", Plist("<key>blendFuncDestination</key><integer>-99999999999</integer>"),
         false, "blendFuncDestination"},
    };
    for (const Case& c : cases) {
        std::string error, warning;
        auto config = engine::parseParticleConfig(c.text, &error, &warning);
        EXPECT_EQ(config != nullptr, c.parses) << c.what << ": " << error;
        EXPECT_NE((c.parses ? warning : error).find(c.message), std::string::npos)
            << c.what << ": error '" << error << "', warning '" << warning << "'";
        if (config) {
            EXPECT_EQ(config->maxParticles, engine::kMaxParticlesLimit) << c.what;
        }
    }
}

}  // namespace
