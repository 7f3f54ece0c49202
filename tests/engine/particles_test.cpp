// Particle files and the emitter simulation: parsing (good, broken and
// incomplete files), emission counts over stepped frames, lifespans, motion
// under gravity and in radius mode, colour over life, free particles left
// behind by a moving emitter, and the single log line of a bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/headless_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::ParticleConfig;
using engine::ParticleSystem;

using Keys = std::map<std::string, double>;

// A property-list particle file with the given numeric keys.
std::string plist(const Keys& keys, const std::string& texture = "spark.png") {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) {
        const bool whole = std::floor(v) == v;
        s += "  <key>" + k + "</key>\n  <" + (whole ? "integer" : "real") + ">" +
             (whole ? std::to_string(static_cast<long long>(v)) : std::to_string(v)) + "</" +
             (whole ? "integer" : "real") + ">\n";
    }
    if (!texture.empty()) s += "  <key>textureFileName</key>\n  <string>" + texture + "</string>\n";
    return s + "</dict>\n</plist>\n";
}

// A steady emitter without any variance: max 30 particles, 1 s each, so one
// particle every second frame at 60 frames/s.
Keys steady() {
    return {{"maxParticles", 30},
            {"particleLifespan", 1.0},
            {"duration", -1},
            {"emitterType", 0},
            {"speed", 0},
            {"angle", 90},
            {"startParticleSize", 8},
            {"finishParticleSize", -1}};
}

Keys with(Keys base, const Keys& changes) {
    for (const auto& [k, v] : changes) base[k] = v;
    return base;
}

// Exactly one particle of `life` seconds, emitted in the first frame: the
// rate (100/s) fits one emission into 1/60 s and the duration ends there.
Keys single(double life, const Keys& changes = {}) {
    return with(with(steady(), {{"maxParticles", 100 * life}, {"particleLifespan", life}, {"duration", 0.01}}),
                changes);
}

// A headless director over a temporary asset folder of fixture files.
class ParticleWorld : public qm_test::HeadlessTest {
protected:
    ParticleWorld() : HeadlessTest({.scratchAssets = true}) {}

    void write(const std::string& name, const std::string& text) {
        std::ofstream(assets() / name, std::ios::binary) << text;
    }
    ParticleSystem* add(const std::string& name, engine::Vec2 at = {0, 0}) {
        auto system = ParticleSystem::create(name);
        system->setPosition(at);
        return scene_->addChild(std::move(system), 500);
    }
    ParticleSystem* addFile(const Keys& keys, engine::Vec2 at = {0, 0}) {
        const std::string name = "fixture" + std::to_string(++files_) + ".plist";
        write(name, plist(keys));
        return add(name, at);
    }
    long linesMentioning(const std::string& text) {
        const auto& lines = h.log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static engine::Vec2 centre(const engine::ParticleQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; }

    engine::Scene* scene_ = &runEmptyScene();
    int files_ = 0;
};

// --- parsing ------------------------------------------------------------------

TEST(ParticleConfigParse, ReadsEveryKindOfKey) {
    const std::string text = plist({{"maxParticles", 120},
                                    {"particleLifespan", 0.75},
                                    {"particleLifespanVariance", 0.25},
                                    {"duration", 0.5},
                                    {"emitterType", 1},
                                    {"gravityx", 3.5},
                                    {"gravityy", -40},
                                    {"startColorRed", 0.25},
                                    {"finishColorAlpha", 0.5},
                                    {"startColorVarianceBlue", 0.125},
                                    {"radialAccelVariance", 7},
                                    {"tangentialAccelerationVariance", 9},
                                    {"maxRadius", 80},
                                    {"minRadius", 4},
                                    {"rotatePerSecond", 45},
                                    {"sourcePositionVariancex", 12},
                                    {"blendFuncSource", 770},
                                    {"blendFuncDestination", 1}},
                                   "stars.png");
    std::string error;
    auto c = engine::parseParticleConfig(text, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 120);
    EXPECT_FLOAT_EQ(c->lifespan, 0.75f);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c->gravity, (engine::Vec2{3.5f, -40}));
    EXPECT_FLOAT_EQ(c->startColour.r, 0.25f);
    EXPECT_FLOAT_EQ(c->finishColour.a, 0.5f);
    EXPECT_FLOAT_EQ(c->startColourVariance.b, 0.125f);
    EXPECT_FLOAT_EQ(c->radialAccelerationVariance, 7);      // the short spelling
    EXPECT_FLOAT_EQ(c->tangentialAccelerationVariance, 9);  // the long spelling
    EXPECT_FLOAT_EQ(c->maxRadius, 80);
    EXPECT_FLOAT_EQ(c->minRadius, 4);
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(c->sourcePositionVariance.x, 12);
    EXPECT_EQ(c->textureFileName, "stars.png");
    EXPECT_TRUE(c->isAdditive());
    EXPECT_FLOAT_EQ(c->emissionRate(), 160.0f);
}

