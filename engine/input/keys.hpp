#pragma once
// Key presses for the running scene: the few keys a screen can map onto its
// own buttons. Window keys (full screen, quit) stay with the back end.
//
// ```cpp
//   // in a scene:
//   setKeyListener({.onPressed = [this](engine::Key k) {
//       if (k != engine::Key::Escape) return false;
//       removeAllChildren();  // the screen's own back button would run here
//       return true;
//   }});
// ```
//
// A press arrives once (auto-repeat is dropped by the back end), except for
// the keys that move a view (+, -, the arrows), which repeat while held. It
// goes to the running scene only; during a fade or under an overlay it is
// dropped, as a touch would be.
#include <functional>

namespace engine {

/// Plus is also "=" (the same key unshifted) and the keypad's +; Minus and
/// Zero likewise take the keypad's. Enter is also the keypad's; BackTab is
/// Shift+Tab. A controller's buttons arrive as these keys too (B as Escape,
/// Start as P, the d-pad as Tab and BackTab).
enum class Key { Escape, Space, P, Plus, Minus, Zero, Left, Right, Up, Down, Enter, Tab, BackTab, H };

/// The one key listener a scene has; true when the scene used the key.
struct KeyListener {
    std::function<bool(Key)> onPressed{};
};

}  // namespace engine
