/*
 * Runs a particle emitter from its parsed settings to screen quads. Construction loads the
 * settings, bounds how far a particle can travel and schedules the per-frame update; a failed load
 * leaves the settings null, which the later steps check before using them. Each update emits, then
 * ages and moves the live particles, and drops its own schedule once emission has stopped and none
 * are left, so a restart has to schedule it again. Drawing and the idle check share one test,
 * built on that travel bound, to skip systems that cannot show. Quads are computed on request from
 * the live particles and the transform given.
 */
#include "engine/scene/particle_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/scene/director.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/scene/renderer.hpp"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Emission compares accumulated time against the emission period; a little
// slack keeps a period that is exactly a whole number of frames from slipping
// a frame through rounding.
constexpr float kEmitSlack = 1e-4f;
// The largest particle file read: the shipped ones are under 4 KiB.
constexpr std::size_t kMaxParticleFileBytes = std::size_t{1} << 20;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Returns null on failure, and reports the reason through the assets unless there is no director
// to reach them by. An unusable texture name is not a failure: the settings survive without it.
std::unique_ptr<ParticleConfig> loadConfig(const std::string& name) {
    Director* director = Director::current();
    if (!director) return nullptr;  // no assets to read from
    Assets& assets = director->assets();
    // Read as settings are: a FIFO, a device or a huge file is refused
    // before anything is read into memory.
    std::string text, why;
    if (!assets.readFile(name, kMaxParticleFileBytes, text, why)) {
        // The reason is compared as text, so a file counts as missing only if readFile passes on
        // the system's own ENOENT wording; any other reason is reported as unreadable, with the
        // reason attached.
        if (name.empty() || why == std::strerror(ENOENT))
            assets.reportMissing("missing particle file", name);
        else
            assets.reportMissing("unreadable particle file", name + " (" + why + ")");
        return nullptr;
    }
    std::string error, warning;
    auto config = parseParticleConfig(text, &error, &warning);
    if (!config) {
        assets.reportMissing("malformed particle file", name + " (" + error + ")");
        return nullptr;
    }
    if (!config->textureFileName.empty() && !Assets::isInside(config->textureFileName)) {
        // Copied before the clear below, because the warning still has to quote the rejected name.
        const std::string outside = config->textureFileName;
        config->textureFileName.clear();
        warning += (warning.empty() ? "" : "; ") + std::string("its texture name leaves the asset folder (") + outside +
                   "), drawn without it";
    }
    if (!warning.empty()) director->log().errorf("particle file %s: %s", name.c_str(), warning.c_str());
    return config;
}

/// Bounds how far a particle's corners get from its emission point over its
/// life, from the largest values the file's ranges allow.
float reachOf(const ParticleConfig& c) {
    // Absolute values keep a negative setting from shrinking the bound. With lifespan 2 and
    // variance 0.5, life is taken as 2.5 s.
    const float life = std::fabs(c.lifespan) + std::fabs(c.lifespanVariance);
    // Size runs in a straight line from start to finish, so the larger end covers the whole life.
    // A finish size of -1 means "keep the start size" and must not count as a size of 1.
    const float size = std::max(std::fabs(c.startSize) + std::fabs(c.startSizeVariance),
                                c.finishSize == -1 ? 0.0f : std::fabs(c.finishSize) + std::fabs(c.finishSizeVariance));
    const float corner = size * 0.70711f;  // half the diagonal of the square
    if (c.mode == ParticleConfig::Mode::Radius) {
        // The scatter of the source position is left out here because emitParticle() overwrites it
        // in radius mode.
        const float radius = std::max(std::fabs(c.maxRadius) + std::fabs(c.maxRadiusVariance),
                                      std::fabs(c.minRadius) + std::fabs(c.minRadiusVariance));
        return radius + corner;
    }
    const float start = std::hypot(c.sourcePositionVariance.x, c.sourcePositionVariance.y);
    const float speed = std::fabs(c.speed) + std::fabs(c.speedVariance);
    const float accel = std::fabs(c.radialAcceleration) + std::fabs(c.radialAccelerationVariance) +
                        std::fabs(c.tangentialAcceleration) + std::fabs(c.tangentialAccelerationVariance) +
                        std::hypot(c.gravity.x, c.gravity.y);
    // Takes speed and acceleration as if all of it pointed straight away from the emitter. With
    // speed 100, acceleration 50 and life 2 the travel is 200 + 0.5 * 50 * 4 = 300 points, before
    // scatter and corner are added.
    return start + speed * life + 0.5f * accel * life * life + corner;
}

/// The most a linear map stretches any vector (bounded by its Frobenius norm).
float stretchOf(const AffineTransform& m) { return std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d); }

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    return std::make_unique<ParticleSystem>(plistName);
}