TEST(ParticleConfigParse, AbsentOptionalKeysTakeDefaults) {
    auto c = engine::parseParticleConfig(plist({{"maxParticles", 5}, {"particleLifespan", 2}}, ""), nullptr);
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->duration, -1);    // forever
    EXPECT_FLOAT_EQ(c->finishSize, -1);  // keeps the start size
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c->blendSource, 770);
    EXPECT_EQ(c->blendDestination, 771);
    EXPECT_FALSE(c->isAdditive());
    EXPECT_EQ(c->textureFileName, "");
}

// Each broken file must be refused with a reason, never half-read.
TEST(ParticleConfigParse, RefusesBrokenFiles) {
    const std::string good = plist(steady());
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "XML"},
        {"truncated XML", good.substr(0, good.size() / 2), "XML"},
        {"not a plist", "<html><body/></html>", "plist"},
        {"no maxParticles", plist({{"particleLifespan", 1}}), "maxParticles"},
        {"no particleLifespan", plist({{"maxParticles", 10}}), "particleLifespan"},
        {"zero lifespan", plist({{"maxParticles", 10}, {"particleLifespan", 0}}), "particleLifespan"},
        {"negative maxParticles", plist({{"maxParticles", -3}, {"particleLifespan", 1}}), "maxParticles"},
        {"unknown emitter type", plist(with(steady(), {{"emitterType", 2}})), "emitterType"},
        {"text where a number belongs",
         "<plist><dict><key>maxParticles</key><real>lots</real><key>particleLifespan</key>"
         "<real>1</real></dict></plist>",
         "maxParticles"},
        {"infinite number",
         "<plist><dict><key>maxParticles</key><real>5</real><key>particleLifespan</key>"
         "<real>inf</real></dict></plist>",
         "particleLifespan"},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>", "maxParticles"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseParticleConfig(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ParticleConfigParse, ClampsAbsurdParticleCounts) {
    std::string warning;
    auto c = engine::parseParticleConfig(plist(with(steady(), {{"maxParticles", 5e8}})), nullptr, &warning);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, engine::kMaxParticlesLimit);
    EXPECT_NE(warning.find("clamped"), std::string::npos);
}

// --- emission over stepped frames ---------------------------------------------

TEST_F(ParticleWorld, CountsFollowTheEmissionRateAndCapacity) {
    struct Case {
        const char* what;
        Keys keys;
        int frames;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"one per second frame", steady(), 30, 15},
        // 3 per second, first death at 10.3 s
        {"capacity caps the count", with(steady(), {{"particleLifespan", 10}, {"maxParticles", 30}}), 610, 30},
        // rate = max / life: 10 particles over 2 s = one every 0.2 s
        {"slow emitter", with(steady(), {{"maxParticles", 10}, {"particleLifespan", 2}}), 60, 5},
        // emits on frames 2, 4, .. 16 (the duration ends during frame 16)
        {"finite duration stops emission", with(steady(), {{"duration", 0.26}}), 40, 8},
        {"zero capacity", with(steady(), {{"maxParticles", 0}}), 60, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* s = addFile(c.keys);
        ASSERT_TRUE(s->isValid()) << c.what;
        h.step(c.frames);
        EXPECT_EQ(s->particleCount(), c.expected) << c.what;
        s->removeFromParent();
        h.step();
    }
}

// A full emitter that sat through one long frame (an idle stretch, a
// stop) owes nothing: moved to a new place it builds up there from the
// next frame on, as a new one would, instead of pouring out at once.
TEST_F(ParticleWorld, ALongFrameLeavesNoBacklogOfEmissions) {
    ParticleSystem* s = addFile(steady());  // one particle every 1/30 s
    h.step(120);
    h.director().mainLoop(20.0);
    s->setPosition({300, 300});
    h.step(1);
    EXPECT_LE(s->particleCount(), 2u);
    h.step(30);  // half a second: about 15 more
    EXPECT_GE(s->particleCount(), 14u);
    EXPECT_LE(s->particleCount(), 17u);
}

