// The controller's cursor and the keys' focus ring as the desktop draws
// them, over the brightest and the darkest level: each must stand out of
// what lies under it. With QM_CONTROLS_SHOTS=DIR the four frames are also
// written there as PNGs (docs/controls/ holds the ones in the README).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "game/levels/level_counts.hpp"
#include "game/ui/pad_cursor.hpp"
#include "game/ui/str_format.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;

constexpr int WIDTH = 1024, HEIGHT = 768;

float Luma(const Uint8* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f; }

class Controls_Look_Test : public Play_Test {
protected:
    void SetUp() override {
        Play_Test::SetUp();
        if (IsSkipped()) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::sdl::SdlRenderer>(sdl, D().assets(), h->log());
        Install_Pad_Cursor(D());  // as the launch does
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
        Play_Test::TearDown();
    }

    /// The level whose picture is the brightest (`brightest`) or the darkest.
    static int Level_By_Light(bool brightest) {
        int best = 0;
        float best_light = brightest ? -1 : 2;
        for (int level = 1; level <= LEVEL_COUNT; ++level) {
            const std::string path =
                engine::headless::Harness::defaultAssetsDir() + Str_Format("/Level_BG_%d.jpg", level);
            SDL_Surface* raw = IMG_Load(path.c_str());
            if (!raw) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (!rgba) continue;
            double sum = 0;
            int n = 0;
            for (int y = 0; y < rgba->h; y += 8)
                for (int x = 0; x < rgba->w; x += 8, ++n)
                    sum += Luma(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4);
            SDL_FreeSurface(rgba);
            const float light = static_cast<float>(sum / std::max(n, 1));
            if (brightest ? light > best_light : light < best_light) {
                best_light = light;
                best = level;
            }
        }
        return best;
    }

    /// The running scene drawn as the director draws it: the scene, then
    /// the pointer above it while shown.
    std::vector<Uint8> Draw() {
        renderer->invalidate();
        renderer->beginFrame();
        D().runningScene()->visit(*renderer, engine::AffineTransform::identity(), 1.0f);
        if (D().pointer().isShown()) D().pointer().node()->visit(*renderer, engine::AffineTransform::identity(), 1.0f);
        renderer->endFrame();
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * HEIGHT};
    }
    void Save(const std::string& name) {
        const char* dir = std::getenv("QM_CONTROLS_SHOTS");
        if (!dir || !*dir) return;
        const std::string path = std::string(dir) + "/" + name;
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path << ": " << IMG_GetError();
    }

    /// The top-left of the `side` px square of the picture area (y-up) that
    /// is the lightest (`lightest`) or the darkest in `frame`.
    engine::Vec2 Extreme_Spot(const std::vector<Uint8>& frame, bool lightest, int side) const {
        const engine::Rect area = play->Picture_Area();
        engine::Vec2 best{};
        float best_light = lightest ? -1 : 2;
        for (int top = HEIGHT - static_cast<int>(area.maxY()); top + side <= HEIGHT - static_cast<int>(area.minY());
             top += 8) {
            for (int left = 0; left + side <= WIDTH; left += 8) {
                double sum = 0;
                for (int y = top; y < top + side; y += 2)
                    for (int x = left; x < left + side; x += 2)
                        sum += Luma(&frame[static_cast<std::size_t>(y * surface->pitch + x * 4)]);
                const float light = static_cast<float>(sum) / static_cast<float>((side / 2) * (side / 2));
                if (lightest ? light > best_light : light < best_light) {
                    best_light = light;
                    best = {static_cast<float>(left), static_cast<float>(HEIGHT - top)};
                }
            }
        }
        return best;
    }

    /// Pixels whose light differs between `without` and `with` by at least `by` (0..1).
    int Changed_By(const std::vector<Uint8>& without, const std::vector<Uint8>& with, float by) const {
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * surface->pitch + x * 4);
                n += std::fabs(Luma(&with[i]) - Luma(&without[i])) >= by;
            }
        }
        return n;
    }
    /// The opaque pixels (alpha at least a half) of an interface image at 1x.
    static int Opaque_Pixels(const std::string& image) {
        const std::string path = engine::headless::Harness::defaultAssetsDir() + "/" + image;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!rgba) return 0;
        int n = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                n += static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] >= 128;
        SDL_FreeSurface(rgba);
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

// On a day and on a night picture, at least two fifths of what the cursor
// and the ring cover turns lighter or darker by a third of the scale or more: a
// white arrow alone would vanish on sand, a dark one at night.
TEST_F(Controls_Look_Test, CursorAndRingStandOutByDayAndByNight) {
    const int cursor_area = Opaque_Pixels("Main_Pad_Cursor.png");
    const int ring_area = 4 * Opaque_Pixels("Main_Focus_Corner.png");
    ASSERT_GT(cursor_area, 0);
    ASSERT_GT(ring_area, 0);
    const struct {
        const char* time;
        int level;
    } scenes[] = {{"day", Level_By_Light(true)}, {"night", Level_By_Light(false)}};
    for (const auto& s : scenes) {
        ASSERT_GT(s.level, 0) << "no level picture could be read";
        Start(s.level);
        h->step(2);
        const std::vector<Uint8> plain = Draw();

        // The cursor's tip at the lightest spot of the day, the darkest of the night.
        D().pointer().moveTo(Extreme_Spot(plain, std::string(s.time) == "day", 64));
        D().pointer().setShown(true);
        const std::vector<Uint8> cursor = Draw();
        Save(Str_Format("cursor_%s.png", s.time));
        EXPECT_GE(Changed_By(plain, cursor, 0.33f), cursor_area * 2 / 5)
            << "the cursor by " << s.time << " (level " << s.level << ")";
        D().pointer().setShown(false);

        // The ring on the pause button, from the keys.
        D().dispatchKey(engine::Key::Tab);
        D().dispatchKey(engine::Key::Tab);
        ASSERT_EQ(play->Ring.Focused(), play->Pause_Btn);
        const std::vector<Uint8> ring = Draw();
        Save(Str_Format("focus_ring_%s.png", s.time));
        EXPECT_GE(Changed_By(plain, ring, 0.33f), ring_area * 2 / 5)
            << "the ring by " << s.time << " (level " << s.level << ")";
    }
}

}  // namespace
