// The desktop renderer drawing into an in-memory surface: placement and
// orientation under the world transform (the y flip), rotation and mirroring,
// tint and opacity, text, particle blending, skipped repaints of still
// frames and the rectangles a partial repaint covers, captures with alpha,
// and broken images.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/sdl/painter.hpp"
#include "engine/backend/sdl/repaint_rects.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/sdl/texture_cache.hpp"
#include "engine/platform/assets.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/sdl/surface_drawing.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = 64;

struct Rgba {
    int r, g, b, a;
};

// Writes a w x h PNG whose pixel (x, y) (y down, as in the file) is fn(x, y).
template <class Fn>
void writePng(const fs::path& path, int w, int h, Fn fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = fn(x, y);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r);
            p[1] = static_cast<Uint8>(c.g);
            p[2] = static_cast<Uint8>(c.b);
            p[3] = static_cast<Uint8>(c.a);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

class SdlDrawing : public Surface_Drawing<::testing::Test> {
protected:
    void SetUp() override {
        fs::create_directories(assets_ / "fonts");
        // Quadrants: green top-left, blue top-right, red bottom-left, white
        // bottom-right, so any flip or turn shows.
        writePng(assets_ / "quad.png", 4, 4, [](int x, int y) {
            if (y < 2) return x < 2 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
            return x < 2 ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 255};
        });
        writePng(assets_ / "white.png", 4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; });
        const fs::path font = fs::path(QM_BINARY_DIR) / "assets" / "fonts" / "WendyOne-Regular.ttf";
        ASSERT_TRUE(fs::exists(font)) << "the asset build provides the font";
        fs::copy_file(font, assets_ / "fonts" / "text.ttf");

        ASSERT_EQ(TTF_Init(), 0);
        startDrawing(assets_.str(), kSide);
    }
    void TearDown() override {
        Surface_Drawing::TearDown();
        TTF_Quit();
    }

    void frame() { drawFrame(); }
    // The pixel whose y-up square is [x, x+1) x [y, y+1).
    Rgba at(int x, int yUp) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + (kSide - 1 - yUp) * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    engine::Sprite* sprite(const std::string& name, engine::Vec2 at, float scale) {
        auto s = engine::Sprite::create(name);
        s->setPosition(at);
        s->setScale(scale);
        return scene_->addChild(std::move(s));
    }
    long linesMentioning(const std::string& text) const {
        long n = 0;
        for (const std::string& l : harness_->log().lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    qm_test::ScratchDir assets_ = qm_test::scratchForTest("assets");
};

// Colour checks allow for filtering at quadrant borders; the sampled pixels
// are two pixels inside each 8x8 quadrant.
void expectColour(Rgba got, Rgba want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 40) << where;
    EXPECT_NEAR(got.g, want.g, 40) << where;
    EXPECT_NEAR(got.b, want.b, 40) << where;
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};
// Each quadrant of the image must land where the node's own transform puts
// that part of the image, whatever the turn, mirror or skew.
TEST_F(SdlDrawing, SpritesKeepTheirOrientationUnderEveryTransform) {
    struct Case {
        const char* what;
        float parentScaleX, scaleX, scaleY, rotation;
    };
    const Case cases[] = {
        {"upright", 1, 6, 6, 0},
        {"quarter turn clockwise", 1, 6, 6, 90},
        {"half turn", 1, 6, 6, 180},
        {"three quarters", 1, 6, 6, 270},
        {"turned 30 degrees", 1, 6, 6, 30},
        {"mirrored", 1, -6, 6, 0},
        {"upside down", 1, 6, -6, 0},
        {"mirrored and turned", 1, -6, 5, 90},
        {"stretched", 1, 8, 4, 0},
        {"skewed: turned inside a stretched parent", 1.6f, 5, 5, 45},
    };
    // Quadrant centres in the image's own space (y up: green is the top-left).
    struct Sample {
        engine::Vec2 local;
        Rgba colour;
    };
    const Sample samples[] = {{{1, 3}, kGreen}, {{3, 3}, kBlue}, {{1, 1}, kRed}, {{3, 1}, kWhite}};

    auto parent = std::make_unique<engine::Node>();
    parent->setAnchorPoint({0, 0});
    engine::Node* group = scene_->addChild(std::move(parent));
    auto child = engine::Sprite::create("quad.png");
    engine::Sprite* s = group->addChild(std::move(child));
    for (const Case& c : cases) {
        group->setScale(c.parentScaleX, 1);
        s->setPosition(32 / c.parentScaleX, 32);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        frame();
        for (const Sample& q : samples) {
            const engine::Vec2 p = s->convertToWorldSpace(q.local);
            expectColour(at(static_cast<int>(p.x), static_cast<int>(p.y)), q.colour, c.what);
        }
        expectColour(at(2, 2), kBlack, c.what);  // nothing drawn in the corners
        expectColour(at(61, 61), kBlack, c.what);
    }
}

