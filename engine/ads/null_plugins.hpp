#pragma once
// Null ad plug-ins: networks that never fill. The director installs them at
// construction so every scene can call its plug-ins before a back end or a
// test installs real or simulated ones.
//
// ```cpp
//   engine::Director::instance().setAdPlugins(std::make_unique<engine::ads::NullAdMob>(),
//                                             std::make_unique<engine::ads::NullChartboost>(),
//                                             std::make_unique<engine::ads::NullAdsLayer>());
// ```
//
// cache() does nothing, isAvailable() is always false, show() does nothing.
// They never call their listener: a listener that re-caches on failure would
// otherwise loop inside the call.
#include "engine/ads/ad_plugins.hpp"

namespace engine::ads {

class NullAdMob : public AdMobPlugin {
public:
    void init() override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }
    void show(const std::string&) override {}
    void hide(const std::string&) override {}
    void setListener(AdMobListener* l) override { listener_ = l; }
    void removeListener() override { listener_ = nullptr; }
    AdMobListener* listener() const override { return listener_; }

private:
    AdMobListener* listener_ = nullptr;
};

class NullChartboost : public ChartboostPlugin {
public:
    void init() override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }
    void show(const std::string&) override {}
    void setListener(ChartboostListener* l) override { listener_ = l; }
    void removeListener() override { listener_ = nullptr; }
    ChartboostListener* listener() const override { return listener_; }

private:
    ChartboostListener* listener_ = nullptr;
};

class NullAdsLayer : public AdsLayer {
public:
    void init() override {}
};

}  // namespace engine::ads
