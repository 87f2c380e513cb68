#pragma once
// What the HUD frame reads of the automatic-hunt settings until they are
// built, and what the server's pet and game words set.
#include <cstdint>
#include <string>
#include <utility>

#include "features/pets_games/auto_hunt_window.h"
#include "features/pets_games/skill_group.h"

namespace r6app {

struct PetsGamesState {
  bool petOpen = false, petOfficialOpen = false;
  bool okeyOpen = false, catchKingOpen = false;
  int32_t petCell = -1;       // the active pet item's bag cell
  int32_t petSelection = -1;  // the pet window's
  int32_t fishGoal = 0;
  int32_t growthPetMode = 0;  // 2: the growth-pet system is on

  // The automatic hunt's window; its settings live with the HUD's record,
  // which the world frame's hunt reads.
  AutoHuntButtons autoHuntButtons;
  // The skill-group choice of a character without one.
  SkillGroupChoice autoSkill;
};

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder. The automatic hunt's
// window closes by CloseAutoHuntByKey, its record being the HUD's. The growth pet's main
// window, closed, closes with its sub-window.
inline bool ClosePetsGamesWindowByKey(PetsGamesState& s, const std::string& key) {
  if (key == "pet" && !s.petOpen && s.petOfficialOpen) {
    s.petOfficialOpen = false;
    return true;
  }
  if (key == "pet") return std::exchange(s.petOpen, false);
  if (key == "okey") return std::exchange(s.okeyOpen, false);
  return key == "catchking" && std::exchange(s.catchKingOpen, false);
}

// Escape: the growth pet's window closes while that pet system is on; true
// when it did. Its name and sub-windows are not built yet.
inline bool ClosePetOfficial(PetsGamesState& s) {
  return s.growthPetMode == 2 && std::exchange(s.petOfficialOpen, false);
}

}  // namespace r6app
