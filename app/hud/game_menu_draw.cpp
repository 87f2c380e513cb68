// The game menu's drawing: three rows of icon cells in a kit window centred
// on whole design units.
#include <algorithm>
#include <cmath>

#include "app/hud/game_menu.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

void DrawGameMenu(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const GameMenu& menu, r6m::GameMenuButtons& b) {
  b = {};
  if (!menu.open) return;
  // One look on every screen: the classic art.
  if (ChooseLook(hud, OnlyLook(Look::Classic)) != Look::Classic) return;
  const float s = hud.uiScale;
  const size_t n = menu.entries.size();
  const size_t columns = std::max<size_t>((n + 2) / 3, 1);
  const float W = 24 + 86 * float(columns), H = 328;
  // Only the top is clamped: a narrow screen cuts both sides alike.
  const float left = s * std::round((width / s - W) / 2);
  const float top = std::max(s * std::round((height / s - H) / 2), 0.0f);
  b.window = r6m::Box{left, top, W * s, H * s};
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.close = hud.ClientTitleBar(view, shaders, left + 8 * s, top + 8 * s, W - 15, U"Menú");
  const float whole[4] = {0, 0, 1, 1};
  for (size_t i = 0; i < n; ++i) {
    const GameMenu::Entry& e = menu.entries[i];
    const float x = left + (12 + 86 * float(i % columns)) * s;
    const float y = top + (40 + 92 * float(i / columns)) * s;
    hud.shapes.RoundRect(r6m::Box{x + 3 * s, y, 80 * s, 88 * s}, 8 * s,
                         r6m::Paint{0x000000, 0.35f}, 0, r6m::Paint{0, 0});
    hud.shapes.Flush(view, shaders.shapesProgram);
    hud.Image(view, shaders, hud.Icon("ui/hud/" + e.picture),
              r6m::Box{x + 15 * s, y + 4 * s, 56 * s, 56 * s}, whole, e.ready ? 1.0f : 0.45f,
              false);
    hud.TextCentred(hud.clientFont, e.label, x + 43 * s, y + 72 * s,
                    e.ready ? 0xFFF1D6 : 0x9A9A9A, true);
    b.entries.push_back(r6m::Box{x, y, 86 * s, 90 * s});
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
