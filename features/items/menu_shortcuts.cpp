/*
 * Empties, in place, the shortcuts whose key, the text after the five-character prefix, is
 * switched off.
 */
#include "features/items/menu_shortcuts.h"

#include "app/hud/game_menu.h"

namespace r6app {

void ClearSwitchedOffShortcuts(std::array<std::string, 4>& shortcuts) {
  for (std::string& s : shortcuts) {
    if (s.size() >= 5 && s.rfind("menu_", 0) == 0 && !r6m::MenuKeyOn(s.substr(5))) s.clear();
  }
}

}  // namespace r6app
