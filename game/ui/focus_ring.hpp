#pragma once
// Focus_Ring: the keys' way to every button of a screen. Tab and BackTab
// (and the arrows, where the screen lets them) walk the ordered list of the
// buttons the screen offers now; four corners drawn around the focused one
// show where the ring is; Enter presses it. With nothing focused, Enter
// presses the screen's primary button (Play, Resume, Next...) when it has
// one, else it shows the ring on the first button. Every press goes through
// Press_By_Key, the tap a finger makes on the button's centre, so the touch
// lock, the open panel and the rules decide as they do for a tap.
//
// ```cpp
//   engine::Sprite* Play_Btn = Add_Sprite(*this, "Main_Play.png", {512, 322}, Resting_Scale(0.85f));
//   engine::Sprite* More_Btn = Add_Sprite(*this, "Main_More.png", {813, 181}, Resting_Scale(0.85f));
//   Focus_Ring Ring;  // a member of the screen
//   Ring.Build(*this, [=] { return Focus_Ring::Buttons{Play_Btn, More_Btn}; }, [=] { return Play_Btn; });
//   bool taken = Ring.Key(engine::Key::Tab);  // the screen's key listener hands every key here
// ```
//
// The list is asked for at every key and every frame the screen draws
// anyway: a panel that opens offers its own buttons, and the ring leaves a
// button that is no longer offered or no longer shown (a board at scale 0, a
// button shrunk away) rather than point at nothing. The ring follows its
// button while it moves (a board growing, a press's dip) and never keeps
// the frames coming by itself.
#include <functional>
#include <vector>

#include "engine/input/keys.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

class Focus_Ring {
public:
    /// The buttons in walking order (reading order on screen).
    using Buttons = std::vector<const engine::Node*>;

    /// Adds the ring, hidden, above everything of `scene`.
    void Build(engine::Scene& scene, std::function<Buttons()> buttons,
               std::function<const engine::Node*()> primary = {});
    /// Tab and BackTab move; so do Left, Up (back) and Right, Down (on)
    /// when `arrows`; Enter presses. True when the key was used.
    bool Key(engine::Key key, bool arrows = true);
    /// The focused button, or nullptr while no ring shows.
    const engine::Node* Focused() const { return Current; }
    /// Puts the ring where its button is now, or hides it (see above).
    void Follow();

    /// The ring's node (its four corners are its children).
    engine::Node* Ring = nullptr;

private:
    void Move(int by);

    std::function<Buttons()> Offered;
    std::function<const engine::Node*()> Primary;
    const engine::Node* Current = nullptr;
};

/// True when `button` is drawn and has a size: itself and every node above
/// it visible, none at scale 0.
bool Is_Shown_Button(const engine::Node* button);
