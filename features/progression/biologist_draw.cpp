// The biologist's one look: the kit's board and title bar over the
// window's own pictures, the bonus list turning into buttons for the choice.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/progression/biologist.h"
#include "app/hud/game_menu.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

constexpr std::string_view kBioPictures = "ui/hud/bio/";

// An item's top cell in the 32 x 32 square.
void TopCell(const r6m::FolderPen& pen, const PassCell& cell, const r6m::Box& box, float alpha) {
  if (cell.icon.empty()) return;
  // The picture holds the item's cells one above another, so an item of 3 cells shows its top
  // third. The max keeps a 0 from dividing.
  const float uv[4] = {0, 0, 1, 1 / float(std::max(cell.cells, 1))};
  pen.Icon(cell.icon, box, uv, alpha);
}

void Check(const r6m::FolderPen& pen, bool on, float u, float v) {
  pen.Icon(on ? "ui/hud/track/checked" : "ui/hud/track/checkbox", pen.At(u, v, 13, 15));
}

void BonusList(const r6m::FolderPen& pen, const BiologistView& v, BiologistButtons& b) {
  const size_t n = v.bonusLines.size();
  if (v.chooseOne || v.choosingGift) {
    // The first row starts higher the more rows there are, which keeps the block centred. Four
    // rows start at 188 and the last ends at 286, inside the background that ends at 290. Any
    // other count uses 40, so the table is not read out of range.
    const float starts[] = {40, 30, 17, 5};
    const float t = n >= 1 && n <= 4 ? starts[n - 1] : 40;
    for (size_t i = 0; i < n; ++i) {
      const float ti = t + 25 * float(i);
      const r6m::Box box = pen.At(38, 183 + ti, 264, 23);
      pen.Picture(v.choosingGift ? "large_button_0" : "large_button_2", box);
      pen.Centred(v.bonusLines[i], 170, 194 + ti, v.choosingGift ? 0xFFFFFF : 0xC8C8C8);
      // Pushed in line order, because PressBiologist sends the box's index as the gift number.
      // Before the choice the rows are drawn dim and leave no box to press.
      if (v.choosingGift) b.gifts.push_back(box);
    }
    return;
  }
  // One line sits at 232.5, two at 212.5 and 232.5, four run from 197.5 to 257.5. The test for 0
  // keeps the unsigned n - 1 from wrapping on an empty list.
  float d = 51.5f - 20 * float(n > 0 ? n - 1 : 0) - 8;
  if (n == 3) d += 20;
  if (n == 4) d += 25;
  for (size_t i = 0; i < n; ++i) pen.Centred(v.bonusLines[i], 167, 189 + d + 20 * float(i), 0xFFFFFF);
}

}  // namespace

void DrawBiologist(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const BiologistView& v, BiologistButtons& b) {
  // Emptied before any return, so BonusList also starts with no gift boxes from the last frame.
  b = BiologistButtons{};
  if (!v.open) return;
  // One look on every screen: the kit's widgets pick their own art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const r6m::ScaleGuard guard(hud);
  // Fits the 300-unit height with 8 units to spare: height 720 at uiScale 2 gives 352 / 300, about
  // 1.17. Large screens stop at 1.4.
  const float k = std::min((height / hud.uiScale - 8) / 300, 1.4f);
  const float S = r6m::WindowScale(hud.uiScale, k);
  hud.uiScale = S;
  hud.clientFont = 11;
  // The centred place is rounded to whole pixels and held at 0 when the window is wider than the
  // screen.
  const float x0 =
      hud.Moved(r6m::kMenuBiologist, 0, std::max(std::round((width - 335 * S) / 2), 0.0f));
  const float y0 =
      hud.Moved(r6m::kMenuBiologist, 1, std::max(std::round((height - 300 * S) / 2), 0.0f));
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, S}, kBioPictures};
  // The same 335 and 300 serve the scale and the centring above, so they must change together.
  b.panel = pen.At(0, 0, 335, 300);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 320, v.title);
  pen.Picture("bg", pen.At(12, 32, 311, 258));
  pen.Centred(v.missionLine, 167, 48, 0xFFFFFF);
  pen.Picture("gold_slot", pen.At(24, 71, 42, 42));
  if (v.hasMission) TopCell(pen, v.missionSlot, pen.At(29, 77, 32, 32), 1);
  const float a = v.hasMission ? 1 : 0.5f;
  b.give = pen.At(73, 91, 98, 23);
  pen.Picture(v.canGive ? "button_0" : "button_2", b.give, r6m::kWholePicture, a);
  pen.Centred(v.giveLabel, 122, 102, v.canGive ? 0xFFFFFF : 0x9A9A9A);
  pen.Centred(v.countLine, 122, 78, 0xFFFFFF);
  pen.Centred(v.status, 145, 136, v.waiting ? 0xFFB080 : 0xFFFFFF);
  // Box and slot are references, so setting aid.box in the loop fills b.aidA and b.aidB.
  struct Aid {
    float c;
    const PassCell& slot;
    bool on;
    r6m::Box& box;
  };
  for (const Aid& aid : {Aid{180, v.aidSlotA, v.useAidA, b.aidA}, Aid{227, v.aidSlotB, v.useAidB, b.aidB}}) {
    aid.box = pen.At(aid.c, 72, 42, 42);
    pen.Picture("grey_slot", aid.box);
    // Outside the handing-in state the aids are dimmed, but their boxes are still set and the
    // ticks can be switched.
    TopCell(pen, aid.slot, pen.At(aid.c + 5, 78, 32, 32), v.delivering ? 1 : 0.35f);
    Check(pen, aid.on, aid.c, 72);
  }
  b.shop = pen.At(274, 72, 32, 32);
  pen.Picture("shop_0", b.shop);
  b.notify = pen.At(264, 124, 30, 28);
  Check(pen, v.notify, 271, 132);
  pen.Centred(v.giftLabel, 167, 170, 0xFFFFFF);
  BonusList(pen, v, b);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
