#pragma once
// What the HUD frame reads of the automatic-hunt settings until they are built.
namespace r6m {

struct PetsGamesState {
  // The settings' two switches that, both on, restart the dead player where he fell.
  bool autoHuntRestart = false, autoHuntRestartHere = false;
  bool petOpen = false, petOfficialOpen = false;
  bool autoHuntOpen = false, okeyOpen = false, catchKingOpen = false;
};

}  // namespace r6m
