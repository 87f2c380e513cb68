// The zodiac window's one look: the kit's board with the temple's pictures,
// as the small status panel or the reward board.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/progression/zodiac.h"
#include "app/hud/game_menu.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Folder the pen puts in front of the picture names here. RewardBoard's pen.Icon call spells out
// the whole path instead.
constexpr std::string_view kZodiacPictures = "ui/hud/12zi/";

// Draws the small panel shown until the board is open. It sets just the panel and close boxes, so
// the reward and grid boxes stay empty as DrawZodiac cleared them.
void StatusPanel(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const ZodiacView& v, ZodiacButtons& b) {
  const float S = hud.uiScale;
  // Rounds in design units and then scales, whereas RewardBoard rounds in pixels: a width of 1280
  // at S = 2 gives (640 - 420) / 2 = 110 units, or 220 pixels. Both panels pass the same key to
  // Moved.
  const float x0 =
      hud.Moved(r6m::kMenuZodiac, 0, std::max(S * std::round((width / S - 420) / 2), 0.0f));
  const float y0 =
      hud.Moved(r6m::kMenuZodiac, 1, std::max(S * std::round((height / S - 150) / 2), 0.0f));
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, S}, kZodiacPictures};
  b.panel = pen.At(0, 0, 420, 150);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 405, U"Templo del Zodiaco");
  pen.Picture("bead_bead_default", pen.At(20, 42, 24, 24));
  pen.Left(r6m::AppText(U"Velquiras: ") + v.spheres, 52, 54, 0x8FD7FF);
  pen.Left(r6m::AppText(U"Templo: ") +
               (v.floor.empty() ? r6m::AppText(U"No est\u00e1s dentro del templo.") : v.floor),
           20, 84, 0xFFF1D6);
  pen.Left(U"El tablero de recompensas se abre hablando con el NPC del templo.", 20, 112,
           0x9A9A9A);
  hud.FlushText(view, shaders);
}

// Lays the fixed background tiles edge to edge. The numbers must agree with RewardBoard, which
// places its counts and boxes on the same 28-unit grid starting at 152, 146.
void Backdrop(const r6m::FolderPen& pen) {
  const auto n = [](const char* base, int i) { return std::string(base) + std::to_string(i); };
  pen.Picture("bg_12zi_reward", pen.At(10, 32, 114, 86));
  pen.Picture("bg_weekly_row", pen.At(124, 32, 28, 30));
  // Each of these six tiles spans two of the 28-unit columns below, so six of 56 and twelve of 28
  // both run from 152 to 488.
  for (int i = 1; i <= 6; ++i) pen.Picture(n("bg_weekly_row_", i), pen.At(152 + 56 * float(i - 1), 32, 56, 30));
  pen.Picture("bg_charm_12zi", pen.At(124, 62, 28, 28));
  for (int i = 1; i <= 12; ++i) pen.Picture(n("bg_charm_12zi_", i), pen.At(152 + 28 * float(i - 1), 62, 28, 28));
  pen.Picture("bg_count_slot_row", pen.At(124, 90, 365, 28));
  pen.Picture("bg_need_count_slot_row", pen.At(124, 118, 365, 28));
  pen.Picture("bg_weekly_column", pen.At(10, 118, 58, 28));
  // Five tiles of 56, each two grid rows tall, run from 146 to 426. The sixth picture is a single
  // tall strip beside them and so stays outside the loop.
  for (int i = 1; i <= 5; ++i) pen.Picture(n("bg_weekly_column_", i), pen.At(10, 146 + 56 * float(i - 1), 30, 56));
  pen.Picture("bg_weekly_column_6", pen.At(40, 146, 28, 282));
  pen.Picture("bg_charm_10gan", pen.At(68, 118, 28, 28));
  for (int i = 1; i <= 10; ++i) pen.Picture(n("bg_charm_10gan_", i), pen.At(68, 146 + 28 * float(i - 1), 28, 27));
  pen.Picture("bg_count_slot_column", pen.At(96, 118, 28, 309));
  // Overlaps the row strip above in the 28 by 28 corner at 124, 118, so the order of these calls
  // decides which picture ends up on top there.
  pen.Picture("bg_need_count_slot_column", pen.At(124, 118, 28, 309));
  pen.Picture("bg_check", pen.At(152, 146, 337, 281));
}

