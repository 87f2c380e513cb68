#include "app/world/skill_use.h"

#include <string>

#include "app/hud/window_context.h"

namespace r6app {

bool SkillPrepared(const SkillSwing& swing) { return swing.swinging && swing.swingSkill != 0; }

void UseSkill(const r6m::WindowContext& c, const r6net::Entity&, uint32_t skill, double) {
  r6m::Request(c, "UseSkill", std::to_string(skill));
}

}  // namespace r6app
