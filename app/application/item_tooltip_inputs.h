#pragma once
// What an item tooltip reads beyond the game tables, gathered from the
// folders that own it.
#include "ui/tables/tooltip_context.h"

namespace r6app {

class Application;

// The tables at the server clock, the names of items and monsters, the
// pictures the HUD finds, the profile's socket count and the item, pet and
// mall states the tooltip reads.
r6m::TooltipContext ItemTooltipInputsOf(Application& a);

}  // namespace r6app
