#pragma once
// App_Launcher: the application object the back end drives. Launch sets up
// the ad plug-ins, the view, the frame interval, the screen scaling, the
// first-run defaults and the saved globals, starts the background music with
// the saved switches and opens the main menu. Background and foreground only
// stop and restart the frame loop: every change is already saved when it
// happens.
//
// ```cpp
//   #include "engine/backend/headless/headless_run.hpp"
//   engine::RunOptions options;
//   options.quitAfter = 5.0;
//   return engine::headless::run(std::make_unique<App_Launcher>(), options, [](engine::Director&) {});
// ```
//
// No data of its own; one instance per process.
#include "engine/platform/application.hpp"

class App_Launcher : public engine::Application {
public:
    /// Shuts the audio engine down when a director is still running.
    ~App_Launcher() override;
    /// RGBA 8-8-8-8, depth 24, stencil 8, no multisampling.
    engine::ContextAttributes requestContextAttributes() override;
    /// The launch sequence; always true.
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
