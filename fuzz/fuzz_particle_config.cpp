// Fuzz target: the particle property-list reader. Any text either parses
// into a usable emitter or is refused with a reason; never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/particle_config.hpp"
#include "fuzz/fuzz_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error, warning;
    auto config = engine::parseParticleConfig(text, &error, &warning);
    if (!config) {
        QM_FUZZ_CHECK(!error.empty());
        return 0;
    }
    // What a parsed file promises the simulation.
    QM_FUZZ_CHECK(config->maxParticles >= 0 && config->maxParticles <= engine::kMaxParticlesLimit);
    QM_FUZZ_CHECK(config->lifespan > 0 && std::isfinite(config->lifespan));
    QM_FUZZ_CHECK(std::isfinite(config->emissionRate()) && config->emissionRate() >= 0);
    QM_FUZZ_CHECK(config->mode == engine::ParticleConfig::Mode::Gravity ||
                  config->mode == engine::ParticleConfig::Mode::Radius);
    return 0;
}
