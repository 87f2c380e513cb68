// The pet and mini-game windows' server words, on their record.
#include "features/pets_games/pets_games_commands.h"

#include "features/pets_games/pets_games_state.h"

namespace r6app {

void PetsGamesCommand(r6app::PetsGamesState& pets, const std::string& word, std::istream& in) {
  if (word == "PetSetSlotIndex") {
    in >> pets.petCell;
  } else if (word == "PetClearData") {
    pets.petCell = pets.petSelection = -1;
  } else if (word == "SetFishGameGoal") {
    in >> pets.fish.view.goals;
  }
}

}  // namespace r6app
