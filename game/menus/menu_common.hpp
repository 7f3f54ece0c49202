#pragma once
// Pieces every screen shares: the click sound, the button press feedback,
// the fade scene change, the hint and score panel, and "%02d"-style text.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/label.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

/// Reads "MUSIC2" from the store into MUSIC2 (the store is the authority each
/// time) and plays "click.mp3" once when it is 1.
void click_Sound();

/// Plays `file` once as an effect (no loop, pitch 1, pan 0, gain 1).
void Play_Effect(const char* file);

/// Press feedback: 0.1 s to `pressed`, then 0.2 s to `resting` (absolute scales).
void Button_Press(engine::Node* button, float pressed, float resting);

/// Replaces the running scene through a 0.5 s fade through black.
void Fade_Change(std::unique_ptr<engine::Scene> next);

using Screen_Factory = std::unique_ptr<engine::Scene> (*)();
/// Builds the scene `make` makes and fades to it once the files in `art`
/// are present: at once where all art is on disk; a browser page may first
/// download them, showing its progress over the current screen.
void Fade_Change_When_Ready(const std::vector<std::string>& art, Screen_Factory make);

/// printf into a std::string ("%02d" and friends).
std::string Str_Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// The hint and score panel of the menu screens (four nodes, added in order).
struct Hint_Score_Panel {
    engine::Sprite* Hint_Panel = nullptr;
    engine::Sprite* Score_Panel = nullptr;
    engine::Label* Hint_Label = nullptr;   // "Hints : %02d" of NHINTS + SHINTS + FHINTS
    engine::Label* Score_Label = nullptr;  // "Score : %02d" of SCORE
};
/// Reads the three hint keys and "SCORE" into their mirrors, then builds.
Hint_Score_Panel Build_Hint_Score_Panel(engine::Scene& scene);
/// "Hints : %02d" of the three mirrors' sum.
std::string Hint_Total_Text();

/// A button is hit when its bounding box contains the point; a button drawn
/// at scale 0 (the menu's share and leaderboard buttons) has an empty box and
/// is never hit, not even on its exact centre.
bool Is_Hit(const engine::Node* button, engine::Vec2 point);

/// A key standing in for a button: the tap a finger makes on the button's
/// centre, through the scene's own touch dispatch, so the touch lock, the
/// open panels and the rules decide exactly as for a tap. False (nothing
/// tapped) when the button is missing or drawn at scale 0.
bool Press_By_Key(const engine::Node* button);

/// The scale a scene-level button rests at: SCALE_XY, times `wide_factor` on
/// wide screens.
float Resting_Scale(float wide_factor);

/// A full-screen picture centred in the visible area, stretched by
/// (SCALE_X, SCALE_Y) so a 1024 x 768 image fills the screen exactly.
engine::Sprite* Add_Full_Screen(engine::Scene& scene, const std::string& image);
/// A sprite placed at a design point with one uniform scale.
engine::Sprite* Add_Sprite(engine::Scene& scene, const std::string& image, engine::Vec2 design,
                           float scale);
/// Music volume 1.0 when MUSIC1 is 1, else 0.0; the same for MUSIC2 and the
/// effects (the selection screens' rule, which also silences odd values).
void Apply_Switch_Volumes();
