/*
 * Turns the option text into an AdsOption and works out which behaviour a placement of a network
 * gets. parseAdsOption cuts the text at commas, parseItem finds the patch an item addresses, and
 * parseBehaviour fills a fresh patch word by word, which is then merged into the stored one.
 * Nothing is resolved while parsing: behaviourFor lays the stored patches over the defaults at
 * each lookup. The helpers work on string views into the caller's text, and a failure travels up
 * as false with a message in error.
 */
#include "engine/backend/simulated_ads/ads_option.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

void BehaviourPatch::applyTo(PlacementBehaviour& behaviour) const {
    if (fill) behaviour.fill = *fill;
    if (failCount) behaviour.failCount = *failCount;
    if (loadDelay) behaviour.loadDelay = *loadDelay;
    if (videoLength) behaviour.videoLength = *videoLength;
    // closeAfter is an optional inside an optional: the outer one says whether the patch speaks
    // about closing, the inner one is the value copied. After "watch" the inner one is empty, so
    // this line erases a close time set by a more general patch.
    if (closeAfter) behaviour.closeAfter = *closeAfter;
}

// Unlike applyTo, this copies the optionals whole, so a "watch" stays recorded as set but empty
// and can still override at lookup.
void BehaviourPatch::mergeFrom(const BehaviourPatch& later) {
    if (later.fill) fill = later.fill;
    if (later.failCount) failCount = later.failCount;
    if (later.loadDelay) loadDelay = later.loadDelay;
    if (later.videoLength) videoLength = later.videoLength;
    if (later.closeAfter) closeAfter = later.closeAfter;
}

