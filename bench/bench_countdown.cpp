// A full three-minute countdown in the headless harness: a scene with a
// one-second repeating timer that rewrites a label, a few sprites with
// actions, stepped at 60 frames/s for 181 s of game time (10 860 frames).
// Prints the median wall time of several runs; fails above the budget.
//
//   bench/bench_countdown            # default: 9 runs, budget 50 ms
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

namespace {

constexpr double kBudgetMs = 50.0;
constexpr int kFrames = 181 * 60;
const char* const kFont = "fonts/WendyOne-Regular.ttf";

/// The countdown as a play screen would run it, without the game's rules.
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

double runOnce(int& ticks, std::size_t& problems) {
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
    // Missing art or font would make the run cheaper than the real thing.
    problems = 0;
    for (const std::string& line : h.log().lines())
        if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos) {
            std::printf("asset problem: %s\n", line.c_str());
            ++problems;
        }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<double> times;
    int ticks = 0;
    std::size_t problems = 0;
    for (int i = 0; i < runs; ++i) times.push_back(runOnce(ticks, problems));
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf(
        "countdown 181 s at 60 fps (%d frames, %d ticks): median %.2f ms over %d runs "
        "(min %.2f, max %.2f), budget %.0f ms\n",
        kFrames, ticks, median, runs, times.front(), times.back(), kBudgetMs);
    if (ticks != 181) {
        std::printf("FAIL: expected 181 timer ticks, got %d\n", ticks);
        return 1;
    }
    if (problems != 0) {
        std::printf("FAIL: the asset folder is incomplete (build the assets target first)\n");
        return 1;
    }
    if (median >= kBudgetMs) {
        std::printf("FAIL: median above budget\n");
        return 1;
    }
    return 0;
}
