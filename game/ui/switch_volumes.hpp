#pragma once
// The volume rule of the two sound switches: MUSIC1 sets the background
// music's volume, MUSIC2 the effects' volume, 1.0 for on (1) and 0.0 for off
// (0). The music itself plays from launch to exit; only its volume moves.
//
// ```cpp
//   Apply_Switch_Volumes(Odd_Switch::Keeps_Volume);  // launch, main menu
//   Apply_Switch_Volumes(Odd_Switch::Silences);      // the other screens
// ```
//
// Screens differ only in a stored value that no switch writes (a damaged
// store): the launch and the main menu leave that volume as it is, the
// selection screens and the play scene silence it.
#include <optional>

/// The two channels a switch drives.
enum class Sound_Channel { Music, Effects };

/// What a switch value other than 0 or 1 does to its volume.
enum class Odd_Switch { Keeps_Volume, Silences };

/// 1.0 for 1, 0.0 for 0; for any other value 0.0 (Silences) or none, the
/// volume left as it is (Keeps_Volume).
std::optional<float> Switch_Volume(int value, Odd_Switch odd);

/// Sets one channel's volume (0.0 .. 1.0) on the audio engine.
void Set_Channel_Volume(Sound_Channel channel, float volume);

/// Both volumes from the MUSIC1 and MUSIC2 mirrors by the rule above.
void Apply_Switch_Volumes(Odd_Switch odd);
