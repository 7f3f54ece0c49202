#pragma once
// Application: what the host drives through the app's life.
//
// ```cpp
//   class MyApp : public engine::Application {
//       bool onLaunched() override {
//           engine::Director::instance().runWithScene(std::make_unique<engine::Scene>());
//           return true;
//       }
//   };
// ```
//
// The back end owns the application (see boot.hpp): it calls
// requestContextAttributes() before the view exists, onLaunched() once the
// engine has started, and onEnterBackground() / onEnterForeground() as the
// window is hidden and shown again; it destroys the application before the
// engine, so the destructor can still reach the Director's services.
namespace engine {

/// Bits per channel and buffer of the drawing context; multisampling is the
/// number of samples (0: none).
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
    bool operator==(const ContextAttributes&) const = default;
};

class Application {
public:
    virtual ~Application() = default;
    virtual ContextAttributes requestContextAttributes() { return {}; }
    virtual bool onLaunched() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

}  // namespace engine
