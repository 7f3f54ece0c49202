/*
 * Gives each ad placement in a fixed table a default kind in the settings, leaving alone any key
 * that is already there.
 */
#include "game/ads/ad_names.hpp"

#include <string>

#include "engine/platform/settings.hpp"

void Declare_Ad_Kinds(engine::Settings& settings) {
    struct Kind {
        const char* network;
        const char* name;
        const char* kind;
    };
    static const Kind kinds[] = {
        {"admob", Ad_Name::HOME, "banner"},
        {"admob", Ad_Name::GAMEOVER, "interstitial"},
        {"admob", Ad_Name::REWARDED, "rewarded"},
        {"chartboost", Ad_Name::LEVEL_COMPLETE, "rewarded"},
    };
    for (const Kind& k : kinds) {
        // For the first row the key comes out as "admob.kind.home".
        std::string key = std::string(k.network) + ".kind." + k.name;
        if (!settings.has(key)) settings.set(key, k.kind);
    }
}
