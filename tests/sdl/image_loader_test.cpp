// The image loader as a host without threads drives it (a browser spreads a
// batch over its frames): one file per call, the count left going down to
// nothing, every picture handed over once, and the opaque flag right
// whether or not the file can hold alpha.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/image_loader.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

// A 2x2 PNG of `format` (RGB24: no alpha in the file), every pixel `alpha` but the last, which is `lastAlpha`.
void writePng(const std::string& path, Uint32 format, Uint8 alpha, Uint8 lastAlpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, format);
    ASSERT_NE(s, nullptr);
    const Uint32 colour = SDL_MapRGBA(s->format, 10, 200, 30, alpha);
    SDL_FillRect(s, nullptr, colour);
    const SDL_Rect last{1, 1, 1, 1};
    SDL_FillRect(s, &last, SDL_MapRGBA(s->format, 10, 200, 30, lastAlpha));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

TEST(ImageLoader, ABatchWithoutHelpersIsDecodedOneFileACall) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    const std::string root = dir.str() + "/";
    writePng(root + "rgb.png", SDL_PIXELFORMAT_RGB24, 255, 255);
    writePng(root + "solid.png", SDL_PIXELFORMAT_RGBA32, 255, 255);
    writePng(root + "holed.png", SDL_PIXELFORMAT_RGBA32, 255, 0);
    const std::vector<std::string> names = {"rgb.png", "solid.png", "holed.png", "missing.png"};
    std::vector<engine::sdl::ImageLoader::Request> requests;
    for (const std::string& n : names) requests.push_back({n, root + n});

    engine::sdl::ImageLoader loader;
    const auto batch = loader.add(requests, 0);
    EXPECT_EQ(loader.decodes(), 0u) << "no helper: nothing decoded until asked";
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < names.size(); ++i) left.push_back(loader.decodeNext(batch));
    EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 1, 0}));
    EXPECT_EQ(loader.decodeNext(batch), 0u) << "a finished batch decodes nothing more";
    EXPECT_EQ(loader.decodes(), 3u) << "the missing file is not decoded";

    std::map<std::string, int> opaque;  // 1 opaque, 0 not, -1 no picture
    loader.collect([&](const engine::sdl::ImageLoader::Request& r, engine::sdl::DecodedImage d) {
        opaque[r.name] = d.surface ? (d.opaque ? 1 : 0) : -1;
    });
    const std::map<std::string, int> want = {{"rgb.png", 1}, {"solid.png", 1}, {"holed.png", 0}, {"missing.png", -1}};
    EXPECT_EQ(opaque, want);
    EXPECT_FALSE(loader.isLoading(root + "rgb.png")) << "taken whole, the batch is gone";
    EXPECT_EQ(loader.decodeNext(batch), 0u);
}

}  // namespace
