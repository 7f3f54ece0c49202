#pragma once
// The progress file offered to the host (the browser page's export and
// import controls; a phone's app class would call the same), as text
// methods of the class "Progress" on the static bridge:
//
// ```cpp
//   engine::Director& director = D();
//   Register_Progress_Bridge(director.bridge(), director.store());
//   auto export_text = director.bridge().findStaticText("Progress", "exportText");
//   std::string file = export_text("");  // the file, or "refused\n<why>"
// ```
//
// and the host's other two calls:
//   bridge.findStaticText("Progress", "checkText")(file)  -> "ok\n<the file's>\n<the store's>"
//                                                            or "refused\n<why>"
//   bridge.findStaticText("Progress", "importText")(file) -> "ok\n<now>" or "refused\n<why>"
//
// <...> are Describe_Progress summaries. An import replaces the store's
// progress (hints and music stay), flushes and reloads the globals; the
// host restarts the screens (the page reloads once the save is in).
#include "engine/platform/services.hpp"

namespace engine {
class Store;
}

void Register_Progress_Bridge(engine::StaticBridge& bridge, engine::Store& store);
