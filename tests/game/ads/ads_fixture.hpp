#pragma once
// A headless director with the simulated networks installed, the placement
// kinds the game's deployment settings give, and small helpers to read the
// log. Every test starts from clean globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "game/ads/ad_names.hpp"
#include "game/app/globals.hpp"

class Ads_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Globals();
        engine::headless::HarnessConfig config;
        config.inMemoryStore = true;
        harness = std::make_unique<engine::headless::Harness>(config);
        Declare_Ad_Kinds(director().settings());
    }
    void TearDown() override {
        // The listeners outlive every director; leave none installed.
        director().admob().removeListener();
        director().chartboost().removeListener();
        harness.reset();
    }

    /// Installs the simulated networks behaving as `spec` says.
    void Install(const std::string& spec) {
        std::string error;
        ASSERT_TRUE(engine::ads::installSimulated(director(), spec, error)) << spec << ": " << error;
        director().admob().init();
        director().chartboost().init();
        director().adsLayer().init();
    }

    engine::Director& director() { return harness->director(); }
    engine::ads::SimulatedAdMob& admob() { return *engine::ads::simulatedAdMob(director()); }
    engine::ads::SimulatedChartboost& chartboost() { return *engine::ads::simulatedChartboost(director()); }

    /// Log lines equal to `line` so far.
    long Count_Log(const std::string& line) {
        const auto& lines = harness->log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    /// Log lines containing `part` so far.
    long Count_Log_Containing(const std::string& part) {
        const auto& lines = harness->log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::unique_ptr<engine::headless::Harness> harness;
};