TEST_F(SdlDrawing, TintAndCascadedOpacityModulateTheImage) {
    auto parent = std::make_unique<engine::Node>();
    parent->setOpacity(128);
    engine::Node* group = scene_->addChild(std::move(parent));
    auto child = engine::Sprite::create("white.png");
    child->setPosition(32, 32);
    child->setScale(8);
    child->setColor({255, 0, 255});
    group->addChild(std::move(child));
    frame();
    const Rgba p = at(32, 32);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 0, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_F(SdlDrawing, StillFramesAreNotPaintedAgain) {
    engine::Sprite* s = sprite("white.png", {32, 32}, 2);
    frame();
    frame();
    frame();
    EXPECT_EQ(renderer_->presentedFrames(), 1u);
    s->setPosition(30, 32);
    frame();
    EXPECT_EQ(renderer_->presentedFrames(), 2u);
    renderer_->invalidate();  // the window was uncovered
    frame();
    EXPECT_EQ(renderer_->presentedFrames(), 3u);
    s->setOpacity(0);  // vanishing is a change too
    frame();
    EXPECT_EQ(renderer_->presentedFrames(), 4u);
    expectColour(at(32, 32), kBlack, "faded out");
}

// A background stretched over the screen is scaled once; every later frame
// copies that, and looks exactly as the stretch did. A sprite parked off
// screen is not drawn at all.
TEST_F(SdlDrawing, FullScreenPicturesAreScaledOnceAndLookTheSame) {
    writePng(assets_ / "semi.png", 4, 4, [](int x, int y) { return Rgba{40 * x, 60 * y, 200, 100 + 30 * x}; });
    const auto draw = [&](bool copies) {
        renderer_->setScaledCopies(copies);
        scene_->removeAllChildren();
        harness_->director().mainLoop(0);  // frees what was removed
        sprite("quad.png", {32, 32}, 16);  // 4 x 4 over 64 x 64
        sprite("semi.png", {32, 32}, 16);  // a dimmer with alpha over it
        sprite("white.png", {1000000, 1000000}, 1);
        renderer_->invalidate();
        frame();
        return std::vector<Uint8>(static_cast<Uint8*>(surface_->pixels),
                                  static_cast<Uint8*>(surface_->pixels) + surface_->pitch * kSide);
    };
    const std::vector<Uint8> stretched = draw(false);
    EXPECT_EQ(renderer_->scaledCopiesMade(), 0u);
    EXPECT_EQ(renderer_->lastDrawCalls(), 2u);
    const std::vector<Uint8> copied = draw(true);
    EXPECT_EQ(renderer_->scaledCopiesMade(), 2u);
    ASSERT_EQ(stretched.size(), copied.size());
    int worst = 0;
    for (std::size_t i = 0; i < copied.size(); ++i) worst = std::max(worst, std::abs(stretched[i] - copied[i]));
    EXPECT_LE(worst, 1);
    sprite("white.png", {10, 10}, 1);  // a change elsewhere: painted, nothing scaled again
    frame();
    EXPECT_EQ(renderer_->scaledCopiesMade(), 2u);
}

// After a change only the rectangles of what differs are painted again; the
// rest of the surface keeps the last frame. Each frame must end pixel for
// pixel where a renderer that always paints everything ends after the same
// frames, over a detailed background and beside a stretched sprite that the
// repainted area cuts, with stretched pictures scaled once and without.
TEST_F(SdlDrawing, PartialRepaintsMatchAFullRepaint) {
    const auto noise = [](int x, int y) {
        const int v = (x * 73 + y * 151 + x * y * 29) % 256;
        return Rgba{v, (v * 7) % 256, (v * 13 + 90) % 256, 255};
    };
    writePng(assets_ / "noise.png", 16, 16, noise);
    writePng(assets_ / "ground.png", kSide, kSide, noise);
    std::ofstream(assets_ / "dot.plist")
        << "<plist><dict><key>maxParticles</key><integer>1000</integer>"
           "<key>particleLifespan</key><real>10</real><key>duration</key><real>0.01</real>"
           "<key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>-1</real>"
           "<key>speed</key><real>3</real><key>angleVariance</key><real>180</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>0.8</real>"
           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
           "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0.8</real>"
           "<key>blendFuncSource</key><integer>770</integer>"
           "<key>blendFuncDestination</key><integer>771</integer></dict></plist>";
    struct Scene {
        engine::Node* node;    ///< what the case changes
        engine::Sprite* blue;  ///< a small sprite far from it
    };
    using Change = std::function<void(Scene&)>;
    struct Case {
        const char* what;
        Change change;
        Change then;  ///< a second change, painted on its own; may be empty
    };
    const Case cases[] = {
        {"a sprite moves",
         [](Scene& s) {
             s.node->setPosition(s.node->position() + engine::Vec2{5, 3});
         },
         {}},
        {"a sprite is hidden", [](Scene& s) { s.node->setVisible(false); }, {}},
        // Still at its new size, it goes through a copy scaled once when
        // next painted; the blue sprite then repaints part of it.
        {"a sprite grows, then settles", [](Scene& s) { s.node->setScale(s.node->scaleX() * 1.3f); },
         [](Scene& s) {
             s.blue->setPosition(s.node->position() + engine::Vec2{5, 0});
         }},
        {"a sprite turns", [](Scene& s) { s.node->setRotation(30); }, {}},
        {"a sprite fades", [](Scene& s) { s.node->setOpacity(90); }, {}},
        {"a label changes its text", [](Scene& s) { static_cast<engine::Label*>(s.node)->setString("Dome!"); }, {}},
        {"particles move", [this](Scene&) { harness_->step(20); }, {}},
    };
    SDL_Surface* fullSurface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* fullSdl = SDL_CreateSoftwareRenderer(fullSurface);
    ASSERT_NE(fullSdl, nullptr) << SDL_GetError();
    {
        engine::sdl::SdlRenderer full(fullSdl, harness_->director().assets(), harness_->log());
        full.setPartialRepaints(false);
        const auto both = [&] {
            frame();
            full.beginFrame();
            scene_->visit(full, engine::AffineTransform::identity(), 1.0f);
            full.endFrame();
        };
        const auto compare = [&](const std::string& what) {
            ASSERT_LT(renderer_->lastPaintedShare(), 0.5) << what << ": repainted in part";
            const auto* p = static_cast<const Uint8*>(surface_->pixels);
            const auto* f = static_cast<const Uint8*>(fullSurface->pixels);
            int worst = 0;
            std::size_t differing = 0;
            for (int i = 0; i < surface_->pitch * kSide; ++i) {
                worst = std::max(worst, std::abs(p[i] - f[i]));
                differing += p[i] != f[i];
            }
            EXPECT_EQ(worst, 0) << what << ": " << differing << " bytes differ";
        };
        for (bool copies : {true, false}) {
            renderer_->setScaledCopies(copies);
            full.setScaledCopies(copies);
            for (std::size_t k = 0; k < std::size(cases); ++k) {
                const Case& c = cases[k];
                const std::string what = std::string(c.what) + (copies ? "" : " (no scaled copies)");
                scene_->removeAllChildren();
                harness_->director().mainLoop(0);
                sprite("ground.png", {32, 32}, 1);    // the background, at its own size
                sprite("noise.png", {38, 30}, 1.7f);  // stretched, beside what changes
                Scene s{};
                if (k == 5) {
                    auto l = engine::Label::create("Dome", "fonts/text.ttf", 10);
                    l->setPosition(40, 54);
                    s.node = scene_->addChild(std::move(l));
                } else if (k == 6) {
                    auto p = engine::ParticleSystem::create("dot.plist");
                    p->setPosition(24, 22);
                    s.node = scene_->addChild(std::move(p));
                    harness_->step(1);
                } else {
                    s.node = sprite("quad.png", {24, 22}, 2);
                }
                s.blue = sprite("white.png", {8, 56}, 1);
                s.blue->setColor({0, 0, 255});
                renderer_->invalidate();
                both();
                for (const Change& change : {c.change, c.then}) {
                    if (!change) continue;
                    const unsigned long long partials = renderer_->partialFrames();
                    change(s);
                    both();
                    ASSERT_EQ(renderer_->partialFrames(), partials + 1)
                        << what << ", share " << renderer_->lastPaintedShare();
                    compare(what);
                }
            }
        }
    }
    SDL_DestroyRenderer(fullSdl);
    SDL_FreeSurface(fullSurface);
}

// The last frame is only kept where it can be: a window that lost its
// pixels is painted whole, and so is a change covering most of it.
TEST_F(SdlDrawing, ADamagedWindowOrALargeChangeIsPaintedWhole) {
    sprite("white.png", {32, 32}, 16);
    engine::Sprite* s = sprite("quad.png", {20, 20}, 2);
    frame();
    std::memset(surface_->pixels, 0x55, static_cast<std::size_t>(surface_->pitch) * kSide);  // contents lost
    renderer_->invalidate();
    frame();
    expectColour(at(50, 50), kWhite, "repainted after the loss");
    const unsigned long long partials = renderer_->partialFrames();
    s->setScale(14);  // now covers most of the surface
    frame();
    EXPECT_EQ(renderer_->partialFrames(), partials);
    EXPECT_EQ(renderer_->lastPaintedShare(), 1.0);
}

// The rectangles a partial repaint clears and paints again: every box that
// changed lies inside one of them (else a stale picture stays on screen),
// they are few, and a stretched copy they cut gets one that holds it whole.
TEST(RepaintRects, CoverEveryChangeInAFewRectanglesAndCutNoStretchedCopy) {
    using engine::sdl::DrawList;
    constexpr int kW = 400, kH = 300;
    // A fill per box: its rectangle tells the commands apart, its bounds
    // are the box (as the painter would measure them).
    const auto box = [](DrawList& list, SDL_Rect b, bool wholeOnly = false) {
        engine::sdl::DrawCommand c;
        c.rect = {{static_cast<float>(b.x), static_cast<float>(b.y)},
                  {static_cast<float>(b.w), static_cast<float>(b.h)}};
        list.commands.push_back(c);
        list.bounds.push_back(b);
        list.wholeOnly.push_back(wholeOnly);
        list.copyAt.push_back({0, 0, 0, 0});
    };
    const auto inside = [](const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    struct Case {
        const char* what;
        std::vector<SDL_Rect> was, now;   ///< boxes, in drawing order
        std::vector<SDL_Rect> mustCover;  ///< each inside one rectangle
        std::size_t most;                 ///< at most this many rectangles
        int stretchedAt = -1;             ///< index in `now` of a whole-only box
    };
    std::vector<SDL_Rect> scattered, moved;
    for (int i = 0; i < 8; ++i) {
        scattered.push_back({10 + (i % 4) * 100, 10 + (i / 4) * 150, 8, 8});
        moved.push_back({14 + (i % 4) * 100, 12 + (i / 4) * 150, 8, 8});
    }
    std::vector<SDL_Rect> everyBox = scattered;
    everyBox.insert(everyBox.end(), moved.begin(), moved.end());
    const Case cases[] = {
        {"nothing changed", {{0, 0, 50, 50}, {60, 60, 10, 10}}, {{0, 0, 50, 50}, {60, 60, 10, 10}}, {}, 0},
        {"one box moved",
         {{0, 0, 400, 300}, {60, 60, 10, 10}},
         {{0, 0, 400, 300}, {200, 100, 10, 10}},
         {{60, 60, 10, 10}, {200, 100, 10, 10}},
         2},
        {"a box added in the middle",
         {{0, 0, 400, 300}, {5, 5, 5, 5}},
         {{0, 0, 400, 300}, {300, 200, 20, 20}, {5, 5, 5, 5}},
         {{300, 200, 20, 20}},
         2},
        {"eight boxes far apart moved", scattered, moved, everyBox, 6},
        {"a change cuts a stretched copy",
         {{100, 100, 80, 80}, {90, 120, 20, 20}},
         {{100, 100, 80, 80}, {95, 120, 20, 20}},
         {{100, 100, 80, 80}, {90, 120, 20, 20}, {95, 120, 20, 20}},
         3,
         0},
    };
    for (const Case& c : cases) {
        DrawList was, now;
        for (const SDL_Rect& b : c.was) box(was, b, false);
        for (std::size_t i = 0; i < c.now.size(); ++i) box(now, c.now[i], static_cast<int>(i) == c.stretchedAt);
        const std::vector<SDL_Rect> rects = engine::sdl::repaintRects(was, now, kW, kH);
        EXPECT_LE(rects.size(), c.most) << c.what;
        if (c.most == 0) continue;
        EXPECT_FALSE(rects.empty()) << c.what;
        for (const SDL_Rect& b : c.mustCover)
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return inside(r, b); }))
                << c.what << ": box at " << b.x << "," << b.y << " left out";
        long long area = 0;
        for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
        EXPECT_LT(area, static_cast<long long>(kW) * kH) << c.what << ": no cheaper than painting everything";
    }
}

