// The clutter's data (see clutter_tables.hpp): what lies about in each
// place, what hangs or flies, what may lie on its side, and what each of the
// levels' names could mean.
#include "tools/artgen/scenes/clutter_tables.hpp"

namespace clutter {

// ---- What belongs where -------------------------------------------------------
// Per theme and layout the things on its surfaces; the pools overlap on
// purpose, so items find look-alike neighbours in any place.
const std::vector<std::string> ROOM_LIVING = {
    "🕯", "🪴", "🎁",    "🎀",    "🧩", "🎲",    "♟",    "🧶", "📷",    "📻", "🎈", "🪀", "🪆", "📦",    "✉",
    "🖍", "🧮", "🍩",    "🍬",    "🍭",    "🧁", "🍪",    "🎨",    "🥁", "⚽", "🏀", "🎾",    "🎱",    "👓",    "🧦",
    "🧤", "🔮",    "🏺", "🪔", "🕰", "🔔",    "☕",    "🫖", "📚",    "📕", "📗", "📖",    "🧭", "🧿", "🎷",
    "👞",    "🧸", "🍇",    "🍊",    "🥨", "🪁", "🧵", "🔑",    "🗝", "💡", "🎹", "🎻",    "🏆",    "🐚",    "🌵",
};
const std::vector<std::string> ROOM_LIBRARY = {
    "📚",    "📕",    "📗",    "📘", "📙",    "📖", "📓",    "📔",    "📒",    "📜",    "🗺", "🧭", "🔭",    "🖋", "✒",
    "🕯", "🪶", "🕰", "⌛", "🗝", "🔍", "🪔", "🎓",    "🏺", "🪴", "🗞", "✉",    "📦",    "♟",    "🎲",
    "🧮", "☕",    "🫖", "👓", "🖊", "📏", "📐",    "🧿", "🔮",    "🎻",    "🪙", "💎",    "🦉", "🐚",    "🖼",
};
const std::vector<std::string> ROOM_BEDROOM = {
    "🧸", "🪆", "🎀", "👗",    "👚", "👕",    "🧦", "🧤", "👒",    "🕶", "💄", "🪮", "🧴", "🪞", "🎁", "👠",
    "🩰", "📔",    "🎈", "🧣", "👛", "💍",    "📿", "🌸",    "🪴", "🕯", "⏰", "📚",    "🧩", "🪀", "🎲", "🍬",
    "🧁", "🦄", "🐰", "🐶",    "🐱", "🦋", "🌙",    "🧵", "🪡", "🧶", "👟", "🩴", "🥿", "💐",
};
const std::vector<std::string> GARDEN_PATCH = {
    "🥕", "🥬", "🥦", "🍅", "🧅", "🧄", "🥔", "🌽",    "🎃",    "🍆", "🥒", "🫑", "🪣",
    "🧤", "🌱",    "🐌",    "🐛", "🐞",    "🪱", "🍓",    "🫛", "🥜", "🌰", "🧺", "🍄",    "🪴",
    "🌿",    "🍀",    "🐇",    "🐦", "🐿", "🪵", "🪨", "👢",    "🧢", "🍐", "🍋",
};
const std::vector<std::string> GARDEN_GREENHOUSE = {
    "🪴", "🌵",    "🌱",    "🌿",    "🍀",    "🌸", "🌺",    "🌷",    "🌻",    "🌼",    "🍄", "🪻",
    "🧤", "🪣", "🏺", "🌹",    "🥀", "💐", "🍅",    "🌶", "🫑", "🍓",    "🐌", "🐞",
    "🐝",    "🦋", "🪲", "🧺", "🥕", "🍋", "🫙", "🧴", "✂",    "🪨",
};
const std::vector<std::string> GARDEN_POND = {
    "🪨", "🐸", "🐢", "🦆", "🪷", "🍃", "🍂", "🍁",    "🐌", "🪵", "🍄",    "🦔", "🐿", "🐇", "🐞", "🦋",
    "🐝",    "🌼", "🌸", "🌾",    "🐟",    "🐠", "🐚", "🥏", "⚽", "🪁", "🧺", "🍎",    "🧃", "🍓", "🐛", "🦗",
};
const std::vector<std::string> ATTIC_STORAGE = {
    "📦", "🧳", "🗝", "🕯", "🪔", "🖼", "📻",    "📷", "📼", "💾",    "📀",    "🕹", "🧸", "🪆",
    "🎲", "🧩", "♟",    "🃏",    "📜",    "🗺", "📯",    "🎩", "👢", "🧦", "🧣", "🧵", "🎻",    "🥁",
    "📚", "🗞", "✉",    "🏺", "🪞", "🕰", "🧺", "🎁", "👞", "🧤", "💍",    "🔦",    "🏮",
};
const std::vector<std::string> ATTIC_WORKSHOP = {
    "🔧",    "🔩",    "⚙",    "🪛", "🪚", "🔨",    "🪓", "🧰", "🔦",    "🧲", "🪤", "📏",
    "📐",    "🖌", "🪣", "🧱", "🪵", "🔗",    "⛓",    "🪜", "🧯", "💡",    "🔋",    "🔌",
    "🪝", "📦",    "🧪", "🧴", "🪙", "🗜", "🛢", "✂",    "🖍", "🎨",    "🧵",
};
const std::vector<std::string> ATTIC_NURSERY = {
    "🪀", "🪁", "🎲", "🧩", "🪆", "🎎", "🧸", "🚂",    "🚗",    "🥁", "🎺",    "🎷",
    "🪃", "⚽",    "🏀", "🎳",    "🪅", "🎨", "🖍", "🎈",    "🦆", "🐴",    "🦄", "🐰",
    "🎠",    "🎁",    "🎀", "📚",    "🧦", "👒", "👟",    "🕯", "🪞", "🧶", "🃏",    "♟",
};
const std::vector<std::string> KITCHEN_COUNTERS = {
    "🍅",    "🥕", "🧅", "🧄", "🥔", "🥦", "🥬", "🌶", "🫑", "🥒", "🍆",    "🍋",    "🍊",    "🍐",
    "🍑",    "🍓",    "🍒",    "🍇",    "🍉",    "🍍",    "🥥", "🥝", "🫐", "🥑", "🧀", "🥚", "🍳",    "🥖",
    "🥐", "🥨", "🥯", "🧇", "🍞",    "🍰",    "🧁", "🍩",    "🍪",    "🍫",    "🍯",    "🫙", "🥫", "🧂",
    "🥄", "🍴",    "🔪",    "🥣", "🥛", "🫖", "🧈", "🥜", "🧽", "🧴", "⏲",    "🍎",    "🍌",
};
const std::vector<std::string> KITCHEN_ISLAND = {
    "🍕", "🌮", "🍔",    "🥪", "🍜",    "🍲",    "🍝",    "🍙",    "🍘",    "🥟", "🥗", "🍳",    "🥞", "🧇", "🥓",
    "🍗", "🍖",    "🌭", "🥩", "🧀", "🥚", "🥖", "🥐", "🍞",    "🧈", "🍯",    "🥫", "🧂", "🫙", "🍶",
    "🍷", "🍾", "🥤", "🧃", "🧋", "☕",    "🍵",    "🥢", "🥄", "🧊", "🥥", "🍉",    "🍍",    "🍋",    "🍅",
};
const std::vector<std::string> KITCHEN_DRESSER = {
    "🍽", "🥣", "🫖", "🍶",    "🫙", "🥫", "🧂", "🍯",    "☕", "🍵",    "🥛", "🍷",    "🍾",
    "🧉", "🥄", "🍴",    "🥢", "🍰",    "🎂",    "🧁", "🍩",    "🍪", "🥧", "🍮",    "🍫",    "🍬",
    "🍭",    "🍓",    "🍒",    "🍇",    "🍊",    "🍋",    "🥝", "🧺", "🌿", "🪴", "🕯", "🧀", "🥐",
};
const std::vector<std::string> SEA_HARBOUR = {
    "⚓",    "🪝", "🛟", "🪢", "🎣", "🐟", "🦀", "🦞", "🦑", "🐙",    "🪣", "📦", "🧭", "🔭",    "🏮", "🪵",
    "🛢", "🧰", "🐚",    "🦐", "🐡", "🐠", "🧤", "👢",    "🧢", "🪶", "🍾", "✉", "🗺", "🥫", "🔦", "🪨",
};
const std::vector<std::string> SEA_BEACH = {
    "🐚",    "🦀", "⛱", "🏐", "🥏", "🪣", "🧴", "🕶", "👒",    "🧢", "👙", "🩱",
    "🩴", "👡",    "🍉", "🍍",    "🥥", "🍹",    "🍦",    "🍧",    "🧃", "🥤", "⭐", "🪸",
    "🏖", "🪁", "🎈", "⚽",    "🐢",    "🦩", "🌴",    "🥪", "🍌",    "📷",    "🎾", "🪨",
};
const std::vector<std::string> SEA_POOLS = {
    "🪨", "🐚",    "🦀", "🦐", "🐙",    "🦑", "🪸", "🪼", "🐠",    "🐡",    "🐌",    "🌿", "⭐", "🦞",
    "🐢",    "🦭", "🐟",    "🍃",    "🪵", "🪣", "🎣",    "🥽", "🩴", "🧢", "🦪", "🐸", "💎", "🔮",
};
// Things that hang on a wall or fly; the only ones allowed off a surface.
// Indoors: what hangs on a nail or a hook. Outdoors: what flies by itself
// or on a string (no streamer without its pole, no wing without its bird).
const std::vector<std::string> HANGING_INDOOR = {
    "🖼", "🕰", "⏰", "🪞", "🏮", "🎐", "🧿", "🪅", "🗓", "📅", "🗺", "🔔", "🎀", "🪝", "🕸",
};
const std::vector<std::string> HANGING_OUTDOOR = {
    "🐦", "🕊", "🦋", "🪁", "🎈", "🦅", "🦆",
};
// What hangs on the pegs of a pegboard.
const std::vector<std::string> PEGBOARD_TOOLS = {
    "🔧", "🪛", "🔨", "🪚", "✂", "📏", "📐", "🪝", "🔗", "🖌", "🪓", "🗜", "🧵",
};

const std::vector<std::string>* const POOLS[5][BG_DESIGNS] = {
    {&ROOM_LIVING, &ROOM_LIBRARY, &ROOM_BEDROOM},
    {&GARDEN_PATCH, &GARDEN_GREENHOUSE, &GARDEN_POND},
    {&ATTIC_STORAGE, &ATTIC_WORKSHOP, &ATTIC_NURSERY},
    {&KITCHEN_COUNTERS, &KITCHEN_ISLAND, &KITCHEN_DRESSER},
    {&SEA_HARBOUR, &SEA_BEACH, &SEA_POOLS},
};

const std::vector<std::string>& Place_Pool(Bg_Theme theme, int design) {
    return *POOLS[static_cast<int>(theme)][design];
}

// Long thin things look right lying on their side.
const std::set<std::string> MAY_LIE = {"🖊", "🖋", "✒",    "🖍", "📏",    "🥖", "🔑",    "🗝", "🥄",
                                       "🍴",    "🔪",    "🥢", "🔧",    "🪛", "🔨",    "🪚", "🪓", "🎣",
                                       "🥕", "🌽",    "🍌",    "🥒", "🍆",    "🪶", "🧣", "👓",    "🕶",
                                       "🪮", "🖌", "🔦",    "🪵", "🎺",    "🎷",    "🪃", "🥨", "📜"};

// ---- What each name could mean ----------------------------------------------
// Groups shared by several names.
const std::set<std::string> BIRDS = {"🐦",    "🐤",    "🐥",    "🐣",    "🦅",       "🦆", "🦉", "🦜",
                                     "🦚", "🦢", "🕊", "🐓",    "🐔",          "🦃", "🦩", "🐧",
                                     "🦤", "🪶", "🪺", "🦇", "🐦‍⬛", "🪽"};
const std::set<std::string> APPLES = {"🍎", "🍏", "🍐", "🍅", "🍒", "🍑"};
const std::set<std::string> FRUIT = {"🧺", "🍇", "🍈", "🍉", "🍊", "🍋", "🍌",    "🍍",    "🥭",
                                     "🍎",    "🍏", "🍐", "🍑", "🍒", "🍓", "🫐", "🥝", "🥥"};
const std::set<std::string> MONEY = {"🪙", "💵",    "💴",    "💶",    "💷", "💰", "💸",    "💳",   "🏅",
                                     "🥇", "🥈", "🥉", "🎖", "📀", "💿", "🟡", "🟠"};
const std::set<std::string> HATS = {"🎩", "👒", "🧢", "🎓", "⛑", "🪖", "👑"};
const std::set<std::string> BOOKS = {"📚", "📕", "📗", "📘", "📙", "📖", "📓", "📔", "📒", "🗒", "📰", "🗞", "📜"};
const std::set<std::string> BAGS = {"👜", "👝", "🎒", "🛍", "💼", "👛", "🧳"};
const std::set<std::string> COFFEE = {"☕", "🫘", "🌰", "🥜"};
const std::set<std::string> CLOCKS = {"⌚", "⏰", "🕰", "⏱", "⏲", "⌛", "⏳"};
const std::set<std::string> TOOLS = {"🔨", "⚒", "🛠", "⛏", "🪓", "🪛", "🔧", "🪚"};
const std::set<std::string> GUITARS = {"🎸", "🎻", "🪕", "🪗"};
const std::set<std::string> CUPS = {"☕", "🍺", "🍻", "🫖", "🥤", "🍵", "🥛", "🧋", "🍶"};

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
    m["star"] = {"⭐", "🌟", "✨", "💫", "🌠", "🔯", "✴", "🌃", "⛤", "🪄", "🎇", "🎆", "❇", "✳", "🏅", "🎖", "🔆"};
    m["wallet"] = join({BAGS, {"💳", "💵"}});
    m["anchor"] = {"⚓", "🪝", "🔱"};
    m["apple"] = APPLES;
    m["bag"] = join({BAGS, {"💰"}});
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
    m["hat"] = join({HATS, {"🤠"}});
    m["cap"] = HATS;
    m["jar"] = {"🫙", "🏺", "🍯", "🧴", "🥫", "🧂"};
    m["watch"] = CLOCKS;
    m["chair"] = {"🪑", "💺", "🛋"};
    m["skull"] = {"💀", "☠"};
    m["rope"] = {"🪢", "🧶", "🧵", "➰", "⛓"};
    m["burger"] = {"🍔", "🥪", "🌮", "🥯"};
    m["kettle"] = {"🫖", "☕", "🍵", "⚗", "🍶", "🧉"};
    m["scarf"] = {"🧣", "🧤"};
    m["trophy"] = {"🏆", "🏅", "🥇", "🥈", "🥉", "🏺"};
    m["warcannon"] = {"💣", "🧨", "🔫", "🛞"};
    m["fox"] = {"🦊", "🐺", "🐕", "🐶", "🐈", "🐱", "🐿"};
    m["crucifix"] = {"✝", "☦", "⛪", "📿", "✚", "🪦", "➕"};
    m["spider"] = {"🕷", "🕸", "🦂", "🦀", "🐜"};
    m["raccoon"] = {"🦝", "🦨", "🦡", "🐨", "🐺", "🦊"};
    m["book"] = BOOKS;
    m["knife"] = {"🔪", "🗡", "⚔", "🍴", "🍽", "🪒", "🥄"};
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

// The stored misspellings and plurals of the names, folded onto one key.
const std::map<std::string, std::string> NAME_FOLDS = {
    {"brrom", "broom"},          {"grrenapple", "apple"},       {"greenapple", "apple"},
    {"redapple", "apple"},       {"fishinggrod", "fishingrod"}, {"coffebeans", "coffeebean"},
    {"coffebean", "coffeebean"}, {"coffeebeans", "coffeebean"}, {"bananas", "banana"},
    {"books", "book"},           {"headphones", "headphone"},   {"scissors", "scissor"},
};

}  // namespace clutter
