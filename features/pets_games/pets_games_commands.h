#pragma once
// The pet and mini-game windows' server words: the active pet's cell and the
// fishing game's goal. And the readers of their own words the router hands
// over, least until the windows are built: they read nothing and open nothing.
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
