// The item mall's art look: the purchase history table with its header
// that scrolls away, the roulette page with the wheel's highlighted sector,
// its pointer and the prizes, and the reward popup.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "features/shops/item_mall_art_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6app {

// Draws the two pages that replace the grid and the column, and the popup that goes over them.
// WheelSector folds the negated wheel angle into one turn and walks down uneven limits to one of
// ten sectors: 100 becomes 260, which is sector 7. Roulette uses that index to place and turn the
// highlighted sector. History treats its header as entry 0 of the scrolled list, while Reward
// works in screen pixels, apart from the window's corner. Each leaves its hit boxes in
// ItemMallButtons.
int32_t WheelSector(float angle) {
  float a = std::fmod(-angle, 360.0f);
  // fmod keeps the sign of its argument, so a positive wheel angle gives a negative remainder that
  // has to be moved into 0 to 360.
  if (a < 0) a += 360;
  // Sector 0 lies across the zero point and needs both ends tested. The checks after it go
  // downwards and rely on that order, each needing only its lower limit; whatever is left, above
  // 20 and below 59, is sector 1.
  if (a <= 20 || a >= 341) return 0;
  if (a >= 305) return 9;
  if (a >= 269) return 8;
  if (a >= 233) return 7;
  if (a >= 197) return 6;
  if (a >= 161) return 5;
  if (a >= 127) return 4;
  if (a >= 95) return 3;
  if (a >= 59) return 2;
  return 1;
}

