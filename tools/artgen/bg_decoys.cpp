// Decoy planning: which emoji go where on a level's picture.
#include "tools/artgen/bg_decoys.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/bg_rng.hpp"
#include "tools/artgen/bg_scene.hpp"
#include "tools/artgen/item_art.hpp"

namespace {

// ---- Tuning -----------------------------------------------------------------
struct Decoy_Tuning {
    int target_min = 135;         // decoys per picture
    int target_max = 160;
    double size_min = 30;         // pixels
    double small_share = 0.18;
    double size_max = 90;
    double shelf_size_min = 38;
    double shelf_size_max = 70;
    double angle_max = 38;        // degrees, scattered decoys
    // Decoys of 60 and 40 px have a mean size of 50, so their centres must stay 0.62 * 50 = 31 px
    // apart. Raising the share spreads the scatter out and makes more attempts fail, which can
    // leave a picture short of its target.
    double overlap = 0.62;        // centres at least this share of the mean size apart
    double top = BG_VISIBLE_TOP + 6;
    double bottom = BG_VISIBLE_BOTTOM - 4;
    // Upper limit on scatter attempts, whether or not they place something. It guarantees that the
    // loop ends on a crowded level, at the price that a plan may hold fewer decoys than
    // target_min.
    int attempts = 900;
    int candidates = 14;          // best-candidate sampling
    double shelf_share = 0.3;     // of the decoys, standing on surfaces
    // A soft limit: pick() gives up looking for a less used glyph after 20 draws and then takes
    // the last one drawn, even if it has reached this count.
    int repeats = 3;              // uses of one glyph per picture
};
constexpr Decoy_Tuning TUNING;

// ---- What the decoys may show, per theme --------------------------------------
// Everyday things that belong in each scene; the pools overlap on purpose so
// that items from any theme find look-alike neighbours.
const std::vector<std::string> POOL_ROOM = {
    "🕯", "🖼", "🪴", "🧸", "🎁", "🎀", "🧩", "🎲", "♟", "🧶", "🧵", "🪡", "🔑", "🗝", "📷", "📻",
    "💡", "🎈", "🎯", "🪀", "🪁", "🪆", "📦", "✉", "📎", "🖍", "🖊", "📏", "🧮", "🪞", "🍩", "🍬",
    "🍭", "🧁", "🍪", "🎨", "🖌", "🥁", "🎹", "🎻", "⚽", "🏀", "🎾", "🎱", "👓", "🕶", "🧦", "🧤",
    "🪄", "🔮", "🏺", "🪔", "🕰", "⏰", "🔔", "🎩", "👒", "👑", "💍", "☕", "🫖", "📚", "📕", "📗",
    "📘", "📖", "🧭", "🔭", "🧿", "🪅", "🎷", "👠", "👞", "👟", "🧳", "👛", "💼", "🐈", "🐁", "🍇",
};
const std::vector<std::string> POOL_GARDEN = {
    "🌷", "🌹", "🌻", "🌼", "🌸", "🌺", "🪻", "🍄", "🌵", "🪴", "🌱", "🌿", "🍀", "🍁", "🍂", "🍃",
    "🐌", "🐞", "🐝", "🐛", "🦋", "🐜", "🦗", "🐇", "🐿", "🦔", "🐢", "🐸", "🪨", "🪵", "🧺", "🪣",
    "🧤", "🥕", "🥬", "🥒", "🍅", "🍓", "🍐", "🍋", "🫐", "🍒", "🌽", "🎈", "🪁", "⚽", "🎾", "🥏",
    "🪀", "🔑", "🐦", "🕊", "🐥", "🪺", "🧢", "👒", "🪃", "🧃", "🍉", "👢", "🐁", "🐈", "🦔", "🍎",
};
const std::vector<std::string> POOL_ATTIC = {
    "🧳", "📦", "🗝", "🔑", "🕯", "🪔", "🖼", "🪞", "🏺", "📻", "📷", "📼", "💾", "📀", "🕹", "🧸",
    "🪆", "🎎", "🪀", "🪁", "🎲", "🧩", "♟", "🃏", "🎴", "📜", "🗺", "📯", "🔭", "🧭", "🔮", "🪄",
    "🎩", "👒", "👢", "👞", "🧦", "🧤", "🧣", "👓", "🕰", "⏰", "⌛", "💍", "👑", "🏮", "🧵", "🧶",
    "🪡", "🎻", "🥁", "🪘", "🎺", "📚", "📖", "🗞", "✉", "🖋", "✒", "🪶", "🐁", "🦇", "🕸", "🕷",
    "🪤", "🔦", "🔧", "🔩", "⚙", "🪛", "🧲", "💡", "🎁", "🎀",
};
const std::vector<std::string> POOL_KITCHEN = {
    "🍅", "🥕", "🧅", "🧄", "🥔", "🥦", "🥬", "🌶", "🫑", "🥒", "🍆", "🍋", "🍊", "🍐", "🍑", "🍓",
    "🍒", "🍇", "🍉", "🍍", "🥥", "🥝", "🫐", "🥑", "🧀", "🥚", "🍳", "🥖", "🥐", "🥨", "🥯", "🧇",
    "🥞", "🍞", "🍰", "🧁", "🎂", "🍩", "🍪", "🍫", "🍬", "🍯", "🫙", "🥫", "🧂", "🥄", "🍴", "🔪",
    "🥢", "🍽", "🥣", "🥛", "☕", "🫖", "🍵", "🧋", "🧃", "🍶", "🍷", "🍾", "🧊", "🍕", "🌮", "🍔",
    "🥪", "🍜", "🍲", "🍝", "🍙", "🍘", "🥟", "🥗", "🧈", "🥜", "🌰", "🫘", "🧉", "🪴", "🌿", "🧽",
    "🧼", "🧺", "🧴", "⏲", "🍎", "🍌",
};
const std::vector<std::string> POOL_SEASHORE = {
    "🐚", "🦀", "🦞", "🦐", "🦑", "🐙", "🐠", "🐟", "🐡", "🐬", "🐳", "🦈", "🪸", "🪼", "🐢", "🦭",
    "🦩", "⛱", "🪁", "🎈", "🏐", "⚽", "🥏", "🛟", "⚓", "🧭", "🔭", "🪝", "🎣", "🪣", "🧴", "🕶",
    "👒", "🧢", "👙", "🩱", "🩴", "👡", "🍉", "🍍", "🥥", "🍹", "🍦", "🍧", "🧃", "🥤", "🌴", "🌵",
    "🪨", "🪵", "⭐", "🐌", "💎", "🐋", "🦦", "🗺", "📷", "🏺", "🍾", "✉", "🪶", "🦆", "🐧",
};
// Small things found anywhere; mixed into every scene.
const std::vector<std::string> POOL_ANYWHERE = {
    "🔑", "🎁", "🧩", "🎲", "📷", "💡", "🎈", "🪀", "📦", "✉", "🖍", "👓", "🧦", "🧤", "🔮", "🪔",
    "🍩", "🍬", "🧁", "⚽", "🎾", "🪴", "🧵", "🖌", "🕶", "👞", "🥨", "🍋", "🐌", "🐞", "🍄", "🧸",
    "🎩", "👒", "🕯", "🔔", "⌛", "🪙", "🎸", "🐸", "🦋", "🦎", "🦉", "🐦", "☕", "🫖", "📚", "🧶",
    "🔨", "🪚", "✂", "🧹", "🪣", "💀", "🌍", "⚓", "🐟", "🍎", "🍏", "🍌", "🍪", "🌽", "🍔", "🕷",
    "🎭", "👜", "👛", "🎒", "🧣", "🏆", "☎", "🔦", "🧲", "🪑", "👟", "🦊", "🦝", "🐈", "🐒", "🎧",
    "⭐", "💎", "🔍", "🎺", "🪓", "🔪", "🫙", "🍅", "⌚", "🏺", "🧢", "🍟", "🥔", "🧺",
};

// Returns a reference to one of the constant pools, so nothing is copied. A value outside the
// listed themes falls back to the room pool.
const std::vector<std::string>& Theme_Pool(Bg_Theme t) {
    switch (t) {
    case Bg_Theme::Room: return POOL_ROOM;
    case Bg_Theme::Garden: return POOL_GARDEN;
    case Bg_Theme::Attic: return POOL_ATTIC;
    case Bg_Theme::Kitchen: return POOL_KITCHEN;
    case Bg_Theme::Seashore: return POOL_SEASHORE;
    }
    return POOL_ROOM;
}

// ---- What each name could mean ----------------------------------------------
// Groups shared by several names.
const std::set<std::string> BIRDS = {"🐦", "🐤", "🐥", "🐣", "🦅", "🦆", "🦉", "🦜", "🦚", "🦢", "🕊",
                                     "🐓", "🐔", "🦃", "🦩", "🐧", "🦤", "🪶", "🪺"};
const std::set<std::string> APPLES = {"🍎", "🍏", "🍐", "🍅", "🍒", "🍑"};
const std::set<std::string> FRUIT = {"🧺", "🍇", "🍈", "🍉", "🍊", "🍋", "🍌", "🍍", "🥭", "🍎", "🍏",
                                     "🍐", "🍑", "🍒", "🍓", "🫐", "🥝", "🥥"};
const std::set<std::string> MONEY = {"🪙", "💵", "💴", "💶", "💷", "💰", "💸", "💳", "🏅", "🥇", "🥈",
                                     "🥉", "🎖"};
const std::set<std::string> HATS = {"🎩", "👒", "🧢", "🎓", "⛑", "🪖", "👑"};
const std::set<std::string> BOOKS = {"📚", "📕", "📗", "📘", "📙", "📖", "📓", "📔", "📒", "🗒", "📰", "🗞", "📜"};
const std::set<std::string> BAGS = {"👜", "👝", "🎒", "🛍", "💼", "👛", "🧳"};
const std::set<std::string> COFFEE = {"☕", "🫘", "🌰", "🥜"};
const std::set<std::string> CLOCKS = {"⌚", "⏰", "🕰", "⏱", "⏲", "⌛", "⏳"};
const std::set<std::string> TOOLS = {"🔨", "⚒", "🛠", "⛏", "🪓", "🪛", "🔧", "🪚"};
const std::set<std::string> GUITARS = {"🎸", "🎻", "🪕", "🪗"};
const std::set<std::string> CUPS = {"☕", "🍺", "🍻", "🫖", "🥤", "🍵", "🥛", "🧋", "🍶"};

// The keys must already have the form Name_Key produces: lower case, letters only, and the folded
// spelling where a fold exists. A key written as "Fishing Rod" or "scissors" would never be found.
// The glyphs are compared byte for byte with the pools, so both must use the same encoding of an
// emoji.
std::map<std::string, std::set<std::string>> Build_Exclusions() {
    auto join = [](std::initializer_list<std::set<std::string>> parts) {
        std::set<std::string> all;
        for (auto& p : parts) all.insert(p.begin(), p.end());
        return all;
    };
    std::map<std::string, std::set<std::string>> m;
    m["butterfly"] = {"🦋", "🐛", "🐝", "🦟"};
    m["coin"] = MONEY;
    m["money"] = MONEY;
    m["frog"] = {"🐸", "🐢", "🦎"};
    m["guitar"] = GUITARS;
    m["lizard"] = {"🦎", "🐊", "🐍", "🐉", "🐲", "🦖", "🦕"};
    m["magnifier"] = {"🔍", "🔎", "🔭"};
    m["mask"] = {"🎭", "😷", "👺", "👹", "🤿", "🥽", "👽", "🤡"};
    m["owl"] = BIRDS;
    m["crow"] = BIRDS;
    m["sparrow"] = BIRDS;
    m["goldenbird"] = BIRDS;
    m["star"] = {"⭐", "🌟", "✨", "💫", "🌠", "🔯", "✴", "🌃", "⛤"};
    m["wallet"] = join({BAGS, {"💳", "💵"}});
    m["anchor"] = {"⚓", "🪝"};
    m["apple"] = APPLES;
    m["bag"] = BAGS;
    m["fish"] = {"🐟", "🐠", "🐡", "🦈", "🐬", "🐳", "🐋", "🎣"};
    m["fishingrod"] = {"🎣", "🐟", "🐠", "🐡", "🦯"};
    m["globe"] = {"🌍", "🌎", "🌏", "🌐", "🗺", "🧭", "🔮", "🪩"};
    m["sandglass"] = CLOCKS;
    m["teddybear"] = {"🧸", "🐻", "🐼", "🐨", "🐻‍❄", "🪆"};
    m["torch"] = {"🔦", "🔥", "🕯", "🪔", "🏮", "🎆"};
    m["banana"] = {"🍌"};
    m["cookies"] = {"🍪", "🥠", "🧇", "🥮", "🍘", "🥯", "🍩"};
    m["corn"] = {"🌽", "🌾"};
    m["hammer"] = TOOLS;
    m["inkbottle"] = {"🖋", "✒", "🧴", "🫙", "🍶", "🧪", "⚗"};
    m["shoe"] = {"👞", "👟", "🥾", "👠", "👡", "👢", "🩴", "🥿", "🩰", "⛸"};
    m["tomato"] = {"🍅", "🍎", "🍒", "🫑"};
    m["belt"] = {"👖", "🩳", "⛓", "🪢", "🎀"};
    m["broom"] = {"🧹", "🪮", "🪥"};
    m["brush"] = {"🖌", "🪥", "🪮", "🧹", "🧽", "🖍"};
    m["diamond"] = {"💎", "💍", "🔷", "🔶", "🔹", "🔸", "💠"};
    m["paintbucket"] = {"🪣", "🎨", "🖌", "🥫", "🧴"};
    m["pipe"] = {"🚬", "🪈", "🎺", "🎷"};
    m["saw"] = {"🪚", "🔪", "🗡"};
    m["scissor"] = {"✂", "🔪"};
    m["trumpet"] = {"🎺", "📯", "🎷", "🪈"};
    m["walnut"] = {"🌰", "🥜", "🥥", "🧠"};
    m["bell"] = {"🔔", "🛎", "🔕", "🎐"};
    m["cat"] = {"🐈", "🐱", "😺", "😸", "🦁", "🐯", "🐆", "🐅", "🦊"};
    m["hat"] = HATS;
    m["cap"] = HATS;
    m["jar"] = {"🫙", "🏺", "🍯", "🧴", "🥫", "🧂"};
    m["watch"] = CLOCKS;
    m["chair"] = {"🪑", "💺", "🛋"};
    m["skull"] = {"💀", "☠"};
    m["rope"] = {"🪢", "🧶", "🧵", "➰"};
    m["burger"] = {"🍔", "🥪", "🌮", "🥯"};
    m["kettle"] = {"🫖", "☕", "🍵", "⚗"};
    m["scarf"] = {"🧣", "🧤"};
    m["trophy"] = {"🏆", "🏅", "🥇", "🥈", "🥉", "🏺"};
    m["warcannon"] = {"💣", "🧨", "🔫", "🛞"};
    m["fox"] = {"🦊", "🐺", "🐕", "🐶", "🐈", "🐱"};
    m["crucifix"] = {"✝", "☦", "⛪", "📿", "✚", "🪦"};
    m["spider"] = {"🕷", "🕸", "🦂", "🦀", "🐜"};
    m["raccoon"] = {"🦝", "🦨", "🦡", "🐨", "🐺", "🦊"};
    m["book"] = BOOKS;
    m["knife"] = {"🔪", "🗡", "⚔", "🍴", "🪒"};
    m["magnet"] = {"🧲"};
    m["coffeebean"] = COFFEE;
    m["pinkflowers"] = {"🌸", "🌺", "🌷", "💐", "🌹", "🪷", "🌼", "🌻", "🏵", "💮", "🪻"};
    m["rake"] = {"🧹", "🍴", "🔱", "🪮"};
    m["yarn"] = {"🧶", "🧵", "🪡", "🪢"};
    m["potatochips"] = {"🥔", "🍟", "🍿", "🥫", "🍘"};
    m["headphone"] = {"🎧", "🎙"};
    m["mug"] = CUPS;
    m["telephone"] = {"☎", "📞", "📱", "📲", "📟", "📠"};
    m["watercan"] = {"🚿", "🫖", "🪣"};
    m["axe"] = TOOLS;
    m["shovel"] = join({TOOLS, {"🥄"}});
    m["monkey"] = {"🐒", "🐵", "🙈", "🙉", "🙊", "🦍", "🦧"};
    m["fruitbasket"] = FRUIT;
    return m;
}

// Lower case, letters only, with the stored misspellings and plurals folded
// onto one key.
std::string Name_Key(const std::string& name) {
    // Spaces, digits and punctuation drop out before the folds are looked up: "Red Apple" becomes
    // "redapple" and then "apple". A name without any ASCII letters would give an empty key, which
    // the table does not contain.
    std::string k;
    // Reading the bytes as unsigned matters because std::isalpha is undefined for negative values
    // other than EOF, and UTF-8 bytes above 127 would be negative where char is signed.
    for (unsigned char c : name)
        if (std::isalpha(c)) k += static_cast<char>(std::tolower(c));
    // A fold is applied once and not repeated, so each right-hand side must be a key of the
    // exclusion table itself, not another spelling that needs folding.
    static const std::map<std::string, std::string> folds = {
        {"brrom", "broom"},          {"grrenapple", "apple"},      {"greenapple", "apple"},
        {"redapple", "apple"},       {"fishinggrod", "fishingrod"}, {"coffebeans", "coffeebean"},
        {"coffebean", "coffeebean"}, {"coffeebeans", "coffeebean"}, {"bananas", "banana"},
        {"books", "book"},           {"headphones", "headphone"},   {"scissors", "scissor"},
    };
    auto f = folds.find(k);
    return f == folds.end() ? k : f->second;
}

// Built on the first call and kept until the program exits, which lets callers hold references
// into it. The first call has to come after this file's global sets such as MONEY and BIRDS are
// constructed, so it must not be made from another file's static initialiser.
const std::map<std::string, std::set<std::string>>& Exclusion_Table() {
    static const auto table = Build_Exclusions();
    return table;
}

}  // namespace

