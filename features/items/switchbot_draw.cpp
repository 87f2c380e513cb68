// The switchbot window's look: five slot columns, the selected item's panel,
// the two alternatives' wanted-bonus rows, start and stop, and the item or
// bonus chooser over all of it. Drawn with shapes, the slot sprites and the
// kit's board, title bar and buttons.
#include <algorithm>
#include <cmath>

#include "app/hud/game_menu.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/switchbot.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace switchbot_draw_detail {

// The window's size in design units, not pixels. DrawSwitchbot divides the screen by the scale
// before it centres with these, and pen.At lays the parts out in the same units.
constexpr float kSwitchWidth = 564, kSwitchHeight = 300;
constexpr uint32_t kSwitchCream = 0xFFF1D6, kSwitchTan = 0xC8B48C, kSwitchButton = 0x3A2A14;

// A rounded box queued on the shapes, its corner radius in units; flushed by
// the caller.
void Fill(const r6m::DesignPen& pen, const r6m::Box& box, uint32_t colour, float alpha,
          float radius) {
  pen.hud.shapes.RoundRect(box, radius * pen.s, r6m::Paint{colour, alpha}, 0, r6m::Paint{0, 0});
}
// Shapes wait in a queue until this call, so a step that puts sprites or icons over its boxes has
// to flush first.
void Flush(const r6m::DesignPen& pen) { pen.hud.shapes.Flush(pen.view, pen.shaders.shapesProgram); }

// Works in three passes over the same columns: dark backings, then base tiles and icons, then
// tints and labels. Merging them would break the layering, since the backings must be out before
// the sprites and the tints must be queued after the icons they colour.
void DrawSlots(const r6m::DesignPen& pen, const SwitchbotView& v, SwitchbotButtons& b) {
  for (int j = 0; j < kSwitchbotSlots; ++j) {
    // Columns are 34 wide and 46 apart, so the fifth runs from 202 to 236 and ends before the
    // bonus rows at 252.
    const float X = 18 + 46 * float(j);
    b.slots[size_t(j)] = pen.At(X, 40, 34, 98);
    Fill(pen, b.slots[size_t(j)], 0x000000, 0.45f, 3);
  }
  Flush(pen);
  for (int j = 0; j < kSwitchbotSlots; ++j) {
    const float X = 18 + 46 * float(j);
    // Three 32-unit tiles from 41 to 137 fill the 98-high box with one unit left at the top and
    // bottom.
    for (float top : {41.0f, 73.0f, 105.0f}) pen.SpriteIn("public/slot_base", pen.At(X + 1, top, 32, 32));
    const SwitchbotView::Entry& e = v.entries[size_t(j)];
    if (e.filled && !e.item.icon.empty()) {
      // The height in cells is held to 1..3: a 2 gives a 64-unit icon, a 0 still shows one cell,
      // and a 5 stops at 96 so it stays within the column.
      pen.Icon(e.item.icon, pen.At(X + 1, 41, 32, 32 * float(std::clamp(e.item.height, 1, 3))));
    }
  }
  for (int j = 0; j < kSwitchbotSlots; ++j) {
    const float X = 18 + 46 * float(j);
    const SwitchbotView::Entry& e = v.entries[size_t(j)];
    // Running wins over finished when both are set, and the label's colour below follows the same
    // order.
    if (e.running) {
      Fill(pen, b.slots[size_t(j)], 0xFF9A1A, 0.3f, 3);
    } else if (e.finished) {
      Fill(pen, b.slots[size_t(j)], 0x33FF33, 0.25f, 3);
    }
    // Two units larger than the slot on each side and blended over the state tint, so a selected
    // slot still shows whether it runs or has finished.
    if (j == v.selectedSlot) Fill(pen, pen.At(X - 2, 38, 38, 102), 0xFFF3A0, 0.22f, 4);
    std::u32string label = r6m::NumberText(j + 1);
    if (e.running) label += U" \u2022";
    pen.Centred(label, X + 17, 148, e.running ? 0xFFB050 : e.finished ? kSwitchLit : kSwitchTan);
  }
  Flush(pen);
}

