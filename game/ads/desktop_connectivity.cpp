/*
 * Walks the system's interface list for a usable address and binds that check, or a fixed answer,
 * to a bridge method; the mode is read once, at registration.
 */
#include "game/ads/desktop_connectivity.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

bool Desktop_Has_Network() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        // The list can hold entries with a null address, so this precedes reading sa_family.
        if (it->ifa_addr == nullptr) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        int family = it->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    // A match ends the loop through `found`, not a return, so the list is always freed here.
    freeifaddrs(list);
    return found;
}

void Register_Desktop_Connectivity(engine::StaticBridge& bridge, int mode) {
    engine::StaticBridge::BoolMethod method;
    // Any mode but 0 and 1, so 2 as well as -1, asks the machine.
    if (mode == 0)
        method = [] { return false; };
    else if (mode == 1)
        method = [] { return true; };
    else
        method = [] { return Desktop_Has_Network(); };
    bridge.registerStaticBool("Connectivity", "isConnectedToInternet", "()Z", std::move(method));
}
