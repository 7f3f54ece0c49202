// The interface kit: the sound switch against a stale or odd mirror, the two
// volume rules, and a panel board's open, close and hit points.
#include <memory>
#include <optional>

#include "engine/scene/scene.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/ui/board_open_close.hpp"
#include "game/ui/sound_switch.hpp"
#include "game/ui/switch_volumes.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

struct Switch_Case {
    bool music;   // MUSIC1 (else MUSIC2)
    bool toggle;  // Toggle (reads the store first), else Flip (trusts the mirror)
    int stored;   // the key before the tap
    int mirror;   // the global before the tap
    int after;    // key and mirror after the tap
    const char* image;
    float volume;  // of the switch's own channel
};

// Toggle decides by the store, Flip by the mirror: a stale mirror (set by
// hand here) tells them apart; an odd value counts as off and turns on.
constexpr Switch_Case SWITCH_CASES[] = {
    {true, true, 1, 0, 0, "pause_sound_off.png", 0.0f},  {true, true, 0, 1, 1, "pause_sound_on.png", 1.0f},
    {true, true, 2, 1, 1, "pause_sound_on.png", 1.0f},   {true, false, 1, 0, 1, "pause_sound_on.png", 1.0f},
    {true, false, 0, 1, 0, "pause_sound_off.png", 0.0f}, {false, true, 1, 1, 0, "pause_sound_off.png", 0.0f},
    {false, true, 7, 7, 1, "pause_sound_on.png", 1.0f},  {false, false, 0, 1, 0, "pause_sound_off.png", 0.0f},
};

class Sound_Switch_Test : public Game_Test, public ::testing::WithParamInterface<Switch_Case> {};

