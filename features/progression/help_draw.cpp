#include <algorithm>

#include "features/progression/help.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

void DrawHelp(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const std::vector<std::u32string>& lines, r6m::Box& close) {
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float u = hud.uiScale;
  hud.shapes.RoundRect(r6m::Box{0, 0, width, height}, 0, r6m::Paint{0x000000, 0.6f}, 0,
                       r6m::Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  // The pitch follows the larger of the interface scale and the screen, so
  // lines never overlap on a small scale.
  const float pitch = std::max(20 * u, 20 * height / 600);
  const float first = 10 * u + 50 * height / 600;
  for (size_t i = 0; i < lines.size(); ++i) {
    hud.Text(hud.clientFont, lines[i], 150 * width / 800, first + pitch * float(i), 0xFFFFFF,
             true);
  }
  close = hud.ClientButton(view, shaders, "public/large_button", 55 * width / 800,
                           55 * height / 600, hud.Say("CLOSE"), true, false);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
