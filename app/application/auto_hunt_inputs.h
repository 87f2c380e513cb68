#pragma once
// What the automatic hunt's window reads of the application beyond its
// context: item names and where its settings file lies.
#include "features/pets_games/auto_hunt_window.h"

namespace r6app {

class Application;

AutoHuntInputs AutoHuntInputsOf(Application& a);

}  // namespace r6app
