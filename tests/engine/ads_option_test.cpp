// The --ads option parser: what each item does to each placement, and that
// every malformed text is refused with a message naming its fault.
#include <gtest/gtest.h>

#include <random>

#include "engine/backend/simulated_ads/ads_option.hpp"

using engine::ads::AdsOption;
using engine::ads::Fill;
using engine::ads::Network;
using engine::ads::parseAdsOption;
using engine::ads::PlacementBehaviour;

namespace {

// Builds an expected result by overwriting five fields of a default PlacementBehaviour. delay and
// video are neighbouring doubles, so swapping them still compiles: Make(Fill::Always, 0, 3, 7, {})
// means a load delay of 3 and a video length of 7. Passing {} as close leaves closeAfter without a
// value.
PlacementBehaviour Make(Fill fill, int failCount, double delay, double video, std::optional<double> close) {
    PlacementBehaviour b;
    b.fill = fill;
    b.failCount = failCount;
    b.loadDelay = delay;
    b.videoLength = video;
    b.closeAfter = close;
    return b;
}

// What a placement gets when no item reaches it, or when the items that do bring its fields back
// to their starting values.
const PlacementBehaviour kDefault{};

// One lookup: text is parsed, then behaviourFor is asked about this network and placement. The
// placement need not occur in the text, which lets rows check the fallback to items for a whole
// network or for all.
struct GoodCase {
    const char* text;
    Network network;
    const char* placement;
    PlacementBehaviour expected;
};

// Adds no state; it only ties the parameter type to the suite name that TEST_P and the
// instantiation must share.
class AdsOptionGood : public ::testing::TestWithParam<GoodCase> {};

// A wrong lookup order or a lost field shows as a placement behaving unlike
// what the option said.
TEST_P(AdsOptionGood, ResolvesThePlacement) {
    const GoodCase& c = GetParam();
    std::string error;
    auto spec = parseAdsOption(c.text, error);
    // ASSERT leaves the test body on failure, which matters because spec is dereferenced next.
    ASSERT_TRUE(spec.has_value()) << c.text << ": " << error;
    PlacementBehaviour got = spec->behaviourFor(c.network, c.placement);
    EXPECT_EQ(got.fill, c.expected.fill) << c.text;
    EXPECT_EQ(got.failCount, c.expected.failCount) << c.text;
    EXPECT_DOUBLE_EQ(got.loadDelay, c.expected.loadDelay) << c.text;
    EXPECT_DOUBLE_EQ(got.videoLength, c.expected.videoLength) << c.text;
    // This compares optionals, so a missing value differs from a close time of 0.
    EXPECT_EQ(got.closeAfter, c.expected.closeAfter) << c.text;
}

// Rows that repeat a text ask it about different placements, to show that an item changes its own
// target and nothing else. Fields an item does not name keep 0, 1.5, 5 and no close time. With
// "chartboost=delay:2,all.x=none", placement x takes Never from all.x but still the delay of 2
// from chartboost, so a named placement outranks a named network, field by field. In the "watch"
// rows, watch clears the close time inherited from all.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsOptionGood,
    ::testing::Values(
        GoodCase{"", Network::AdMob, "rewarded", kDefault},
        GoodCase{"   ", Network::Chartboost, "Level Complete", kDefault},
        GoodCase{"admob=none", Network::AdMob, "gameover", Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{"admob=none", Network::Chartboost, "Level Complete", kDefault},
        GoodCase{"admob.rewarded=fail:2+delay:0.5,chartboost=none", Network::AdMob, "rewarded",
                 Make(Fill::FailFirst, 2, 0.5, 5, {})},
        GoodCase{"admob.rewarded=fail:2+delay:0.5,chartboost=none", Network::AdMob, "gameover", kDefault},
        GoodCase{"admob.rewarded=fail:2+delay:0.5,chartboost=none", Network::Chartboost, "Level Complete",
                 Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{"all=fail", Network::AdMob, "home", Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{"all=fail", Network::Chartboost, "Level Complete", Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{"all=video:2+close:1", Network::Chartboost, "x", Make(Fill::Always, 0, 1.5, 2, 1.0)},
        GoodCase{"all=ready+delay:0+video:.5", Network::AdMob, "x", Make(Fill::Always, 0, 0, 0.5, {})},
        // Particular beats general whatever the order of the items.
        GoodCase{"admob.rewarded=none,admob=ready", Network::AdMob, "rewarded", Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{"admob=delay:3,admob.rewarded=delay:0.5", Network::AdMob, "gameover", Make(Fill::Always, 0, 3, 5, {})},
        GoodCase{"admob=delay:3,admob.rewarded=video:7", Network::AdMob, "rewarded", Make(Fill::Always, 0, 3, 7, {})},
        GoodCase{"chartboost=delay:2,all.x=none", Network::Chartboost, "x", Make(Fill::Never, 0, 2, 5, {})},
        // For one target a later item wins, field by field.
        GoodCase{"admob=none,admob=ready", Network::AdMob, "a", kDefault},
        GoodCase{"admob=none+delay:2,admob=delay:1", Network::AdMob, "a", Make(Fill::Never, 0, 1, 5, {})},
        GoodCase{"all=close:2,admob.rewarded=watch", Network::AdMob, "rewarded", kDefault},
        GoodCase{"all=close:2,admob.rewarded=watch", Network::AdMob, "gameover", Make(Fill::Always, 0, 1.5, 5, 2.0)},
        // Placement names keep inner spaces; spaces around parts are dropped.
        GoodCase{"chartboost.Level Complete=none", Network::Chartboost, "Level Complete",
                 Make(Fill::Never, 0, 1.5, 5, {})},
        GoodCase{" admob . rewarded = fail : 3 + delay : 1 , chartboost = ready ", Network::AdMob, "rewarded",
                 Make(Fill::FailFirst, 3, 1, 5, {})},
        GoodCase{"admob=fail:0", Network::AdMob, "a", Make(Fill::FailFirst, 0, 1.5, 5, {})},
        GoodCase{"admob=delay:3600", Network::AdMob, "a", Make(Fill::Always, 0, 3600, 5, {})}));

// A text that must be refused, with a fragment its message must contain; the rest of the wording
// may change freely.
struct BadCase {
    const char* text;
    const char* mentions;  // part of the message that names the fault
};

class AdsOptionBad : public ::testing::TestWithParam<BadCase> {};

// A malformed option must stop the start with a message, never run with a
// half-understood behaviour.
TEST_P(AdsOptionBad, IsRefusedWithAMessage) {
    const BadCase& c = GetParam();
    std::string error;
    auto spec = parseAdsOption(c.text, error);
    EXPECT_FALSE(spec.has_value()) << c.text;
    // An empty message fails here too, since no fragment in the table is empty.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
}

// The rows pin the edges of the grammar. Network names are case-sensitive, and numbers take no
// sign, exponent or unit. A delay of 3601 is refused, while the table above accepts 3600. "given
// twice" is about one field within one item: ready and none both set the fill, close and watch
// both set the close time. Repeating a target in separate items is allowed, as
// "admob=none,admob=ready" above shows.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsOptionBad,
    ::testing::Values(BadCase{"admob", "no '='"}, BadCase{"admob=", "no behaviour"},
                      BadCase{"=none", "unknown network ''"}, BadCase{"facebook=none", "unknown network 'facebook'"},
                      BadCase{"Admob=none", "unknown network 'Admob'"}, BadCase{"admob.=none", "empty placement"},
                      BadCase{"admob=sometimes", "unknown behaviour 'sometimes'"}, BadCase{"admob=fail:x", "fail:x"},
                      BadCase{"admob=fail:-1", "fail:-1"}, BadCase{"admob=fail:1.5", "fail:1.5"},
                      BadCase{"admob=fail:99999999999", "fail:99999999999"}, BadCase{"admob=delay", "needs a value"},
                      BadCase{"admob=delay:", "delay:"}, BadCase{"admob=delay:-1", "delay:-1"},
                      BadCase{"admob=delay:+1", "delay:+1"}, BadCase{"admob=delay:inf", "delay:inf"},
                      BadCase{"admob=delay:nan", "delay:nan"}, BadCase{"admob=delay:1e3", "delay:1e3"},
                      BadCase{"admob=delay:3601", "delay:3601"}, BadCase{"admob=delay:1s", "delay:1s"},
                      BadCase{"admob=video:0", "more than 0"}, BadCase{"admob=ready:3", "takes no value"},
                      BadCase{"admob=watch:3", "takes no value"}, BadCase{"admob=ready+none", "given twice"},
                      BadCase{"admob=delay:1+delay:2", "given twice"}, BadCase{"admob=close:1+watch", "given twice"},
                      BadCase{"admob=none+", "empty behaviour"}, BadCase{"admob=+none", "empty behaviour"},
                      BadCase{"admob=none,", "empty item"}, BadCase{",admob=none", "empty item"},
                      BadCase{"admob=none,,chartboost=none", "empty item"},
                      BadCase{"admob=none,chartboost", "'chartboost' has no '='"}));

// The failure message must not hide which item was wrong among several.
TEST(AdsOptionMessage, NamesTheItemAmongSeveral) {
    std::string error;
    // The faulty item stands between two valid ones, so a message quoting the first item, the last
    // or only the bad value would fail the search below.
    EXPECT_FALSE(parseAdsOption("admob=ready,chartboost=delay:x,all=none", error));
    EXPECT_NE(error.find("'chartboost=delay:x'"), std::string::npos) << error;
}

// Texts stitched from the grammar's own pieces, many of them nearly right:
// each must either parse into behaviours within the limits or be refused
// with a message; never crash, never let an out-of-range value through.
TEST(AdsOptionMessage, StitchedTextsParseWithinLimitsOrAreRefused) {
    const char* pieces[] =
        {"admob",          "chartboost", "all",   ".",     "=",           "+", ",",   ":", "ready", "none", "fail",
         "delay",          "video",      "close", "watch", "1",           "0", "0.5", "-", "x",     " ",    "rewarded",
         "Level Complete", "3601",       "e9",    "nan",   "99999999999", ""};
    // The fixed seed repeats the same texts on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20261223);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(0, 14);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // The length is drawn once, in the loop's initialiser. Pieces join without separators, so
        // "admob", "=", "delay", ":", "1", "0" give "admob=delay:10", and numbers longer than any
        // single piece arise as well. A length of 0 leaves the empty text, which is valid.
        for (int n = length(rng); n > 0; --n) text += pieces[piece(rng)];
        // Declared anew each round, so a message left from an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        auto spec = parseAdsOption(text, error);
        if (!spec) {
            EXPECT_FALSE(error.empty()) << text;
            continue;
        }
        ++parsed;
        for (Network net : {Network::AdMob, Network::Chartboost}) {
            // The first two names are among the pieces, so items aimed at a placement can reach
            // them. "gameover" cannot be stitched together, so it shows what the wider items give.
            for (const char* place : {"rewarded", "Level Complete", "gameover"}) {
                PlacementBehaviour b = spec->behaviourFor(net, place);
                EXPECT_GE(b.loadDelay, 0) << text;
                EXPECT_LE(b.loadDelay, engine::ads::kMaxAdSeconds) << text;
                // Strictly above 0, unlike the delay: "video:0" is refused, "delay:0" is accepted.
                EXPECT_GT(b.videoLength, 0) << text;
                EXPECT_LE(b.videoLength, engine::ads::kMaxAdSeconds) << text;
                EXPECT_GE(b.failCount, 0) << text;
                EXPECT_LE(b.failCount, engine::ads::kMaxFailCount) << text;
                if (b.closeAfter) {
                    EXPECT_GE(*b.closeAfter, 0) << text;
                }
            }
        }
    }
    // Refused texts need only a message, so a parser that refused everything would pass the loop;
    // this count catches it.
    EXPECT_GT(parsed, 100) << "the pieces should make some valid texts too";
}

}  // namespace
