#pragma once
// Fixture of the play-scene tests: a headless director on a fresh data
// folder, the globals at their launch values, scaling for the virtual
// screen, the first-run store of a fresh install, a recording AdMob network
// that fills "rewarded" until told otherwise, connectivity, and helpers that
// tap what the player would tap.
//
//   class My_Test : public Play_Test {};
//   TEST_F(My_Test, Something) { Game_Play3* p = Start(7); Tap_Item(1); ... }
//
// The item art decides the hit boxes, so the tests need the built asset
// folder; without it they skip and say why.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/fresh_install.hpp"
#include "tests/support/recording_ads.hpp"

namespace play_test {

class Play_Test : public ::testing::Test {
protected:
    /// The virtual screen; wide-screen fixtures override it.
    virtual engine::Size Screen() const { return {1024, 768}; }

    void SetUp() override {
        const std::string assets = engine::headless::Harness::defaultAssetsDir();
        if (!std::filesystem::exists(assets + "/Level7_obj_1.png") ||
            !std::filesystem::exists(assets + "/setting_board.png"))
            GTEST_SKIP() << "the play tests need the generated art (build the `assets` target): " << assets;
        engine::headless::HarnessConfig config;
        config.size = Screen();
        h = std::make_unique<engine::headless::Harness>(config);
        game_test::Start_Fresh_Install(h->director());

        ads = qm_test::installRecordingAds(h->director()).admob;
        ads->setAvailable("rewarded", true);
        h->director().bridge().registerStaticBool("Connectivity", "isConnectedToInternet", "()Z",
                                                  [this] { return online; });
    }

    void TearDown() override {
        play = nullptr;
        h.reset();
    }

    /// The store of a fresh installation.
    void Write_First_Run() { First_Run_Init(); }

    engine::Director& D() { return h->director(); }
    engine::Store& store() { return h->director().store(); }

    /// Opens the play scene for `level` as level selection would.
    Game_Play3* Start(int level = 7) {
        SEL_LEVELS = level;
        D().runWithScene(Game_Play3::createScene());
        play = dynamic_cast<Game_Play3*>(D().runningScene());
        return play;
    }

    template <class T>
    T* Running() {
        return dynamic_cast<T*>(D().runningScene());
    }

    /// Where item k of the running level lies on screen (its catalogue place).
    engine::Vec2 Item_Point(int k) const {
        return Level_Item_Screen_Pos(Level_Catalogue(SEL_LEVELS)->Items[k - 1], SCALE_X, SCALE_Y);
    }
    void Tap_Item(int k) { h->tap(Item_Point(k)); }

    /// A child of a panel board (or the board's scene) at its place on screen.
    static engine::Vec2 World_Of(const engine::Node* n) {
        return n->parent() ? n->parent()->convertToWorldSpace(n->position()) : n->position();
    }
    void Tap(const engine::Node* n) { h->tap(World_Of(n)); }

    /// A screen point between design heights `y_low` and `y_high` that lies
    /// on no item and no button: a tap there finds nothing.
    engine::Vec2 Empty_Point(float y_low = 180, float y_high = 640) const {
        for (float y = y_low; y <= y_high; y += 7) {
            for (float x = 120; x <= 900; x += 7) {
                const engine::Vec2 p = Design_Pos(x, y);
                if (!On_Anything(p)) return p;
            }
        }
        ADD_FAILURE() << "no empty point between design y " << y_low << " and " << y_high;
        return {};
    }
    bool On_Anything(engine::Vec2 p) const {
        for (const engine::Sprite* item : play->Obj_Sprite)
            if (item->boundingBox().containsPoint(p)) return true;
        for (const engine::Node* b :
             {static_cast<const engine::Node*>(play->Hint_Btn), static_cast<const engine::Node*>(play->Pause_Btn),
              static_cast<const engine::Node*>(play->Back_Btn)})
            if (b->boundingBox().containsPoint(p)) return true;
        return false;
    }

    /// Finds items 1-5, waits for the second names, finds 6-10.
    void Find_All() {
        for (int k = 1; k <= 5; ++k) Tap_Item(k);
        h->advance(1.2);
        for (int k = 6; k <= 10; ++k) Tap_Item(k);
    }

    int Effects_Named(const std::string& file) const {
        int n = 0;
        for (const auto& e : h->audio().effects()) n += (e == file);
        return n;
    }
    bool Logged(const std::string& line) const { return h->log().contains(line); }

    std::unique_ptr<engine::headless::Harness> h;
    qm_test::RecordingAdMob* ads = nullptr;
    bool online = true;
    Game_Play3* play = nullptr;
};

/// 1136 x 640: a wide screen.
class Wide_Play_Test : public Play_Test {
protected:
    engine::Size Screen() const override { return {1136, 640}; }
};

}  // namespace play_test
