/*
 * Plays one network's ads against the Director's scheduler and clock, without real video. A
 * placement goes from loading to loaded through cache and finishLoad; show uses the loaded ad up
 * and schedules present, which raises the overlay and schedules endVideo. At most one video runs
 * at a time: current_ names it from show until endVideo or a declined display, while onScreen_ is
 * true from present to endVideo. Outcomes reach the listener through events_ from scheduled tasks,
 * not from inside cache or show.
 */
#include "engine/backend/simulated_ads/simulated_network.hpp"

#include <algorithm>

namespace engine::ads {

namespace {

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "a rewarded video";
        case AdKind::Interstitial:
            return "an interstitial";
        case AdKind::Banner:
            return "a banner";
    }
    return "an ad";
}

}  // namespace

// The overlay's two functions capture this, and so do the scheduled tasks, so the object has to
// stay at its address while it lives.
SimulatedNetwork::SimulatedNetwork(Director& director, const void* owner, Network network, std::string label,
                                   AdsOption spec, Events events)
    : director_(director), owner_(owner), network_(network), label_(std::move(label)), spec_(std::move(spec)),
      events_(std::move(events)), overlay_(
                                      director, [this] { return secondsLeft(); }, [this] { closeVideo(); }) {}

SimulatedNetwork::~SimulatedNetwork() {
    // One summary line per run, so a whole session can be checked from its
    // log (e.g. that nothing but rewarded videos was ever shown).
    const SimulatedAdStats& s = stats_;
    director_.log().debugf(
        "%s: %d loads (%d filled, %d failed), %d videos shown, %d rewarded, %d closed early, "
        "%d shows refused, %d interstitial or banner shows",
        label_.c_str(), s.loadsStarted, s.fills, s.failures, s.videosShown, s.rewards, s.closedEarly, s.refusedShows,
        s.nonRewardedShows);
    // Pending loads and video ends capture this and would run on a destroyed object. They were all
    // scheduled under owner_, so one call drops them.
    director_.scheduler().unscheduleAll(owner_);
    if (overlayAdded_) director_.removeOverlay(&overlay_);
}

// The key looks like "admob.kind.rewarded". An unrecognised value falls through to Rewarded here,
// and show() is where it gets logged.
AdKind SimulatedNetwork::kindOf(const std::string& name) const {
    std::string kind = director_.settings().get(label_ + ".kind." + name, "rewarded");
    if (kind == "interstitial") return AdKind::Interstitial;
    if (kind == "banner") return AdKind::Banner;
    return AdKind::Rewarded;
}

// --- loading ---------------------------------------------------------------

void SimulatedNetwork::cache(const std::string& name) {
    Placement& p = placement(name);
    if (p.loading || p.loaded) return;  // one load at a time, one ad kept
    p.loading = true;
    ++stats_.loadsStarted;
    double delay = spec_.behaviourFor(network_, name).loadDelay;
    director_.scheduler().scheduleOnce([this, name](float) { finishLoad(name); }, owner_, "load:" + name,
                                       static_cast<float>(delay));
}

void SimulatedNetwork::finishLoad(const std::string& name) {
    Placement& p = placement(name);
    // Cleared before the events go out, so a listener can call cache() again from its failure
    // call-back.
    p.loading = false;
    PlacementBehaviour b = spec_.behaviourFor(network_, name);
    // With fail:2, failuresSoFar is 0 and then 1 on the first two loads, which fail; on the third
    // it is 2 and the load fills. The count is kept per placement.
    bool fills = b.fill == Fill::Always || (b.fill == Fill::FailFirst && p.failuresSoFar >= b.failCount);
    if (fills) {
        p.loaded = true;
        ++stats_.fills;
        if (events_.loaded) events_.loaded(name);
    } else {
        ++p.failuresSoFar;
        ++stats_.failures;
        if (events_.loadFailed) events_.loadFailed(name);
    }
}

// Looks up with find, so asking about a placement that was never cached adds no entry.
bool SimulatedNetwork::isAvailable(const std::string& name) const {
    auto it = placements_.find(name);
    return it != placements_.end() && it->second.loaded;
}

// --- showing ---------------------------------------------------------------

