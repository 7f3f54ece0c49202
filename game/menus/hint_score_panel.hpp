#pragma once
// The hint and score panel along the top of the main menu and the two
// selection screens: two plates and their labels.
//
// ```cpp
//   Hint_Score_Panel Panel = Build_Hint_Score_Panel(*this);
//   Panel.Hint_Label->setString(Hint_Total_Text());
// ```
#include <string>

#include "engine/scene/label.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

/// The four nodes, added to the scene in this order; the scene keeps them.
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
