#pragma once
// The effects every screen plays: once, no loop, pitch 1, pan 0, gain 1, and
// only while the effects switch (MUSIC2) is on.
//
// ```cpp
//   click_Sound();                                  // a button acts
//   if (MUSIC2 == 1) Play_Effect("game_over.mp3");  // the caller decides
// ```

/// Reads "MUSIC2" from the store into MUSIC2 (the store is the authority each
/// time) and plays "click.mp3" once when it is 1.
void click_Sound();

/// Plays `file` once as an effect, whatever the switch says.
void Play_Effect(const char* file);
