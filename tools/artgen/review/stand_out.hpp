#pragma once
// How much each item stands out of the picture as the game draws it (the
// background as coded, the item images over it), as a player's eye ranks
// it: the item's box against boxes of the same size centred on the clutter
// around it.
//
//   std::vector<Stand_Out> s = Measure_Stand_Out(view, item_boxes, clutter_boxes);
//   s[3].Score;   // 50: like the clutter; 95: found at a glance
//
// Three features of a box, each turned into a percentile among the
// reference boxes (50 = the middle of the clutter, ties count half):
//  - edges: the mean luminance step between neighbouring pixels (how much
//    drawing there is);
//  - sharpness: at the edges (a step of more than STAND_OUT_EDGE_STEP
//    levels over two pixels), how much of it falls within one pixel: 1 for
//    a crisp edge, 0.5 for one spread over two pixels (a coded or blurred
//    edge);
//  - contrast: the distance between the box's mean colour and the mean
//    colour of the ring of STAND_OUT_RING_PX around it.
// The score is the mean of the three percentiles. The reference boxes are
// centred on the STAND_OUT_NEIGHBOURS clutter pieces nearest the box that
// are not mostly covered by an item; a clutter piece measured the same way
// against the others scores about 50 by construction, which the clutter
// figure of the review shows as a check.
#include <string>
#include <vector>

#include "tools/artgen/painting/rgb_image.hpp"
#include "tools/artgen/review/review_figures.hpp"

inline constexpr int STAND_OUT_EDGE_STEP = 24;
inline constexpr int STAND_OUT_RING_PX = 10;
inline constexpr int STAND_OUT_NEIGHBOURS = 40;

struct Stand_Out {
    double Edges = 50, Sharpness = 50, Contrast = 50;  // percentiles 0..100
    double Score = 50;                                 // their mean
};

/// One entry per box of `boxes`, ranked among same-size boxes centred on
/// `clutter` (a box of `clutter` equal to the measured box is left out, so
/// clutter can be measured against itself); `items` are kept out of the
/// reference boxes.
std::vector<Stand_Out> Measure_Stand_Out(const Bg_Image& view, const std::vector<Review_Box>& boxes,
                                         const std::vector<Review_Box>& clutter, const std::vector<Review_Box>& items);

/// What a box is ranked against: the features of the same-size boxes on
/// the clutter around it, in a view. Worked out once, it ranks the box
/// again after the view changed inside it alone (an item drawn another
/// way), which only needs the pixels about the box.
struct Stand_Out_Reference {
    std::vector<double> Edges, Sharpness, Contrast;
};
/// One reference per box of `boxes` (as Measure_Stand_Out ranks them).
std::vector<Stand_Out_Reference> Stand_Out_References(const Bg_Image& view, const std::vector<Review_Box>& boxes,
                                                      const std::vector<Review_Box>& clutter,
                                                      const std::vector<Review_Box>& items);
/// The box of `view` (its pixels within STAND_OUT_RING_PX + 2 of the box
/// are read) ranked against `ref`.
Stand_Out Rank_Against(const Bg_Image& view, const Review_Box& box, const Stand_Out_Reference& ref);

/// The figures of one level: medians of the items' percentiles, the share
/// of items scoring over 90, and the median score of a sample of its
/// clutter pieces measured the same way.
struct Stand_Out_Figures {
    double Score = 0, Edges = 0, Sharpness = 0, Contrast = 0;
    double Over_90 = 0;  // share 0..1
    double Clutter_Score = 0;
    std::vector<Stand_Out> Items;
};
/// The medians and the share over 90 of `items`, into `f` (its Items and
/// Clutter_Score untouched): one level's or a pool of levels'.
void Summarise_Stand_Out(const std::vector<Stand_Out>& items, Stand_Out_Figures& f);
Stand_Out_Figures Measure_Level_Stand_Out(const Bg_Image& view, const std::vector<Review_Box>& items,
                                          const std::vector<Review_Box>& clutter);
/// "level 07 | stand-out 58 | edges 61 sharp 55 contrast 57 | >90 10% | clutter 50".
std::string Format_Stand_Out(int level, const Stand_Out_Figures& f);
