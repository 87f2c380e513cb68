#pragma once
// The pets folder's steps the application calls by name, on the application
// alone, so that its units include no pet window.

namespace r6app {

class Application;
struct HudPass;

// Row 80's bag sort, run between the pond's step and its drawing; the items
// folder's entries define it.
void BagSortStep(HudPass& p);
// A used bag item goes to the growth pets' windows before any other's.
void WirePetOfficialTake(Application& a);

}  // namespace r6app