void DrawItemPanel(const r6m::DesignPen& pen, const SwitchbotView& v) {
  pen.hud.ClientBoard(pen.view, pen.shaders, pen.At(12, 160, 230, 128), true, true);
  if (v.itemName.empty()) {
    pen.Centred(U"Ranura vacía", 12 + 115, 172, kSwitchGrey);
  } else {
    pen.Centred(v.itemName, 12 + 115, 172, 0xFFC700);
  }
  // Lines step down by 16 from 192, so five end at 256; a sixth at 272 would run into the hint at
  // 276.
  float y = 192;
  for (const SwitchbotView::Line& line : v.lines) {
    pen.Left(line.text, 20, y, line.colour);
    y += 16;
  }
  if (!v.hint.empty()) pen.Centred(v.hint, 12 + 115, 276, 0x84A5B9);
}

// Records each box as it draws it. When v.editable is false only the text turns grey; the boxes
// are still filled in, so they do not tell a press handler that editing is locked.
void DrawRows(const r6m::DesignPen& pen, const SwitchbotView& v, SwitchbotButtons& b) {
  for (int t = 0; t < 2; ++t) {
    const float left = t == 0 ? 252 : 402;
    b.tabs[size_t(t)] = pen.At(left, 38, 146, 24);
    const bool shown = v.alternative == t;
    Fill(pen, b.tabs[size_t(t)], shown ? 0x7A5A2A : 0x000000, shown ? 0.85f : 0.45f, 5);
    pen.Centred(r6m::AppText(U"Alternativa ") + r6m::NumberText(t + 1), left + 73, 38 + 12,
                  shown ? kSwitchCream : kSwitchGrey);
  }
  const uint32_t C = v.editable ? kSwitchCream : kSwitchGrey;
  for (size_t k = 0; k < 5; ++k) {
    // Rows are 34 apart: the last starts at 206 and ends at 234, just above the count text that
    // DrawSwitchbot centres at 246.
    const float Y = 70 + 34 * float(k), mid = Y + 14;
    b.names[k] = pen.At(252, Y, 176, 28);
    Fill(pen, b.names[k], 0x000000, 0.55f, 4);
    if (v.rows[k].name.empty()) {
      pen.Left(U"— elegir bonus —", 258, mid, 0x8A8A8A);
    } else {
      pen.Left(v.rows[k].name, 258, mid, C);
    }
    b.less[k] = pen.At(432, Y, 26, 28);
    Fill(pen, b.less[k], kSwitchButton, 0.9f, 4);
    pen.Centred(U"-", 445, mid, C);
    b.values[k] = pen.At(461, Y, 40, 28);
    Fill(pen, b.values[k], 0x000000, 0.55f, 4);
    pen.Centred(v.rows[k].value, 481, mid, C);
    b.more[k] = pen.At(504, Y, 26, 28);
    Fill(pen, b.more[k], kSwitchButton, 0.9f, 4);
    pen.Centred(U"+", 517, mid, C);
    b.clear[k] = pen.At(533, Y, 20, 28);
    Fill(pen, b.clear[k], kSwitchButton, 0.9f, 4);
    pen.Centred(U"x", 543, mid, C);
  }
  Flush(pen);
}

