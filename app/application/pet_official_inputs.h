#pragma once
// What the growth-pet windows read of the application beyond their context:
// the summoned pet's cell, the server clock, the item the pointer carries,
// the question box and text input, the desktop pointer and item tooltips.
#include "features/pets_games/growth_pet.h"

namespace r6net {
struct Entity;
}

namespace r6app {

class Application;

PetOfficialInputs PetOfficialInputsOf(Application& a, const r6net::Entity& player);

}  // namespace r6app
