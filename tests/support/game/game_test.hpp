#pragma once
// Fixture base of the game tests: a headless director over a store on disk
// in a fresh data folder, the globals back at their launch values, the
// scaling computed for the virtual screen and the first-run defaults
// written, as on a fresh install.
//
//   class My_Test : public game_test::Game_Test {};
//   TEST_F(My_Test, X) { D().runWithScene(Main_Screen::createScene()); Tap(...); }
#include <string>

#include "engine/scene/director.hpp"
#include "engine/store/store.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "tests/support/game/fresh_install.hpp"
#include "tests/support/headless_test.hpp"

namespace game_test {

class Game_Test : public qm_test::HeadlessTest {
protected:
    explicit Game_Test(engine::Size size = {1024, 768});

    engine::Director& D() { return h.director(); }
    engine::Store& store() { return h.director().store(); }

    /// The world point at the centre of a node's content.
    static engine::Vec2 Centre_Of(const engine::Node* n);
    void Tap(const engine::Node* n) { h.tap(Centre_Of(n)); }
    void Tap_Design(float x, float y) { h.tap(Design_Pos(x, y)); }

    /// The running scene as type T, or nullptr.
    template <class T>
    T* Running() {
        return dynamic_cast<T*>(D().runningScene());
    }

    /// Lets a fade scene change finish.
    void Finish_Fade() { h.advance(0.6); }

    /// How often the effect `file` was played.
    int Effects_Named(const std::string& file);
};

}  // namespace game_test
