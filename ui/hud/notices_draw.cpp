// The ticker and the large notice. Each band's shapes go out at once so
// that the band lies under its text.
#include <cmath>
#include <string>

#include "ui/hud/notices.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

void DrawNotices(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                 const NoticeView& n) {
  // One look on every screen: the classic art.
  if (ChooseLook(hud, OnlyLook(Look::Classic)) != Look::Classic) return;
  const float s = hud.uiScale;
  if (!n.lines.empty()) {
    const Box band{std::round((width - 370 * s) / 2), 70 * s, 370 * s, 20 * s};
    hud.shapes.RoundRect(band, 0, Paint{0x000000, 0.5f}, 0, Paint{0, 0});
    hud.shapes.Flush(view, shaders.shapesProgram);
    for (size_t i = 0; i < n.lines.size(); ++i) {
      const float d = 5 + 17 * float(i) - n.scroll;
      // Lines scrolled out of the band are skipped.
      if (d < -6 || d > 14) continue;
      hud.Text(hud.clientFont, n.lines[i], band.x + 3 * s, band.y + (d + 6) * s, 0xFFFFFF, true);
    }
    hud.FlushText(view, shaders);
  }
  if (n.bigLines.empty()) return;
  const Box band{std::round((width - 512 * s) / 2), 150 * s, 512 * s, 55 * s};
  hud.shapes.RoundRect(band, 0, Paint{0x000000, 0.5f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float frameX[3] = {band.x - 20 * s, band.x + 236 * s, band.x + 492 * s};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "season1/interface/oxevent/frame_" + std::to_string(i);
    hud.DrawSprite(view, shaders, name, frameX[i], band.y - 12 * s, 1, 1);
  }
  const Hud::FontId saved = hud.clientFont;
  hud.clientFont = 15;
  const float cx = band.x + 256 * s;
  if (n.bigLines.size() == 1) {
    hud.TextCentred(hud.clientFont, n.bigLines[0], cx, band.y + 27 * s, 0xF2E7C1, true);
  } else {
    hud.TextCentred(hud.clientFont, n.bigLines[0], cx, band.y + 19.5f * s, 0xF2E7C1, true);
    hud.TextCentred(hud.clientFont, n.bigLines[1], cx, band.y + 42.5f * s, 0xF2E7C1, true);
  }
  hud.FlushText(view, shaders);
  hud.clientFont = saved;
}

}  // namespace r6m
