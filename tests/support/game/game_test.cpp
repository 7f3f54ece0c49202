/*
 * Sets up each game test as a fresh install, then finds tap points and counts played effects.
 */
#include "tests/support/game/game_test.hpp"

namespace game_test {

Game_Test::Game_Test(engine::Size size) : HeadlessTest({.screen = size, .storeInMemory = false}) {
    // Needs the director, which the base constructor has already built.
    Start_Fresh_Install(D());
}

engine::Vec2 Game_Test::Centre_Of(const engine::Node* n) {
    const engine::Size s = n->contentSize();
    // Local point: a 10 by 10 node gives (5, 5) before conversion.
    return n->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

int Game_Test::Effects_Named(const std::string& file) {
    int n = 0;
    // Adds 1 per exact match, so a, b, a gives 2 for a.
    for (const auto& e : h.audio().effects()) n += (e == file);
    return n;
}

}  // namespace game_test
