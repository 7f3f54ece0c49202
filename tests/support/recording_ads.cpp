/*
 * Ad plug-ins that turn each command into a line of text in a log and otherwise wait for the test.
 * The test plays the network's part through fill, fail and payReward, which call the registered
 * listener directly, so its reaction has run by the time they return. Plug-ins installed together
 * share one log, so its order is the order of commands across networks. The placements shown are
 * not stored apart; they are read back out of the log.
 */
#include "tests/support/recording_ads.hpp"

#include <utility>

#include "engine/scene/director.hpp"

namespace qm_test {

// A listenerName function, when set, is asked about null too and must cope with it; the "none" for
// null applies only without one.
std::string AdCallLog::nameOf(const void* listener) const {
    if (listenerName) return listenerName(listener);
    return listener ? "listener" : "none";
}

// substr shortens itself to the line, so a line shorter than the prefix just compares unequal, and
// an empty prefix matches every line.
std::vector<std::string> AdCallLog::starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (std::string_view(line).substr(0, prefix.size()) == prefix) out.push_back(line);
    return out;
}

namespace {

// "admob show rewarded" -> "rewarded", for every show line of one network.
std::vector<std::string> placementsShown(const AdCallLog& log, std::string_view network) {
    // The trailing space belongs to the prefix, so cutting by its length leaves the bare
    // placement: "chartboost show main" loses 16 characters and gives "main".
    const std::string prefix = std::string(network) + " show ";
    std::vector<std::string> out;
    for (const std::string& line : log.starting(prefix)) out.push_back(line.substr(prefix.size()));
    return out;
}

}  // namespace

// --- AdMob side ------------------------------------------------------------------

RecordingAdMob::RecordingAdMob(std::shared_ptr<AdCallLog> log) : log_(std::move(log)) {}

void RecordingAdMob::init() { log_->add("admob init"); }
void RecordingAdMob::cache(const std::string& name) { log_->add("admob cache " + name); }
// Showing does not use the placement up: it stays available until the test calls setAvailable with
// false or fail.
void RecordingAdMob::show(const std::string& name) { log_->add("admob show " + name); }
void RecordingAdMob::hide(const std::string& name) { log_->add("admob hide " + name); }

void RecordingAdMob::setListener(engine::ads::AdMobListener* listener) {
    // The pointer is borrowed, so a listener must be removed or replaced before it is destroyed,
    // or the next fill, fail or payReward would call a dead object.
    listener_ = listener;
    log_->add("admob listen " + log_->nameOf(listener));
}

void RecordingAdMob::removeListener() {
    listener_ = nullptr;
    log_->add("admob remove");
}

void RecordingAdMob::setAvailable(const std::string& name, bool available) {
    if (available)
        available_.insert(name);
    else
        available_.erase(name);
}

void RecordingAdMob::fill(const std::string& name) {
    // Set before the callback, so a listener that asks isAvailable from inside it already sees the
    // placement as filled.
    setAvailable(name, true);
    if (listener_) listener_->adViewDidReceiveAd(name);
}

void RecordingAdMob::fail(const std::string& name, const std::string& message) {
    // Also takes back an earlier fill, and does so before the listener hears of the failure.
    setAvailable(name, false);
    if (listener_) listener_->adViewDidFailToReceiveAdWithError(name, message);
}

// Touches neither availability nor the log, and needs no show before it; with no listener set it
// does nothing.
void RecordingAdMob::payReward(const std::string& name, const std::string& currency, double amount) {
    if (listener_) listener_->reward(name, currency, amount);
}

std::vector<std::string> RecordingAdMob::shows() const { return placementsShown(*log_, "admob"); }

// --- Chartboost side -------------------------------------------------------------

RecordingChartboost::RecordingChartboost(std::shared_ptr<AdCallLog> log) : log_(std::move(log)) {}

void RecordingChartboost::init() { log_->add("chartboost init"); }
void RecordingChartboost::cache(const std::string& location) { log_->add("chartboost cache " + location); }
void RecordingChartboost::show(const std::string& location) { log_->add("chartboost show " + location); }

void RecordingChartboost::setListener(engine::ads::ChartboostListener* listener) {
    listener_ = listener;
    log_->add("chartboost listen " + log_->nameOf(listener));
}

void RecordingChartboost::removeListener() {
    listener_ = nullptr;
    log_->add("chartboost remove");
}

void RecordingChartboost::setAvailable(const std::string& location, bool available) {
    if (available)
        available_.insert(location);
    else
        available_.erase(location);
}

void RecordingChartboost::fill(const std::string& location) {
    // Same order as on the AdMob side: the state changes first, then the listener is told.
    setAvailable(location, true);
    if (listener_) listener_->onChartboostCached(location);
}

void RecordingChartboost::fail(const std::string& location, int error) {
    setAvailable(location, false);
    if (listener_) listener_->onChartboostFailedToLoad(location, error);
}

void RecordingChartboost::payReward(const std::string& location, int reward) {
    if (listener_) listener_->onChartboostReward(location, reward);
}

std::vector<std::string> RecordingChartboost::shows() const { return placementsShown(*log_, "chartboost"); }

// --- the layer and the set -------------------------------------------------------

RecordingAdsLayer::RecordingAdsLayer(std::shared_ptr<AdCallLog> log) : log_(std::move(log)) {}

void RecordingAdsLayer::init() { log_->add("ads layer init"); }

RecordingAds installRecordingAds(engine::Director& director) {
    RecordingAds ads;
    ads.log = std::make_shared<AdCallLog>();
    auto admob = std::make_unique<RecordingAdMob>(ads.log);
    auto chartboost = std::make_unique<RecordingChartboost>(ads.log);
    auto layer = std::make_unique<RecordingAdsLayer>(ads.log);
    // The plain pointers must be taken before the moves below, after which the unique_ptrs are
    // null.
    ads.admob = admob.get();
    ads.chartboost = chartboost.get();
    ads.layer = layer.get();
    director.setAdPlugins(std::move(admob), std::move(chartboost), std::move(layer));
    return ads;
}

}  // namespace qm_test