TEST_F(ParticleWorld, ForeverKeepsEmittingFiniteDurationFinishes) {
    ParticleSystem* forever = addFile(steady());
    ParticleSystem* burst = addFile(with(steady(), {{"duration", 0.1}}));
    h.advance(10);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GE(forever->particleCount(), 28u);  // steady state: old ones die as new ones come
    EXPECT_LE(forever->particleCount(), 30u);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->particleCount(), 0u);
    // A finished burst no longer runs every frame.
    EXPECT_FALSE(h.director().scheduler().hasUpdate(burst));
    EXPECT_TRUE(h.director().scheduler().hasUpdate(forever));
}

TEST_F(ParticleWorld, ResetStartsAFinishedBurstAgain) {
    ParticleSystem* burst = addFile(with(steady(), {{"duration", 0.1}, {"particleLifespan", 0.2}}));
    h.advance(1);
    ASSERT_EQ(burst->particleCount(), 0u);
    burst->resetSystem();
    h.step(2);
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(burst->particleCount(), 5u);  // 150 per second for two frames
}

TEST_F(ParticleWorld, ParticlesDieAtTheEndOfTheirLifespan) {
    // One particle of 0.5 s: the duration ends emission after the first frame.
    ParticleSystem* s = addFile(single(0.5));
    h.step(1);
    ASSERT_EQ(s->particleCount(), 1u);
    h.step(27);  // 28 frames of 1/60 s lived: 0.467 s
    EXPECT_EQ(s->particleCount(), 1u);
    h.step(3);  // 0.517 s
    EXPECT_EQ(s->particleCount(), 0u);
}

// --- motion and looks -------------------------------------------------------------

TEST_F(ParticleWorld, GravityPullsAlongAParabola) {
    ParticleSystem* s = addFile(single(10, {{"gravityx", 0}, {"gravityy", -100}, {"speed", 0}}), {200, 300});
    h.advance(1);
    ASSERT_EQ(s->particleCount(), 1u);
    const engine::Particle& p = s->particles()[0];
    // ½·g·t² = 50 points after one second; a frame-stepped integration may be
    // off by up to about one frame's worth of fall (g·t·dt ≈ 1.7 points).
    EXPECT_NEAR(p.position.y, -50.0f, 1.7f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    EXPECT_EQ(p.startPosition, (engine::Vec2{200, 300}));
}

TEST_F(ParticleWorld, SpeedFollowsTheEmissionAngle) {
    struct Case {
        double angle;
        engine::Vec2 after1s;
    };
    for (const Case& c : {Case{0, {100, 0}}, Case{90, {0, 100}}, Case{180, {-100, 0}}, Case{270, {0, -100}}}) {
        ParticleSystem* s = addFile(single(10, {{"speed", 100}, {"angle", c.angle}}));
        h.advance(1);
        ASSERT_EQ(s->particleCount(), 1u);
        // 60 steps of 1/60 s at 100 points/s, emitted and moved in the first frame.
        EXPECT_NEAR(s->particles()[0].position.x, c.after1s.x, 0.01f) << c.angle;
        EXPECT_NEAR(s->particles()[0].position.y, c.after1s.y, 0.01f) << c.angle;
        s->removeFromParent();
        h.step();
    }
}

TEST_F(ParticleWorld, RadiusModeShrinksFromMaxToMinRadius) {
    ParticleSystem* s = addFile(
        single(1, {{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"rotatePerSecond", 90}, {"angle", 0}}));
    h.advance(0.5);
    ASSERT_EQ(s->particleCount(), 1u);
    const engine::Particle& p = s->particles()[0];
    EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 50.0f, 0.5f);
    // A quarter turn per second: 45 degrees after half a second.
    EXPECT_NEAR(std::atan2(p.position.y, p.position.x) * 180 / 3.14159265f, 45.0f, 1.0f);
}

TEST_F(ParticleWorld, ColourAndSizeMoveTowardsTheirFinishValues) {
    ParticleSystem* s = addFile(single(1, {{"startColorRed", 1},
                                           {"startColorGreen", 0},
                                           {"startColorBlue", 0},
                                           {"startColorAlpha", 1},
                                           {"finishColorRed", 0},
                                           {"finishColorGreen", 0},
                                           {"finishColorBlue", 1},
                                           {"finishColorAlpha", 0},
                                           {"startParticleSize", 10},
                                           {"finishParticleSize", 30}}));
    h.advance(0.5);
    ASSERT_EQ(s->particleCount(), 1u);
    const engine::Particle& half = s->particles()[0];
    EXPECT_NEAR(half.colour.r, 0.5f, 0.01f);
    EXPECT_NEAR(half.colour.b, 0.5f, 0.01f);
    EXPECT_NEAR(half.colour.a, 0.5f, 0.01f);
    EXPECT_NEAR(half.size, 20.0f, 0.2f);
    h.step(29);  // 59/60 of its life
    ASSERT_EQ(s->particleCount(), 1u);
    const engine::Particle& end = s->particles()[0];
    EXPECT_NEAR(end.colour.r, 0.0f, 0.02f);
    EXPECT_NEAR(end.colour.b, 1.0f, 0.02f);
    EXPECT_NEAR(end.colour.a, 0.0f, 0.02f);
    EXPECT_NEAR(end.size, 30.0f, 0.4f);
}

