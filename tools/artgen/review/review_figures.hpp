#pragma once
// How well a level hides its items, in numbers a reviewer can compare
// between levels and between versions of the generator.
//
//   Review_Figures f = Measure_Review_Figures(picture, item_boxes, clutter_boxes);
//   std::puts(Format_Review_Figures(7, f).c_str());
//
// `picture` is the level's background as the game loads it (clutter drawn,
// items not); boxes are image pixels, y down. For every item and every
// piece of clutter three things are measured:
//  - gap: the distance from its box to the nearest clutter box other than
//    itself (0 when they touch or overlap). An item whose gap is much larger
//    than the clutter's stands alone, and a player sees it at once.
//  - size: the longest side of its box.
//  - plain: whether the ring around its box is low in detail. Detail is the
//    share of "edge" pixels in the ring, an edge pixel being one whose
//    luminance differs from a neighbour two pixels away (left/right or
//    up/down) by more than REVIEW_EDGE_STEP levels of 255: the paper grain
//    and JPEG noise stay below it, an outline or a shading step does not.
//    The ring is REVIEW_RING_PX wide; a ring with fewer than
//    REVIEW_PLAIN_DENSITY edge pixels is plain (sky, bare wall, open sea).
#include <string>
#include <vector>

#include "tools/artgen/painting/rgb_image.hpp"

inline constexpr int REVIEW_EDGE_STEP = 24;
inline constexpr int REVIEW_RING_PX = 12;
inline constexpr double REVIEW_PLAIN_DENSITY = 0.08;

struct Review_Box {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // image pixels, y down
};

/// The figures of one group (the items, or the clutter).
struct Review_Group_Figures {
    int Count = 0;
    double Gap_Median = 0, Gap_P75 = 0, Gap_Max = 0;  // pixels
    double Size_Median = 0, Size_Min = 0;             // pixels
    double Plain_Share = 0;                           // 0..1
    std::vector<double> Gaps;                         // one per box, in input order
    std::vector<double> Densities;                    // ring edge density, one per box
};

struct Review_Figures {
    Review_Group_Figures Items, Clutter;
};

/// Edge density (0..1) of the ring around `box` on `picture`; the part of
/// the ring outside the picture does not count.
double Review_Ring_Density(const Bg_Image& picture, const Review_Box& box);

Review_Figures Measure_Review_Figures(const Bg_Image& picture, const std::vector<Review_Box>& items,
                                      const std::vector<Review_Box>& clutter);

/// One line: "level 07  items gap 0.0/3.1 size 52 plain 0%  clutter gap ...".
std::string Format_Review_Figures(int level, const Review_Figures& f);
/// The heading that goes over a column of Format_Review_Figures lines.
std::string Review_Figures_Heading();
