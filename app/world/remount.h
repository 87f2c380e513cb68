#pragma once
// Getting back on the mount once what was asked for happened: the mount
// button sets these, the player's errands send "/ride" when the horse is out,
// the costume mount worn or the skill over, or drop them when they run out.
namespace r6app {

struct Remount {
  double rideCostumeUntil = 0;  // a mount costume was used; 0 idle
  double rideHorseUntil = 0;    // the horse was called; 0 idle
  bool rideAfterSkill = false;  // ride when the skill that plays ends
  double rideAfterSkillUntil = 0;
};

}  // namespace r6app
