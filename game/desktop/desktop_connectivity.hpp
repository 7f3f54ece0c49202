#pragma once
// The desktop stand-in for the phone app's Connectivity class: registers
// "Connectivity.isConnectedToInternet()Z" on the static bridge, answered by
// the engine's network status at every call.
//
// ```cpp
//   engine::Director& director = D();
//   Register_Desktop_Connectivity(director.bridge(), director.networkStatus());
//   director.networkStatus().setAnswer(engine::NetworkStatus::Answer::Offline);  // --offline
// ```
//
// `network` must outlive the registration (the director owns both).
#include "engine/platform/network_status.hpp"
#include "engine/platform/services.hpp"

void Register_Desktop_Connectivity(engine::StaticBridge& bridge, const engine::NetworkStatus& network);