// Serves both choosers, and the item chooser wins if both indices are set. It draws whatever
// v.choices holds, so the view must already be cut to one page: five rows of items or eight rows
// of bonuses, in two columns, end above the page buttons.
void DrawChooser(const r6m::DesignPen& pen, const SwitchbotView& v, SwitchbotButtons& b) {
  r6m::Hud& hud = pen.hud;
  const bool items = v.itemChooser >= 0;
  b.chooser = pen.At(12, 36, 540, 256);
  hud.ClientBoard(pen.view, pen.shaders, b.chooser, false, true);
  const float cx = 12, cy = 36;  // the chooser's corner in window units
  pen.Left(items ? r6m::AppText(U"Elige el objeto para la ranura ") +
                       r6m::NumberText(v.itemChooser + 1)
                 : r6m::AppText(U"Elige el bonus ") + r6m::NumberText(v.bonusChooser + 1),
             cx + 12, cy + 14, 0xFFC700);
  if (v.choices.empty()) {
    pen.Centred(items ? U"No tienes objetos que acepten bonus" : U"Sin opciones", cx + 270,
                  cy + 128, kSwitchGrey);
  }
  b.chooserClose = pen.At(cx + 510, cy + 2, 26, 24);
  Fill(pen, b.chooserClose, 0x5A1A1A, 0.9f, 4);
  pen.Centred(U"x", cx + 510 + 13, cy + 2 + 12, 0xFFFFFF);
  const float pitch = items ? 36 : 24, high = items ? 34 : 22;
  for (size_t k = 0; k < v.choices.size(); ++k) {
    // Even entries go left and odd ones right. For items, k = 3 lands in the right column of the
    // second row, at 286, 104. Boxes are pushed in the order of v.choices, so both share an index.
    const float left = cx + 8 + 266 * float(k % 2), top = cy + 32 + float(k / 2) * pitch;
    b.choices.push_back(pen.At(left, top, 258, high));
    Fill(pen, b.choices.back(), 0x000000, 0.5f, 3);
  }
  // With a single page both boxes keep their zero size.
  if (v.pages > 1) {
    b.previous = pen.At(cx + 180, cy + 228, 50, 24);
    b.next = pen.At(cx + 310, cy + 228, 50, 24);
    Fill(pen, b.previous, kSwitchButton, 0.9f, 4);
    Fill(pen, b.next, kSwitchButton, 0.9f, 4);
    pen.Centred(U"<", cx + 180 + 25, cy + 240, 0xFFFFFF);
    pen.Centred(U">", cx + 310 + 25, cy + 240, 0xFFFFFF);
    pen.Centred(r6m::NumberText(v.page + 1) + U" / " + r6m::NumberText(v.pages), cx + 270,
                  cy + 240, kSwitchTan);
  }
  // The row backings must be out before the icons, which is why the texts and icons need a second
  // loop with the same positions.
  Flush(pen);
  for (size_t k = 0; k < v.choices.size(); ++k) {
    const float left = cx + 8 + 266 * float(k % 2), top = cy + 32 + float(k / 2) * pitch;
    float textX = left + 6;
    if (items && k < v.choiceIcons.size() && !v.choiceIcons[k].icon.empty()) {
      // Scales a tall icon to fit 32 units while keeping its shape: a height of 2 gives 16 by 32,
      // moved right by 8 to sit centred. The max keeps a height of 0 from dividing by zero.
      const float w = 32.0f / float(std::max(v.choiceIcons[k].height, 1));
      pen.Icon(v.choiceIcons[k].icon, pen.At(left + 2 + (32 - w) / 2, top + 1, w, 32));
      textX = left + 40;
    }
    pen.Left(v.choices[k], textX, top + high / 2, kSwitchCream);
  }
}

}  // namespace switchbot_draw_detail

void DrawSwitchbot(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const SwitchbotView& v, SwitchbotButtons& b) {
  using namespace switchbot_draw_detail;
  // Cleared ahead of the early returns, so a closed window leaves no box of the previous frame to
  // press, and the chooser's push_back starts from an empty list.
  b = {};
  if (!v.open) return;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  // The scale is a divisor below, so an unset one becomes 1.
  const float s = hud.uiScale > 0 ? hud.uiScale : 1;
  // Centres on whole design units before hud.Moved gets the position. A width of 1280 at scale 2
  // gives (640 - 564) / 2 = 38 units, so 76 pixels; a screen narrower than the window gives 0
  // instead of a negative edge.
  const float x = hud.Moved(r6m::kMenuSwitchbot, 0, std::max(s * std::round((width / s - kSwitchWidth) / 2), 0.0f));
  const float y = hud.Moved(r6m::kMenuSwitchbot, 1, std::max(s * std::round((height / s - kSwitchHeight) / 2), 0.0f));
  const r6m::DesignPen pen{hud, view, shaders, x, y, s};
  b.panel = pen.At(0, 0, kSwitchWidth, kSwitchHeight);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, 549, U"Dopador");
  DrawSlots(pen, v, b);
  DrawItemPanel(pen, v);
  DrawRows(pen, v, b);
  pen.Centred(v.countText, 402, 246, kSwitchTan);
  // The conditions of the two buttons exclude each other, and neither holds for a stopped slot
  // that cannot start.
  b.start = hud.ClientButton(view, shaders, "public/large_button", x + 306 * s, y + 264 * s, U"Iniciar",
                             !v.running && v.canStart, false);
  b.stop = hud.ClientButton(view, shaders, "public/large_button", x + 410 * s, y + 264 * s, U"Detener",
                            v.running, false);
  // The window's texts must be out before the chooser is drawn, or they would appear on top of its
  // board.
  hud.FlushText(view, shaders);
  // The boxes beneath the chooser stay filled in, so the boxes alone do not say which one is on
  // top.
  if (v.itemChooser >= 0 || v.bonusChooser >= 0) DrawChooser(pen, v, b);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
