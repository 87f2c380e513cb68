// A press on the game menu: the window swallows it silently, the close box
// and the entries click.
#include <algorithm>

#include "app/hud/game_menu.h"

namespace r6m {

void PressGameMenu(GameMenu& menu, const r6m::WindowContext& c, const r6m::Box& box, double now) {
  const r6m::GameMenuButtons& b = menu.buttons;
  if (&box == &b.window) return;
  r6m::UiSound(c, "click");
  if (&box == &b.close) {
    menu.open = 0;
    return;
  }
  // An entry without its row (the lists emptied for a rebuild) only clicks.
  const size_t count = std::min(b.entries.size(), menu.indices.size());
  for (size_t k = 0; k < count; ++k) {
    if (&box != &b.entries[k]) continue;
    if (menu.indices[k] >= 0) OpenMenuEntry(menu, c, size_t(menu.indices[k]), now);
    return;
  }
}

std::vector<const r6m::Box*> GameMenuPressBoxes(const GameMenu& menu) {
  const r6m::GameMenuButtons& b = menu.buttons;
  if (!menu.open) return {};
  std::vector<const r6m::Box*> boxes = {&b.close};
  for (const r6m::Box& entry : b.entries) boxes.push_back(&entry);
  boxes.push_back(&b.window);
  return boxes;
}

}  // namespace r6m
