// Fuzz target: the --ads option parser. Every text parses or names its
// fault; a parsed spec gives behaviours inside the documented limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/simulated_ads/ads_option.hpp"
#include "fuzz/fuzz_log.hpp"

namespace {

// Takes the behaviour that behaviourFor returns, not the parsed patch, so the limits are tested on
// what a caller would use; a value outside them aborts the run.
void Check(const engine::ads::PlacementBehaviour& b) {
    using engine::ads::kMaxAdSeconds;
    QM_FUZZ_CHECK(b.failCount >= 0 && b.failCount <= engine::ads::kMaxFailCount);
    QM_FUZZ_CHECK(std::isfinite(b.loadDelay) && b.loadDelay >= 0 && b.loadDelay <= kMaxAdSeconds);
    QM_FUZZ_CHECK(std::isfinite(b.videoLength) && b.videoLength >= 0 && b.videoLength <= kMaxAdSeconds);
    // An unset closeAfter passes unchecked, and the test keeps the optional from being
    // dereferenced while empty.
    if (b.closeAfter)
        QM_FUZZ_CHECK(std::isfinite(*b.closeAfter) && *b.closeAfter >= 0 && *b.closeAfter <= kMaxAdSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and length because the input has no terminator; zero bytes inside it
    // reach the parser too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto spec = engine::ads::parseAdsOption(text, error);
    if (!spec) {
        QM_FUZZ_CHECK(!error.empty());
        return 0;
    }
    using engine::ads::Network;
    // These names are looked up whether or not the input mentions them, so a spec without
    // placements is still checked.
    for (const char* placement : {"rewarded", "home", "gameover", "Level Complete"}) {
        Check(spec->behaviourFor(Network::AdMob, placement));
        Check(spec->behaviourFor(Network::Chartboost, placement));
    }
    // Names that came from the input itself, each looked up under its own network.
    for (const auto& [name, patch] : spec->admobPlacements) Check(spec->behaviourFor(Network::AdMob, name));
    for (const auto& [name, patch] : spec->chartboostPlacements) Check(spec->behaviourFor(Network::Chartboost, name));
    return 0;
}
