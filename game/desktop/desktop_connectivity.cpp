/*
 * The registered lambda keeps a reference to the network status, so later changes show.
 */
#include "game/desktop/desktop_connectivity.hpp"

void Register_Desktop_Connectivity(engine::StaticBridge& bridge, const engine::NetworkStatus& network) {
    bridge.registerStaticBool("Connectivity", "isConnectedToInternet", "()Z",
                              [&network] { return network.isOnline(); });
}
