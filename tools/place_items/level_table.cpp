// Names and hand-authored positions of the 50 levels.
#include "tools/place_items/level_table.hpp"

// Spellings are the shown texts and stay as they are ("Brrom", "Grrenapple",
// "Fishinggrod", lower-case "watch"); the order is the slot order.
const char* const Level_Names[TABLE_LEVELS][TABLE_ITEMS] = {
    {"Butterfly", "Coin", "Frog", "Guitar", "Lizard", "Magnifier", "Mask", "Owl", "Star", "Wallet"},             // 1
    {"Anchor", "Apple", "Bag", "Fish", "Globe", "Mask", "Sandglass", "Star", "Teddybear", "Torch"},              // 2
    {"Bag", "Bananas", "Cookies", "Corn", "Guitar", "Hammer", "Ink-bottle", "Lizard", "Shoe", "Tomato"},         // 3
    {"Belt", "Broom", "Diamond", "Fox", "Paintbucket", "Pipe", "Saw", "Scissor", "Trumpet", "Walnut"},           // 4
    {"Bell", "Cat", "Coin", "Globe", "Guitar", "Hat", "Money", "Sandglass", "Star", "Teddybear"},                // 5
    {"Broom", "Coin", "Globe", "Jar", "Mask", "Owl", "Paintbucket", "Sandglass", "Teddybear", "watch"},          // 6
    {"RedApple", "Chair", "Corn", "Fox", "Frog", "Greenapple", "Guitar", "Hat", "Hammer", "Skull"},              // 7
    {"Belt", "Broom", "Globe", "Guitar", "Hat", "Mask", "Owl", "Rope", "Sandglass", "Saw"},                      // 8
    {"Burger", "Cookies", "Crow", "Guitar", "Kettle", "Mask", "Scarf", "Trophy", "Warcannon", "Watch"},          // 9
    {"Anchor", "Bag", "Crucifix", "FruitBasket", "Guitar", "Mask", "Owl", "Paintbucket", "Scarf", "Teddybear"},  // 10
    {"Belt", "Corn", "Fox", "Hat", "Mask", "Paintbucket", "Shoe", "Spider", "Teddybear", "Warcannon"},           // 11
    {"Apple", "Belt", "Chair", "Coin", "Crow", "Fruitbasket", "Globe", "Hat", "Raccoon", "Sandglass"},           // 12
    {"Bag", "Books", "Butterfly", "Crucifix", "Knife", "Magnet", "Rope", "Spider", "Teddybear", "Wallet"},       // 13
    {"Book", "Coffee beans", "Cookies", "Globe", "Kettle", "Lizard", "Paintbucket", "Pipe", "Saw", "Spider"},    // 14
    {"Anchor", "Coin", "Corn", "Guitar", "Hammer", "Jar", "Pinkflowers", "Rake", "Skull", "Sparrow"},            // 15
    {"Belt", "Broom", "Fox", "Frog", "Guitar", "Mask", "Paintbucket", "Sandglass", "Spider", "Teddybear"},       // 16
    {"Belt", "Butterfly", "Chair", "Crow", "Frog", "Hat", "Kettle", "Raccoon", "Wallet", "Yarn"},                // 17
    {"Bag", "Book", "Cookies", "Jar", "Knife", "Magnet", "Mask", "Paintbucket", "Scarf", "Star"},                // 18
    {"Apple", "Banana", "Cap", "Crucifix", "Guitar", "Mask", "Rope", "Sandglass", "Skull", "Spider"},            // 19
    {"Bag", "Burger", "Coffee bean", "Frog", "Fruitbasket", "Hat", "Owl", "Rope", "Saw", "Torch"},               // 20
    {"Belt", "Books", "Brush", "Burger", "Fruitbasket", "Knife", "Potatochips", "Spider", "Teddybear", "Yarn"},  // 21
    {"Anchor", "Bananas", "Coffee beans", "Crucifix", "Frog", "Fruitbasket", "Mask", "Mug", "Torch",
     "Teddybear"},                                                                                                // 22
    {"Anchor", "Brush", "Crow", "Globe", "Guitar", "Headphone", "Scarf", "Shoe", "Skull", "Torch"},               // 23
    {"Bag", "Coffebeans", "Fish", "Fishinggrod", "Globe", "Guitar", "Hat", "Kettle", "Mask", "Sandglass"},        // 24
    {"Cap", "Coin", "Corn", "Crow", "Fruitbasket", "Raccoon", "Skull", "Spider", "Telephone", "Torch"},           // 25
    {"Books", "Broom", "Cookies", "Crucifix", "Frog", "Paintbucket", "Pipe", "Rake", "Rope", "Wallet"},           // 26
    {"Butterfly", "Cookies", "Fruitbasket", "Guitar", "Lizard", "Mask", "Potatochips", "Saw", "Star", "Yarn"},    // 27
    {"Anchor", "Belt", "Books", "Monkey", "Hat", "Jar", "Magnet", "Paintbucket", "Teddybear", "Watch"},           // 28
    {"Coin", "Fruitbasket", "Hammer", "Mask", "Owl", "Teddybear", "Telephone", "Torch", "Trophy", "Watercan"},    // 29
    {"Belt", "Butterfly", "Grrenapple", "Guitar", "Hammer", "Lizard", "Mask", "Mug", "Potatochips", "Rake"},      // 30
    {"Belt", "Broom", "Coffebeans", "Crucifix", "Frog", "Fruitbasket", "Hat", "Raccoon", "Telephone", "Torch"},   // 31
    {"Axe", "Books", "Knife", "Mug", "Owl", "Pipe", "Rope", "Shovel", "Spider", "Teddybear"},                     // 32
    {"Books", "Coin", "Crow", "Crucifix", "Fish", "Fruitbasket", "Globe", "Magnet", "Potatochips", "Yarn"},       // 33
    {"Belt", "Brrom", "Burger", "Coffee bean", "Fox", "Greenapple", "Guitar", "Mask", "Sandglass", "Teddybear"},  // 34
    {"Belt", "Brush", "Chair", "Crucifix", "Kettle", "Knife", "Rake", "Shovel", "Sparrow", "Watercan"},           // 35
    {"Brush", "Coffebeans", "Fruitbasket", "Hat", "Mask", "Owl", "Pipe", "Shoe", "Spider", "Torch"},              // 36
    {"Bananas", "Broom", "Crow", "Hammer", "Headphone", "Knife", "Mug", "Rope", "Saw", "Watch"},                  // 37
    {"Anchor", "Burger", "Crucifix", "Fox", "Greenapple", "Hat", "Jar", "Mask", "Shoe", "Teddybear"},             // 38
    {"Banana", "Belt", "Brush", "Coin", "Globe", "Owl", "Pipe", "Telephone", "Torch", "Yarn"},                    // 39
    {"Book", "Broom", "Crucifix", "Fox", "Mask", "Paintbucket", "Potatochips", "Sandglass", "Saw", "Teddybear"},  // 40
    {"Anchor", "Corn", "Crow", "Frog", "Kettle", "Lizard", "Skull", "Spider", "Teddybear", "Yarn"},               // 41
    {"Brush", "Coffebean", "Fruitbasket", "Greenapple", "Hat", "Magnet", "Potatochips", "Star", "Teddybear",
     "Yarn"},                                                                                                  // 42
    {"Coffebean", "Frog", "Fruitbasket", "Greenapple", "Mask", "Mug", "Skull", "Star", "Telephone", "Torch"},  // 43
    {"Belt", "Brush", "Coin", "Crucifix", "Guitar", "Owl", "Pipe", "Teddybear", "Watercan", "Yarn"},           // 44
    {"Anchor", "Books", "Brush", "Coffee bean", "Fruitbasket", "Hat", "Pipe", "Raccoon", "Spider", "Torch"},   // 45
    {"Coffee bean", "Frog", "Goldenbird", "Greenapple", "Knife", "Mask", "Potatochips", "Sandglass", "Shoe",
     "Teddybear"},                                                                                          // 46
    {"Crucifix", "Fishingrod", "Globe", "Hammer", "Lizard", "Mask", "Owl", "Saw", "Spider", "Trophy"},      // 47
    {"Belt", "Books", "Cookies", "Fox", "Hat", "Jar", "Mask", "Raccoon", "Saw", "Spider"},                  // 48
    {"Coffee bean", "Corn", "Crow", "Crucifix", "Fruitbasket", "Guitar", "Lizard", "Mug", "Owl", "Torch"},  // 49
    {"Broom", "Coin", "Crucifix", "Frog", "Mask", "Mug", "Sandglass", "Saw", "Skull", "Telephone"},         // 50
};