// A panel waits at scale 0 until it opens: its art is not even read before.
TEST_F(SdlDrawing, ArtScaledToNothingIsNotLoadedUntilItGrows) {
    std::ifstream in(assets_ / "quad.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(assets_ / "board.png", std::ios::binary) << bytes.substr(0, 40);  // unreadable once read
    engine::Sprite* board = sprite("board.png", {32, 32}, 0);
    frame();
    frame();
    EXPECT_EQ(linesMentioning("board.png"), 0);
    board->setScale(0.5f);
    frame();
    EXPECT_EQ(linesMentioning("board.png"), 1);
}

// A hidden panel whose picture a browser brings later: sized from the table,
// asked for once when it first grows, blank (not named missing, not kept as
// missing) until its file is in, and then painted on a still screen too.
TEST_F(SdlDrawing, APictureDrawnBeforeItArrivesIsAskedForAndPaintedOnArrival) {
    engine::Assets& assets = harness_->director().assets();
    qm_test::writeFile(assets_.file("sizes.txt"), "4 4 later.png\n");
    ASSERT_TRUE(assets.expectImages("sizes.txt"));
    std::vector<std::string> asked;
    assets.setImageWanted([&](const std::string& n) { asked.push_back(n); });
    engine::Sprite* panel = sprite("later.png", {32, 32}, 0);
    EXPECT_EQ(panel->contentSize(), (engine::Size{4, 4}));
    frame();
    EXPECT_TRUE(asked.empty());  // hidden: nothing needs it yet
    panel->setScale(2);
    frame();
    frame();
    EXPECT_EQ(asked, std::vector<std::string>{"later.png"});
    expectColour(at(32, 32), kBlack, "before it arrives");
    const unsigned long long painted = renderer_->presentedFrames();
    frame();
    EXPECT_EQ(renderer_->presentedFrames(), painted);  // still screen: not painted again meanwhile
    fs::copy_file(assets_ / "white.png", assets_ / "later.png");
    frame();
    expectColour(at(32, 32), kWhite, "once it is in");
    EXPECT_EQ(linesMentioning("later.png"), 0);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SdlDrawing, LabelsDrawInTheirColourAndRenderTextOnce) {
    auto l = engine::Label::create("Done", "fonts/text.ttf", 20);
    l->setPosition(32, 32);
    l->setColor({0, 255, 0});
    engine::Label* label = scene_->addChild(std::move(l));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer_->textRenders(), 1u);

    auto countPixels = [this](auto pred) {
        int n = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) n += pred(at(x, y));
        return n;
    };
    const int green = countPixels([](Rgba p) { return p.g > 150 && p.r < 60; });
    EXPECT_GT(green, 20);
    // Every lit pixel lies inside the label's box (plus a pixel of filtering).
    const engine::Rect box = label->boundingBox();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (at(x, y).g > 60) {
                EXPECT_GE(x + 1, box.minX() - 1);
                EXPECT_LE(x, box.maxX() + 1);
                EXPECT_GE(y + 1, box.minY() - 1);
                EXPECT_LE(y, box.maxY() + 1);
            }

    label->setTextColor({255, 0, 0});  // tinted, not rendered again
    frame();
    EXPECT_EQ(renderer_->textRenders(), 1u);
    EXPECT_EQ(countPixels([](Rgba p) { return p.g > 150; }), 0);
    EXPECT_GT(countPixels([](Rgba p) { return p.r > 150; }), 20);
    label->setString("Dome");
    frame();
    EXPECT_EQ(renderer_->textRenders(), 2u);
}

