#include "app/hud/skill_arrangement.h"

#include <algorithm>
#include <cmath>

#include "app/hud/game_menu.h"

namespace r6app {

void SkillPlaceCentre(int place, float cx, float cy, float s, float& x, float& y) {
  const int p = kSkillPlaces[size_t(std::clamp(place, 0, int(kSkillPlaces.size()) - 1))];
  float a = 0;
  if (p <= 5) {
    a = 32.0f * p - 24;
  } else if (p == 10) {
    a = 96;
  } else if (p == 11) {
    a = 24;
  } else {
    a = 32.0f * (p - 6) - 8;
  }
  const float r = p < 6 ? 0.3167f : (p == 10 ? 0.5623f : 0.455f);
  const float k = (p == 6 || p == 7) ? -1.0f : -1.19f;
  const float rad = a * 3.14159265358979f / 180.0f;
  x = cx + k * r * s * std::sin(rad);
  y = cy + k * r * s * std::cos(rad);
}

// Until the layout file is read every skill takes the next place.
std::vector<int32_t> ArrangeSkills(SkillArrangement&, const r6m::WindowContext&,
                                   const r6net::Entity&,
                                   const std::vector<const r6m::SkillInfo*>& skills) {
  std::vector<int32_t> places(skills.size(), 0);
  const size_t m = std::min(kSkillPlaces.size(), skills.size());
  for (size_t i = 0; i < m; ++i) places[i] = int32_t(i);
  return places;
}

void UpdateSkillEditing(SkillArrangement&, const r6m::WindowContext&, const r6net::Entity&,
                        const std::vector<const r6m::SkillInfo*>&, const std::vector<int32_t>&,
                        double, float, float, float) {}

}  // namespace r6app
