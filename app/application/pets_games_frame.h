#pragma once
// Row 80's bag sort, run between the pond's step and its drawing; the items
// folder's entries define it.

namespace r6app {

struct HudPass;

void BagSortStep(HudPass& p);

}  // namespace r6app
