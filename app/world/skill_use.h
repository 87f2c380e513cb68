#pragma once
// The player's skill use as far as it is built: the swing's skill, its target
// and whether its use reached the server, and the one entry every skill press
// ends in.
#include <cstdint>

namespace r6net {
struct Entity;
}
namespace r6m {
struct WindowContext;
}

namespace r6app {

struct SkillSwing {
  bool swinging = false;    // a swing (plain attack or skill) plays
  uint32_t swingSkill = 0;  // 0 for a plain attack
  uint32_t swingTarget = 0;
  bool useSent = false;  // the skill's use was reported to the server
  double swingStart = 0;   // frame time the swing began
  double swingLength = 0;  // seconds after swingStart at which it ends
  float lungeDistance = 0;  // how far the swing carries the character forward
  float lungeDone = 0;      // how much of it the movement already covered
};

// A skill use is prepared while a skill swing plays.
bool SkillPrepared(const SkillSwing& swing);
// Uses `skill` for the player: asked of the application by name ("UseSkill",
// the number as argument) until the character's own skill use lands.
void UseSkill(const r6m::WindowContext& c, const r6net::Entity& player, uint32_t skill,
              double now);

}  // namespace r6app
