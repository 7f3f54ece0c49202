#pragma once
// The play scene's rules that several places need, each written once: what
// a find and a miss are worth with the pop-up that shows it, and why a
// rewarded video was asked for (the value left in is_HINTS_TYPE1).
#include "engine/base/geometry.hpp"

/// Points of one tap and the pop-up that carries them to the score read-out.
struct Play_Points {
    int Value;
    const char* Popup_Text;
    engine::Color3B Popup_Colour;
};
inline constexpr Play_Points FIND_POINTS = {100, "+100", engine::Color3B::green()};
inline constexpr Play_Points MISS_POINTS = {-50, "-50", engine::Color3B::red()};

/// What a pending rewarded video is for. Plain values, as is_HINTS_TYPE1 is
/// a plain int the reward listeners read.
enum Hints_Type : int {
    /// The hint shop: the reward listener grants one normal hint.
    HINTS_TYPE_SHOP = 1,
    /// The level-complete gift: granted as the video starts; the reward
    /// itself grants nothing more.
    HINTS_TYPE_GIFT = 6,
};
