#pragma once
// The desktop stand-in for the phone app's Connectivity class: registers
// "Connectivity.isConnectedToInternet()Z" on the static bridge.
//
//   Register_Desktop_Connectivity(director.bridge(), -1);  // ask the machine
//   Register_Desktop_Connectivity(director.bridge(), 0);   // --offline
//   Register_Desktop_Connectivity(director.bridge(), 1);   // --online
//
// Asking the machine: online while a network interface other than loopback
// is up and has an IPv4 or IPv6 address, checked again on every call.
#include "engine/platform/services.hpp"

/// `mode`: -1 ask the machine, 0 always offline, 1 always online.
void Register_Desktop_Connectivity(engine::StaticBridge& bridge, int mode);

/// True when an interface other than loopback is up with an address.
bool Desktop_Has_Network();
