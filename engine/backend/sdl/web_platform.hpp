#pragma once
// What differs when the SDL back end runs in a web browser (a WebAssembly
// build): who drives the frames, and how saved progress outlives the page.
// Everything else (drawing, sound, touches) is the same SDL code.
//
// ```cpp
//   namespace web = engine::sdl::web;
//   engine::Director& director = engine::Director::instance();
//   web::keepStore(director.store());               // before anything flushes
//   web::fetchAssets(director);                      // asset packs from the page
//   return web::runFrames([&] { director.mainLoop(1.0 / 60); return true; });
// ```
//
// Desktop: runFrames calls the frame function until it returns false, and
// keepStore does nothing. Browser: runFrames hands the function to the
// browser's animation frames and never returns to its caller (the objects of
// the calling frame stay alive: the browser's loop runs on top of it);
// keepStore copies the data folder into the browser's storage after every
// flush that wrote (the page mounts it and reads it back before the program
// starts), and gives the page Module.qmStoreGet(key), a read-only look at a
// stored value (null when absent).
//
// fetchAssets installs the Director's asset fetcher that asks the page for
// the packs holding the files named (the page downloads, unpacks them into
// the asset folder and says when they are in), and gives the assets the
// start pack's table of the pictures that come later (see Assets::
// expectImages): one drawn before it is in is fetched at once, the game
// waiting for it behind the page's bar. On a desktop it does nothing.
// openLink opens a web address from the page (at the end of the gesture
// that asked for it, so a pop-up blocker lets it through). In the browser a
// hidden page stops the frames and the sound until it is shown again.
#include <functional>
#include <string>

namespace engine {
class Director;
class Store;
}  // namespace engine

namespace engine::sdl::web {

/// True in the browser build: frames must not wait for events.
bool inBrowser();

/// Runs frames while `frame` returns true; the process exit code.
int runFrames(std::function<bool()> frame);

/// A hidden page stops the frames and the sound till it shows again. Call
/// it once the window is open: SDL's window takes the page's visibility
/// event for itself, and only the last to ask hears it.
void pauseWhenHidden();

/// Persists every flush of `store` where the host needs it.
void keepStore(Store& store);

/// Assets the host downloads on demand go through `director`'s fetcher.
void fetchAssets(Director& director);

/// The page's part of the static bridge: "Page" bool methods the game may
/// call (showProgressButtons, hideProgressButtons: the page's export and
/// import controls), and the page's way into the game's text methods
/// (Module.qmBridgeText(cls, method, text)). Nothing on a desktop.
void hostPage(Director& director);

/// Opens an http(s) address in the browser; false outside one.
bool openLink(const std::string& url);

}  // namespace engine::sdl::web
