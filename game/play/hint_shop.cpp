// The hint shop's board, its two buttons and their press.
#include "game/play/hint_shop.hpp"

#include "game/app/globals.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/str_format.hpp"

namespace {

// Children in the board's own unscaled coordinates, in adding order.
constexpr const char* SHOP_BOARD_IMAGE = "Play_Shop_Bord.png";
constexpr Board_Row SHOP_TITLE = {"Play_Shop_Title.png", 225, 509};
constexpr int SHOP_VIDEO_IMAGE_NUMBER = 7;            // "Play_Shop_Hint%d.png"
constexpr Board_Row SHOP_VIDEO = {nullptr, 225, 69};  // its image is formed
constexpr Board_Row SHOP_CLOSE = {"pause_close.png", 438, 530};

}  // namespace

Hint_Shop::Hint_Shop(engine::Scene& scene, engine::Sprite& dimmer, const bool& touch_lock, Actions actions)
    : Play_Scene_Panel(scene, dimmer, SHOP_BOARD_IMAGE), Touch_Lock(touch_lock) {
    Shop_Title = Add_Board_Sprite(Board, SHOP_TITLE);
    const std::string video = Str_Format("Play_Shop_Hint%d.png", SHOP_VIDEO_IMAGE_NUMBER);
    Shop_Video_Btn = Add_Board_Sprite(Board, SHOP_VIDEO, video.c_str());
    Shop_Close_Btn = Add_Board_Sprite(Board, SHOP_CLOSE);

    const auto unlocked = [this] { return !Touch_Lock; };
    Taps = {
        Pressing(Shop_Close_Btn, std::move(actions.On_Close), unlocked),
        Pressing(Shop_Video_Btn, std::move(actions.On_Video), unlocked),
    };
}

void Hint_Shop::Show() { Open(SCALE_XY); }

void Hint_Shop::Hide(std::function<void()> closed) { Close(std::move(closed)); }

const engine::Node* Hint_Shop::Key_Button(engine::Key key) const {
    if (key == engine::Key::Escape) return Shop_Close_Btn;
    return key == engine::Key::Enter ? Shop_Video_Btn : nullptr;
}

// The ring walks them as a touch tries them.
Focus_Ring::Buttons Hint_Shop::Focus_Buttons() const { return Table_Buttons(Taps); }