ParticleSystem::ParticleSystem(const std::string& plistName) : name_(plistName), config_(loadConfig(plistName)) {
    if (!config_) return;  // an empty system: never emits, never draws
    reach_ = reachOf(*config_);
    // Caps the up-front allocation: a file asking for 20000 particles starts with room for 1024
    // and grows only if that many are alive.
    particles_.reserve(static_cast<std::size_t>(std::min(config_->maxParticles, 1024)));
    active_ = true;
    scheduleUpdate();
}

// Defined here because the header only forward-declares ParticleConfig, and unique_ptr needs the
// complete type to delete it.
ParticleSystem::~ParticleSystem() = default;

const std::string& ParticleSystem::textureName() const {
    // Static, so the returned reference stays valid for a system without settings.
    static const std::string none;
    return config_ ? config_->textureFileName : none;
}

// The random seed is left as it stands, so a restarted burst continues the sequence instead of
// repeating the first one. Call setSeed() as well for an identical replay.
void ParticleSystem::resetSystem() {
    if (!config_) return;
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    Director* director = Director::current();
    // A finished burst has removed its own update, while a running one still has it; only the
    // first case needs scheduling again.
    if (director && !director->scheduler().hasUpdate(this)) scheduleUpdate();
}

// The state must not be zero, since xorshift maps zero to itself and would return -1 for ever;
// setSeed() turns 0 into 1 for this reason.
float ParticleSystem::random11() {
    // xorshift32: the same sequence on every platform and standard library.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly. 0 gives -1, 8388608 gives 0, and the largest value
    // stops just short of 1.
    return static_cast<float>(seed_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Needs loaded settings. Each random11() call advances the shared seed, so adding, removing or
// reordering draws changes all that follows for a given seed.
void ParticleSystem::emitParticle() {
    const ParticleConfig& c = *config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * random11());
    // Frozen at emission, in the parent's space: this is what leaves live particles behind when
    // the system moves.
    p.startPosition = position();
    p.position = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};

    auto colourFrom = [this](const Color4F& base, const Color4F& var) {
        const float r = clamp01(base.r + var.r * random11());
        const float g = clamp01(base.g + var.g * random11());
        const float b = clamp01(base.b + var.b * random11());
        const float a = clamp01(base.a + var.a * random11());
        return Color4F{r, g, b, a};
    };
    const Color4F start = colourFrom(c.startColour, c.startColourVariance);
    const Color4F finish = colourFrom(c.finishColour, c.finishColourVariance);
    // A particle born dead changes nothing before it is removed.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.colour = start;
    // Rates per second that reach the finish values as life runs out: red going from 1 to 0 over 2
    // s changes by -0.5 a second.
    p.deltaColour = {(finish.r - start.r) * perSecond, (finish.g - start.g) * perSecond,
                     (finish.b - start.b) * perSecond, (finish.a - start.a) * perSecond};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    if (c.finishSize != -1) {
        const float end = std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
        p.deltaSize = (end - p.size) * perSecond;
    }
    const float spinStart = c.rotationStart + c.rotationStartVariance * random11();
    const float spinEnd = c.rotationEnd + c.rotationEndVariance * random11();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) * perSecond;

    const float angle = (c.angle + c.angleVariance * random11()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * random11();
        p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * random11();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * random11();
        const float endRadius = c.minRadius + c.minRadiusVariance * random11();
        p.radius = startRadius;
        // From radius 100 to 20 over 4 s this is -20 points a second.
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        // Held in radians per second, because update() adds it straight to the angle, which is in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kDegToRad;
        p.position = {std::cos(angle) * startRadius, std::sin(angle) * startRadius};
    }
    particles_.push_back(p);
}