// Order decides here, since a later applyTo overwrites an earlier one. With
// "all=video:2+close:1,admob=watch", an AdMob lookup starts at 5 s, takes 2 s and close 1 from
// all, then admob empties the close: a 2 s video watched to the end. Chartboost keeps the close at
// 1 s.
PlacementBehaviour AdsOption::behaviourFor(Network network, const std::string& placement) const {
    PlacementBehaviour b;
    all.applyTo(b);
    (network == Network::AdMob ? admob : chartboost).applyTo(b);
    if (auto it = allPlacements.find(placement); it != allPlacements.end()) it->second.applyTo(b);
    const auto& own = network == Network::AdMob ? admobPlacements : chartboostPlacements;
    if (auto it = own.find(placement); it != own.end()) it->second.applyTo(b);
    return b;
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts, so "a,,b" gives three and "a," gives two, the last one empty; the callers
// rely on this to report stray separators. The views stay tied to the memory behind s.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

/// Seconds: a plain decimal number, 0..kMaxAdSeconds (no signs, no "inf").
bool parseSeconds(std::string_view text, double& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    // Digits and a point only (no exponent, no hex). strtod rather than
    // from_chars: the browser build's C++ library has no floating from_chars.
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
    const std::string digits(text);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // Catches what the character filter lets through: for "1.2.3" strtod stops after "1.2", and
    // for "." it converts nothing.
    if (end != digits.c_str() + digits.size()) return false;
    if (!std::isfinite(value) || value < 0 || value > kMaxAdSeconds) return false;
    out = value;
    return true;
}

bool parseCount(std::string_view text, int& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    int value = 0;
    // from_chars reports a value too big for int through ec and stops at the first non-digit, so
    // "2x" fails the end test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < 0 || value > kMaxFailCount) return false;
    out = value;
    return true;
}

/// One behaviour word (with its argument) into `patch`; false with `error`.
bool parseBehaviour(std::string_view word, BehaviourPatch& patch, std::string& error) {
    std::string_view name = word, arg;
    bool hasArg = false;
    if (auto colon = word.find(':'); colon != std::string_view::npos) {
        name = trim(word.substr(0, colon));
        arg = trim(word.substr(colon + 1));
        hasArg = true;
    }
    // The patch covers a single item, so this rejects repeats within one ("delay:1+delay:2");
    // repeats across items are settled by mergeFrom, where the later wins.
    auto once = [&](bool alreadySet, const char* what) {
        if (alreadySet) error = std::string(what) + " given twice";
        return !alreadySet;
    };
    auto needArg = [&](bool wanted) {
        if (wanted && !hasArg) error = quoted(name) + " needs a value, e.g. " + std::string(name) + ":2";
        if (!wanted && hasArg) error = quoted(name) + " takes no value";
        return wanted == hasArg;
    };

    if (name == "ready" || name == "none" || name == "fail") {
        if (!once(patch.fill.has_value(), "a fill behaviour (ready, none, fail)")) return false;
        if (name != "fail" && !needArg(false)) return false;
        if (name == "ready") {
            patch.fill = Fill::Always;
            // The count is set along with the fill so that merging over an earlier "fail:3" leaves
            // no stale 3 behind.
            patch.failCount = 0;
        } else if (name == "none" || !hasArg) {
            patch.fill = Fill::Never;
            patch.failCount = 0;
        } else {
            int n = 0;
            if (!parseCount(arg, n)) {
                error = "fail:" + std::string(arg) + ": the count must be a whole number from 0 to " +
                        std::to_string(kMaxFailCount);
                return false;
            }
            patch.fill = Fill::FailFirst;
            patch.failCount = n;
        }
        return true;
    }
    if (name == "watch") {
        if (!needArg(false) || !once(patch.closeAfter.has_value(), "a player behaviour (close, watch)")) return false;
        // Makes the outer optional hold an empty inner one. Assigning std::nullopt would unset the
        // outer one, and the word would have no effect.
        patch.closeAfter = std::optional<double>();
        return true;
    }
    if (name == "delay" || name == "video" || name == "close") {
        if (!needArg(true)) return false;
        double seconds = 0;
        if (!parseSeconds(arg, seconds)) {
            error = std::string(name) + ":" + std::string(arg) + ": seconds must be a plain number from 0 to " +
                    std::to_string(static_cast<int>(kMaxAdSeconds));
            return false;
        }
        if (name == "delay") {
            if (!once(patch.loadDelay.has_value(), "delay")) return false;
            patch.loadDelay = seconds;
        } else if (name == "video") {
            if (!once(patch.videoLength.has_value(), "video")) return false;
            // parseSeconds accepts 0, which suits delay and close, so zero is turned down here for
            // video alone.
            if (seconds <= 0) {
                error = "video:" + std::string(arg) + ": a video lasts more than 0 seconds";
                return false;
            }
            patch.videoLength = seconds;
        } else {
            if (!once(patch.closeAfter.has_value(), "a player behaviour (close, watch)")) return false;
            patch.closeAfter = std::optional<double>(seconds);
        }
        return true;
    }
    error = "unknown behaviour " + quoted(name) +
            " (expected ready, none, fail, fail:N, delay:S, video:S, close:S or watch)";
    return false;
}

bool parseItem(std::string_view item, AdsOption& spec, std::string& error) {
    auto eq = item.find('=');
    if (eq == std::string_view::npos) {
        error = "item " + quoted(item) + " has no '=' (expected network=behaviour)";
        return false;
    }
    std::string_view target = trim(item.substr(0, eq));
    std::string_view behaviours = trim(item.substr(eq + 1));

    std::string_view network = target, placement;
    bool hasPlacement = false;
    // Cuts at the first dot, so a placement may contain more of them: "admob.a.b" is placement
    // "a.b" of admob.
    if (auto dot = target.find('.'); dot != std::string_view::npos) {
        network = trim(target.substr(0, dot));
        placement = trim(target.substr(dot + 1));
        hasPlacement = true;
        if (placement.empty()) {
            error = "item " + quoted(item) + " names an empty placement";
            return false;
        }
    }

    BehaviourPatch* slot = nullptr;
    std::map<std::string, BehaviourPatch>* placements = nullptr;
    if (network == "admob") {
        slot = &spec.admob;
        placements = &spec.admobPlacements;
    } else if (network == "chartboost") {
        slot = &spec.chartboost;
        placements = &spec.chartboostPlacements;
    } else if (network == "all") {
        slot = &spec.all;
        placements = &spec.allPlacements;
    } else {
        error = "unknown network " + quoted(network) + " in " + quoted(item) + " (expected admob, chartboost or all)";
        return false;
    }

    if (behaviours.empty()) {
        error = "item " + quoted(item) + " gives no behaviour after '='";
        return false;
    }
    BehaviourPatch patch;
    for (std::string_view word : split(behaviours, '+')) {
        word = trim(word);
        if (word.empty()) {
            error = "item " + quoted(item) + " has an empty behaviour around '+'";
            return false;
        }
        if (!parseBehaviour(word, patch, error)) {
            error = "in " + quoted(item) + ": " + error;
            return false;
        }
    }
    // operator[] creates the entry for a new placement, so it waits until the item has parsed in
    // full. Merging rather than assigning keeps fields from earlier items:
    // "admob.x=delay:3,admob.x=video:9" ends with both.
    if (hasPlacement) slot = &(*placements)[std::string(placement)];
    slot->mergeFrom(patch);
    return true;
}

}  // namespace

// A fault in one item discards the items parsed before it, as spec is handed out only when the
// loop has finished. On success error is not written to.
std::optional<AdsOption> parseAdsOption(const std::string& text, std::string& error) {
    AdsOption spec;
    std::string_view all = trim(text);
    if (all.empty()) return spec;
    for (std::string_view item : split(all, ',')) {
        item = trim(item);
        if (item.empty()) {
            error = "empty item (two commas in a row, or one at an end)";
            return std::nullopt;
        }
        if (!parseItem(item, spec, error)) return std::nullopt;
    }
    return spec;
}

}  // namespace engine::ads
