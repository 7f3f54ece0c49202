#pragma once
// RunOptions: what a back end's run() needs to host an Application.
//
// ```cpp
//   #include "engine/backend/headless/headless_run.hpp"
//   class App : public engine::Application {
//       bool onLaunched() override { return true; }
//   };
//   engine::RunOptions o;
//   o.size = {1136, 640};
//   o.quitAfter = 5.0;
//   return engine::headless::run(std::make_unique<App>(), o, [](engine::Director& d) { d.setDisplayStats(false); });
// ```
//
// run() creates the platform and boots the application (see boot.hpp): the
// Director (store, assets, settings), `configure` so the host can install
// ad plug-ins and bridge methods, the application's launch hook, then frames
// until quit. quitAfter < 0 runs until the window closes (headless: until
// quitAfter, which it needs). The folders are the host's to choose; the back
// ends have no defaults of their own.
#include <functional>
#include <string>

#include "engine/base/geometry.hpp"

namespace engine {

class Director;

struct RunOptions {
    Size size{1024, 768};  ///< the visible size (the frame the game lays out in)
    bool fullscreen = false;
    /// Desktop: open the window at the largest size of the frame's shape that
    /// fits the screen (else at `size`); the frame is scaled into it.
    bool fitWindow = false;
    std::string windowIcon{};  ///< desktop: an image in the assets, shown as the window's icon
    std::string assetsDir{};   ///< folder the asset names are relative to (empty: the working folder)
    std::string dataDir{};     ///< store, settings, captures (empty: nothing is kept, the store is in memory)
    double quitAfter = -1;     ///< game seconds; the store is flushed as usual
    std::string scriptPath{};  ///< headless: optional file of timed taps (see headless run)
    /// Desktop: called once the window is open with its size in pixels, to
    /// print the host's start-up line (no window, no line).
    std::function<void(int width, int height, bool fullscreen)> windowOpened{};
};

using Configure = std::function<void(Director&)>;

}  // namespace engine