TEST_P(Sound_Switch_Test, StoresFlushesAndMovesOnlyItsOwnChannel) {
    const Switch_Case c = GetParam();
    const char* key = c.music ? Store_Key::MUSIC1 : Store_Key::MUSIC2;
    store().setInteger(key, c.stored);
    store().flush();
    (c.music ? MUSIC1 : MUSIC2) = c.mirror;
    D().audio().setBackgroundMusicVolume(0.5f);
    D().audio().setEffectsVolume(0.5f);

    auto sprite = engine::Sprite::create("pause_sound_on.png");
    const Sound_Switch sw =
        c.music ? Music_Switch(PANEL_SWITCH, sprite.get()) : Effects_Switch(PANEL_SWITCH, sprite.get());
    if (c.toggle)
        sw.Toggle();
    else
        sw.Flip();

    EXPECT_EQ(store().getInteger(key), c.after);
    EXPECT_EQ(c.music ? MUSIC1 : MUSIC2, c.after);
    EXPECT_EQ(sprite->textureName(), c.image);
    EXPECT_EQ(c.music ? D().audio().backgroundMusicVolume() : D().audio().effectsVolume(), c.volume);
    EXPECT_EQ(c.music ? D().audio().effectsVolume() : D().audio().backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(sw.Image(), c.image);
    EXPECT_EQ(store().pendingWrites(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Sound_Switch_Test, ::testing::ValuesIn(SWITCH_CASES));

struct Volume_Case {
    int value;
    Odd_Switch odd;
    std::optional<float> volume;
};

constexpr Volume_Case VOLUME_CASES[] = {
    {1, Odd_Switch::Keeps_Volume, 1.0f},
    {0, Odd_Switch::Keeps_Volume, 0.0f},
    {2, Odd_Switch::Keeps_Volume, std::nullopt},
    {-1, Odd_Switch::Keeps_Volume, std::nullopt},
    {1, Odd_Switch::Silences, 1.0f},
    {0, Odd_Switch::Silences, 0.0f},
    {2, Odd_Switch::Silences, 0.0f},
    {-1, Odd_Switch::Silences, 0.0f},
};

TEST(Switch_Volume, OnlyOddValuesTellTheRulesApart) {
    for (const Volume_Case& c : VOLUME_CASES) {
        EXPECT_EQ(Switch_Volume(c.value, c.odd), c.volume) << c.value << " " << static_cast<int>(c.odd);
    }
}

using Switch_Volumes_Test = Game_Test;

TEST_F(Switch_Volumes_Test, AppliesEachMirrorToItsOwnChannel) {
    D().audio().setBackgroundMusicVolume(0.5f);
    D().audio().setEffectsVolume(0.5f);
    MUSIC1 = 0;
    MUSIC2 = 3;
    Apply_Switch_Volumes(Odd_Switch::Keeps_Volume);
    EXPECT_EQ(D().audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(D().audio().effectsVolume(), 0.5f);
    Apply_Switch_Volumes(Odd_Switch::Silences);
    EXPECT_EQ(D().audio().effectsVolume(), 0.0f);
    MUSIC1 = 1;
    MUSIC2 = 1;
    Apply_Switch_Volumes(Odd_Switch::Keeps_Volume);
    EXPECT_EQ(D().audio().backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(D().audio().effectsVolume(), 1.0f);
}

// Both ways of opening and closing a board: grown under its ease, or with
// reduced motion faded at its full size. Either way the board is open and
// hit at the same time, and shut (scale 0, as a hidden board is) when the
// call-back runs.
class Panel_Board_Test : public Game_Test, public ::testing::WithParamInterface<bool> {
protected:
    Panel_Board_Test() : Game_Test({1136, 640}) {
        auto scene = std::make_unique<engine::Scene>();
        scene->init();
        dimmer = Add_Dimmer(*scene);
        board = Add_Panel_Board(*scene, "setting_board.png");
        D().runWithScene(std::move(scene));
        h.step();
    }
    engine::Sprite* dimmer = nullptr;
    engine::Sprite* board = nullptr;
};

TEST_P(Panel_Board_Test, OpensOverTheDimmerAndClosesThenCallsBack) {
    const bool reduced = GetParam();
    is_Reduced_Motion = reduced;
    EXPECT_EQ(board->scaleX(), 0.0f);
    EXPECT_EQ(dimmer->scaleX(), 0.0f);
    EXPECT_GT(board->zOrder(), 0);
    EXPECT_EQ(board->zOrder(), dimmer->zOrder());
    EXPECT_FALSE(Board_Point(board, Design_Pos(512, 384)).has_value());

    Open_Board(board, dimmer, SCALE_XY);
    EXPECT_EQ(dimmer->scaleX(), SCALE_X);
    EXPECT_EQ(dimmer->scaleY(), SCALE_Y);
    h.advance(PANEL_SECONDS / 2);
    if (reduced) {
        EXPECT_EQ(board->scaleX(), SCALE_XY);  // never bigger, never smaller
        EXPECT_GT(board->opacity(), 0);
        EXPECT_LT(board->opacity(), 255);
    } else {
        EXPECT_NE(board->scaleX(), SCALE_XY);
        EXPECT_EQ(board->opacity(), 255);
    }
    h.advance(PANEL_SECONDS / 2);
    EXPECT_FLOAT_EQ(board->scaleX(), SCALE_XY);
    EXPECT_EQ(board->opacity(), 255);
    // The board sits at the design centre: that point is the board's centre.
    const std::optional<engine::Vec2> centre = Board_Point(board, Design_Pos(512, 384));
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, board->contentSize().width * 0.5f, 0.01f);
    EXPECT_NEAR(centre->y, board->contentSize().height * 0.5f, 0.01f);

    int closed = 0;
    Close_Board(board, dimmer, [&] { ++closed; });
    EXPECT_EQ(dimmer->scaleX(), 0.0f);
    h.advance(PANEL_SECONDS - 0.05);
    EXPECT_EQ(closed, 0);
    EXPECT_NE(board->scaleX(), 0.0f);
    if (reduced) {
        EXPECT_LT(board->opacity(), 255);
    }
    h.advance(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(board->scaleX(), 0.0f);
    EXPECT_EQ(board->opacity(), 255);  // ready to open again
    EXPECT_FALSE(Board_Point(board, Design_Pos(512, 384)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Motion, Panel_Board_Test, ::testing::Bool());

}  // namespace