TEST_F(SdlDrawing, ParticleBlendFollowsTheFileBlendFactors) {
    // One green particle, 24 points wide and standing still, over red.
    auto file = [](int destination) {
        return "<plist><dict><key>maxParticles</key><integer>1000</integer>"
               "<key>particleLifespan</key><real>10</real><key>duration</key><real>0.01</real>"
               "<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>-1</real>"
               "<key>startColorRed</key><real>0</real><key>startColorGreen</key><real>1</real>"
               "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
               "<key>finishColorRed</key><real>0</real><key>finishColorGreen</key><real>1</real>"
               "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>"
               "<key>blendFuncSource</key><integer>770</integer>"
               "<key>blendFuncDestination</key><integer>" +
               std::to_string(destination) + "</integer></dict></plist>";
    };
    std::ofstream(assets_ / "add.plist") << file(1);
    std::ofstream(assets_ / "mix.plist") << file(771);
    engine::Sprite* back = sprite("white.png", {32, 32}, 16);
    back->setColor({255, 0, 0});
    struct Case {
        const char* name;
        bool additive;
    };
    for (const Case c : {Case{"add.plist", true}, Case{"mix.plist", false}}) {
        auto p = engine::ParticleSystem::create(c.name);
        p->setPosition(32, 32);
        engine::ParticleSystem* system = scene_->addChild(std::move(p), 1);
        harness_->step(1);
        ASSERT_EQ(system->particleCount(), 1u) << c.name;
        frame();
        const Rgba centre = at(32, 32);
        EXPECT_GT(centre.g, 200) << c.name;
        if (c.additive)
            EXPECT_GT(centre.r, 240) << c.name;  // red + green
        else
            EXPECT_LT(centre.r, 60) << c.name;  // green over red
        expectColour(at(2, 2), kRed, c.name);   // outside the particle
        system->removeFromParent();
        harness_->step(1);
    }
}

