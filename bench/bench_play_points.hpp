#pragma once
// Where the scripted benchmarks tap on the play screen: an item of the level
// (a find) and a picture point on no item (a miss).
//
//   h.tap(bench::Item_Point(LEVEL, 3));          // the third item of the level
//   h.tap(bench::Empty_Point(*play));            // a miss
#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/level_catalogue.hpp"

namespace bench {

/// Screen point of item `k` (1 to 10) of `level`.
inline engine::Vec2 Item_Point(int level, int k) {
    return Level_Item_Screen_Pos(Level_Catalogue(level)->Items[k - 1], SCALE_X, SCALE_Y);
}

/// A picture point on no item: a tap there is a miss.
inline engine::Vec2 Empty_Point(const Game_Play3& play) {
    for (float y = 200; y < 640; y += 9)
        for (float x = 120; x < 900; x += 9) {
            const engine::Vec2 p = Design_Pos(x, y);
            bool on_item = false;
            for (const engine::Sprite* item : play.Obj_Sprite) on_item |= item->boundingBox().containsPoint(p);
            if (!on_item) return p;
        }
    return Design_Pos(512, 400);
}

}  // namespace bench
