// The item mall's kit look: the purchase history as rows and the roulette
// page, whose wheel turns under a fixed pointer, with the payment choice,
// the skip toggle and the reward panel.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "features/shops/item_mall_kit_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace mall_kit {

namespace {

// Draws the history page and the wheel page from the view and, in the same pass, writes the boxes
// that presses are later matched against into ItemMallButtons, so a picture and its hit area come
// from one set of numbers. Coordinates are design units that the pen scales; lengths handed to
// FitText or stored as a pixel height are multiplied by pen.s by hand. History walks one window of
// rows from the scroll position. Roulette paints the left column, then the wheel, its prizes, the
// pointer and the spin button, where later pieces lie over earlier ones.
std::u32string PageNumber(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// A tall item shows its top cell.
std::array<float, 4> TopCell(int32_t cells) {
  // The lower texture edge is 1 / cells, so a three-cell icon gives {0, 0, 1, 0.333}. The max
  // keeps a height of zero from dividing by zero.
  return {0, 0, 1, 1 / float(std::max(cells, 1))};
}

}  // namespace

// historyRowsPerPage is counted up row by row and not reset here, so it has to be zero on entry;
// the scroll bar below relies on the count.
void History(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  constexpr float kRowWidth = 919;
  b.historyArea = pen.At(16, 104, 949, 408);
  // In screen pixels, unlike the 40 units used for layout, because ItemMallDragScroll passes it on
  // as the row height.
  b.historyRowHeight = 40 * pen.s;
  // A negative scroll must be clamped before the cast, since size_t would turn it into a huge
  // index.
  const size_t first = size_t(std::max(v.historyScroll, 0));
  // With scroll 5 and 8 entries, rows 5, 6 and 7 land at y 110, 150 and 190. A scroll past the end
  // draws no rows.
  for (size_t k = first; k < v.history.size() && k < first + 9; ++k) {
    const ItemMallView::Log& log = v.history[k];
    const float y = 110 + 40 * float(k - first), middle = y + 18;
    pen.Nine("char_stat_row", pen.At(24, y, kRowWidth, 36), kRowU, kRowV, 10);
    pen.Nine("win_cell", pen.At(28, y + 3, 30, 30), 0.25f, 0.25f, 6);
    if (!log.slot.icon.empty()) {
      pen.Icon(log.slot.icon, pen.At(31, y + 6, 24, 24), TopCell(log.slot.height).data());
    }
    // The name may take 0.45 * 919 = 413 units from x 68, so it ends near 481, before the count
    // that starts near 502.
    pen.Left(FitText(pen.hud, log.itemName, 0.45f * kRowWidth * pen.s), 68, middle, kGold);
    pen.Left(U"x" + log.countText, 24 + 0.52f * kRowWidth, middle, 0xFFFFFF);
    const float coin = 24 + 0.62f * kRowWidth;
    pen.Picture("ishop/mini_coin", pen.At(coin, y + 11, 13, 14));
    pen.Left(log.priceText, coin + 18, middle, 0xFFFFFF);
    // Right-aligned: the text's own width is taken off, so dates of different lengths all end at x
    // 933, ten units inside the row.
    pen.Left(log.rawDate, 933 - pen.Width(log.rawDate), middle, kDim);
    ++b.historyRowsPerPage;
  }
  const int32_t total = int32_t(std::min<size_t>(v.history.size(), INT32_MAX));
  ScrollBar(pen, v.historyScroll, b.historyRowsPerPage, total, 951, 110, 396);
}

namespace {

// One payment row of the left column: its box, radio and text.
void ChoiceRow(const r6m::FolderPen& pen, float y, bool selected, const std::u32string& text,
               bool bright, r6m::Box& box) {
  // Written through the reference so that the caller's hit box is exactly the row drawn.
  box = pen.At(30, y, 300, 34);
  if (selected) {
    pen.Nine("win_list_selected", box, 0.25f, 0.25f, 8);
  } else {
    pen.Nine("char_stat_row", box, kRowU, kRowV, 8);
  }
  pen.Picture(selected ? "win_radio_on" : "win_radio", pen.At(38, y + 7, 20, 20));
  pen.Left(text, 66, y + 17, bright ? 0xFFFFFF : 0x9A8A78);
}

void LeftColumn(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  pen.Nine("char_section_header", pen.At(30, 116, 300, 26), 0.05f, 0, 12, 0);
  pen.Centred(tr(U"Rueda de la Fortuna"), 180, 129, 0xFFE8B0);
  // Without a ticket the text is dimmed, yet the row keeps its box and can still be chosen.
  ChoiceRow(pen, 156, v.payment == 0,
            tr(U"Ficha de ruleta (tienes ") + PageNumber(v.tickets) + U")", v.tickets >= 1,
            b.payTicket);
  if (!v.ticketSlot.icon.empty()) pen.Icon(v.ticketSlot.icon, pen.At(298, 158, 28, 28));
  ChoiceRow(pen, 196, v.payment == 1, tr(U"10 Monedas Dragón"), true, b.payCoins);
  pen.Picture("ishop/coin", pen.At(300, 203, 19, 20));
  b.skipToggle = pen.At(30, 242, 300, 30);
  pen.Picture(v.skipAnimation ? "win_check_on" : "win_check", pen.At(38, 247, 20, 20));
  pen.Left(tr(U"Omitir animación"), 66, 257, 0xE6D6B0);
  pen.Picture("win_separator", pen.At(30, 282, 300, 4));
  if (!v.wheelHint.empty())
    pen.Centred(FitText(pen.hud, v.wheelHint, 300 * pen.s), 180, 304, 0xD8C8A8);
  // With no prize the panel is skipped and rewardAccept is not given a place in this pass.
  if (v.prizeText.empty()) return;
  pen.Nine("win_panel_thin", pen.At(30, 326, 300, 116), 0.25f, 0.25f, 8);
  pen.Centred(tr(U"¡Premio!"), 180, 342, kGold);
  pen.Nine("win_cell_selected", pen.At(44, 358, 46, 46), 0.25f, 0.25f, 8);
  if (!v.prizeSlot.icon.empty()) {
    pen.Icon(v.prizeSlot.icon, pen.At(51, 365, 32, 32), TopCell(v.prizeSlot.height).data());
  }
  pen.Left(FitText(pen.hud, v.prizeText, 216 * pen.s), 102, 381, 0xFFFFFF);
  b.rewardAccept = pen.At(130, 408, 100, 28);
  pen.Nine("win_button", b.rewardAccept, kButtonU, kButtonV, 10);
  pen.Centred(tr(U"Aceptar"), 180, 422, 0xFFFFFF);
}

}  // namespace

void Roulette(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  constexpr float kWidth = 949;  // the content panel from x 16
  LeftColumn(pen, v, b);
  // The column takes 330 units, so the wheel is centred in the remaining 619: cx = 346 + 309.5 =
  // 655.5. The diameter is min(589, 388) = 388, which spans y 120 to 508.
  const float cx = 16 + 300 + 30 + (kWidth - 300 - 30) / 2, cy = 314;
  const float d = std::min(kWidth - 300 - 60, 388.0f), r = d / 2;
  constexpr float kRadians = 3.14159265358979f / 180;
  // The wheel turns clockwise on the screen as the angle grows.
  const float turn = v.wheelAngle * kRadians;
  const float c = std::cos(turn), s = std::sin(turn);
  // Rotates a corner's offset about the centre while its texture coordinates stay with it. At 90
  // degrees c is 0 and s is 1, so the top left corner (-r, -r) lands at (r, -r), the top right.
  auto point = [&](float dx, float dy, float u, float w) {
    return std::array<float, 4>{pen.x + (cx + dx * c - dy * s) * pen.s,
                                pen.y + (cy + dx * s + dy * c) * pen.s, u, w};
  };
  // Centre, four corners, then the first corner again: without the repeat the fourth triangle
  // would be left open.
  const std::vector<std::array<float, 4>> fan = {
      {pen.x + cx * pen.s, pen.y + cy * pen.s, 0.5f, 0.5f},
      point(-r, -r, 0, 0),
      point(r, -r, 1, 0),
      point(r, r, 1, 1),
      point(-r, r, 0, 1),
      point(-r, -r, 0, 0)};
  pen.hud.Fan(pen.view, pen.shaders, pen.hud.Icon("ui/hud/wheel/wheel"), fan, 1);
  if (v.prizeReady) pen.Picture("wheel/glow", pen.At(cx - r, cy - r, d, d));
  for (size_t i = 0; i < v.prizes.size() && i < 10; ++i) {
    const ItemMallView::Prize& p = v.prizes[i];
    // Angles count clockwise from the top, hence sin for x and minus cos for y. At wheelAngle -108
    // prize 3 has phi 0 and sits straight above the centre, under the pointer; WheelResult aims
    // for these angles.
    const float phi = (v.wheelAngle + 36 * float(i)) * kRadians;
    const float px = cx + 0.64f * r * std::sin(phi), py = cy - 0.64f * r * std::cos(phi);
    pen.Nine("win_cell", pen.At(px - 20, py - 20, 40, 40), 0.25f, 0.25f, 7);
    if (!p.slot.icon.empty()) {
      pen.Icon(p.slot.icon, pen.At(px - 16, py - 16, 32, 32), TopCell(p.slot.height).data());
    }
    if (p.slot.count >= 2)
      pen.Left(PageNumber(p.slot.count), px + 18 - pen.Width(PageNumber(p.slot.count)), py + 12,
               0xFFFFFF);
  }
  pen.Picture("wheel/pointer", pen.At(cx - 20, cy - r - 14, 40, 48));
  // The press box is a square of 0.52 * 194, about 101 units, centred on the wheel's hub and well
  // inside the ring of prizes.
  b.spin = pen.At(cx - 0.26f * r, cy - 0.26f * r, 0.52f * r, 0.52f * r);
  pen.Picture(v.wheelBusy ? "wheel/spin_pressed" : "wheel/spin", b.spin);
  pen.Centred(v.wheelBusy ? U"..." : r6m::AppText(U"GIRAR"), cx, cy, 0xFFFFFF);
}

}  // namespace mall_kit
}  // namespace r6app
