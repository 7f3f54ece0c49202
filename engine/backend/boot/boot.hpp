#pragma once
// boot(): how every back end starts and ends a run of an Application. The
// back end makes its platform and hands over; boot() then, in this order:
//   1. takes the data folder's lock (one copy per folder; none without a
//      folder, or when the back end says so),
//   2. asks the application for its context attributes and gives them to
//      the platform, before any view exists,
//   3. creates the Director over the platform (store and settings in
//      options.dataDir, assets in options.assetsDir), lets the back end
//      attach its own services, then runs the host's configure step,
//   4. calls the launch hook and, when it succeeds, the back end's frames
//      (or, with launchInFrames, the frames at once: they launch it then),
//   5. flushes the store, destroys the application while the engine still
//      runs (its destructor may use the audio), then the Director.
//
// ```cpp
//   #include "engine/backend/headless/headless_platform.hpp"
//   class App : public engine::Application {
//       bool onLaunched() override { return true; }
//   };
//   engine::StderrLog log;
//   engine::RunOptions options;
//   engine::headless::HeadlessPlatform platform(options.size);
//   engine::BootSteps steps;
//   steps.attach = [](engine::Director& d) { d.setAnimationInterval(1.0 / 60); };
//   steps.frames = [](engine::Director& d, engine::Application&) {
//       for (int i = 0; i < 60; ++i) d.mainLoop(1.0 / 60);
//       return 0;
//   };
//   return engine::boot(std::make_unique<App>(), platform, log, options, nullptr, steps);
// ```
//
// Returns the exit code: kExitAlreadyRunning when another copy holds the
// folder, 1 when the launch fails, else what the frames return.
#include <functional>
#include <memory>

#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/run_options.hpp"

namespace engine {

class Director;
class Platform;

/// What differs between back ends; empty steps are skipped.
struct BootSteps {
    /// False where the folder needs no lock (a page has one tab's storage).
    bool lockDataFolder = true;
    /// Right after the Director exists, before the host's configure step.
    std::function<void(Director&)> attach;
    /// After a successful launch: the frame loop; returns the exit code.
    std::function<int(Director&, Application&)> frames;
    /// True where the frames call launch() themselves, in a step of their
    /// own (a page's start: the store's opening and the first scene then
    /// fall in different browser frames). frames gets the application
    /// before its launch hook has run.
    bool launchInFrames = false;
};

/// The application's launch hook; false (and a log line) when it fails.
bool launch(Application& app, Log& log);

int boot(std::unique_ptr<Application> app, Platform& platform, Log& log, const RunOptions& options,
         const Configure& configure, const BootSteps& steps);

}  // namespace engine
