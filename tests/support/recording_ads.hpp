#pragma once
// Ad networks that a test drives by hand: they record every command the game
// gives them, one line each into a shared list, and fill or fail only when
// the test says so. Nothing happens on its own; no scheduler, no overlay
// (the simulated networks of the ads back end do that).
//
//   auto ads = qm_test::installRecordingAds(director);
//   ads.admob->setAvailable("rewarded", true);   // filled, nobody told
//   ... tap the hint button ...
//   EXPECT_EQ(ads.admob->shows(), (std::vector<std::string>{"rewarded"}));
//   ads.admob->payReward("rewarded");           // the video was watched
//   EXPECT_EQ(ads.log->lines[0], "admob cache rewarded");
//
// Lines: "<network> init", "<network> cache|show|hide <placement>",
// "<network> listen <listener>", "<network> remove", where the network is
// "admob", "chartboost" or "ads layer". Queries (isAvailable, listener) are
// not commands and leave no line.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/ad_plugins.hpp"

namespace engine {
class Director;
}

namespace qm_test {

/// The commands of all recording networks that share it, in order.
struct AdCallLog {
    std::vector<std::string> lines;
    /// How a listener appears in a "listen" line; unset, every one is "listener".
    std::function<std::string(const void* listener)> listenerName;

    void add(std::string line) { lines.push_back(std::move(line)); }
    std::string nameOf(const void* listener) const;
    /// The lines that start with `prefix`, in order.
    std::vector<std::string> starting(std::string_view prefix) const;
};

class RecordingAdMob final : public engine::ads::AdMobPlugin {
public:
    explicit RecordingAdMob(std::shared_ptr<AdCallLog> log = std::make_shared<AdCallLog>());

    void init() override;
    void cache(const std::string& name) override;
    bool isAvailable(const std::string& name) override { return available_.count(name) != 0; }
    void show(const std::string& name) override;
    void hide(const std::string& name) override;
    void setListener(engine::ads::AdMobListener* listener) override;
    void removeListener() override;
    engine::ads::AdMobListener* listener() const override { return listener_; }

    /// Makes a placement available or not without telling the listener.
    void setAvailable(const std::string& name, bool available);
    /// The placement loads: available, and the listener hears of it.
    void fill(const std::string& name);
    /// The placement fails to load: not available, and the listener hears why.
    void fail(const std::string& name, const std::string& message = "no fill");
    /// The video was watched to the end: the listener gets its reward.
    void payReward(const std::string& name, const std::string& currency = "hint", double amount = 1.0);
    /// The placements shown so far, in order.
    std::vector<std::string> shows() const;

    const std::shared_ptr<AdCallLog>& log() const { return log_; }

private:
    std::shared_ptr<AdCallLog> log_;
    std::set<std::string, std::less<>> available_;
    engine::ads::AdMobListener* listener_ = nullptr;
};

class RecordingChartboost final : public engine::ads::ChartboostPlugin {
public:
    explicit RecordingChartboost(std::shared_ptr<AdCallLog> log = std::make_shared<AdCallLog>());

    void init() override;
    void cache(const std::string& location) override;
    bool isAvailable(const std::string& location) override { return available_.count(location) != 0; }
    void show(const std::string& location) override;
    void setListener(engine::ads::ChartboostListener* listener) override;
    void removeListener() override;
    engine::ads::ChartboostListener* listener() const override { return listener_; }

    void setAvailable(const std::string& location, bool available);
    void fill(const std::string& location);
    /// `error` is the network's own code, passed on as it is.
    void fail(const std::string& location, int error = 0);
    void payReward(const std::string& location, int reward = 1);
    std::vector<std::string> shows() const;

    const std::shared_ptr<AdCallLog>& log() const { return log_; }

private:
    std::shared_ptr<AdCallLog> log_;
    std::set<std::string, std::less<>> available_;
    engine::ads::ChartboostListener* listener_ = nullptr;
};

class RecordingAdsLayer final : public engine::ads::AdsLayer {
public:
    explicit RecordingAdsLayer(std::shared_ptr<AdCallLog> log = std::make_shared<AdCallLog>());
    void init() override;

private:
    std::shared_ptr<AdCallLog> log_;
};

/// The three recording plug-ins of one director. The director owns them;
/// the pointers live as long as it keeps them installed.
struct RecordingAds {
    std::shared_ptr<AdCallLog> log;
    RecordingAdMob* admob = nullptr;
    RecordingChartboost* chartboost = nullptr;
    RecordingAdsLayer* layer = nullptr;
};

/// Installs a recording pair and layer, sharing one log, in place of the
/// director's plug-ins. Nothing is available until the test says so.
RecordingAds installRecordingAds(engine::Director& director);

}  // namespace qm_test
