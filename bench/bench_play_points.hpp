#pragma once
// Where the scripted benchmarks tap on the play screen: an item of the level
// (a find) and a picture point on no item (a miss); and the one scripted
// play the frame benchmarks share.
//
//   h.tap(bench::Item_Point(LEVEL, 3));          // the third item of the level
//   h.tap(bench::Empty_Point(*play));            // a miss
//   bench::Scripted_Play script{LEVEL, miss};
//   for (int f = 0; ...; ++f) { script.tapFor(director, *play, f); director.mainLoop(1.0 / 60.0); }
#include "engine/scene/director.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_play3.hpp"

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

/// A finger's tap: down and up at `p`.
inline void Tap(engine::Director& d, engine::Vec2 p) {
    d.dispatchTouch(engine::TouchPhase::Began, p);
    d.dispatchTouch(engine::TouchPhase::Ended, p);
}

/// The scripted play of the frame benchmarks, frame by frame: a find every
/// `findEvery` frames from `firstFind` on, a miss a second and three hints,
/// so the finds' flights, the pop-ups and the hint's stars all run.
struct Scripted_Play {
    int level;
    engine::Vec2 miss;
    int firstFind = 40;  // frames
    int findEvery = 55;  // frames; a slot's second name shows 72 frames after its first find
    int found = 0, hints = 0;

    /// The taps of frame `f`, before the frame is run.
    void tapFor(engine::Director& d, const Game_Play3& play, int f) {
        if (f >= firstFind && (f - firstFind) % findEvery == 0 && found < 10) Tap(d, Item_Point(level, ++found));
        if (f % 60 == 27 && found < 10) Tap(d, miss);
        if (f % 60 == 12 && hints < 3) {
            Tap(d, play.Hint_Btn->position());
            ++hints;
        }
    }
};

}  // namespace bench
