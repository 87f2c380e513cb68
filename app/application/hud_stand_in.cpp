/*
 * Records only a height and a created flag: creation loads nothing and succeeds, and icon lookups
 * return the defaults.
 */
#include "app/application/hud_stand_in.h"

namespace r6app {

bool HudStandIn::Create(const r6m::NameTags::Loader&, float newHeight, std::string& error) {
  error.clear();
  height = newHeight;
  created = true;
  return true;
}

void HudStandIn::Destroy() { created = false; }

HudStandIn::Icon HudStandIn::FindIcon(const std::string&) const { return {}; }

}  // namespace r6app