TEST_F(ParticleWorld, VariancesStayInsideTheirRangesAndRepeatPerSeed) {
    const Keys keys = with(steady(), {{"maxParticles", 200},
                                      {"particleLifespan", 3},
                                      {"sourcePositionVariancex", 20},
                                      {"sourcePositionVariancey", 5},
                                      {"startParticleSize", 10},
                                      {"startParticleSizeVariance", 4},
                                      {"startColorAlpha", 0.5},
                                      {"startColorVarianceAlpha", 0.9}});
    ParticleSystem* a = addFile(keys);
    ParticleSystem* b = addFile(keys);
    ParticleSystem* other = addFile(keys);
    other->setSeed(99);
    h.advance(2);
    ASSERT_GE(a->particleCount(), 100u);  // 66 per second for 2 s
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Particle& p : a->particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        EXPECT_LE(std::fabs(p.position.y), 5.0f);
        EXPECT_GE(p.size, 6.0f);
        EXPECT_LE(p.size, 14.0f);
        EXPECT_GE(p.colour.a, 0.0f);  // 0.5 ± 0.9 is clamped to 0..1
        EXPECT_LE(p.colour.a, 1.0f);
    }
    EXPECT_LT(minX, -15.0f);  // the spread is used, not just its centre
    EXPECT_GT(maxX, 15.0f);
    for (std::size_t i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_NE(a->particles()[0].position, other->particles()[0].position);
}

// Moving the emitter leaves live particles where they were born, and the
// node's scale scales offsets and sizes.
TEST_F(ParticleWorld, FreeParticlesStayBehindAndScaleWithTheNode) {
    // 30 per second: one every second frame.
    ParticleSystem* s =
        addFile(with(steady(), {{"maxParticles", 300}, {"particleLifespan", 10}, {"speed", 10}, {"angle", 0}}),
                {100, 100});
    s->setScale(2);
    h.step(2);                         // first particle
    s->setPosition(1000000, 1000000);  // parked far away, as a spent hint is
    h.step(2);                         // second particle, born at the parked spot
    ASSERT_EQ(s->particleCount(), 2u);

    std::vector<engine::ParticleQuad> quads;
    s->screenQuads(s->nodeToWorldTransform(), 1.0f, quads);
    ASSERT_EQ(quads.size(), 2u);
    auto nearSpot = [](engine::Vec2 p, engine::Vec2 spot, float tol) {
        return std::fabs(p.x - spot.x) < tol && std::fabs(p.y - spot.y) < tol;
    };
    // First particle: 3 frames at 10 points/s = 0.5 points, doubled by scale.
    const bool firstHome =
        nearSpot(centre(quads[0]), {101, 100}, 0.01f) || nearSpot(centre(quads[1]), {101, 100}, 0.01f);
    EXPECT_TRUE(firstHome);
    const bool secondParked =
        nearSpot(centre(quads[0]), {1000000, 1000000}, 2) || nearSpot(centre(quads[1]), {1000000, 1000000}, 2);
    EXPECT_TRUE(secondParked);
    // Size 8 at scale 2: a 16-pixel square.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 16.0f, 0.01f);
    EXPECT_NEAR(quads[0].corners[2].y - quads[0].corners[0].y, 16.0f, 0.01f);
}

TEST_F(ParticleWorld, QuadsCarryTintAndOpacity) {
    ParticleSystem* s = addFile(with(steady(), {{"startColorRed", 1},
                                                {"startColorGreen", 1},
                                                {"startColorBlue", 1},
                                                {"startColorAlpha", 1},
                                                {"finishColorRed", 1},
                                                {"finishColorGreen", 1},
                                                {"finishColorBlue", 1},
                                                {"finishColorAlpha", 1}}));
    s->setColor({255, 0, 51});
    h.step(2);
    std::vector<engine::ParticleQuad> quads;
    s->screenQuads(s->nodeToWorldTransform(), 0.5f, quads);
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].colour.r, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].colour.g, 0.0f);
    EXPECT_NEAR(quads[0].colour.b, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.5f);
    // Scaled to nothing: nothing to draw.
    s->setScale(0);
    s->screenQuads(s->nodeToWorldTransform(), 1.0f, quads);
    EXPECT_TRUE(quads.empty());
}

