// The HUD frame's rules over its own records.
#include "app/application/hud_rules.h"

namespace r6app {

void ListAlerts(const AlertInputs& in, bool& atlasAlert, bool& skillGroupAlert,
                std::vector<std::string>& names, std::vector<int32_t>& codes) {
  // Clearing comes before listing, so a cleared alert loses its picture in the same frame.
  if (in.atlasOpen) atlasAlert = false;
  if (in.hasSkillGroup || in.skillChoiceOpen) skillGroupAlert = false;
  names.clear();
  codes.clear();
  // An open minimap only hides the atlas picture; the flag stays set.
  if (atlasAlert && !in.minimapOpen) {
    names.push_back("ui/hud/map_atlas");
    codes.push_back(0);
  }
  if (skillGroupAlert) {
    names.push_back("ui/hud/char_tab_icon_skills");
    codes.push_back(1);
  }
}

r6m::Box MinimapArea(const r6m::Box& panel, const std::array<r6m::Box, 6>& side) {
  r6m::Box area = panel;
  for (const r6m::Box& b : side) {
    if (b.w <= 0 || area.w <= 0) continue;
    if (b.y < area.y + area.h && b.x < area.x) {
      // Width grows before x moves, which keeps the right edge: x 100, w 50 and a button at 80
      // give x 80, w 70.
      area.w += area.x - b.x;
      area.x = b.x;
    }
  }
  return area;
}

}  // namespace r6app
