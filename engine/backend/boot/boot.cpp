#include "engine/backend/boot/boot.hpp"

#include "engine/scene/director.hpp"
#include "engine/store/data_lock.hpp"

namespace engine {

bool launch(Application& app, Log& log) {
    if (app.onLaunched()) return true;
    log.error("launch failed");
    return false;
}

int boot(std::unique_ptr<Application> app, Platform& platform, Log& log, const RunOptions& options,
         const Configure& configure, const BootSteps& steps) {
    // Before anything in the folder is opened.
    DataLock lock;
    if (steps.lockDataFolder && !options.dataDir.empty() &&
        lock.take(options.dataDir, log) == DataLock::Result::HeldElsewhere)
        return kExitAlreadyRunning;
    if (!app) {
        log.error("no application to run");
        return 1;
    }
    platform.setContextAttributes(app->requestContextAttributes());

    DirectorConfig config;
    config.assetsDir = options.assetsDir;
    config.dataDir = options.dataDir;
    Director director(platform, log, config);
    if (steps.attach) steps.attach(director);
    if (configure) configure(director);

    int code = 0;
    if (steps.launchInFrames && steps.frames) {
        code = steps.frames(director, *app);
    } else if (!launch(*app, log)) {
        code = 1;
    } else if (steps.frames) {
        code = steps.frames(director, *app);
    }
    // A quit books what leaving the screen would (points still flying, a
    // rating still growing) before the last flush.
    director.quitting();
    director.store().flush();
    app.reset();
    return code;
}

}  // namespace engine
