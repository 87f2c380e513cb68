#pragma once
// The pet and mini-game windows' record (the level-up pet, the growth pets,
// the three mini-games, the automatic hunt's window and the skill-group
// choice), with what the server's pet and game words set.
#include <cstdint>
#include <string>
#include <utility>

#include "features/pets_games/auto_hunt_window.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "features/pets_games/growth_pet.h"
#include "features/pets_games/okey.h"
#include "features/pets_games/pet.h"
#include "features/pets_games/skill_group.h"

namespace r6app {

struct PetsGamesState {
  int32_t petCell = -1;  // the active pet item's bag cell

  // The level-up pet window.
  PetView petView;
  PetButtons petButtons;
  int32_t petSelectedSkill = -1;  // 0 ... 14, −1 none
  // The growth pets.
  PetOfficialState petOfficial;

  // The mini-games: Catch the King, the fishing game (its goal counter is
  // the server's "SetFishGameGoal") and the Okey card game.
  CatchKingWindow catchKing;
  FishGameWindow fish;
  OkeyWindow okey;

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
  if (key == "pet" && !s.petView.open && s.petOfficial.mainOpen) {
    OpenPetOfficial(s.petOfficial);
    return true;
  }
  if (key == "pet") return std::exchange(s.petView.open, false);
  if (key == "okey") return std::exchange(s.okey.view.open, false);
  return key == "catchking" && CloseCatchKing(s.catchKing);
}

// A new character starts with no summoned pet and no skill cell selected.
inline void ResetPetsForCharacter(PetsGamesState& s) { s.petCell = s.petSelectedSkill = -1; }

// Escape: the growth pets' innermost window closes while that pet system is
// on; true when one did.
inline bool ClosePetOfficial(PetsGamesState& s) { return ClosePetOfficial(s.petOfficial); }

}  // namespace r6app
