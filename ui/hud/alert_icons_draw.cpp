// The alert row: a glow disc under each picture, both pulsing about once a
// second; the hit boxes are wider than the icons and touch each other.
#include <algorithm>
#include <cmath>

#include "ui/hud/alert_icons.h"
#include "base/look.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

void DrawAlertIcons(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                    const Box& anchor, const std::vector<std::string>& pictures,
                    std::vector<Box>& boxes, double now) {
  boxes.clear();
  // A minimap not drawn last frame leaves nothing to press.
  if (pictures.empty() || !(anchor.w > 0)) return;
  // One look on every screen: the kit's pictures.
  if (ChooseLook(hud, OnlyLook(Look::Kit)) != Look::Kit) return;
  // The row's own unit, not the HUD scale.
  const float u = KitUnit(screenHeight);
  const float p = 0.5f + 0.5f * std::sin(6 * float(now));
  const float f = 24 * u;
  for (size_t k = 0; k < pictures.size(); ++k) {
    const float i = float(k + 1);
    const float x = anchor.x + 2 * u - 36 * u * i;
    const float y = anchor.y + anchor.h - f - 4 * u;
    hud.shapes.Disc(x + f / 2, y + f / 2, (0.62f + 0.12f * p) * f,
                    Paint{0xFFD278, 0.25f + 0.45f * p});
    hud.shapes.Flush(view, shaders.shapesProgram);
    const float uv[4] = {0, 0, 1, 1};
    hud.Image(view, shaders, hud.Icon(pictures[k]), Box{x, y, f, f}, uv, 0.75f + 0.25f * p, false);
    boxes.push_back(Box{x - 6 * u, y - 6 * u, 36 * u, 36 * u});
  }
}

}  // namespace r6m
