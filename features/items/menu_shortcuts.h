#pragma once
// The inventory's four menu shortcuts ("menu_<key>" pictures): a shortcut
// whose key the game menu never offers disappears.
#include <array>
#include <string>

namespace r6app {

// Empties the "menu_<key>" shortcuts whose key the menu never offers.
void ClearSwitchedOffShortcuts(std::array<std::string, 4>& shortcuts);

}  // namespace r6app