// The reference points into the static table or to one shared empty set, so it stays valid after
// the call. An unknown name is not reported here: it simply bans nothing, which is why
// Decoy_Name_Known exists as a separate check.
const std::set<std::string>& Decoy_Exclusions(const std::string& display_name) {
    static const std::set<std::string> none;
    auto it = Exclusion_Table().find(Name_Key(display_name));
    return it == Exclusion_Table().end() ? none : it->second;
}

bool Decoy_Name_Known(const std::string& display_name) {
    return Exclusion_Table().count(Name_Key(display_name)) > 0;
}

// An unknown level yields an empty set. Glyphs shared by several of the level's names are merged
// by the set.
std::set<std::string> Level_Exclusions(int level) {
    std::set<std::string> all;
    const Level_Entry* e = Level_Catalogue(level);
    if (!e) return all;
    for (const Level_Item& it : e->Items) {
        const auto& ex = Decoy_Exclusions(it.Display_Name);
        all.insert(ex.begin(), ex.end());
    }
    return all;
}

// Half of each side is the larger of the art's size and the minimum, scaled and then widened by
// the margin. Art of 40 x 80 px gives a half width of 56 * 0.5 * 1.12 + 8 = 39.36 and a half
// height of 80 * 0.5 * 1.12 + 8 = 52.8. An unknown level or a k outside the range gives an empty
// box at the origin.
Bg_Rect Item_Clear_Box(int level, int k) {
    const Level_Entry* e = Level_Catalogue(level);
    if (!e || k < 1 || k > ITEMS_PER_LEVEL) return {0, 0, 0, 0};
    const Level_Item& it = e->Items[k - 1];
    Item_Art_Size size = Measure_Item_Art(it.Display_Name, level, k);
    double hw = std::max<double>(size.Width, ITEM_CLEAR_MIN_SIDE) * 0.5 * ITEM_SCALE_ALLOWANCE + ITEM_CLEAR_MARGIN;
    double hh = std::max<double>(size.Height, ITEM_CLEAR_MIN_SIDE) * 0.5 * ITEM_SCALE_ALLOWANCE + ITEM_CLEAR_MARGIN;
    // The design height is counted from the bottom edge while picture pixels run downwards, hence
    // the flip: a Design_Y of 100 lands at row 668 of 768.
    double x = it.Design_X, y = BG_H - it.Design_Y;
    return {x - hw, y - hh, x + hw, y + hh};
}