void SimulatedNetwork::show(const std::string& name) {
    // The raw setting is read besides kindOf(), which hides an unknown value by turning it into
    // Rewarded.
    std::string setting = director_.settings().get(label_ + ".kind." + name, "rewarded");
    if (setting != "rewarded" && setting != "interstitial" && setting != "banner")
        director_.log().errorf("%s: unknown kind '%s' for '%s' in the settings; taken as a rewarded video",
                               label_.c_str(), setting.c_str(), name.c_str());
    AdKind kind = kindOf(name);
    if (kind != AdKind::Rewarded) {
        ++stats_.nonRewardedShows;
        director_.log().errorf("%s: show('%s') of %s refused: the game shows rewarded videos only", label_.c_str(),
                               name.c_str(), kindName(kind));
        return;
    }
    // current_ is set as soon as a show is accepted, so this also refuses a second show that comes
    // before present() has run.
    if (!current_.empty()) {
        ++stats_.refusedShows;
        director_.log().debugf("%s: show('%s') while '%s' is playing: ignored", label_.c_str(), name.c_str(),
                               current_.c_str());
        return;
    }
    Placement& p = placement(name);
    if (!p.loaded) {
        ++stats_.refusedShows;
        director_.log().debugf("%s: show('%s') with no loaded ad", label_.c_str(), name.c_str());
        // Of the refusals in this method, this is the one the listener hears about; the others are
        // just logged and counted.
        director_.scheduler().scheduleOnce(
            [this, name](float) {
                if (events_.showFailed) events_.showFailed(name);
            },
            owner_, "showfail:" + name, 0.0f);
        return;
    }
    // Showing uses the loaded ad up; the next show needs a new cache().
    p.loaded = false;
    current_ = name;
    director_.scheduler().scheduleOnce([this, name](float) { present(name); }, owner_, "present", 0.0f);
}

void SimulatedNetwork::present(const std::string& name) {
    if (events_.shouldDisplay && !events_.shouldDisplay(name)) {
        // Declined: the ad stays loaded for a later show.
        placement(name).loaded = true;
        current_.clear();
        return;
    }
    PlacementBehaviour b = spec_.behaviourFor(network_, name);
    // A close time at or past the end counts as watched: video:5+close:5 earns the reward. With
    // video:2+close:1 the video ends after 1 s without one.
    bool watched = !b.closeAfter || *b.closeAfter >= b.videoLength;
    double onScreenFor = watched ? b.videoLength : *b.closeAfter;

    onScreen_ = true;
    ++stats_.videosShown;
    // The countdown runs on the full length even when an early close is planned, so
    // video:2+close:1 goes away with about 1 s still showing.
    videoEndsAt_ = director_.elapsedTime() + b.videoLength;
    overlay_.setActive(true);
    if (!overlayAdded_) {
        director_.addOverlay(&overlay_);
        overlayAdded_ = true;
    }
    director_.scheduler().scheduleOnce([this, watched](float) { endVideo(watched); }, owner_, "video",
                                       static_cast<float>(onScreenFor));
    if (events_.presented) events_.presented(name);
}

double SimulatedNetwork::secondsLeft() const {
    if (!onScreen_) return 0;
    return std::max(0.0, videoEndsAt_ - director_.elapsedTime());
}

void SimulatedNetwork::closeVideo() {
    // The second test ignores further calls between the first close and the scheduled endVideo,
    // when onScreen_ is still true.
    if (!onScreen_ || !overlay_.isActive()) return;
    // The screen goes at once; the events follow in the next frame, as the
    // networks send them after their own activity has closed.
    overlay_.setActive(false);
    // Drops the planned end first; otherwise endVideo would run twice, the second time with no
    // current ad.
    director_.scheduler().unschedule(owner_, "video");
    director_.scheduler().scheduleOnce([this](float) { endVideo(false); }, owner_, "video", 0.0f);
}

void SimulatedNetwork::takeOverlayDown() {
    overlay_.setActive(false);
    if (overlayAdded_) {
        director_.removeOverlay(&overlay_);
        overlayAdded_ = false;
    }
}

void SimulatedNetwork::endVideo(bool watched) {
    // A copy, since current_ is cleared before the events that still need the name.
    std::string name = current_;
    takeOverlayDown();
    // The state is reset before the events, so a listener may call show() for another loaded ad
    // from its reward or dismiss call-back without being refused as already playing. The reward is
    // sent ahead of the dismissal.
    current_.clear();
    onScreen_ = false;
    if (watched) {
        ++stats_.rewards;
        if (events_.rewarded) events_.rewarded(name);
    } else {
        ++stats_.closedEarly;
    }
    if (events_.dismissed) events_.dismissed(name);
}

}  // namespace engine::ads