// Draws the full board: backdrop, carried counts beside the needed 50, the grid and the three
// reward buttons. It fills b as it goes, and the grid boxes go in at the same index as their
// cells.
void RewardBoard(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const ZodiacView& v, ZodiacButtons& b) {
  const r6m::ScaleGuard guard(hud);
  // Fits 467 units plus a margin of 6 into the height, and may enlarge up to 1.2. At uiScale 2, a
  // height of 1080 gives 534 / 467 = 1.14 and 720 gives 354 / 467 = 0.76.
  const float k = std::min((height / hud.uiScale - 6) / 467, 1.2f);
  const float S = r6m::WindowScale(hud.uiScale, k);
  hud.uiScale = S;
  hud.clientFont = 11;
  const float x0 = hud.Moved(r6m::kMenuZodiac, 0, std::max(std::round((width - 500 * S) / 2), 0.0f));
  const float y0 = hud.Moved(r6m::kMenuZodiac, 1, std::max(std::round((height - 467 * S) / 2), 0.0f));
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, S}, kZodiacPictures};
  b.panel = pen.At(0, 0, 500, 467);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(6), pen.Y(6), 487, U"Recompensas del Zodiaco");
  Backdrop(pen);
  // Turns green from 50 on, matching the "50" drawn beside each count. That figure is literal
  // text, so changing the requirement means changing both.
  const auto countColour = [](int32_t n) { return n > 49 ? 0x7CFC7Cu : 0xFFFFFFu; };
  for (int i = 0; i < 12; ++i) {
    pen.Centred(r6m::DecimalText(v.counts[size_t(i)]), 165 + 28 * float(i), 110,
                countColour(v.counts[size_t(i)]));
    pen.Centred(U"50", 165 + 28 * float(i), 131, 0xC8B48C);
  }
  // The first 12 counts belong to the columns, so row i reads entry 12 + i: row 0 uses entry 12
  // and row 9 the last one, 21.
  for (int i = 0; i < 10; ++i) {
    pen.Centred(r6m::DecimalText(v.counts[size_t(12 + i)]), 109, 166 + 28 * float(i),
                countColour(v.counts[size_t(12 + i)]));
    pen.Centred(U"50", 137, 159 + 28 * float(i), 0xC8B48C);
  }
  for (size_t c = 0; c < 12; ++c) {
    for (size_t r = 0; r < 10; ++r) {
      // Cells are stored column by column: column 3, row 4 is entry 34 and lands at 237, 259. A
      // 25-unit box on a 28-unit pitch leaves a gap of 3.
      const ZodiacView::Cell& cell = v.cells[c * 10 + r];
      if (cell.color < 0 || cell.state == 0) continue;
      const r6m::Box box = pen.At(153 + 28 * float(c), 147 + 28 * float(r), 25, 25);
      pen.Icon(std::string("ui/hud/12zi/reward_") + (cell.state == 2 ? "clear_" : "check_") +
                   (cell.color != 0 ? "green" : "yellow"),
               box);
      // Only a box that can be completed gets a press area. Completed ones are drawn but keep an
      // empty box.
      if (cell.state == 1) b.cells[c * 10 + r] = box;
    }
  }
  // The three reward boxes are set whether ready or not; readiness changes just the picture, and
  // PressZodiac decides what a press does.
  b.yellow = pen.At(11, 430, 88, 21);
  pen.Picture(v.yellowReady ? "btn_yellow_default" : "btn_yellow_inactive", b.yellow);
  pen.Left(r6m::DecimalText(v.yellowCount), 71, 448, 0xFFFFFF);
  b.green = pen.At(99, 430, 88, 21);
  pen.Picture(v.greenReady ? "btn_green_default" : "btn_green_inactive", b.green);
  pen.Left(r6m::DecimalText(v.greenCount), 159, 448, 0xFFFFFF);
  b.gold = pen.At(391, 430, 96, 27);
  pen.Picture(v.goldReady ? "btn_gold_default" : "btn_gold_down", b.gold, r6m::kWholePicture,
              v.goldReady ? 1 : 0.5f);
  pen.Picture("bead_bead_default", pen.At(205, 431, 22, 22));
  pen.Left(r6m::AppText(U"Velquiras: ") + v.spheres, 232, 442, 0x8FD7FF);
  hud.FlushText(view, shaders);
}

}  // namespace

void DrawZodiac(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                float height, const ZodiacView& v, ZodiacButtons& b) {
  // Cleared first, so a closed window, or a switch from the board to the small panel, leaves no
  // old boxes to press.
  b = ZodiacButtons{};
  if (!v.open) return;
  // One look on every screen: the kit's widgets pick their own art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  if (v.board) {
    RewardBoard(hud, view, shaders, width, height, v, b);
  } else {
    StatusPanel(hud, view, shaders, width, height, v, b);
  }
}

}  // namespace r6app
