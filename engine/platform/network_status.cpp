/*
 * Answers from a fixed setting when one was chosen, otherwise from a fresh scan of the machine's
 * network interfaces.
 */
#include "engine/platform/network_status.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool NetworkStatus::isOnline() const {
    switch (answer_) {
        case Answer::Offline:
            return false;
        case Answer::Online:
            return true;
        case Answer::AskTheMachine:
            break;
    }
    return machineHasNetwork();
}

bool NetworkStatus::machineHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read through it.
        if (it->ifa_addr == nullptr) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = it->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine
