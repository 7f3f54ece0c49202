#pragma once
// The play scene's rules that several places need, each written once: what
// a find and a miss are worth with the pop-up that shows it. Why a rewarded
// video was asked for is the reward's own rule (game/ads/reward_video.hpp).
#include "engine/base/geometry.hpp"

/// Points of one tap and the pop-up that carries them to the score read-out.
struct Play_Points {
    int Value;
    const char* Popup_Text;
    engine::Color3B Popup_Colour;
};
inline constexpr Play_Points FIND_POINTS = {100, "+100", engine::Color3B::green()};
inline constexpr Play_Points MISS_POINTS = {-50, "-50", engine::Color3B::red()};
