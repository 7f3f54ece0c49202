#pragma once
// ParticleSystem: an emitter read from a property-list particle file.
//
// ```cpp
//   engine::Node* item = addChild(engine::Sprite::create("Level1_obj_1.png"));
//   auto burst = engine::ParticleSystem::create("dressParticle.plist");
//   burst->setPosition(item->position());
//   addChild(std::move(burst), 500);  // in the scene, above the item
// ```
//
// The simulation runs in update() (it schedules its own per-frame update when
// created), shared by every back end; renderers draw the live particles in one
// batch. Positions of particles are in the system's parent space (free
// particles), so moving the system moves the emitter, not the live particles.
// A missing or malformed file logs one line naming it and gives an empty
// system that never emits.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.hpp"

namespace engine {

struct ParticleConfig;  // parsed file, see particle_config.hpp

struct Particle {
    Vec2 position;       ///< in the system's own space, relative to the emitter at emission
    Vec2 startPosition;  ///< the system's position (parent space) when it was emitted
    Vec2 direction;      ///< gravity mode velocity, points/s
    Color4F colour;
    Color4F deltaColour;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
};

/// One live particle as a screen quad: corners bottom-left, bottom-right,
/// top-right, top-left of the particle's square (y-up screen pixels), and its
/// colour with the node's colour and the cascaded opacity applied.
struct ParticleQuad {
    Vec2 corners[4];
    Color4F colour;
};

class ParticleSystem : public Node {
public:
    static std::unique_ptr<ParticleSystem> create(const std::string& plistName);
    explicit ParticleSystem(const std::string& plistName);
    ~ParticleSystem() override;

    void update(float dt) override;
    /// Hidden, or every live particle and the emitter too far outside the
    /// visible area for any particle to reach it in its life.
    bool updateChangesNothingVisible() const override;
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

    /// False for a missing or malformed file.
    bool isValid() const { return config_ != nullptr; }
    /// Still emitting (a duration of -1 emits forever).
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig* config() const { return config_.get(); }
    /// Texture image name from the file (may be empty).
    const std::string& textureName() const;
    /// Starts emitting again from the beginning; live particles are dropped.
    void resetSystem();
    /// Seeds the random variances (every system starts with the same seed,
    /// so a run is reproducible).
    void setSeed(unsigned seed) { seed_ = seed ? seed : 1; }
    /// The live particles under `world` (the transform handed to draw), in
    /// drawing order. Shared by every renderer so they agree on placement.
    /// With a non-empty `view` (screen pixels), particles wholly outside it
    /// are left out.
    void screenQuads(const AffineTransform& world, float opacity, std::vector<ParticleQuad>& out,
                     const Rect& view = {}) const;
    /// Farthest any corner of a particle gets from where it was emitted, in
    /// the system's own units, over its whole life (from the file's ranges).
    float reach() const { return reach_; }

private:
    void emitParticle();
    float random11();  // uniform in [-1, 1]
    /// Whether anything emitted from `start` (parent space) could reach the
    /// screen rectangle `view`, under the world transform `world`.
    bool couldReach(Vec2 start, const AffineTransform& world, const Rect& view) const;
    bool whollyOutside(const AffineTransform& world, const Rect& view) const;

    std::string name_;
    std::unique_ptr<ParticleConfig> config_;
    std::vector<Particle> particles_;
    bool active_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    unsigned seed_ = 1;
    float reach_ = 0;
};

}  // namespace engine
