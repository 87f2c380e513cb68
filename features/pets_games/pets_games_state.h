#pragma once
// The pet and mini-game windows' record (the level-up pet, the growth pets,
// the three mini-games, the automatic hunt's window and the skill-group
// choice), with what the server's pet and game words set.
#include <cstdint>
#include <string>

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

}  // namespace r6app
