#pragma once
// ParticleConfig: the emitter description read from a property-list particle
// file (a <plist> holding one <dict> of <key>/<real|integer|string> pairs).
//
// ```cpp
//   const std::string name = "dressParticle.plist", xmlText = "<plist/>";
//   std::string error;
//   auto cfg = engine::parseParticleConfig(xmlText, &error);
//   if (!cfg) {
//       engine::Director::instance().log().errorf("malformed particle file: %s (%s)", name.c_str(), error.c_str());
//       return 1;
//   }
//   cfg->emissionRate();          // particles per second
// ```
//
// Keys that are absent take the defaults below, except "maxParticles" and
// "particleLifespan", without which there is nothing sensible to emit: their
// absence makes the file malformed. Unknown keys (and "textureImageData",
// embedded images) are ignored. Angles are degrees, counter-clockwise from +x
// on a y-up screen; sizes and distances are points; colours 0..1.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.hpp"

namespace engine {

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1;  ///< seconds of emission; -1 emits forever
    Mode mode = Mode::Gravity;

    float angle = 0, angleVariance = 0;  ///< degrees
    Vec2 sourcePositionVariance;         ///< points, half-range in x and y

    float lifespan = 0, lifespanVariance = 0;  ///< seconds
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;       ///< -1: keeps the start size
    float rotationStart = 0, rotationStartVariance = 0;  ///< degrees
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColour, startColourVariance{0, 0, 0, 0};
    Color4F finishColour, finishColourVariance{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;  ///< points/s^2
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles spiral from maxRadius towards minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  ///< degrees/s

    /// GL blend factors as stored in the file (770 = source alpha,
    /// 771 = one minus source alpha, 1 = one).
    int blendSource = 770, blendDestination = 771;
    std::string textureFileName;

    static constexpr int kBlendOne = 1;
    /// Particles per second: maxParticles / lifespan.
    float emissionRate() const;
    /// Destination factor one: colours add up (glows, sparks).
    bool isAdditive() const { return blendDestination == kBlendOne; }
};

/// Largest particle count a file may ask for; more is clamped (and logged by
/// the caller through `warning`).
inline constexpr int kMaxParticlesLimit = 20000;

/// Parses the text of a particle file. On failure returns nullptr and puts a
/// short reason into `error`. A non-fatal oddity (a clamped value) goes into
/// `warning` when given.
std::unique_ptr<ParticleConfig> parseParticleConfig(std::string_view text, std::string* error,
                                                    std::string* warning = nullptr);

}  // namespace engine