namespace {

// Ties a fixed position to one item slot of one level. Both numbers are the ones a caller passes
// to Find_Authored_Position, so the lookup compares them without any shift, while Level_Names is
// indexed one lower in both directions. The row {7, 6, ...} therefore belongs to
// Level_Names[6][5], "Greenapple", and {28, 4, ...} to Level_Names[27][3], "Monkey".
struct Authored_Row {
    // Counted from 1 to TABLE_LEVELS. A number outside that range would still compile, but main
    // asks only for levels 1 to 50, so such a row would never match there.
    int Level;
    // Slot within the level's name row, counted from 1 to TABLE_ITEMS. The link is by number and
    // not by name: if the names of a level are reordered in Level_Names, the position stays with
    // the slot and passes to another item unless this number changes too.
    int Item;
    // The two texts point at string literals, which live as long as the program, so this struct
    // can be copied freely and nobody has to release anything. The centre is in the 1024 x 768
    // design frame with y growing upwards, since the picture area runs from PICTURE_BOTTOM (110,
    // at the footer) to PICTURE_TOP (680, at the header).
    Authored_Position Pos;
};

// Levels 1 and 2 have a row for each of their ten slots, levels 7, 28 and 45 one row each: 23 in
// all. The length comes from the list itself, so adding a row needs no count changed. The order of
// rows does not matter to the lookup as long as a level and item pair appears once; with two, the
// earlier one wins. The flag is true just for the three texts without decimals. main copies it
// into the catalogue, where it selects the float branch of Level_Item_Screen_Pos.
const Authored_Row AUTHORED[] = {
    {1, 1, {"788.99688702", "636.49633802", false}},
    {1, 2, {"865.49676502", "178.49728402", false}},
    {1, 3, {"282.49795502", "216.49720802", false}},
    {1, 4, {"843.99676502", "371.49682602", false}},
    {1, 5, {"624.99725302", "561.49646002", false}},
    {1, 6, {"584.99731402", "360.99688702", false}},
    {1, 7, {"946.99658202", "583.99639902", false}},
    {1, 8, {"372.49774202", "624.99633802", false}},
    {1, 9, {"79.49835202", "299.99700902", false}},
    {1, 10, {"639.49719202", "324.99694802", false}},
    {2, 1, {"561.49737502", "545.49652102", false}},
    {2, 2, {"270.49798602", "596.49633802", false}},
    {2, 3, {"295.99792502", "326.49694802", false}},
    {2, 4, {"407.99765002", "174.49729902", false}},
    {2, 5, {"361.99780302", "414.49676502", false}},
    {2, 6, {"941.49652102", "619.49633802", false}},
    {2, 7, {"873.99670402", "297.99700902", false}},
    {2, 8, {"84.99836002", "447.49670402", false}},
    {2, 9, {"66.99839002", "625.99633802", false}},
    {2, 10, {"724.99707002", "522.49652102", false}},
    {7, 6, {"35", "339", true}},
    {28, 4, {"89", "360", true}},
    {45, 7, {"541", "263", true}},
};

}  // namespace

// Walks the table from the top and hands back a copy of the first row whose two numbers both
// match, so the caller holds no reference into the table. The arguments are compared and never
// used as an index, which is why they need no range check: level 0 or item 11 just finds nothing.
// For (7, 6) the scan passes the twenty rows of levels 1 and 2 and stops at the next one.
std::optional<Authored_Position> Find_Authored_Position(int level, int k) {
    // A plain scan is enough for 23 rows: main makes one call per catalogue item, 500 in all, and
    // a second one where the first finds a row.
    for (const Authored_Row& row : AUTHORED)
        if (row.Level == level && row.Item == k) return row.Pos;
    // An empty result is the normal answer for most slots, for example (3, 1), and not an error.
    // Callers must test it before reading a field, as main does before it looks at Whole_Number.
    return std::nullopt;
}
