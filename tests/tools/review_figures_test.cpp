// The review figures: gaps between boxes and the edge density that marks
// an item standing on plain background.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/artgen/review/review_figures.hpp"

namespace {

// A flat grey picture with a light grain (below the edge step), and a
// checkerboard of 4 px cells on the right half (all edges).
Bg_Image Half_Busy_Picture() {
    Bg_Image p;
    p.Width = 200, p.Height = 100;
    p.Rgb.resize(static_cast<size_t>(p.Width) * static_cast<size_t>(p.Height) * 3);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            int v = 128 + ((x * 7 + y * 13) % 9) - 4;
            if (x >= 100) v = ((x / 4 + y / 4) % 2) ? 40 : 210;
            for (int c = 0; c < 3; ++c)
                p.Rgb[(static_cast<size_t>(y) * static_cast<size_t>(p.Width) + static_cast<size_t>(x)) * 3 +
                      static_cast<size_t>(c)] = static_cast<uint8_t>(v);
        }
    return p;
}

TEST(ReviewFigures, PlainAndBusyRings) {
    Bg_Image p = Half_Busy_Picture();
    EXPECT_LT(Review_Ring_Density(p, {30, 30, 60, 60}), REVIEW_PLAIN_DENSITY);
    EXPECT_GT(Review_Ring_Density(p, {130, 30, 160, 60}), 0.5);
    // A box at the picture's corner: the ring outside the picture does not count.
    EXPECT_GT(Review_Ring_Density(p, {190, 0, 200, 10}), 0.5);
}

TEST(ReviewFigures, GapsSizesAndShares) {
    Bg_Image p = Half_Busy_Picture();
    // Clutter: two boxes touching, one 20 px to the right of them.
    std::vector<Review_Box> clutter = {{110, 10, 130, 30}, {130, 10, 150, 30}, {170, 10, 190, 40}};
    // Items: one overlapping clutter, one 4 px below the second box, one alone on the plain half.
    std::vector<Review_Box> items = {{120, 20, 140, 50}, {134, 34, 154, 54}, {20, 50, 60, 70}};
    Review_Figures f = Measure_Review_Figures(p, items, clutter);

    ASSERT_EQ(f.Items.Gaps.size(), 3u);
    EXPECT_DOUBLE_EQ(f.Items.Gaps[0], 0);
    EXPECT_DOUBLE_EQ(f.Items.Gaps[1], 4);  // straight below the second box
    EXPECT_DOUBLE_EQ(f.Items.Gaps[2], std::hypot(50.0, 20.0));
    EXPECT_DOUBLE_EQ(f.Items.Size_Median, 30);
    EXPECT_DOUBLE_EQ(f.Items.Size_Min, 20);
    EXPECT_NEAR(f.Items.Plain_Share, 1.0 / 3, 1e-9);

    // A clutter box is not its own neighbour.
    ASSERT_EQ(f.Clutter.Gaps.size(), 3u);
    EXPECT_DOUBLE_EQ(f.Clutter.Gaps[0], 0);
    EXPECT_DOUBLE_EQ(f.Clutter.Gaps[1], 0);
    EXPECT_DOUBLE_EQ(f.Clutter.Gaps[2], 20);
    EXPECT_DOUBLE_EQ(f.Clutter.Gap_Median, 0);
    EXPECT_DOUBLE_EQ(f.Clutter.Gap_P75, 10);  // halfway between 0 and 20
    EXPECT_DOUBLE_EQ(f.Clutter.Gap_Max, 20);
    EXPECT_EQ(f.Clutter.Plain_Share, 0);
}

TEST(ReviewFigures, NoClutterMeansNoGap) {
    Review_Figures f = Measure_Review_Figures(Half_Busy_Picture(), {{10, 10, 20, 20}}, {});
    EXPECT_EQ(f.Items.Gaps, std::vector<double>{0});
    EXPECT_EQ(f.Clutter.Count, 0);
    EXPECT_FALSE(Format_Review_Figures(1, f).empty());
}

}  // namespace
