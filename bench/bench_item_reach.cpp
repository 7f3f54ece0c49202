// How large the 500 items come out on a phone, whole and zoomed: every
// level's play scene on a 2340 x 1080 screen of 6.4 inches (403 pixels an
// inch), each item as the scene draws it (its image's box at its scale),
// times the zoom. Prints the smallest, the median and the largest short
// side in millimetres at zoom 1 and at the largest zoom, and how many items
// stay below 7 mm (the small end of what touch guidelines ask of a target).
// A figure, not a test.
//
//   bench/bench_item_reach                 # the phone above
//   bench/bench_item_reach 2400 1080 6.7   # another screen: pixels, inches
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "game/app/globals.hpp"
#include "game/levels/level_counts.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/play_view.hpp"
#include "tests/support/game/fresh_install.hpp"

int main(int argc, char** argv) {
    const float width = argc > 2 ? std::strtof(argv[1], nullptr) : 2340;
    const float height = argc > 2 ? std::strtof(argv[2], nullptr) : 1080;
    const double inches = argc > 3 ? std::strtod(argv[3], nullptr) : 6.4;
    const double mm_per_pixel = 25.4 * inches / std::hypot(width, height);
    engine::headless::HarnessConfig config;
    config.size = {width, height};
    config.inMemoryStore = true;
    engine::headless::Harness h(config);
    game_test::Start_Fresh_Install(h.director());

    struct Item {
        double short_mm;
        int level, k;
    };
    std::vector<Item> items;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        SEL_LEVELS = level;
        h.director().runWithScene(Game_Play3::createScene());
        const auto* play = dynamic_cast<const Game_Play3*>(h.director().runningScene());
        if (!play) return 1;
        for (int k = 0; k < Play_Layout::ITEMS; ++k) {
            const engine::Sprite* s = play->Obj_Sprite[k];
            const double w = s->contentSize().width * s->scaleX(), ht = s->contentSize().height * s->scaleY();
            items.push_back({std::min(w, ht) * mm_per_pixel, level, k + 1});
        }
        h.step();
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.short_mm < b.short_mm; });
    const double ppi = std::hypot(width, height) / inches;
    std::printf("%zu items on %.0f x %.0f, %.1f in (%.0f ppi, %.4f mm a pixel)\n", items.size(),
                static_cast<double>(width), static_cast<double>(height), inches, ppi, mm_per_pixel);
    for (const float zoom : {Play_Zoom::MIN_ZOOM, Play_Zoom::MAX_ZOOM}) {
        const auto below =
            std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.short_mm * zoom < 7; });
        std::printf(
            "zoom %.0f: short side smallest %.1f mm (level %d item %d), median %.1f mm, largest %.1f mm; "
            "%ld below 7 mm\n",
            static_cast<double>(zoom), items.front().short_mm * zoom, items.front().level, items.front().k,
            items[items.size() / 2].short_mm * zoom, items.back().short_mm * zoom, static_cast<long>(below));
    }
    return 0;
}
