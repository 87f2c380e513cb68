// The mission book's kit look: the kit's panel with two plates of missions,
// their gauges, reward cells and buttons, and the kit's scroll bar.
#include <algorithm>
#include <string>

#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/quests/missions.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/pass_gauge.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Lays the mission window out in design units scaled by KitUnit, with a width that follows the
// screen, and records the same boxes as the art look. DrawKitMissions sets the frame, picks the
// visible missions and passes each to KitRow, which places its right-hand parts relative to the
// plate width A. It relies on DrawMissions to have emptied the button record beforehand and to
// flush the text afterwards, so it should be reached through that function.
constexpr int32_t kKitRows = 2;
// The plate's 132 units plus a gap of 6.
constexpr float kKitRowHeight = 138;
constexpr int kKitTitleFont = 2, kKitFont = 4;

void KitText(const r6m::DesignPen& pen, const std::u32string& text, float u, float v,
             uint32_t colour) {
  pen.hud.Text(kKitFont, text, pen.X(u), pen.Y(v), colour, true);
}

// Nine-slices whose inset is 0 along an axis stretch along it without a border.

// A kit button with its label; dimmed when it does nothing.
void KitButton(const r6m::DesignPen& pen, const r6m::Box& box, const std::u32string& label,
               bool enabled) {
  // Being dimmed is only a matter of looks: KitRow records the box either way, so a press on a
  // dimmed button still arrives.
  pen.Nine("ui/hud/win_button", box, 0.14583333f, 0.3888889f, 12, 12, enabled ? 1 : 0.45f);
  pen.hud.TextCentred(kKitFont, label, box.x + box.w / 2, box.y + box.h / 2,
                      enabled ? 0xF3E6C4 : 0x8A7A5A, true);
}

void KitRow(const r6m::DesignPen& pen, const MissionsView::Mission& row, float t, float A,
            MissionsButtons& b) {
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  const r6m::Box plate = pen.At(12, t, A, 132);
  pen.Nine("ui/hud/win_value_plate", plate, 0.125f, 0, 12, 0);
  // Green for a reward to collect, red for time over. The shapes are flushed at once so the tint
  // lies over the plate but under the frame, icon and gauge drawn next.
  if (row.state == 1 || row.state == 3) {
    hud.shapes.RoundRect(plate, 8 * s, r6m::Paint{row.state == 1 ? 0x7CFC7Cu : 0xFF5A4Au, 0.12f},
                         0, r6m::Paint{0, 0});
    hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  }
  const r6m::Box frame = pen.At(24, t + 22, 48, 48);
  pen.Nine("ui/hud/win_cell_selected", frame, 0.25f, 0.25f, 8, 8);
  if (!row.icon.empty()) pen.Icon(row.icon, pen.At(32, t + 30, 32, 32));
  KitText(pen, row.title, 84, t + 30, 0xFFF1D6);
  KitText(pen, row.goal, 84, t + 49, 0xF3E6C4);
  if (!row.place.empty()) KitText(pen, row.place, 84, t + 67, 0x9FD0FF);
  // Ends at A / 2 + 8, 12 units short of the reward column that starts at A / 2 + 20.
  const r6m::Box gauge = pen.At(84, t + 80, A / 2 - 76, 14);
  r6m::DrawPassGauge(hud, pen.view, pen.shaders, gauge, row.fraction);
  hud.TextCentred(kKitFont, row.progress, gauge.x + gauge.w / 2, gauge.y + gauge.h / 2, 0xFFF1D6,
                  true);
  const uint32_t stateColour = row.state == 3 ? 0xFF8A7A : row.state == 0 ? 0xC9B48A : 0x9CFF8A;
  KitText(pen, row.stateText, 84, t + 108, stateColour);

  float u = A / 2 + 20;
  for (const MissionsView::Reward& r : row.rewards) {
    // Stops before a cell would come closer than 8 units to the buttons at A - 108. At the full
    // width A is 602, so cells start at 321, 357, 393 and 429, and a fifth, ending at 497, would
    // pass the limit of 486. Rewards left out get no box, while the two reward lists stay paired.
    if (u + 32 > A - 116) break;
    const r6m::Box cell = pen.At(u, t + 24, 32, 32);
    pen.Nine("ui/hud/win_cell_selected", cell, 0.25f, 0.25f, 6, 6);
    pen.Icon(r.icon, cell);
    if (r.count > 1) {
      const std::u32string n = r6m::DecimalText(r.count);
      hud.Text(kKitFont, n, cell.x + cell.w - 3 * s - hud.Width(kKitFont, n),
               cell.y + cell.h - 7 * s, 0xFFF1D6, true);
    }
    b.rewardIcons.push_back(cell);
    b.rewardItems.emplace_back(r.vnum, r.count);
    u += 36;
  }
  if (!row.quol.empty()) KitText(pen, row.quol, A / 2 + 20, t + 80, 0xFFD278);
  if (!row.experience.empty()) KitText(pen, row.experience, A / 2 + 20, t + 100, 0xC8E6A0);

  const r6m::Box reward = pen.At(A - 108, t + 24, 102, 34);
  const r6m::Box abandon = pen.At(A - 108, t + 72, 102, 34);
  // Enabled only in state 1; a running or expired mission shows the same label dimmed, and a
  // collected one its own word.
  KitButton(pen, reward, r6m::AppText(row.state == 2 ? U"Cobrada" : U"Recompensa"), row.state == 1);
  KitButton(pen, abandon, r6m::AppText(U"Abandonar"), true);
  b.rewardButtons.push_back(reward);
  b.abandonButtons.push_back(abandon);
}

}  // namespace

