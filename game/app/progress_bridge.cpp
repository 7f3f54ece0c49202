/*
 * Registers three text handlers through which the host exports, checks and imports progress. A
 * failure is told by a first line "refused"; a successful export is the bare file, without an "ok"
 * line.
 */
#include "game/app/progress_bridge.hpp"

#include "engine/store/store.hpp"
#include "game/app/load_globals.hpp"
#include "game/app/progress_file.hpp"
#include "game/app/store_keys.hpp"

void Register_Progress_Bridge(engine::StaticBridge& bridge, engine::Store& store) {
    engine::Store* s = &store;  // the store lives as long as the Director that owns the bridge
    bridge.registerStaticText("Progress", "exportText", [s](const std::string&) -> std::string {
        if (!s->getBool(Store_Key::IS_FIRST_TIME)) return "refused\nThere is no progress to export yet.";
        return Write_Progress_File(*s);
    });
    bridge.registerStaticText("Progress", "checkText", [s](const std::string& text) -> std::string {
        const Progress_Read file = Read_Progress_File(text);
        if (!file.ok) return "refused\n" + file.error;
        return "ok\n" + Describe_Progress(file.values) + "\n" + Describe_Progress(*s);
    });
    bridge.registerStaticText("Progress", "importText", [s](const std::string& text) -> std::string {
        // Parses the text afresh, so an import does not depend on an earlier checkText.
        const Progress_Read file = Read_Progress_File(text);
        if (!file.ok) return "refused\n" + file.error;
        if (!Apply_Progress(*s, file)) return "refused\nThe progress could not be saved here.";
        // Must follow Apply_Progress, or the mirrors would keep the old progress. It reads the
        // running Director's store, so `store` has to be that one.
        Load_Globals();
        return "ok\n" + Describe_Progress(*s);
    });
}
