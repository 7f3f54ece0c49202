#pragma once
// Reduced motion, the player's comfort setting: `reduced_motion = yes` in
// settings.ini, `--reduced-motion` on the command line (main writes it into
// the settings, so it wins over the file), and in the browser the page's
// prefers-reduced-motion (the page passes the option). The launcher reads it
// once into is_Reduced_Motion.
//
// ```cpp
//   is_Reduced_Motion = Reduced_Motion_Setting(D().settings(), D().log());
// ```
#include "engine/platform/log.hpp"
#include "engine/platform/settings.hpp"

/// The settings.ini key.
inline constexpr const char* SETTING_REDUCED_MOTION = "reduced_motion";

/// True for yes, true, on or 1 (any case), false for no, false, off, 0 or no
/// key; another value is named in a log line and counts as false.
bool Reduced_Motion_Setting(const engine::Settings& settings, engine::Log& log);
