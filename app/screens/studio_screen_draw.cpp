// The drawing of the windows studio mode stages, in their least form: they
// leave their boxes empty and draw nothing until the windows arrive.
#include "app/screens/studio_screen.h"
#include "ui/kit/hud.h"

namespace r6m {

void DrawAutoSkill(Hud&, uint16_t, const HudShaders&, const AutoSkillView&, AutoSkillButtons& b,
                   float, float) {
  b = {};
}

}  // namespace r6m