// A marker parked far off screen keeps emitting, but what it emits can
// never be seen: it is not drawn and does not keep the frame loop awake.
// Particles that may still fly into view do.
TEST_F(ParticleWorld, ParticlesOutOfSightNeitherDrawNorKeepTheLoopAwake) {
    engine::Director& d = h.director();
    d.setDisplayStats(false);
    auto& r = h.platform().countingRenderer();
    ParticleSystem* s = addFile(with(steady(), {{"speed", 10}, {"angle", 0}}), {1000000, 1000000});
    h.step(30);
    EXPECT_GT(s->particleCount(), 10u);
    EXPECT_TRUE(s->updateChangesNothingVisible());
    EXPECT_TRUE(d.isIdle());
    EXPECT_EQ(r.particleSystems, 0u);
    const unsigned long paints = r.paints;
    h.step(60);
    EXPECT_EQ(r.paints, paints);  // still emitting, nothing to paint

    s->setPosition(300, 300);  // shown on an item
    h.step(4);
    EXPECT_FALSE(d.isIdle());
    EXPECT_GT(r.particleSystems, 0u);
    s->setPosition(1000000, 1000000);  // parked again: the particles left on screen live on
    h.step(30);
    EXPECT_FALSE(d.isIdle());
    h.step(31);
    EXPECT_TRUE(d.isIdle());

    // Off the left edge, but fast enough to fly in within a life.
    ParticleSystem* jet = addFile(with(steady(), {{"speed", 200}, {"angle", 0}}), {-60, 300});
    EXPECT_FALSE(jet->updateChangesNothingVisible());
    h.step(30);
    EXPECT_FALSE(d.isIdle());
    // Under a panel at scale 0 nothing it emits can show.
    jet->removeFromParent();
    auto panel = std::make_unique<engine::Node>();
    engine::Node* board = scene_->addChild(std::move(panel));
    board->setScale(0);
    auto inner = ParticleSystem::create("fixture1.plist");
    inner->setPosition(500, 400);
    board->addChild(std::move(inner));
    h.step(2);
    EXPECT_TRUE(d.isIdle());
}

// --- bad files --------------------------------------------------------------------

TEST_F(ParticleWorld, BadFilesGiveAnEmptySystemAndOneLogLine) {
    write("broken.plist", "<plist><dict><key>maxParticles</key>");
    write("partial.plist", plist({{"particleLifespan", 1}}));
    for (const std::string name : {"absent.plist", "broken.plist", "partial.plist"}) {
        // Created three times, as a find effect is: still one line.
        std::vector<ParticleSystem*> systems = {add(name), add(name), add(name)};
        h.advance(1);
        for (ParticleSystem* s : systems) {
            EXPECT_FALSE(s->isValid()) << name;
            EXPECT_FALSE(s->isActive()) << name;
            EXPECT_EQ(s->particleCount(), 0u) << name;
            EXPECT_EQ(s->textureName(), "") << name;
        }
        EXPECT_EQ(linesMentioning(name), 1) << name;
    }
    EXPECT_EQ(linesMentioning("missing particle file: absent.plist"), 1);
    EXPECT_EQ(linesMentioning("malformed particle file: broken.plist"), 1);
    EXPECT_EQ(linesMentioning("missing key maxParticles"), 1);
    // Drawing an empty system draws nothing.
    EXPECT_EQ(h.platform().countingRenderer().particleSystems, 0u);
}

// A particle file is read as a settings file is (see the assets' own test
// for FIFOs and devices): one beyond the size limit is refused unread, and
// a texture name that leaves the asset folder is never looked up.
TEST_F(ParticleWorld, HugeFilesAndTexturesOutsideTheFolderAreRefused) {
    write("huge.plist", plist(steady()) + std::string(std::size_t{2} << 20, ' '));
    ParticleSystem* huge = add("huge.plist");
    EXPECT_FALSE(huge->isValid());
    EXPECT_EQ(linesMentioning("unreadable particle file: huge.plist (larger than 1 MiB)"), 1);

    for (const std::string texture : {"../../../../etc/passwd", "/etc/passwd"}) {
        const std::string name = "outside" + std::to_string(++files_) + ".plist";
        write(name, plist(steady(), texture));
        ParticleSystem* s = add(name);
        EXPECT_TRUE(s->isValid()) << texture;
        EXPECT_EQ(s->textureName(), "") << texture;  // drawn with the plain dot
        EXPECT_EQ(linesMentioning("particle file " + name + ": its texture name leaves the asset folder (" + texture),
                  1);
    }
}

}  // namespace