// The software renderer draws particles as copies of their picture turned
// once to the nearest of 64 angles; to the eye they must be the triangles
// they replace: the same pixels lit, in the same colour, the same way round.
TEST_F(SdlDrawing, TurnedParticlesLookLikeTheTriangles) {
    // An L: a turn the wrong way round or a mirror shows.
    writePng(assets_ / "ell.png", 16, 16, [](int x, int y) {
        return x < 5 || y > 10 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
    });
    engine::sdl::DrawList list;
    engine::sdl::DrawCommand c;
    c.kind = engine::sdl::DrawKind::Particles;
    c.resource = "ell.png";
    struct Particle {
        float x, y, side, degrees;
        engine::Color4F colour;
    };
    const Particle particles[] = {{14, 14, 20, 0, {1, 1, 1, 1}},
                                  {44, 16, 18, 33, {1, 0.5f, 0.2f, 1}},
                                  {18, 46, 22, 100, {0.3f, 1, 0.6f, 0.8f}},
                                  {46, 46, 16, 217, {1, 1, 1, 1}}};
    for (const Particle& p : particles) {
        engine::ParticleQuad q;
        const float h = p.side / 2, t = p.degrees * 3.14159265f / 180, cs = std::cos(t), sn = std::sin(t);
        const engine::Vec2 offsets[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int k = 0; k < 4; ++k)
            q.corners[k] = {p.x + offsets[k].x * cs - offsets[k].y * sn, p.y + offsets[k].x * sn + offsets[k].y * cs};
        q.colour = p.colour;
        list.quads.push_back(q);
    }
    c.quadCount = static_cast<std::uint32_t>(list.quads.size());
    list.commands.push_back(c);

    const auto paintWith = [&](bool turned) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            engine::sdl::TextureCache cache(r, harness_->director().assets());
            engine::sdl::Painter painter(r, cache);
            painter.setTurnedParticles(turned);
            cache.nextFrame();
            engine::sdl::DrawList frame = list;
            painter.measure(frame, kSide, kSide, true);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            painter.paint(frame, kSide, kSide);
            SDL_RenderFlush(r);
        }
        SDL_DestroyRenderer(r);
        return target;
    };
    SDL_Surface* copies = paintWith(true);
    SDL_Surface* triangles = paintWith(false);
    // Each particle has a 32 x 32 quarter of its own: there the light it
    // gives (per colour) and where that light sits (the L's off-centre
    // corner turns with it) must match.
    struct Light {
        double rgb[3] = {0, 0, 0}, x = 0, y = 0;
    };
    const auto light = [](const SDL_Surface* s, int qx, int qy) {
        Light l;
        double total = 0;
        for (int y = qy; y < qy + 32; ++y)
            for (int x = qx; x < qx + 32; ++x) {
                const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                for (int k = 0; k < 3; ++k) l.rgb[k] += p[k];
                const double v = p[0] + p[1] + p[2];
                total += v;
                l.x += v * x;
                l.y += v * y;
            }
        l.x /= std::max(total, 1.0);
        l.y /= std::max(total, 1.0);
        return l;
    };
    for (int qy : {0, 32})
        for (int qx : {0, 32}) {
            const Light a = light(copies, qx, qy), b = light(triangles, qx, qy);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.rgb[k], b.rgb[k], b.rgb[k] * 0.12 + 255) << qx << "," << qy;
            EXPECT_NEAR(a.x, b.x, 0.75) << qx << "," << qy;
            EXPECT_NEAR(a.y, b.y, 0.75) << qx << "," << qy;
        }
    SDL_FreeSurface(copies);
    SDL_FreeSurface(triangles);
}

