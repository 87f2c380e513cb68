#pragma once
// What placing on a quick slot may carry, gathered from the windows that
// hold the picks.
#include "app/hud/quick_slots.h"

namespace r6app {

class Application;

// The moved slot, the open inventory's picked cell with the bag's size and
// the open character window's picked skill with its lists; a closed
// window's pick is left out.
r6m::QuickPicks QuickPicksOf(Application& a);

}  // namespace r6app
