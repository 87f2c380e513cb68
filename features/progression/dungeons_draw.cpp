// The dungeon list's one look: the kit's board, rows as rounded boxes, the
// page controls and the detail panel with the entrance button.
#include <algorithm>
#include <cmath>

#include "features/progression/dungeons.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// The first detail line is drawn at 76 and each further one 17 lower, as in DrawDungeons; 40 + 12
// leave room for the entrance button and the bottom margin. Eleven lines come to 315 and so stay
// at 320, twelve give 332.
float DungeonListHeight(size_t details) {
  return std::max(76 + 17 * float(details) + 40 + 12, 320.0f);
}

void DrawDungeons(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const DungeonView& v, DungeonButtons& b) {
  // Cleared before the early returns, so a closed window or another look leaves no boxes of an
  // earlier frame behind.
  b = DungeonButtons{};
  if (!v.open) return;
  // One look on every screen: the kit's widgets pick their own art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float S = hud.uiScale;
  const float h = DungeonListHeight(v.details.size());
  // Dividing by the scale centres the window in whole units: width 1000 at scale 1.25 is 800
  // units, (800 - 594) / 2 = 103, so 128.75 pixels. The lower bound of 0 keeps the default corner
  // on screen when the screen is narrower than the window.
  const float x0 =
      hud.Moved(kWindowDungeons, 0, std::max(S * std::round((width / S - 594) / 2), 0.0f));
  const float y0 = hud.Moved(kWindowDungeons, 1, std::max(S * std::round((height / S - h) / 2), 0.0f));
  const r6m::DesignPen pen{hud, view, shaders, x0, y0, S};
  b.panel = pen.At(0, 0, 594, h);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 579, U"Mazmorras");
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const float top = 40 + 40 * float(i);
    const r6m::Box box = pen.At(12, top, 230, 36);
    // Boxes go in by row order, because PressDungeons takes the index of the pressed box as the
    // selected row.
    b.rows.push_back(box);
    const bool chosen = int32_t(i) == v.selected;
    pen.Fill(box, 5 * S, r6m::Paint{chosen ? 0x5A4A20u : 0x000000u, chosen ? 0.8f : 0.45f});
    pen.Left(v.rows[i].name, 20, top + 11, 0xFFF1D6);
    pen.Left(v.rows[i].state, 20, top + 26, uint32_t(v.rows[i].color));
  }
  if (v.rows.empty()) pen.Centred(v.message, 127, 160, 0x9A9A9A);
  // With a single page both page boxes keep the empty value from the reset above.
  if (v.pages > 1) {
    b.prevPage = pen.At(12, h - 32, 50, 24);
    b.nextPage = pen.At(192, h - 32, 50, 24);
    pen.Fill(b.prevPage, 4 * S, r6m::Paint{0x3A2A14, 0.9f});
    pen.Fill(b.nextPage, 4 * S, r6m::Paint{0x3A2A14, 0.9f});
    pen.Centred(U"<", 37, h - 20, 0xFFFFFF);
    pen.Centred(U">", 217, h - 20, 0xFFFFFF);
    pen.Centred(r6m::DecimalText(v.page + 1) + U" / " + r6m::DecimalText(v.pages), 127, h - 20,
                0xC8B48C);
  }
  hud.ClientBoard(view, shaders, pen.At(252, 40, 330, h - 52), true, true);
  if (!v.title.empty()) {
    pen.Centred(v.title, 417, 54, 0xFFC700);
    for (size_t i = 0; i < v.details.size(); ++i) {
      pen.Left(v.details[i].text, 262, 76 + 17 * float(i), uint32_t(v.details[i].color));
    }
    b.go = hud.ClientButton(view, shaders, "public/large_button", pen.X(373), pen.Y(h - 42),
                            U"Ir a la entrada", v.canGo, false);
  } else {
    // Centred on the detail board, which starts at 252, 40: 252 + 330 / 2 = 417 across, and for h
    // = 320 the middle is 40 + 134 = 174.
    pen.Centred(U"Toca una mazmorra para ver sus datos", 417, 40 + (h - 52) / 2, 0x9A9A9A);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
