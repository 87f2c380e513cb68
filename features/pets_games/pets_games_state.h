#pragma once
// What the HUD frame reads of the automatic-hunt settings until they are
// built, and what the server's pet and game words set.
#include <cstdint>

namespace r6app {

struct PetsGamesState {
  // The settings' two switches that, both on, restart the dead player where he fell.
  bool autoHuntRestart = false, autoHuntRestartHere = false;
  bool petOpen = false, petOfficialOpen = false;
  bool autoHuntOpen = false, okeyOpen = false, catchKingOpen = false;
  int32_t petCell = -1;       // the active pet item's bag cell
  int32_t petSelection = -1;  // the pet window's
  int32_t fishGoal = 0;
  int32_t growthPetMode = 0;  // 2: the growth-pet system is on
};

}  // namespace r6app
