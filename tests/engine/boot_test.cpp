// The boot every back end shares: the order of its steps, the context
// attributes reaching the platform before any view, the application going
// while the engine still runs, and the two early ends (a folder another copy
// holds, a launch that fails).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/boot/boot.hpp"
#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/store/data_lock.hpp"
#include "engine/store/store.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

/// Writes down each hook as it comes, and what the engine looked like then.
class NotingApp : public engine::Application {
public:
    NotingApp(std::vector<std::string>& calls, bool launches) : calls_(calls), launches_(launches) {}
    ~NotingApp() override {
        engine::Director* d = engine::Director::current();
        // The store was flushed before, and the audio is still there to end.
        calls_.push_back(d ? "destroyed, audio reachable" : "destroyed without an engine");
        if (d) d->audio().end();
    }
    engine::ContextAttributes requestContextAttributes() override {
        calls_.push_back(engine::Director::current() ? "attributes late" : "attributes");
        engine::ContextAttributes a;
        a.depth = 16;
        a.multisampling = 4;
        return a;
    }
    bool onLaunched() override {
        calls_.push_back("launched");
        engine::Director::instance().store().setInteger("LAUNCHED", 1);
        return launches_;
    }

private:
    std::vector<std::string>& calls_;
    bool launches_;
};

struct BootRun {
    std::vector<std::string> calls;
    engine::headless::HeadlessPlatform platform{{320, 200}};
    engine::StderrLog log{false, true};
    engine::BootSteps steps;

    int boot(const engine::RunOptions& options, bool launches) {
        steps.attach = [this](engine::Director&) { calls.push_back("attached"); };
        steps.frames = [this](engine::Director& d, engine::Application&) {
            calls.push_back("frames");
            d.mainLoop(1.0 / 60.0);
            return 7;
        };
        return engine::boot(
            std::make_unique<NotingApp>(calls, launches), platform, log, options,
            [this](engine::Director&) { calls.push_back("configured"); }, steps);
    }
};

TEST(Boot, RunsItsStepsInOrderAndEndsTheAppBeforeTheEngine) {
    const qm_test::ScratchDir dir = qm_test::scratchForTest();
    engine::RunOptions options;
    options.dataDir = dir.str();
    BootRun run;
    EXPECT_EQ(run.boot(options, true), 7);  // the frames' code
    EXPECT_EQ(run.calls, (std::vector<std::string>{"attributes", "attached", "configured", "launched", "frames",
                                                   "destroyed, audio reachable"}));
    ASSERT_TRUE(run.platform.contextAttributes());
    engine::ContextAttributes asked;
    asked.depth = 16;
    asked.multisampling = 4;
    EXPECT_EQ(*run.platform.contextAttributes(), asked);
    ASSERT_FALSE(run.platform.recordingAudio().calls().empty());
    EXPECT_EQ(run.platform.recordingAudio().calls().back().what, "end");
    // The launch's write reached the folder.
    engine::StderrLog quiet(false, false);
    EXPECT_EQ(engine::Store::open(dir.str(), quiet)->getInteger("LAUNCHED"), 1);
}

TEST(Boot, EndsEarlyOnAHeldFolderOrAFailedLaunch) {
    const qm_test::ScratchDir dir = qm_test::scratchForTest();
    engine::RunOptions options;
    options.dataDir = dir.str();
    {
        // Another copy holds the folder: nothing starts, the app just goes.
        engine::StderrLog quiet(false, false);
        engine::DataLock other;
        ASSERT_EQ(other.take(dir.str(), quiet), engine::DataLock::Result::Taken);
        BootRun run;
        EXPECT_EQ(run.boot(options, true), engine::kExitAlreadyRunning);
        EXPECT_EQ(run.calls, (std::vector<std::string>{"destroyed without an engine"}));
        // A back end that needs no lock starts anyway.
        BootRun unlocked;
        unlocked.steps.lockDataFolder = false;
        EXPECT_EQ(unlocked.boot(options, true), 7);
    }
    BootRun run;
    EXPECT_EQ(run.boot(options, false), 1);
    EXPECT_EQ(run.calls, (std::vector<std::string>{"attributes", "attached", "configured", "launched",
                                                   "destroyed, audio reachable"}));
    EXPECT_EQ(run.log.count("launch failed"), 1);
}

}  // namespace