void DrawKitMissions(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const MissionsView& v, MissionsButtons& b) {
  const float s = r6m::KitUnit(height);
  b.visibleRows = kKitRows;
  b.rowHeight = kKitRowHeight * s;
  // Design units, not pixels: a screen 1280 wide at scale 2 gives 632, and wider ones stop at 640.
  const float W = std::min(width / s - 8, 640.0f);
  const float x = hud.Moved(r6m::kMenuMissions, 0, (width - W * s) / 2);
  const float y = hud.Moved(r6m::kMenuMissions, 1, (height - 380 * s) / 2);
  const r6m::DesignPen pen{hud, view, shaders, x, y, s};
  b.window = pen.At(0, 0, W, 380);
  pen.Nine("ui/hud/win_panel", b.window, 0.25f, 0.25f, 16, 16);
  const r6m::Box bar = pen.At(4, 4, W - 8, 32);
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_title_bar"), bar, 1.0f / 6, 0, 16 * s, 0, 1);
  hud.TextCentred(kKitTitleFont, r6m::AppText(U"Libros de Misión"), bar.x + bar.w / 2,
                  bar.y + bar.h / 2, 0xFFF1D6, true);
  // The press box is 40 units square around a 28 unit picture with the same centre, which makes it
  // easier to hit.
  b.close = pen.At(W - 42, 0, 40, 40);
  pen.Icon("ui/hud/win_close", pen.At(W - 36, 6, 28, 28));
  KitText(pen,
          r6m::AppText(U"Misiones: ") + r6m::DecimalText(v.count) + U" / " +
              r6m::DecimalText(v.capacity),
          16, 50, 0xC9B48A);
  b.list = pen.At(12, 64, W - 24, 304);
  const int32_t count = int32_t(v.missions.size());
  if (count == 0) {
    const float mid = pen.X(12 + (W - 24) / 2);
    hud.TextCentred(kKitFont,
                    r6m::AppText(U"No tienes misiones. Lee un Libro de Misión para recibir una."),
                    mid, pen.Y(136), 0xC9B48A, true);
    hud.TextCentred(kKitFont, r6m::AppText(U"Los libros salen de los Cofres de Libros de Misiones."),
                    mid, pen.Y(160), 0xC9B48A, true);
  }
  // Limited to the last full page, so five missions allow 0 to 3. b.firstRow takes this value
  // rather than the view's, keeping boxes and missions in step.
  const int32_t first = std::clamp(v.firstRow, 0, std::max(count - kKitRows, 0));
  b.firstRow = first;
  // Plates run from 12 to W - 26, which leaves 4 units before the scroll track at W - 22.
  const float A = W - 38;
  for (int32_t k = 0; k < kKitRows && first + k < count; ++k) {
    KitRow(pen, v.missions[size_t(first + k)], 64 + kKitRowHeight * float(k), A, b);
  }
  // Shown only with rows hidden, which also keeps the divisor count - kKitRows above 0.
  if (count > kKitRows) {
    pen.Nine("ui/hud/win_scroll_track", pen.At(W - 22, 64, 8, 304), 0, 0.125f, 0, 4);
    // 608 is two rows' share of the 304 track, with 24 as the least length. Four missions give
    // 152; first = 1 puts the top at 140, and first = 2 at 216, so the thumb ends at 368 with the
    // track.
    const float length = std::max(608.0f / float(count), 24.0f);
    const float top = 64 + (304 - length) * float(first) / float(count - kKitRows);
    pen.Nine("ui/hud/win_scroll_thumb", pen.At(W - 22, top, 8, length), 0, 0.1875f, 0, 6);
  }
}

}  // namespace r6app
