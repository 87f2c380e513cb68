#pragma once
// What the HUD frame reads of the automatic-hunt settings until they are
// built, and what the server's pet and game words set.
#include <cstdint>
#include <string>
#include <utility>

#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "features/pets_games/okey.h"

namespace r6app {

struct PetsGamesState {
  // The settings' two switches that, both on, restart the dead player where he fell.
  bool autoHuntRestart = false, autoHuntRestartHere = false;
  bool petOpen = false, petOfficialOpen = false;
  bool autoHuntOpen = false;
  int32_t petCell = -1;       // the active pet item's bag cell
  int32_t petSelection = -1;  // the pet window's
  int32_t growthPetMode = 0;  // 2: the growth-pet system is on

  // The mini-games: Catch the King, the fishing game (its goal counter is
  // the server's "SetFishGameGoal") and the Okey card game.
  CatchKingWindow catchKing;
  FishGameWindow fish;
  OkeyWindow okey;
};

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder. The growth pet's main
// window, closed, closes with its sub-window.
inline bool ClosePetsGamesWindowByKey(PetsGamesState& s, const std::string& key) {
  if (key == "pet" && !s.petOpen && s.petOfficialOpen) {
    s.petOfficialOpen = false;
    return true;
  }
  if (key == "pet") return std::exchange(s.petOpen, false);
  if (key == "autohunt") return std::exchange(s.autoHuntOpen, false);
  if (key == "okey") return std::exchange(s.okey.view.open, false);
  return key == "catchking" && CloseCatchKing(s.catchKing);
}

// Escape: the growth pet's window closes while that pet system is on; true
// when it did. Its name and sub-windows are not built yet.
inline bool ClosePetOfficial(PetsGamesState& s) {
  return s.growthPetMode == 2 && std::exchange(s.petOfficialOpen, false);
}

}  // namespace r6app
