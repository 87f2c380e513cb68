#pragma once
// The pets and games folder's steps the frame and the router call by name,
// on the application alone, so that their units include no game window.

#include <istream>

namespace r6app {

class Application;
struct HudPass;

// After the world frame's combat: a new main character ends a running Catch
// the King game, then the frame's game events are applied in order.
void CatchKingWorldStepOf(Application& a, double now);
// The server's fishing words: open game `id`, close without a report.
void OpenFishGameOf(Application& a, int id, double now);
void CloseFishGameOf(Application& a, bool report);
// The server word "cards" of the Okey card game.
void CardsCommandOf(Application& a, std::istream& in, double now);
// Row 80's bag sort, run between the pond's step and its drawing (the
// items folder's entries define it).
void BagSortStep(HudPass& p);

}  // namespace r6app
