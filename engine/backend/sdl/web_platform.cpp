#include "engine/backend/sdl/web_platform.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/asset_fetcher.hpp"
#include "engine/platform/assets.hpp"
#include "engine/scene/director.hpp"
#include "engine/store/store.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine::sdl::web {

#ifdef __EMSCRIPTEN__

namespace {

// Written into every start pack by the site build.
constexpr const char* kImageSizeTable = "image-sizes.txt";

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

// A hidden page draws nothing and plays nothing: the frames stop (the frame
// time after them is capped as after any long frame) and so does the sound,
// which is resumed only if it was playing.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        emscripten_pause_main_loop();
        // JavaScript, which the C++ formatter would break (it splits "===").
        // clang-format off
        EM_ASM({
            var ctx = Module.SDL2 && Module.SDL2.audioContext;
            Module.qmSoundWasOn = !!ctx && ctx.state === 'running';
            if (Module.qmSoundWasOn) ctx.suspend();
        });
        // clang-format on
    } else {
        emscripten_resume_main_loop();
        EM_ASM({
            var ctx = Module.SDL2 && Module.SDL2.audioContext;
            if (ctx && Module.qmSoundWasOn) ctx.resume();
        });
    }
    return EM_FALSE;
}

std::string joinLines(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) {
        if (!list.empty()) list += '\n';
        list += n;
    }
    return list;
}

// Asks the page for the packs of the files named (web/quillmere_pre.js). A
// request the game waits for keeps its call-back here until the page calls
// qm_assets_arrived; the call-back then runs at the start of the next frame.
class PageAssetFetcher : public AssetFetcher {
public:
    PageAssetFetcher() { current() = this; }
    ~PageAssetFetcher() override { current() = nullptr; }

    void fetch(const std::vector<std::string>& names, std::function<void()> ready) override {
        ask(names, std::move(ready), true, false);
    }

    void whenPresent(const std::vector<std::string>& names, std::function<void()> ready) override {
        ask(names, std::move(ready), false, false);
    }

    /// A picture drawn before its pack is in: the game waits for it (behind
    /// the page's bar) even when its pack is one a screen never waits for.
    /// Its arrival wakes the frames (an idle page draws nothing, so the
    /// renderer would not see the file until the next tap).
    void drawnNow(const std::string& name) {
        ask(
            {name}, [] {}, true, true);
    }

    void prefetch(const std::vector<std::string>& names) override {
        if (names.empty()) return;
        const std::string list = joinLines(names);
        EM_ASM({ Module.qmFetchAssets(0, UTF8ToString($0), false); }, list.c_str());
    }

    void arrived(int id) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;
        std::function<void()> ready = std::move(it->second);
        waiting_.erase(it);
        Director* d = Director::current();
        if (!d || !ready) return;
        d->scheduler().scheduleOnce([ready](float) { ready(); }, this, "assets arrived " + std::to_string(id), 0.0f);
    }

    static PageAssetFetcher*& current() {
        static PageAssetFetcher* fetcher = nullptr;
        return fetcher;
    }

private:
    // wanted: the page shows the download over the game and retries it;
    // drawn: the packs that come later count too.
    void ask(const std::vector<std::string>& names, std::function<void()> ready, bool wanted, bool drawn) {
        const int id = nextId_++;
        const std::string list = joinLines(names);
        const int here = EM_ASM_INT({ return Module.qmFetchAssets($0, UTF8ToString($1), $2 != 0, $3 != 0); }, id,
                                    list.c_str(), wanted ? 1 : 0, drawn ? 1 : 0);
        if (here) {
            if (ready) ready();
            return;
        }
        waiting_.emplace(id, std::move(ready));
    }

    int nextId_ = 1;
    std::map<int, std::function<void()>> waiting_;
};

}  // namespace

bool inBrowser() { return true; }

int runFrames(std::function<bool()> frame) {
    frameFunction() = std::move(frame);
    // 0: one frame per browser animation frame (the display's own rate).
    // true: unwind to the browser now; code after this call never runs.
    emscripten_set_main_loop(browserFrame, 0, true);
    return 0;
}

void pauseWhenHidden() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged); }

void keepStore(Store& store) {
    // The page (web/quillmere_pre.js) owns the mount and the copy to IndexedDB.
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

void fetchAssets(Director& director) {
    auto fetcher = std::make_unique<PageAssetFetcher>();
    PageAssetFetcher* page = fetcher.get();
    director.setAssetFetcher(std::move(fetcher));
    // The start pack's table (tools/web/make_site.py) sizes the sprites of
    // pictures whose packs come after their screens; one drawn before then
    // is fetched at once.
    Assets& assets = director.assets();
    assets.expectImages(kImageSizeTable);
    assets.setImageWanted([page](const std::string& name) {
        if (PageAssetFetcher::current() == page) page->drawnNow(name);
    });
}

void hostPage(Director& director) {
    director.bridge().registerStaticBool("Page", "showProgressButtons", "()Z", [] {
        return EM_ASM_INT({ return Module.qmProgressButtons ? (Module.qmProgressButtons(true), 1) : 0; }) != 0;
    });
    director.bridge().registerStaticBool("Page", "hideProgressButtons", "()Z", [] {
        return EM_ASM_INT({ return Module.qmProgressButtons ? (Module.qmProgressButtons(false), 1) : 0; }) != 0;
    });
    EM_ASM({
        Module.qmBridgeText = function(cls, method, text) {
            return Module.ccall('qm_bridge_text', 'string', [ 'string', 'string', 'string' ],
                                [ cls, method, String(text) ]);
        };
    });
}

bool openLink(const std::string& url) {
    EM_ASM({ Module.qmOpenLink(UTF8ToString($0)); }, url.c_str());
    return true;
}

#else

bool inBrowser() { return false; }

int runFrames(std::function<bool()> frame) {
    while (frame()) {}
    return 0;
}

void pauseWhenHidden() {}

void keepStore(Store&) {}

void fetchAssets(Director&) {}

void hostPage(Director&) {}

bool openLink(const std::string&) { return false; }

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
// A text method of the game's for the page; null when there is none. The
// answer lives until the next call (the page copies it at once).
EMSCRIPTEN_KEEPALIVE const char* qm_bridge_text(const char* cls, const char* method, const char* text) {
    static std::string answer;
    engine::Director* d = engine::Director::current();
    if (!d || !cls || !method) return nullptr;
    const auto call = d->bridge().findStaticText(cls, method);
    if (!call) return nullptr;
    answer = call(text ? text : "");
    return answer.c_str();
}
// The page has unpacked every file of fetch request `id`.
EMSCRIPTEN_KEEPALIVE void qm_assets_arrived(int id) {
    if (engine::sdl::web::PageAssetFetcher* f = engine::sdl::web::PageAssetFetcher::current()) f->arrived(id);
}
}
#endif
