#pragma once
// The clips attacks play: a combo step, for the player's swings and
// everyone's blows, and another character's skill motion.
#include <string>

namespace r6m {
class Model;
class SkillBook;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

// Combo step `step` (0-based) is the clip "COMBO_<step + 1>": a rider's stance
// ("HORSE"...) has only its own, on foot the stance's clip falls back to the
// plain one and then to "NORMAL_ATTACK". -1 when none.
int ComboClip(const r6m::Model& model, const std::string& stance, int step);
// The clip of the skill motion `e` attacks with (its `attackSkill`), its look
// standing in `stance`: a horse skill's clip in the riding stance, else the
// clip of the motion's grade, else of grade 0. -1 when none.
int SkillMotionClip(const r6m::Model& model, const r6m::SkillBook* book, const r6net::Entity& e,
                    const std::string& stance);

}  // namespace r6app
