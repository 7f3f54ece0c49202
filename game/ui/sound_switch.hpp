#pragma once
// One sound switch: the sprite that shows it, the store key and global mirror
// it keeps, and the channel whose volume it moves. The settings popup, the
// pause panel and the selection screens' music buttons are all this switch,
// with their own pair of images.
//
// ```cpp
//   constexpr Board_Row MUSIC_SWITCH{nullptr, 289, 311};
//   engine::Sprite* Setting_Board = Add_Panel_Board(*this, "setting_board.png");
//   engine::Sprite* Music1_Switch = Add_Board_Sprite(Setting_Board, MUSIC_SWITCH, Music_Switch(PANEL_SWITCH).Image());
//   Music_Switch(PANEL_SWITCH, Music1_Switch).Toggle();  // a tap on it
// ```
//
// A plain value: it owns nothing, the sprite belongs to its scene.
#include "engine/scene/sprite.hpp"
#include "game/ui/switch_volumes.hpp"

/// The pictures of a switch turned on and off.
struct Switch_Images {
    const char* on;
    const char* off;
};
/// The switches on the settings popup and the pause panel.
inline constexpr Switch_Images PANEL_SWITCH{"pause_sound_on.png", "pause_sound_off.png"};
/// The music buttons in the selection screens' corners.
inline constexpr Switch_Images CORNER_SWITCH{"Main_Sound_on.png", "Main_Sound_off.png"};

struct Sound_Switch {
    engine::Sprite* sprite;  ///< may be null while the switch is being built
    const char* key;         ///< "MUSIC1" or "MUSIC2"
    int* mirror;             ///< MUSIC1 or MUSIC2
    Sound_Channel channel;
    Switch_Images images;

    /// The on picture when the mirror holds 1, else the off one (odd values
    /// show off, and the next flip turns them on).
    const char* Image() const;
    /// Reads the key into the mirror (the store is the authority), then flips.
    void Toggle() const;
    /// Flips by the mirror as it stands: on (1) turns off, anything else on.
    /// Picture, mirror and volume change, the value is stored and flushed,
    /// and the mirror is read back from the store.
    void Flip() const;
};

/// MUSIC1: the background music.
Sound_Switch Music_Switch(Switch_Images images, engine::Sprite* sprite = nullptr);
/// MUSIC2: the effects and the click.
Sound_Switch Effects_Switch(Switch_Images images, engine::Sprite* sprite = nullptr);
