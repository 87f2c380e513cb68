// What the player's options keep off the screen: pets, far shops and the
// effects of others' equipment.
#include <algorithm>

#include "app/files/options_view.h"
#include "app/world/entity_pass.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

bool HiddenByOptions(const WorldFrame& w, const r6app::OptionsView& options, const r6net::Entity& e) {
  if (e.type == 10 && !options.pets) return true;
  if (e.race < 30000 || e.race >= 30021) return false;
  const double dx = double(e.position[0]) - w.playerX, dy = double(e.position[1]) - w.playerY;
  const double range = kShopRanges[std::clamp(options.shop_range, 0, 4)];
  return dx * dx + dy * dy > range * range;
}

bool EquipmentEffectsHidden(int effectLevel, int kind, bool own) {
  if (own) return effectLevel > 3;
  switch (effectLevel) {
    case 0:
      return false;
    case 1:
      return kind != 0 && kind != 2;
    case 2:
      return kind != 6;
    default:
      return effectLevel >= 3;
  }
}

}  // namespace r6app
