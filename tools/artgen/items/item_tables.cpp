// The look table, the look-alikes and the items' colours (see
// item_tables.hpp). One row a look; the misspelt names share the look of
// what they mean.
#include "tools/artgen/items/item_tables.hpp"

#include "tools/artgen/items/item_looks.hpp"

namespace items {

// ---------------------------------------------------------------------------
// The look table

constexpr const char* BASKET_GLYPHS = "🧺|🍎|🍊|🍇|🍐|🍋|🍑|🍌";

// A row gives the names, up to three forms, the size, the widest turn to either side, whether it
// may be mirrored, and the tint. Names must match whole and in the same case, and the first
// matching row wins, so a name repeated lower down is never reached. Names in one row share one
// count of turns: the first Coin listed in the levels shows form 0, the second form 1, the third
// form 0 again. Reordering or adding forms therefore changes pictures in existing levels. Sparrow
// and Goldenbird say Tints::None because Paint_Canvas colours them by their exact display name.
const Look LOOKS[] = {
    {"Butterfly", {{"🦋", Look_Emoji}}, 66, 30, true, Tints::Colours},
    {"Coin", {{"🪙", Look_Emoji}, {"", Look_Coin_Stack}}, 56, 20, false, Tints::Soft},
    {"Frog", {{"🐸", Look_Emoji}, {"🐸", Look_Frog_Pad}}, 62, 15, true, Tints::Soft},
    {"Guitar", {{"🎸", Look_Emoji}, {"", Look_Acoustic_Guitar}}, 76, 25, true, Tints::Colours},
    {"Lizard", {{"🦎", Look_Emoji}}, 70, 40, true, Tints::Soft},
    {"Magnifier", {{"🔍|🔎", Look_Emoji}}, 62, 25, false, Tints::Soft},
    {"Mask", {{"🎭", Look_Emoji}, {"", Look_Eye_Mask}}, 66, 20, true, Tints::Colours},
    {"Owl", {{"🦉", Look_Emoji}, {"🦉|🍃", Look_Owl_Branch}}, 64, 12, true, Tints::Soft},
    {"Star", {{"⭐|🌟", Look_Emoji}}, 58, 30, false, Tints::Soft},
    {"Wallet", {{"", Look_Wallet}}, 64, 15, true, Tints::None},
    {"Anchor", {{"⚓", Look_Emoji}}, 66, 25, true, Tints::Soft},
    {"Apple|RedApple", {{"🍎", Look_Emoji}}, 58, 18, true, Tints::Soft},
    // Drawn cut in half first: its first level lists a whole red apple too.
    {"Greenapple|Grrenapple", {{"", Look_Apple_Half}, {"🍏", Look_Emoji}}, 62, 18, true, Tints::None},
    {"Bag", {{"👜", Look_Emoji}, {"🎒", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Fish", {{"🐟|🐠", Look_Emoji}}, 64, 25, true, Tints::Soft},
    {"Globe", {{"🌍|🌎|🌏", Look_Emoji}, {"🌍|🌎|🌏", Look_Desk_Globe}}, 62, 15, false, Tints::None},
    {"Sandglass", {{"⏳", Look_Emoji}, {"⌛", Look_Emoji}}, 64, 15, false, Tints::Soft},
    {"Teddybear", {{"🧸", Look_Emoji}, {"", Look_Teddy_Drawn}}, 66, 15, true, Tints::Plush},
    {"Torch", {{"🔦", Look_Emoji}, {"🔥", Look_Flame_Torch}}, 68, 30, true, Tints::Colours},
    {"Banana", {{"🍌", Look_Emoji}}, 64, 30, true, Tints::None},
    {"Bananas", {{"", Look_Bananas}}, 72, 20, true, Tints::None},
    {"Cookies", {{"🍪", Look_Cookies}}, 66, 20, true, Tints::Soft},
    {"Corn", {{"🌽", Look_Emoji}}, 68, 30, true, Tints::None},
    {"Hammer", {{"🔨", Look_Emoji}}, 66, 30, true, Tints::Soft},
    {"Shoe", {{"👞", Look_Emoji}, {"👟", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Tomato", {{"🍅", Look_Emoji}}, 58, 15, true, Tints::None},
    {"Broom|Brrom", {{"🧹", Look_Emoji}}, 76, 25, true, Tints::Soft},
    {"Diamond", {{"💎", Look_Emoji}}, 56, 15, false, Tints::Colours},
    {"Fox", {{"🦊", Look_Emoji}}, 62, 15, true, Tints::Soft},
    {"Paintbucket", {{"🪣", Look_Paintbucket}, {"", Look_Paint_Tin}}, 64, 12, true, Tints::Soft},
    {"Saw", {{"🪚", Look_Emoji}, {"", Look_Hacksaw}}, 74, 25, true, Tints::Soft},
    {"Scissor", {{"✂️", Look_Emoji}}, 64, 40, true, Tints::Colours},
    {"Trumpet", {{"🎺", Look_Emoji}}, 70, 25, true, Tints::Soft},
    {"Walnut", {{"", Look_Walnut}}, 58, 30, true, Tints::None},
    {"Bell", {{"🔔", Look_Emoji}}, 60, 20, true, Tints::Soft},
    {"Cat", {{"🐈|🐈‍⬛", Look_Emoji}}, 68, 10, true, Tints::None},
    {"Money", {{"💵|💶|💷", Look_Emoji}}, 66, 25, false, Tints::None},
    {"Hat", {{"🎩", Look_Emoji}, {"👒", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Jar", {{"🫙", Look_Emoji}}, 60, 12, true, Tints::None},
    {"watch|Watch", {{"⌚", Look_Emoji}}, 60, 30, false, Tints::Colours},
    {"Chair", {{"🪑", Look_Emoji}}, 68, 10, true, Tints::Soft},
    {"Skull", {{"💀", Look_Emoji}, {"☠️", Look_Emoji}}, 58, 20, true, Tints::None},
    {"Rope", {{"", Look_Rope}, {"", Look_Rope_Hank}}, 64, 30, true, Tints::None},
    {"Burger", {{"🍔", Look_Emoji}}, 60, 12, false, Tints::None},
    {"Crow", {{"🐦‍⬛", Look_Emoji}}, 66, 15, true, Tints::None},
    {"Scarf", {{"🧣", Look_Emoji}}, 66, 20, true, Tints::Colours},
    {"Trophy", {{"🏆", Look_Emoji}}, 64, 10, false, Tints::Soft},
    {"FruitBasket|Fruitbasket",
     {{BASKET_GLYPHS, Look_Fruitbasket}, {BASKET_GLYPHS, Look_Fruitbasket_Handle}},
     72,
     10,
     true,
     Tints::Soft},
    {"Spider", {{"🕷️", Look_Emoji}, {"", Look_Spider_Hanging}}, 64, 35, true, Tints::None},
    {"Raccoon", {{"🦝", Look_Emoji}}, 62, 15, true, Tints::Soft},
    {"Books", {{"📚", Look_Emoji}}, 66, 15, true, Tints::Soft},
    {"Book", {{"📕|📗|📘|📙", Look_Emoji}}, 60, 30, true, Tints::None},
    {"Knife", {{"🔪", Look_Emoji}}, 70, 40, true, Tints::Soft},
    {"Magnet", {{"🧲", Look_Emoji}}, 60, 35, true, Tints::None},
    {"Coffee beans|Coffebeans|Coffee bean|Coffebean", {{"", Look_Coffee_Beans}}, 84, 30, true, Tints::None},
    {"Pinkflowers", {{"🌿|🌸", Look_Pinkflowers}}, 70, 15, true, Tints::None},
    {"Sparrow", {{"🐦", Look_Emoji}}, 60, 15, true, Tints::None},
    {"Goldenbird", {{"🐦", Look_Emoji}}, 62, 15, true, Tints::None},
    {"Yarn", {{"🧶", Look_Emoji}}, 58, 30, true, Tints::Colours},
    {"Cap", {{"🧢", Look_Emoji}}, 62, 20, true, Tints::Colours},
    {"Brush", {{"🖌️", Look_Emoji}}, 70, 35, true, Tints::Colours},
    {"Mug", {{"", Look_Mug}}, 62, 15, true, Tints::None},
    {"Headphone", {{"🎧", Look_Emoji}}, 64, 20, false, Tints::Colours},
    {"Telephone", {{"☎️", Look_Emoji}}, 62, 12, true, Tints::Colours},
    {"Monkey", {{"🐒", Look_Emoji}}, 66, 12, true, Tints::None},
    {"Axe", {{"🪓", Look_Emoji}}, 70, 30, true, Tints::Soft},
    {"Fishinggrod|Fishingrod", {{"", Look_Fishing_Rod}}, 80, 10, true, Tints::None},
    {"Ink-bottle", {{"", Look_Ink_Bottle}}, 66, 12, true, Tints::None},
    {"Belt", {{"", Look_Belt}, {"", Look_Belt_Straight}}, 72, 25, true, Tints::None},
    {"Pipe", {{"", Look_Pipe}}, 80, 20, true, Tints::None},
    {"Warcannon", {{"", Look_Warcannon}}, 78, 8, true, Tints::None},
    {"Rake", {{"", Look_Rake}}, 80, 35, true, Tints::None},
    {"Potatochips", {{"", Look_Potatochips}}, 78, 15, true, Tints::None},
    {"Watercan", {{"", Look_Watercan}}, 74, 10, true, Tints::None},
    {"Shovel", {{"", Look_Shovel}}, 80, 35, true, Tints::None},
    {"Crucifix", {{"", Look_Crucifix}, {"", Look_Crucifix_Pendant}}, 70, 12, false, Tints::None},
    {"Kettle", {{"", Look_Kettle}}, 66, 8, true, Tints::None},
};

// Kept out of LOOKS, so a name that lands here still counts as unknown to Item_Art_Known. It needs
// at least one form, because Choose_Form divides by the form count. No listed name ever resolves
// to this row, so Occurrence stays 0 inside the catalogue and form 0 is taken. The size factor of
// 0.88 to 1.12 turns 60 into 52.8 to 67.2 before any correction for the drawn size.
const Look FALLBACK = {"", {{"", Look_Tag}}, 60, 10, false, Tints::None};

// Hands out a view of the one static table, not a copy. Occurrence tells looks apart by the
// address of their row, so every call must give the same array; a fresh copy per call would make
// those comparisons fail and stop the forms from taking turns.
std::span<const Look> Looks() { return LOOKS; }
// Stands in when Find_Look returns null and a picture has to be painted all the same. The queries
// that only describe a name do not use it, so an unknown name reports zero forms and no glyphs
// although Render_Item_Art still paints it.
const Look& Fallback_Look() { return FALLBACK; }

// ---------------------------------------------------------------------------
// Look-alikes

const Look_Alike LOOK_ALIKES[] = {
    {"Bananas", "🍌"},
    {"Banana", "🍌"},
    {"Rope", "🪢|🧵|🐌"},  // a snail's shell is the coil's spiral
    {"Walnut", "🌰|🥜"},
    {"Wallet", "👛|👝"},
    {"Fishinggrod|Fishingrod", "🎣"},
    {"Mug", "☕|🍵"},
    {"Kettle", "🫖"},
    {"Crucifix", "✝️|🕇"},
    {"Coin", "🥇|🥈|🥉|🏅|📀|💿"},
    {"Star", "✨|💫|🌠|🪄"},
    {"Crow", "🐦|🦇|🦅"},
    {"Sparrow|Goldenbird", "🐤|🐥"},
    {"Knife", "🍽️|🗡️"},
    {"Spider", "🕸️"},
    {"Lizard", "🐛"},  // a green caterpillar on a bed reads as one at play size
    {"Coffee beans|Coffebeans|Coffee bean|Coffebean", "🫘|☕"},
    {"Potatochips", "🥔"},
    {"Pinkflowers", "🌷|🌺|🌹|💐"},
    {"Belt", "🩲"},
    {"Hat", "🧢|👑|🎓"},
    {"Cap", "👒|🎩"},
    {"Book|Books", "📓|📒|📔|📖"},
    {"Watercan", "🚿"},
    {"Torch", "🕯️"},
    {"Bag", "👝|💼|🛍️"},
    {"Telephone", "📞|📱"},
    {"Paintbucket", "🥫"},
};

// Unlike the look table, this one is searched to its end: Item_Art_Look_Alikes adds the glyphs of
// every row that lists the name, in table order and without removing repeats. A second row for a
// name therefore extends its list instead of being ignored. "Rope" gives three glyphs, and a name
// without a row gives none.
std::span<const Look_Alike> Look_Alikes() { return LOOK_ALIKES; }

// ---------------------------------------------------------------------------
// Colours

const Rgb PALETTE[8] = {
    {0.86, 0.22, 0.20}, {0.20, 0.45, 0.88}, {0.22, 0.64, 0.30}, {0.56, 0.30, 0.76},
    {0.96, 0.56, 0.14}, {0.12, 0.64, 0.66}, {0.94, 0.44, 0.64}, {0.93, 0.78, 0.18},
};
// Components are fractions from 0 to 1. Every entry keeps red above green above blue, as in 0.42,
// 0.25, 0.12 for the darkest, which is what makes it read as brown; a new shade should keep that
// order.
const Rgb WOODS[4] = {{0.55, 0.33, 0.16}, {0.66, 0.43, 0.22}, {0.42, 0.25, 0.12}, {0.74, 0.53, 0.30}};
// The second entry is almost black but still slightly warm, and the last leans clearly to red,
// with 0.55 against 0.16 and 0.12.
const Rgb LEATHERS[4] = {{0.45, 0.26, 0.12}, {0.16, 0.13, 0.12}, {0.70, 0.45, 0.22}, {0.55, 0.16, 0.12}};
// The first two greys are cool, with blue the highest component; the third is warm, with red the
// highest.
const Rgb METALS[3] = {{0.62, 0.66, 0.70}, {0.45, 0.50, 0.55}, {0.75, 0.73, 0.68}};
// Tints::Plush, used by the Teddybear row, draws from all five entries, whereas Tints::Colours
// leaves out the last of PALETTE. The tint is laid on at 0.6 to 0.8 and only when pick(5) gives 2
// or more, so some bears keep their own colour. The draw is seeded by level, item and name, so
// changing the order or number of entries recolours existing bears.
const Rgb PLUSH[5] = {
    {0.90, 0.66, 0.34}, {0.97, 0.90, 0.76}, {0.66, 0.66, 0.70}, {0.96, 0.62, 0.72}, {0.56, 0.70, 0.94},
};

}  // namespace items
