#pragma once
// NetworkStatus: whether the machine is online, as far as it can tell
// without sending anything. The director owns one; hosts that know better
// (a command-line switch, a page's online flag) fix the answer.
//
// ```cpp
//   engine::NetworkStatus& net = engine::Director::instance().networkStatus();
//   if (net.isOnline()) engine::Director::instance().log().debug("online");
//   net.setAnswer(engine::NetworkStatus::Answer::Offline);   // always offline from now on
// ```
//
// Asking the machine: online while a network interface other than loopback
// is up and has an IPv4 or IPv6 address, looked at again on every call.
namespace engine {

class NetworkStatus {
public:
    enum class Answer { AskTheMachine, Offline, Online };

    void setAnswer(Answer answer) { answer_ = answer; }
    Answer answer() const { return answer_; }
    bool isOnline() const;

    /// True when an interface other than loopback is up with an address.
    static bool machineHasNetwork();

private:
    Answer answer_ = Answer::AskTheMachine;
};

}  // namespace engine
