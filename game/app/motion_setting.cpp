/*
 * Turns a free-text setting into a yes or no, with anything unrecognised logged and taken as no.
 */
#include "game/app/motion_setting.hpp"

#include <algorithm>
#include <cctype>
#include <string>

bool Reduced_Motion_Setting(const engine::Settings& settings, engine::Log& log) {
    std::string value = settings.get(SETTING_REDUCED_MOTION);
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (value == "yes" || value == "true" || value == "on" || value == "1") return true;
    if (value.empty() || value == "no" || value == "false" || value == "off" || value == "0") return false;
    // Fetches the setting again because `value` is lower-cased by now.
    log.error(std::string("settings.ini: ") + SETTING_REDUCED_MOTION + " = \"" + settings.get(SETTING_REDUCED_MOTION) +
              "\" is not yes or no; motion stays as it is");
    return false;
}
