#pragma once
// Loading the saved progress into its global mirrors at launch.
//
// ```cpp
//   Load_Globals();   // FINAL_SCORE, Normal_Hints, ... from the store
// ```
//
// Absent keys read as 0, so a store without "MUSIC1" starts with music off.

/// Reads "SCORE", "NHINTS", "SHINTS", "FHINTS", "DEFAULT_LEVEL", "MUSIC1",
/// "MUSIC2", in that order, from the running Director's store.
void Load_Globals();