TEST_F(SdlDrawing, FadeDarkensTheWholeScreen) {
    sprite("white.png", {32, 32}, 16);
    renderer_->beginFrame();
    scene_->visit(*renderer_, engine::AffineTransform::identity(), 1.0f);
    renderer_->fillScreen({0, 0, 0, 0.5f});
    renderer_->fillRect({{0, 0}, {8, 8}}, {0, 0, 1, 1});
    renderer_->endFrame();
    EXPECT_NEAR(at(32, 32).r, 128, 3);
    expectColour(at(3, 3), kBlue, "rectangle in the bottom-left corner");
    EXPECT_NEAR(at(3, 60).r, 128, 3);
}

TEST_F(SdlDrawing, CaptureKeepsOrientationAndTransparency) {
    sprite("quad.png", {20, 30}, 4);  // covers x 12..28, y 22..38
    const fs::path out = assets_ / "snapshot.png";
    ASSERT_TRUE(renderer_->captureToPng(*scene_, kSide, kSide, out.string()));
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, kSide);
    EXPECT_EQ(img->h, kSide);
    auto px = [img](int x, int yUp) {
        const auto* p = static_cast<const Uint8*>(img->pixels) + (kSide - 1 - yUp) * img->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    expectColour(px(14, 36), kGreen, "top-left");
    expectColour(px(25, 24), kWhite, "bottom-right");
    EXPECT_EQ(px(14, 36).a, 255);
    EXPECT_EQ(px(5, 5).a, 0);  // nothing drawn: transparent, not black
    SDL_FreeSurface(img);

    EXPECT_FALSE(renderer_->captureToPng(*scene_, kSide, kSide, (assets_ / "no" / "such" / "x.png").string()));
    EXPECT_EQ(linesMentioning("capture"), 1);
}

