#pragma once
// The drawings of the items' looks, one function a picture; the look table
// (item_tables.cpp) names them. Each draws one item into its context's
// canvas at the context's size and turn.
//
//   items::Look_Kettle(ctx);
#include "tools/artgen/items/look_kit.hpp"

namespace items {

// ---- Glyphs with something added or arranged (emoji_looks.cpp) ------------
void Look_Emoji(Look_Ctx& c);
void Look_Bananas(Look_Ctx& c);
void Look_Cookies(Look_Ctx& c);
void Look_Pinkflowers(Look_Ctx& c);
void Look_Paintbucket(Look_Ctx& c);
void Look_Fruitbasket(Look_Ctx& c);
void Look_Fruitbasket_Handle(Look_Ctx& c);
void Look_Flame_Torch(Look_Ctx& c);
void Look_Owl_Branch(Look_Ctx& c);
void Look_Frog_Pad(Look_Ctx& c);
void Look_Desk_Globe(Look_Ctx& c);

// ---- Drawn in the glyphs' style (drawn_looks.cpp) ------------------------------
void Look_Ink_Bottle(Look_Ctx& c);
void Look_Belt(Look_Ctx& c);
void Look_Pipe(Look_Ctx& c);
void Look_Warcannon(Look_Ctx& c);
void Look_Rake(Look_Ctx& c);
void Look_Shovel(Look_Ctx& c);
void Look_Crucifix(Look_Ctx& c);
void Look_Kettle(Look_Ctx& c);
void Look_Mug(Look_Ctx& c);
void Look_Coffee_Beans(Look_Ctx& c);

// ---- Second forms and redrawn looks (second_forms.cpp) ------------------------
void Look_Watercan(Look_Ctx& c);
void Look_Rope(Look_Ctx& c);
void Look_Rope_Hank(Look_Ctx& c);
void Look_Walnut(Look_Ctx& c);
void Look_Fishing_Rod(Look_Ctx& c);
void Look_Wallet(Look_Ctx& c);
void Look_Eye_Mask(Look_Ctx& c);
void Look_Acoustic_Guitar(Look_Ctx& c);
void Look_Teddy_Drawn(Look_Ctx& c);
void Look_Belt_Straight(Look_Ctx& c);
void Look_Crucifix_Pendant(Look_Ctx& c);
void Look_Spider_Hanging(Look_Ctx& c);
void Look_Coin_Stack(Look_Ctx& c);
void Look_Hacksaw(Look_Ctx& c);
void Look_Paint_Tin(Look_Ctx& c);
void Look_Potatochips(Look_Ctx& c);
void Look_Apple_Half(Look_Ctx& c);
void Look_Tag(Look_Ctx& c);

}  // namespace items
