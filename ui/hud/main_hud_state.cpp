// The main HUD's own flags as the fixed buttons change them: the display
// flags and the mouse-settings popup with its choices.
#include "ui/hud/main_hud_state.h"

#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/screens/options_window.h"
#include "ui/hud/target_board.h"

namespace r6m {

// Changes the HUD's small switches when a button is pressed, and makes and queries the target
// board. The popup number ties two functions together: FlipMousePopup sets it, and
// ChooseMouseButton reads it to know which mouse button a choice is for.
void FlipDisplayFlag(MainHudState& hud, DisplayFlag flag) {
  switch (flag) {
    case DisplayFlag::kFirst: hud.displayFirst = !hud.displayFirst; return;
    case DisplayFlag::kSecond: hud.displaySecond = !hud.displaySecond; return;
    case DisplayFlag::kThird: hud.displayThird = !hud.displayThird; return;
  }
}

void FlipMousePopup(int32_t& mousePopup, int32_t popup) {
  mousePopup = mousePopup == popup ? 0 : popup;
}

void ChooseMouseButton(int32_t& mousePopup, r6m::Screens& screens, const WindowContext& c,
                       int32_t choice) {
  // Without settings the popup stays open and nothing is saved.
  if (!c.settings) return;
  r6app::Settings& settings = *c.settings;
  if (mousePopup == 1) settings.mouse_left = choice;
  if (mousePopup == 2) settings.mouse_right = choice == 0 ? 0 : 2;
  // Cleared only after both tests above have read it.
  mousePopup = 0;
  if (c.touch) c.touch->dragInDesktop = settings.mouse_left == 2;
  r6m::SaveSettings(screens, c);
}

TargetBoardHolder MakeTargetBoard() {
  return TargetBoardHolder(new TargetBoard(), [](TargetBoard* b) { delete b; });
}

const Box* ExpandedTargetPanel(const TargetBoard& board) {
  // An open board that has not been drawn yet has a panel of width 0. The returned pointer leads
  // into `board` and lives no longer than it.
  const bool drawn = board.view.open && board.view.detailsOpen && board.buttons.panel.w > 0;
  return drawn ? &board.buttons.panel : nullptr;
}

}  // namespace r6m
