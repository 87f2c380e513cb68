#pragma once
// The clip a combo step plays, for the player's swings and everyone's blows.
#include <string>

namespace r6m {
class Model;
}

namespace r6app {

// Combo step `step` (0-based) is the clip "COMBO_<step + 1>": a rider's stance
// ("HORSE"...) has only its own, on foot the stance's clip falls back to the
// plain one and then to "NORMAL_ATTACK". -1 when none.
int ComboClip(const r6m::Model& model, const std::string& stance, int step);

}  // namespace r6app
