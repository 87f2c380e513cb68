#pragma once
// What the application's own stages ask of the quests folder, on its record
// declared only, so a unit that names none of the folder's windows compiles
// without their headers.
namespace r6app {

struct QuestsState;

// The wheel at (x, y), HUD pixels, over the open mission book's list: true
// when it took the turn.
bool WheelMissionsOf(QuestsState& q, float x, float y, float delta);

}  // namespace r6app
