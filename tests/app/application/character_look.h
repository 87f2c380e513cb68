#pragma once
// A stand-in look for the character window in application tests: every
// frame, right after the window's row ran, its buttons become `drawn` (as a
// look writes them while the view is open) and the kept skill and support
// numbers become the look's, so the frame's presses, right clicks and hover
// tips meet the boxes of a drawn window.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/application/hud_frame_state.h"
#include "ui/hud/main_hud_state.h"

namespace r6test {

// The row of the HUD frame that updates and draws the character window.
inline constexpr int kCharacterRow = 30;

struct CharacterLook {
  r6m::CharacterButtons drawn;
  std::vector<uint32_t> skills, supports;  // the rows' and cells' skill numbers
};

// Installs `look` (shared, so a test may change it between frames).
inline std::shared_ptr<CharacterLook> DrawCharacterAs(r6app::Application& a, CharacterLook look) {
  auto shared = std::make_shared<CharacterLook>(std::move(look));
  a.hudFrame.rowSeen = [&a, shared](int row) {
    if (row != kCharacterRow) return;
    r6m::CharacterWindow& w = a.mainHud.character;
    if (!w.view.open) return;  // a closed window keeps the reset record
    w.buttons = shared->drawn;
    if (!w.view.detailsOpen) {  // the details panel shows only while open
      r6m::CharacterButtons& b = w.buttons;
      b.detailsBoard = b.detailsClose = b.detailsUp = b.detailsDown = r6m::Box{};
      b.detailRows.clear();
      b.detailRowIndex.clear();
    }
    w.state.skillNumbers = shared->skills;
    w.state.supportNumbers = shared->supports;
  };
  return shared;
}

inline std::shared_ptr<CharacterLook> DrawCharacterAs(r6app::Application& a,
                                                      r6m::CharacterButtons drawn) {
  return DrawCharacterAs(a, CharacterLook{std::move(drawn), {}, {}});
}

}  // namespace r6test
