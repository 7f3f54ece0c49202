#pragma once
// Scene: the root of one screen. Its content size is the visible size.
//
// ```cpp
//   class Menu : public engine::Scene {
//       bool init() override {
//           if (!Scene::init()) return false;
//           setTouchListener({.onBegan = [this](const engine::Touch& t) { return tap(t); }});
//           return true;
//       }
//       bool tap(const engine::Touch& t) { return boundingBox().containsPoint(t.location); }
//   };
// ```
//
// One single-touch listener, one multi-touch listener, one view listener and
// one key listener per scene (set again to replace them). The director hands
// every touch to the running scene's listener: the multi-touch one when it
// is set, else the single-touch one (see touch.hpp). A scene's anchor is its
// bottom-left corner at (0, 0), so its own space equals screen space.
#include <functional>

#include "engine/input/keys.hpp"
#include "engine/input/touch.hpp"
#include "engine/input/view_input.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Scene : public Node {
public:
    Scene();
    /// Base initialisation: sizes the scene to the visible size. Overrides
    /// call it first and fail when it fails.
    virtual bool init();

    void setTouchListener(TouchListener listener) { listener_ = std::move(listener); }
    const TouchListener& touchListener() const { return listener_; }
    void setMultiTouchListener(MultiTouchListener listener) { multi_ = std::move(listener); }
    const MultiTouchListener& multiTouchListener() const { return multi_; }
    bool takesEveryTouch() const { return static_cast<bool>(multi_.onBegan); }
    void setViewListener(ViewListener listener) { view_ = std::move(listener); }
    const ViewListener& viewListener() const { return view_; }
    void setKeyListener(KeyListener listener) { keys_ = std::move(listener); }
    /// Called once when the program ends with this scene on screen or fading
    /// out (a quit key, a closed window, SIGTERM, SIGINT): a scene books here
    /// what leaving it would have booked; the store is flushed afterwards.
    virtual void onQuit() {}
    const KeyListener& keyListener() const { return keys_; }

private:
    TouchListener listener_;
    MultiTouchListener multi_;
    ViewListener view_;
    KeyListener keys_;
};

}  // namespace engine
