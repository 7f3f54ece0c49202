#include "engine/backend/sdl/web_platform.hpp"

#include <utility>

#include "engine/scene/director.hpp"
#include "engine/store/store.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::sdl::web {

#ifdef __EMSCRIPTEN__

namespace {

// The frame function lives for the page: the browser calls it each
// animation frame until it asks to stop.
std::function<bool()>& frameFunction() {
    static std::function<bool()> frame;
    return frame;
}

void browserFrame() {
    if (!frameFunction()()) {
        emscripten_cancel_main_loop();
        frameFunction() = nullptr;
    }
}

}  // namespace

bool inBrowser() { return true; }

int runFrames(std::function<bool()> frame) {
    frameFunction() = std::move(frame);
    // 0: one frame per browser animation frame (the display's own rate).
    // true: unwind to the browser now; code after this call never runs.
    emscripten_set_main_loop(browserFrame, 0, true);
    return 0;
}

void keepStore(Store& store) {
    // The page's storage script (web/storage.js) owns the mount and the copy.
    store.setFlushListener([] {
        EM_ASM({
            if (Module.qmSaveData) Module.qmSaveData();
        });
    });
    EM_ASM({
        Module.qmStoreGet = function(key) {
            var k = String(key);
            if (!Module.ccall('qm_store_has', 'number', ['string'], [k])) return null;
            return Module.ccall('qm_store_get', 'number', ['string'], [k]);
        };
    });
}

#else

bool inBrowser() { return false; }

int runFrames(std::function<bool()> frame) {
    while (frame()) {
    }
    return 0;
}

void keepStore(Store&) {}

#endif

}  // namespace engine::sdl::web

#ifdef __EMSCRIPTEN__
// Read-only look at the running game's store for the page (tests and the
// page's own diagnostics). A key the store has never seen is "absent".
extern "C" {
EMSCRIPTEN_KEEPALIVE int qm_store_has(const char* key) {
    engine::Director* d = engine::Director::current();
    if (!d || !key) return 0;
    const engine::Store& s = d->store();
    return s.getInteger(key, 0) != 0 || s.getInteger(key, 1) != 1;
}
EMSCRIPTEN_KEEPALIVE int qm_store_get(const char* key) {
    engine::Director* d = engine::Director::current();
    return d && key ? d->store().getInteger(key) : 0;
}
}
#endif