// A link planted where the capture goes is replaced, never written through;
// no temporary file is left behind.
TEST_F(SdlDrawing, CaptureReplacesAPlantedLinkAndLeavesItsTargetAlone) {
    sprite("quad.png", {20, 30}, 4);
    const fs::path victim = assets_ / "victim.txt", out = assets_ / "shot.png";
    std::ofstream(victim) << "not to be overwritten";
    fs::create_symlink(victim, out);
    ASSERT_TRUE(renderer_->captureToPng(*scene_, kSide, kSide, out.string()));
    EXPECT_FALSE(fs::is_symlink(out));
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "not to be overwritten");
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, kSide);
    SDL_FreeSurface(loaded);
    for (const auto& e : fs::directory_iterator(assets_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// Made before the window: frames are only recorded; what the preload
// decoded and rendered is what the first painted frame shows, made once.
TEST_F(SdlDrawing, PreloadedArtIsWhatTheFirstFrameShows) {
    sprite("quad.png", {20, 30}, 4);
    auto l = engine::Label::create("Done", "fonts/text.ttf", 20);
    l->setPosition(40, 10);
    scene_->addChild(std::move(l));
    engine::sdl::SdlRenderer early(nullptr, harness_->director().assets(), harness_->log());
    early.preload(*scene_);
    early.beginFrame();
    scene_->visit(early, engine::AffineTransform::identity(), 1.0f);
    early.endFrame();  // no window yet
    EXPECT_EQ(early.presentedFrames(), 0u);
    EXPECT_FALSE(early.captureToPng(*scene_, 8, 8, (assets_ / "early.png").string()));

    early.setRenderer(sdl_);
    early.beginFrame();
    scene_->visit(early, engine::AffineTransform::identity(), 1.0f);
    early.endFrame();
    EXPECT_EQ(early.presentedFrames(), 1u);
    EXPECT_EQ(early.textRenders(), 1u);  // by the preload, not again
    expectColour(at(14, 36), kGreen, "preloaded image, top-left");
    expectColour(at(25, 24), kWhite, "preloaded image, bottom-right");
}

// A few bytes of header may ask for gigabytes of pixels: such an image is
// never decoded (not by the preload, not when drawn) and is named once.
TEST_F(SdlDrawing, AnImageTooLargeIsRefusedBeforeDecodingAndNamedOnce) {
    const unsigned char header[] =
        {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
         'R',  0,   0,   0x75, 0x30, 0,    0,    0x75, 0x30, 8, 6, 0,  0,   0};  // 30000 x 30000
    std::ofstream(assets_ / "bomb.png", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    sprite("bomb.png", {32, 32}, 8);
    sprite("white.png", {5, 5}, 2);
    renderer_->preload(*scene_);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(linesMentioning("oversized image: bomb.png (30000x30000"), 1);
    EXPECT_EQ(linesMentioning("bomb.png"), 1);
    EXPECT_EQ(renderer_->imageDecodes(), 1u);  // white.png only
    expectColour(at(5, 5), kWhite, "the rest still draws");
}

// Eight large menu pictures once took 3.6 GB: the textures held at once
// stay within a pixel budget (here 40 pixels: two 4x4 pictures). A picture
// beyond it is named once and not loaded while the others are drawn, and
// is loaded once a picture no longer drawn has been released.
TEST_F(SdlDrawing, PicturesBeyondTheBudgetAreNotLoaded) {
    writePng(assets_ / "red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    renderer_->setPixelBudget(40);
    sprite("quad.png", {16, 16}, 4);
    engine::Sprite* white = sprite("white.png", {48, 16}, 4);
    sprite("red.png", {48, 48}, 4);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(linesMentioning("image not loaded: red.png (the pictures on screen already hold 32 pixels, at most 40)"),
              1);
    EXPECT_FALSE(renderer_->hasImageTexture("red.png"));
    expectColour(at(48, 16), kWhite, "held within the budget");
    white->removeFromParent();
    for (int i = 0; i < 700; ++i) drawFrame(true);  // white.png is released after 600 frames unused
    EXPECT_FALSE(renderer_->hasImageTexture("white.png"));
    EXPECT_TRUE(renderer_->hasImageTexture("red.png"));
    expectColour(at(48, 48), Rgba{255, 0, 0, 255}, "loaded once there was room");
    EXPECT_EQ(linesMentioning("red.png"), 1);
}

// A copy scaled once counts in the budget as its picture does: past it the
// picture is stretched every frame instead (and still shows), and the copy
// is made once there is room again.
TEST_F(SdlDrawing, ScaledCopiesStayWithinTheBudget) {
    renderer_->setPixelBudget(2000);  // quad.png's 16 pixels, not its 64 x 64 copy
    sprite("quad.png", {32, 32}, 16);
    frame();
    EXPECT_EQ(renderer_->scaledCopiesMade(), 0u);
    EXPECT_LE(renderer_->heldPixels(), 2000.0);
    expectColour(at(8, 56), kGreen, "stretched instead");
    expectColour(at(56, 8), kWhite, "stretched instead");
    renderer_->setPixelBudget(engine::sdl::TextureCache::kMaxHeldPixels);
    for (int i = 0; i < 70; ++i) drawFrame(true);
    EXPECT_EQ(renderer_->scaledCopiesMade(), 1u);
    EXPECT_EQ(renderer_->heldPixels(), 16.0 + kSide * kSide);
    expectColour(at(8, 56), kGreen, "copied");
}

// Its box is drawn instead, as for a missing picture: a button made of it
// can still be seen.
TEST_F(SdlDrawing, AnUnreadableImageDrawsItsBoxAndIsNamedOnce) {
    // A valid header (so the sprite has a size) over a body cut short.
    std::ifstream in(assets_ / "quad.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(assets_ / "broken.png", std::ios::binary) << bytes.substr(0, 40);
    engine::Sprite* s = sprite("broken.png", {32, 32}, 8);
    ASSERT_TRUE(s->hasImage());
    sprite("white.png", {5, 5}, 2);
    for (int i = 0; i < 3; ++i) {
        s->setPosition(32.0f + static_cast<float>(i), 32);  // a new frame each time
        frame();
    }
    EXPECT_EQ(linesMentioning("broken.png"), 1);
    const Rgba box = at(32, 32);
    EXPECT_GT(box.r, 120);  // the placeholder's pink over the black, no picture
    EXPECT_LT(box.g, 80);
    EXPECT_GT(box.b, 90);
    expectColour(at(5, 5), kWhite, "the rest still draws");
}

}  // namespace