Bg_Rect Decoy_Box(const Decoy& d) {
    // Emoji art nearly fills its square, so the rotated square is the extent.
    double a = d.Angle * M_PI / 180.0;
    // Half the side of the upright square round a turned one. A 60 px decoy has 30 at 0 degrees
    // and about 42 at 38 degrees. The absolute values make tilts to the left and right count
    // alike.
    double half = d.Size * 0.5 * (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
    return {d.X - half, d.Y - half, d.X + half, d.Y + half};
}

// Works in two passes over one random stream: first rows on the layout's surfaces, then a free
// scatter that fills up to the target. Both passes test against what is already in the list.
// Adding, removing or reordering a random draw changes everything planned after it for that level.
std::vector<Decoy> Plan_Decoys(int level) {
    std::vector<Decoy> out;
    const Level_Entry* e = Level_Catalogue(level);
    if (!e) return out;

    // Plan_Layout seeds its own generator with 1 where this passes 2, so extra draws here leave
    // the furniture where it was.
    Bg_Rng rng(Bg_Seed(level, 2));
    const Bg_Layout layout = Plan_Layout(level);
    const std::set<std::string> banned = Level_Exclusions(level);
    auto allowed = [&](const std::vector<std::string>& pool) {
        std::vector<std::string> v;
        for (auto& g : pool)
            if (!banned.count(g)) v.push_back(g);
        return v;
    };
    const std::vector<std::string> theme = allowed(Theme_Pool(layout.Theme));
    const std::vector<std::string> anywhere = allowed(POOL_ANYWHERE);
    std::map<std::string, int> used;
    // Takes about 30 % of the glyphs from the general pool, and all of them if the bans emptied
    // the theme pool. The general pool itself must keep at least one glyph after the bans, since
    // the index range would otherwise be empty.
    auto pick = [&] {
        std::string g;
        for (int i = 0; i < 20; ++i) {
            const auto& p = (rng.Chance(0.3) || theme.empty()) ? anywhere : theme;
            g = p[rng.Int(0, static_cast<int>(p.size()) - 1)];
            if (used[g] < TUNING.repeats) break;
        }
        ++used[g];
        return g;
    };

    std::vector<Bg_Rect> items;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) items.push_back(Item_Clear_Box(level, k));
    auto clear_of_items = [&](const Decoy& d) {
        Bg_Rect b = Decoy_Box(d);
        // A decoy's box may run 30 px past the tuned band above and below, and 10 px past the left
        // and right edges, so objects can be cut slightly by the border.
        if (b.Y0 < TUNING.top - 30 || b.Y1 > TUNING.bottom + 30 || b.X0 < -10 || b.X1 > BG_W + 10) return false;
        for (auto& r : items)
            if (r.Overlaps(b)) return false;
        return true;
    };
    // Tests centre distance against every decoy accepted so far, squared to avoid a root. With a
    // share of 0.8, sizes of 50 and 60 need 44 px between centres.
    auto spaced = [&](const Decoy& d, double share) {
        for (auto& o : out) {
            double need = share * 0.5 * (d.Size + o.Size);
            double dx = d.X - o.X, dy = d.Y - o.Y;
            if (dx * dx + dy * dy < need * need) return false;
        }
        return true;
    };
    const int target = rng.Int(TUNING.target_min, TUNING.target_max);

    // Things standing on shelves and tables first: upright, side by side.
    const int shelf_budget = static_cast<int>(target * TUNING.shelf_share);
    // Surfaces are filled in the order the layout listed them. Once the budget is used up, the
    // later ones get nothing from this pass.
    for (const Bg_Surface& s : layout.Surfaces) {
        double x = s.X0 + rng.Range(2, 20);
        while (static_cast<int>(out.size()) < shelf_budget) {
            Decoy d;
            d.Size = rng.Range(TUNING.shelf_size_min, TUNING.shelf_size_max);
            d.X = x + d.Size * 0.5;
            // Leaves this surface only; the next one is still tried. Since x grows by at least 0.8
            // * 38 px each round, the loop also ends when every candidate is rejected.
            if (d.X + d.Size * 0.5 > s.X1) break;
            // The lower edge sinks 2 px below the surface line so that the object seems to rest on
            // it: a 50 px decoy on a line at 400 has its centre at 377 and its foot at 402.
            d.Y = s.Y - d.Size * 0.5 + 2;
            d.Angle = rng.Range(-6, 6);
            // The glyph is counted as used even if the position is rejected just below, unlike in
            // the scatter, which picks only after a place is found.
            d.Emoji = pick();
            if (d.Y - d.Size * 0.5 >= TUNING.top && clear_of_items(d) && spaced(d, 0.8)) out.push_back(d);
            x += d.Size * rng.Range(0.8, 1.1) + (rng.Chance(0.3) ? rng.Range(30, 90) : rng.Range(0, 14));
        }
    }

    // Then a scatter over the visible picture. Best of several candidates
    // (the one with most room around it) keeps the clutter even instead of
    // clumped; partial overlaps are still allowed.
    for (int tries = 0; tries < TUNING.attempts && static_cast<int>(out.size()) < target; ++tries) {
        Decoy best;
        double best_room = -1e9;
        for (int c = 0; c < TUNING.candidates; ++c) {
            Decoy d;
            // Mostly item-sized (the items' longest sides run 44..90, median
            // ~64), with a share of small things in between.
            if (rng.Chance(TUNING.small_share)) d.Size = rng.Range(TUNING.size_min, 44);
            else d.Size = 40 + (TUNING.size_max - 40) * 0.5 * (rng.Unit() + rng.Unit());
            d.X = rng.Range(d.Size * 0.4, BG_W - d.Size * 0.4);
            d.Y = rng.Range(TUNING.top + d.Size * 0.4, TUNING.bottom - d.Size * 0.4);
            d.Angle = rng.Chance(0.25) ? rng.Range(-8, 8) : rng.Range(-TUNING.angle_max, TUNING.angle_max);
            if (!clear_of_items(d)) continue;
            double room = 1e9;
            // Room is the gap to the nearest decoy, treating both as circles; it is negative where
            // they overlap. With nothing placed yet it stays at 1e9, so the first valid candidate
            // wins.
            for (auto& o : out) room = std::min(room, std::hypot(d.X - o.X, d.Y - o.Y) - 0.5 * (d.Size + o.Size));
            if (room > best_room) {
                best_room = room;
                best = d;
            }
        }
        // A size of 0 means that none of the candidates was clear of the items. Either failure
        // uses up one attempt.
        if (best.Size == 0 || !spaced(best, TUNING.overlap)) continue;
        best.Emoji = pick();
        out.push_back(best);
    }
    return out;
}
