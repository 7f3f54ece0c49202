// The network status: a fixed answer wins over the machine's interfaces, and
// asking the machine agrees with what its interfaces say.
#include <gtest/gtest.h>

#include "engine/platform/network_status.hpp"

namespace {

using Answer = engine::NetworkStatus::Answer;

TEST(NetworkStatus, FixedAnswersWinAndAskingFollowsTheMachine) {
    const struct {
        Answer answer;
        bool online;
    } cases[] = {{Answer::Offline, false},
                 {Answer::Online, true},
                 {Answer::AskTheMachine, engine::NetworkStatus::machineHasNetwork()}};
    for (const auto& c : cases) {
        engine::NetworkStatus net;
        EXPECT_EQ(net.answer(), Answer::AskTheMachine) << "the default asks the machine";
        net.setAnswer(c.answer);
        EXPECT_EQ(net.isOnline(), c.online) << static_cast<int>(c.answer);
    }
}

}  // namespace
