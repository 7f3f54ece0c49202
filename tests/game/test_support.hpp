#pragma once
// Shared fixture of the game tests: a headless director on a fresh data
// folder, the globals back at their launch values, the scaling computed for
// the virtual screen and the first-run defaults written, as a fresh install.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"

namespace game_test {

inline engine::headless::HarnessConfig Config(engine::Size size) {
    engine::headless::HarnessConfig c;
    c.size = size;
    return c;
}

class Game_Test : public ::testing::Test {
protected:
    explicit Game_Test(engine::Size size = {1024, 768}) : h(Config(size)) {
        Reset_Globals();
        Compute_Scaling(h.director().visibleSize());
        First_Run_Init();
    }

    engine::Director& D() { return h.director(); }
    engine::Store& store() { return h.director().store(); }

    /// The world point at the centre of a node's content.
    static engine::Vec2 Centre_Of(const engine::Node* n) {
        const engine::Size s = n->contentSize();
        return n->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }
    void Tap(const engine::Node* n) { h.tap(Centre_Of(n)); }
    void Tap_Design(float x, float y) { h.tap(Design_Pos(x, y)); }

    /// Runs the running scene as type T, or nullptr.
    template <class T>
    T* Running() { return dynamic_cast<T*>(D().runningScene()); }

    /// Lets a fade scene change finish.
    void Finish_Fade() { h.advance(0.6); }

    int Effects_Named(const std::string& file) {
        int n = 0;
        for (const auto& e : h.audio().effects()) n += (e == file);
        return n;
    }

    engine::headless::Harness h;
};

}  // namespace game_test
