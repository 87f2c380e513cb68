#pragma once
// The pet and mini-game windows' server words: the active pet's cell, the
// fishing game's goal, and the growth pets' words, which the router hands
// over with the HUD's context.
#include <istream>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {
struct PetsGamesState;
}  // namespace r6app

namespace r6app {

// One pet or game word with the rest of its line in `args`; any other word
// does nothing.
void PetsGamesCommand(r6app::PetsGamesState& pets, const std::string& word, std::istream& args);
// The growth pets' "petsys" and "petg_done".
void PetOfficialCommand(r6app::PetsGamesState& pets, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args);

}  // namespace r6app