// Emission comes before ageing, so a new particle is already aged and moved by the full dt in the
// update that creates it.
void ParticleSystem::update(float dt) {
    if (!config_) return;
    const ParticleConfig& c = *config_;
    const std::size_t capacity = static_cast<std::size_t>(c.maxParticles);

    if (active_) {
        const float rate = c.emissionRate();
        if (rate > 0) {
            const float period = 1.0f / rate;
            if (particles_.size() < capacity) emitCounter_ += dt;
            // At 30 particles a second the period is 1/30 s, so a frame of 0.1 s emits three. An
            // emission let through by the slack leaves the counter slightly below zero, which
            // keeps the average rate right.
            while (particles_.size() < capacity && emitCounter_ + period * kEmitSlack >= period) {
                emitParticle();
                emitCounter_ -= period;
            }
            // What a full system could not emit is not owed later: a long
            // frame (an idle stretch) would otherwise leave a backlog that
            // pours out all at once where the system is moved next.
            emitCounter_ = std::min(emitCounter_, period);
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still emits during one update; a negative
        // duration does not end.
        if (c.duration >= 0 && elapsed_ >= c.duration) active_ = false;
    }

    // The index advances only past survivors: after a removal the former last particle sits at i
    // and still needs its step.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter; swapping keeps removal O(1).
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            const float len = std::hypot(p.position.x, p.position.y);
            // A particle exactly on its emission point has no outward direction; radial stays zero
            // and gravity alone accelerates it, avoiding a division by zero.
            if (len > 0) radial = p.position * (1.0f / len);
            // The outward direction turned a quarter counter-clockwise.
            const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
            p.direction = p.direction + accel * dt;
            p.position = p.position + p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        }
        p.colour = {clamp01(p.colour.r + p.deltaColour.r * dt), clamp01(p.colour.g + p.deltaColour.g * dt),
                    clamp01(p.colour.b + p.deltaColour.b * dt), clamp01(p.colour.a + p.deltaColour.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // A finished burst costs nothing more (and lets an idle screen sleep).
    if (!active_ && particles_.empty()) unscheduleUpdate();
}

// The node's own transform must be invertible, which whollyOutside() checks first. Undoing it from
// `world` leaves the parent's transform, the space `start` is in.
bool ParticleSystem::couldReach(Vec2 start, const AffineTransform& world, const Rect& view) const {
    const AffineTransform local = nodeToParentTransform();
    const Vec2 o = (world * local.inverse()).apply(start);
    // Overestimates on purpose: a uniform scale of 2 gives a stretch of about 2.83, so the test
    // may keep something unseen but does not drop it for being scaled.
    const float r = reach_ * stretchOf(world);
    return !(o.x + r < view.minX() || o.x - r > view.maxX() || o.y + r < view.minY() || o.y - r > view.maxY());
}

bool ParticleSystem::whollyOutside(const AffineTransform& world, const Rect& view) const {
    const AffineTransform local = nodeToParentTransform();
    if (local.a * local.d - local.b * local.c == 0) return true;  // scaled to nothing
    // Once emission has stopped the emitter's own place no longer matters, only where the live
    // particles started.
    if (active_ && couldReach(position(), world, view)) return false;
    for (const Particle& p : particles_)
        if (couldReach(p.startPosition, world, view)) return false;
    return true;
}

bool ParticleSystem::updateChangesNothingVisible() const {
    if (!config_ || (!active_ && particles_.empty())) return true;
    if (!canBeSeen()) return true;
    const Director* d = Director::current();
    // Without a director the visible area is unknown, so the update is assumed to matter.
    if (!d) return false;
    const Size s = d->visibleSize();
    return whollyOutside(nodeToWorldTransform(), {{0, 0}, s});
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (particles_.empty()) return;
    // Parked far off screen (a marker waiting for its next use): nothing to draw.
    const Rect view = renderer.viewArea();
    // A view without size says nothing about what is visible, so the test is skipped and the
    // particles are drawn.
    if (view.size.width > 0 && view.size.height > 0 && whollyOutside(world, view)) return;
    renderer.drawParticles(*this, world, opacity);
}

void ParticleSystem::screenQuads(const AffineTransform& world, float opacity, std::vector<ParticleQuad>& out,
                                 const Rect& view) const {
    // Cleared before the early return, so a caller reusing the vector does not see the last
    // frame's quads.
    out.clear();
    const AffineTransform local = nodeToParentTransform();
    if (local.a * local.d - local.b * local.c == 0) return;  // scaled to nothing
    // Particles live where they were emitted in the parent's space; their
    // offsets and sizes follow the system's current scale and rotation.
    const AffineTransform parentWorld = world * local.inverse();
    // Offsets are directions, not places: the translation is dropped here because `origin` already
    // carries it.
    const AffineTransform linear{world.a, world.b, world.c, world.d, 0, 0};
    const Color3B tint = color();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    const bool cull = view.size.width > 0 && view.size.height > 0;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const AffineTransform spin = AffineTransform::rotation(p.rotation);
        const Vec2 origin = parentWorld.apply(p.startPosition);
        const Vec2 offsets[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        ParticleQuad q;
        // Spins the corner about the particle's centre, adds the particle's offset, applies the
        // node's scale and rotation, then moves it to the emission point.
        for (int k = 0; k < 4; ++k) q.corners[k] = origin + linear.apply(p.position + spin.apply(offsets[k]));
        if (cull) {
            // A spun square is not axis-aligned, so culling uses the box around its four corners;
            // a box that just touches the view is kept.
            float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
            for (int k = 1; k < 4; ++k) {
                x0 = std::min(x0, q.corners[k].x), x1 = std::max(x1, q.corners[k].x);
                y0 = std::min(y0, q.corners[k].y), y1 = std::max(y1, q.corners[k].y);
            }
            if (x1 < view.minX() || x0 > view.maxX() || y1 < view.minY() || y0 > view.maxY()) continue;
        }
        // The node's colour scales only red, green and blue, and opacity only alpha.
        q.colour = {p.colour.r * tr, p.colour.g * tg, p.colour.b * tb, p.colour.a * opacity};
        out.push_back(q);
    }
}

}  // namespace engine
