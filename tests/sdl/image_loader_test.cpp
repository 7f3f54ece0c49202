// The image loader as a host without threads drives it (a browser spreads a
// batch over its frames): one file per call, the count left going down to
// nothing, every picture handed over once, and the opaque flag right
// whether or not the file can hold alpha; a JPEG a band of rows a call, to
// the same pixels as a decoding in one go, and a broken one to no picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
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

// A JPEG of `h` rows with a pattern that differs from row to row.
void writeJpeg(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = static_cast<Uint8>(x * 4);
            p[1] = static_cast<Uint8>(y * 2);
            p[2] = static_cast<Uint8>((x ^ y) * 8);
        }
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0);
    SDL_FreeSurface(s);
}

TEST(ImageLoader, AJpegIsDecodedABandOfRowsACall) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    const std::string root = dir.str() + "/";
    constexpr int kRows = engine::sdl::ImageLoader::kBandRows * 3 + 5;  // four bands, the last short
    writeJpeg(root + "tall.jpg", 40, kRows);
    {
        // Its header (the size reads) without the image data: the decoder fails.
        std::ifstream in(root + "tall.jpg", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t scan = bytes.find("\xff\xda");
        ASSERT_NE(scan, std::string::npos);
        std::ofstream(root + "junk.jpg", std::ios::binary) << bytes.substr(0, scan);
    }
    engine::sdl::ImageLoader loader;
    const auto batch = loader.add({{"tall.jpg", root + "tall.jpg"}, {"junk.jpg", root + "junk.jpg"}}, 0);
    std::vector<std::size_t> left;
    for (std::size_t got = 1; got > 0 && left.size() < 20;) left.push_back(got = loader.decodeNext(batch));
    EXPECT_EQ(left, (std::vector<std::size_t>{2, 2, 2, 1, 0})) << "four bands, a half-done file counted as left";

    std::map<std::string, engine::sdl::DecodedImage> got;
    loader.collect(
        [&](const engine::sdl::ImageLoader::Request& r, engine::sdl::DecodedImage d) { got[r.name] = std::move(d); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got["junk.jpg"].surface, nullptr) << "a JPEG without its image data: no picture, no crash";

    const engine::sdl::DecodedImage& banded = got["tall.jpg"];
    ASSERT_NE(banded.surface, nullptr);
    EXPECT_TRUE(banded.opaque);
    const engine::sdl::DecodedImage whole = loader.decode(root + "tall.jpg");
    ASSERT_NE(whole.surface, nullptr);
    ASSERT_EQ(banded.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(whole.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(banded.surface->w, 40);
    ASSERT_EQ(banded.surface->h, kRows);
    int differing = 0;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 40; ++x) {
            const auto at = [&](const SDL_Surface& s) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
            };
            differing += at(*banded.surface) != at(*whole.surface);
        }
    EXPECT_EQ(differing, 0) << "the bands give the pixels a decoding in one go gives";
}

}  // namespace
