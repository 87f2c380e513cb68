#include "app/world/combo_clip.h"

#include "world/model.h"
#include "world/race_assets.h"

namespace r6app {

int ComboClip(const r6m::Model& model, const std::string& stance, int step) {
  const std::string name = "COMBO_" + std::to_string(step + 1);
  // A rider never swings a clip made for standing on the ground.
  if (stance.compare(0, 5, "HORSE") == 0) return model.FindAnimation(stance + "/" + name);
  const int clip = r6m::StanceClip(model, stance, name);
  return clip >= 0 ? clip : model.FindAnimation("NORMAL_ATTACK");
}

}  // namespace r6app