namespace mall_art {

// The list has n + 1 entries: entry 0 is the header and entry e is log e - 1. The header therefore
// scrolls away like a row.
void History(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  // The cap leaves room for the extra header entry in the int32_t sums below.
  const int32_t n = int32_t(std::min<size_t>(v.history.size(), INT32_MAX / 2));
  // Scrolling may go as far as n, which leaves just the last log in view; with no logs only the
  // header can show.
  const int32_t f = std::clamp(v.historyScroll, 0, n);
  int32_t full = 0;
  for (int32_t e = f; e <= n; ++e) {
    const float t = 75 + 35 * float(e - f);
    if (t >= 507) break;
    // Counts entries that fit completely. From the top of a long list, 12 fit, and a thirteenth at
    // 495 shows 12 of its 28 units.
    if (t + 28 <= 507) ++full;
    if (e == 0) {
      if (t <= 490) {
        pen.Text(16, tr(U"Fecha"), 91, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Id Cuenta"), 276, t, 0xFFFFFF, 1);
        pen.Text(16, U"IP", 416, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Objeto comprado"), 616, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Precio"), 816, t, 0xFFFFFF, 1);
      }
      continue;
    }
    const ItemMallView::Log& log = v.history[size_t(e - 1)];
    const float h = std::min(507 - t, 28.0f);
    pen.Picture("purch_img", pen.At(16, t, 927, h), h / 28);
    // The cut row at 495 would put its text at 500, past the limit of 490, so it gets its picture
    // but no text.
    if (t + 5 > 490) continue;
    pen.Text(16, log.date, 91, t + 5, 0xFFFFFF, 1);
    pen.Text(16, log.account, 276, t + 5, 0xFFFFFF, 1);
    pen.Text(16, log.ip, 416, t + 5, 0xFFFFFF, 1);
    std::u32string item = log.itemName;
    // A count of 1 or none is left out; otherwise it follows the name directly, as in "x5".
    if (!log.countText.empty() && log.countText != U"1") item += U"x" + log.countText;
    pen.Text(16, item, 616, t + 5, 0xF7BD48, 1);
    pen.Row(16,
            {Pic("mini_coin", 13, 14), Say(U" " + log.price + r6m::AppText(U" Dragon Coins"), 0xF7BD48)},
            816, t + 5, 1);
  }
  b.historyArea = pen.At(16, 75, 927, 440);
  b.historyRowHeight = 35 * pen.s;
  // One fewer than the whole rows, so 12 give 11, and never less than 1.
  b.historyRowsPerPage = full < 3 ? 1 : full - 1;
  // With 30 logs and 12 whole rows this is 31 - 12 = 19, the scroll at which the last log is fully
  // in view. Beyond that, full drops as fast as f rises, so the ratio stays at 1. The floor of 1
  // avoids dividing by zero when everything fits.
  const int32_t divisor = n + 1 - full;
  ScrollBar(pen, 960, float(f) / float(divisor < 2 ? 1 : divisor));
}


// Draws back to front: wallpaper, options, wheel, highlighted sector, pointer, spin button and
// finally the prizes on top.
void Roulette(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b,
              ItemMallScratch& scratch) {
  // Left and top of each prize's icon, measured from the wheel's corner at (310, 104).
  static constexpr float kPlaces[10][2] = {{175, 40},  {245, 65},  {290, 135}, {290, 210},
                                           {245, 265}, {175, 295}, {100, 270}, {60, 210},
                                           {55, 135},  {100, 65}};
  // Left, top and turn in degrees of the highlight for each sector, indexed by WheelSector's
  // result. The order must match that function's numbering.
  static constexpr float kSingles[10][3] = {{125, 6, 0},    {193, 33, 35},  {230, 92, 70},
                                            {228, 161, 110}, {185, 215, 142}, {117, 237, 180},
                                            {54, 216, 215},  {11, 159, 250},  {11, 86, 285},
                                            {53, 26, 324}};
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  // The category column isn't drawn on this page and so can't close its own sub-menu; without this
  // the open menu would carry over to the next tab.
  scratch.subMenuCategory = -1;
  pen.Picture("wheel/wallpaper", pen.At(2, 61, 977, 465));
  pen.Picture("wheel/wheel_bg", pen.At(2, 61, 975, 463), 1, 0.5f);
  b.skipToggle = pen.At(29, 85, 18, 18);
  pen.Picture(v.skipAnimation ? "wheel/selected" : "wheel/no_selected", b.skipToggle);
  pen.Text(17, tr(U"Omitir animación"), 54, 86, 0xFFFFFF, 0);
  pen.Row(17,
          {Say(tr(U"Estás usando ")),
           Say(v.payment == 0 ? tr(U"Ticket de Ruleta") : U"Coins", 0xF7BD48),
           Say(tr(U" para girarla."))},
          54, 103, 0);
  b.backToShop = pen.At(21, 486, 77, 28);
  pen.Hovered("wheel/back", b.backToShop);
  pen.Text(17, tr(U"Volver a la Itemshop"), 108, 490, 0xFFFFFF, 0);
  b.payTicket = pen.At(799, 461, 18, 18);
  // Payment 0 marks the ticket and 1 the coins. Any other value marks neither, though the line
  // above then reads Coins.
  pen.Picture(v.payment == 0 ? "wheel/selected" : "wheel/no_selected", b.payTicket);
  pen.Row(17, {Pic("wheel_ticket", 32, 32), Say(tr(U" x1 Ficha"))}, 828, 460, 0);
  b.payCoins = pen.At(799, 491, 18, 18);
  pen.Picture(v.payment == 1 ? "wheel/selected" : "wheel/no_selected", b.payCoins);
  pen.Row(17,
          {Say(U" "), Pic("coin", 19, 20), Say(tr(U"    Precio: 10 Coins"))},
          828, 490, 0);
  pen.Picture("wheel/fortune", pen.At(310, 104, 374, 374));
  // Folded the same way as in WheelSector, so the pointer's turn and the lit sector come from one
  // angle.
  float a = std::fmod(-v.wheelAngle, 360.0f);
  if (a < 0) a += 360;
  const int32_t k = WheelSector(v.wheelAngle);
  pen.Turned("ui/itemshop/wheel/single",
             pen.At(310 + kSingles[k][0], 104 + kSingles[k][1], 135, 129), kSingles[k][2]);
  pen.Turned("ui/itemshop/wheel/circle", pen.At(435, 215, 122, 148), a);
  b.spin = pen.At(440, 234, 115, 111);
  // While the wheel is busy, hovering changes nothing, but the spin box stays recorded; wheelBusy
  // has to be tested separately before a hit counts.
  if (v.wheelBusy) {
    pen.Picture("wheel/wheel_3", b.spin);
  } else {
    pen.Picture(pen.Over(b.spin) ? "wheel/wheel_1" : "wheel/wheel_0", b.spin);
  }
  // There are places for ten prizes, and further ones are ignored. A prize without an icon leaves
  // its place empty, so the later ones don't move up.
  for (size_t i = 0; i < v.prizes.size() && i < 10; ++i) {
    const ItemMallView::Prize& prize = v.prizes[i];
    if (prize.slot.icon.empty()) continue;
    const float u = 310 + kPlaces[i][0], t = 104 + kPlaces[i][1];
    const int32_t cells = prize.slot.height;
    // Heights of 1, 2 and 3 cells give 32, 64 and 96 units; taller items stay at 96 and anything
    // below 1 counts as one cell.
    const float h = cells <= 1 ? 32 : cells <= 3 ? 32 * float(cells) : 96;
    const r6m::ScreenImage& icon = pen.hud.Icon(prize.slot.icon);
    if (icon.texture != r6m::kNoPicture) {
      pen.hud.Image(pen.view, pen.shaders, icon, pen.At(u, t, 32, h), r6m::kWholePicture, 1, false);
    }
    if (prize.slot.count >= 2) pen.Text(11, Number(prize.slot.count), u + 20, t + 20, 0xFFFFFF, 0);
  }
}

// The reward popup, centred on the screen.
void Reward(const ArtPen& pen, float width, float height, const ItemMallView& v,
            ItemMallButtons& b) {
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  // Centred on the screen rather than the window, so the pen's At, which starts from the window's
  // corner, can't be used and each offset is scaled by hand. At scale 1 on 1920 by 1080 the corner
  // is (855, 450), rounded to whole pixels.
  const float bx = std::round((width - 210 * s) / 2), by = std::round((height - 180 * s) / 2);
  hud.ClientBoard(pen.view, pen.shaders, {bx, by, 210 * s, 180 * s}, false, true);
  b.rewardClose = hud.ClientTitleBar(pen.view, pen.shaders, bx + 8 * s, by + 7 * s, 195,
                                     r6m::AppText(U"Recompensa Ruleta"));
  // From two pieces on, the count goes before the name with no space between them.
  const std::u32string prize =
      v.prizeSlot.count >= 2 ? U"x" + Number(v.prizeSlot.count) + v.prizeName : v.prizeName;
  const std::u32string lines[] = {r6m::AppText(U"Has recibido"), prize,
                                  r6m::AppText(U"En tu inventario")};
  for (int i = 0; i < 3; ++i) {
    hud.TextCentred(hud.clientFont, lines[i], bx + 95 * s, by + (51 + 15 * float(i)) * s, 0xFFFFFF,
                    true);
  }
  if (!v.prizeSlot.icon.empty()) {
    const r6m::ScreenImage& icon = hud.Icon(v.prizeSlot.icon);
    // A height of 0 still gives one cell, and more than 3 is held at 96 units.
    const float h = float(std::clamp(v.prizeSlot.height, 1, 3)) * 32 * s;
    if (icon.texture != r6m::kNoPicture) {
      hud.Image(pen.view, pen.shaders, icon, {bx + 89 * s, by + 95 * s, 32 * s, h}, r6m::kWholePicture,
                1, false);
    }
    if (v.prizeSlot.count >= 2) {
      hud.Text(hud.clientFont, Number(v.prizeSlot.count), bx + 109 * s, by + 121 * s, 0xFFFFFF,
               true);
    }
  }
  const r6m::Hud::Sprite* sprite = hud.FindSprite("public/middle_button_01");
  // The sprite's width centres the button on 105, half the board; without the sprite 61 is used,
  // so the left edge is at 74.5.
  const float bw = sprite ? sprite->w : 61;
  const float ax = bx + (105 - bw / 2) * s, ay = by + 135 * s;
  b.rewardAccept = hud.ClientButton(pen.view, pen.shaders, "public/middle_button", ax, ay,
                                    r6m::AppText(U"Aceptar"), true, false);
  // An empty box is taken to mean that the button could not be drawn, so a plain one is built at
  // the same spot and its box recorded for the click.
  if (b.rewardAccept.w <= 0) {
    // Without the button's sprite the prize must still be taken.
    b.rewardAccept = {ax, ay, bw * s, 21 * s};
    hud.shapes.RoundRect(b.rewardAccept, 3 * s, {0x2A6A2A, 0.9f}, 0, {});
    // The shape is put out before the label is queued, so the label ends up on top.
    hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
    hud.TextCentred(hud.clientFont, r6m::AppText(U"Aceptar"), ax + bw * s / 2, ay + 10.5f * s,
                    0xFFFFFF, true);
  }
  // The caller flushes its text before this popup, so the popup has to flush its own.
  hud.FlushText(pen.view, pen.shaders);
}

}  // namespace mall_art
}  // namespace r6app
