// A full three-minute level in the headless harness, as the game runs it:
// the play screen of a level (its picture, items, clutter, bar, buttons and
// their actions) left alone for 181 s of game time at 60 frames/s (10 860
// frames) until its clock reaches 00:00 and the game-over panel opens.
// Beside it, the engine's floor: a bare scene with a one-second repeating
// timer that rewrites a label and a few sprites with actions, stepped the
// same way. Prints the medians of several runs of each, alternating, the
// level over the floor, and how many times faster than real time the level
// runs. Fails when the level's median passes the budget (100 ms: the soak's
// simulated hour is twenty levels' worth of that), when the clock did not
// run out as the player would see it, or when art is missing.
//
//   bench/bench_countdown            # default: 9 runs of each
//   bench/bench_countdown 21         # more runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/action/action.hpp"
#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

constexpr double kBudgetMs = 100.0;
constexpr int kLevel = 7;
constexpr int kFrames = 181 * 60;
const char* const kFont = "fonts/WendyOne-Regular.ttf";

/// The engine's floor: a countdown with a few sprites, without the game.
class CountdownScene : public engine::Scene {
public:
    bool init() override {
        if (!Scene::init()) return false;
        const char* images[] = {"Level_BG_1.jpg", "Hint_Btn1.png", "LC_NewNext.png", "3_star_blank.png"};
        float x = 100;
        for (const char* name : images) {
            auto s = engine::Sprite::create(name);
            s->setPosition(x, 384);
            x += 200;
            sprites_.push_back(addChild(std::move(s)));
        }
        sprites_[1]->runAction(
            engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1.0f))));
        auto label = engine::Label::create("03:00", kFont, 30);
        label->setPosition(512, 730);
        timeLabel_ = addChild(std::move(label));
        schedule([this](float) { tick(); }, "timer", 1.0f, kRepeatForever, 1.0f);
        return true;
    }
    int ticks() const { return ticks_; }

private:
    void tick() {
        ++ticks_;
        const int left = std::max(0, 180 - ticks_);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
        timeLabel_->setString(text);
    }
    std::vector<engine::Node*> sprites_;
    engine::Label* timeLabel_ = nullptr;
    int ticks_ = 0;
};

/// Art or fonts missing make a run cheaper than the real thing.
std::size_t assetProblems(engine::headless::Harness& h) {
    std::size_t problems = 0;
    for (const std::string& line : h.log().lines())
        if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos) {
            std::printf("asset problem: %s\n", line.c_str());
            ++problems;
        }
    return problems;
}

double floorOnce(int& ticks, std::size_t& problems) {
    engine::headless::HarnessConfig c;
    c.inMemoryStore = true;
    engine::headless::Harness h(c);
    h.director().setDisplayStats(false);
    const auto start = std::chrono::steady_clock::now();
    auto scene = std::make_unique<CountdownScene>();
    scene->init();
    CountdownScene* raw = scene.get();
    h.director().runWithScene(std::move(scene));
    h.step(kFrames);
    const auto end = std::chrono::steady_clock::now();
    ticks = raw->ticks();
    problems += assetProblems(h);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

/// The real level, from creating its scene to the game-over panel; `clock`
/// gets the read-out at the end.
double levelOnce(bool& over, std::string& clock, std::size_t& problems) {
    engine::headless::HarnessConfig c;
    c.inMemoryStore = true;
    engine::headless::Harness h(c);
    game_test::Start_Fresh_Install(h.director());
    h.director().setDisplayStats(false);
    SEL_LEVELS = kLevel;
    const auto start = std::chrono::steady_clock::now();
    h.director().runWithScene(Game_Play3::createScene());
    h.step(kFrames);
    const auto end = std::chrono::steady_clock::now();
    const auto* play = dynamic_cast<const Game_Play3*>(h.director().runningScene());
    over = play && play->is_Go_Shown;
    clock = play && play->Timer_Label ? play->Timer_Label->string() : "";
    problems += assetProblems(h);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<double> level, floor;
    int ticks = 0;
    bool over = true;
    std::string clock;
    std::size_t problems = 0;
    for (int i = 0; i < runs; ++i) {
        bool thisOver = false;
        level.push_back(levelOnce(thisOver, clock, problems));
        over &= thisOver && clock == "00:00";
        floor.push_back(floorOnce(ticks, problems));
    }
    const double lv = median(level), fl = median(floor);
    std::printf("181 s at 60 frames/s (%d frames), medians of %d alternating runs, wall clock:\n", kFrames, runs);
    std::printf("  level %d, left alone to the game-over panel   %8.2f ms (min %.2f, max %.2f), budget %.0f ms\n",
                kLevel, lv, *std::min_element(level.begin(), level.end()),
                *std::max_element(level.begin(), level.end()), kBudgetMs);
    std::printf("  the engine's floor (timer, label, 4 sprites)  %8.2f ms (min %.2f, max %.2f)\n", fl,
                *std::min_element(floor.begin(), floor.end()), *std::max_element(floor.begin(), floor.end()));
    std::printf("  level / floor %.1fx; the level runs %.0fx faster than real time\n", fl > 0 ? lv / fl : 0.0,
                lv > 0 ? 181000.0 / lv : 0.0);
    int code = 0;
    if (ticks != 181) {
        std::printf("FAIL: the floor's timer ticked %d times, not 181\n", ticks);
        code = 1;
    }
    if (!over) {
        std::printf("FAIL: the level's clock did not run out (read-out \"%s\", no game-over panel)\n", clock.c_str());
        code = 1;
    }
    if (problems != 0) {
        std::printf("FAIL: the asset folder is incomplete (build the assets target first)\n");
        code = 1;
    }
    if (lv >= kBudgetMs) {
        std::printf("FAIL: the level's median is above the budget\n");
        code = 1;
    }
    return code;
}
