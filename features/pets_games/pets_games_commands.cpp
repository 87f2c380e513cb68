// The pet and mini-game windows' server words, on their record.
#include "features/pets_games/pets_games_hooks.h"

#include "features/pets_games/growth_pet.h"
#include "features/pets_games/pets_games_state.h"

namespace r6app {

// A line with no number leaves petCell as it was; text that is no number stores 0.
void PetsGamesCommand(r6app::PetsGamesState& pets, const std::string& word, std::istream& in) {
  if (word == "PetSetSlotIndex") {
    in >> pets.petCell;
  } else if (word == "PetClearData") {
    // −1 is the empty value of both, so no skill stays selected for a cleared pet.
    pets.petCell = pets.petSelectedSkill = -1;
  } else if (word == "SetFishGameGoal") {
    in >> pets.fish.view.goals;
  }
}

void PetOfficialCommand(r6app::PetsGamesState& pets, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args) {
  // The first argument's type picks the growth pets' own overload, so this is no recursion.
  PetOfficialCommand(pets.petOfficial, pets.petView.open, c, word, args);
}

}  // namespace r6app
