#pragma once
// A stand-in look for the character window in application tests: every
// frame, right after the window's row drew, its buttons become `drawn` (as a
// look would write them while the view is open) and the input layer's copy
// is refilled from them, so the frame's presses, right clicks and hover tips
// meet the boxes of a drawn window.
#include <memory>
#include <utility>

#include "app/application/application.h"
#include "app/application/character_wiring.h"

namespace r6test {

// The row of the HUD frame that updates and draws the character window.
inline constexpr int kCharacterRow = 30;

inline void DrawCharacterAs(r6app::Application& a, r6m::CharacterButtons drawn) {
  auto look = std::make_shared<r6m::CharacterButtons>(std::move(drawn));
  a.hudFrame.rowSeen = [&a, look](int row) {
    if (row != kCharacterRow) return;
    r6m::CharacterWindow& w = a.mainHud.character;
    if (!w.view.open) return;  // a closed window keeps the reset record
    w.buttons = *look;
    r6app::FillCharacterBoxes(a.hudState.characterBoxes, w);
  };
}

}  // namespace r6test
