// The dragon-soul window's classic look: the board with the deck medallion,
// the type strip, the grade buttons, the page of 32 stones and two buttons.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "features/items/beside_inventory.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_draw_parts.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace dragon_soul_draw {

// Draws the board and records the controls' screen boxes in soul.buttons on the way, so the boxes
// match what was last drawn. They are zeroed before the open check, which leaves a closed window
// with none. The kit look takes over before the classic path changes the hud. Otherwise the scale
// is worked out first, then the corner from that scale, and one pen carries both through the rest
// of the drawing.
constexpr float kPanelW = 287, kPanelH = 525;

// Page k counts from 0 and the text keys from 1, so k 0 asks for DRAGONSOUL_PAGE_BUTTON_1. The
// sixth page, k 5, has a fixed label and skips the lookup.
std::u32string GradeLabel(const r6m::Hud& hud, int k) {
  return k == 5 ? std::u32string(U"Mítico") : hud.Say("DRAGONSOUL_PAGE_BUTTON_" + std::to_string(k + 1));
}

}  // namespace dragon_soul_draw

void DrawDragonSoul(DragonSoulWindow& soul, const InventoryLook& look, const r6m::WindowContext& c,
                    int32_t panelStyle, float mainHudHeight) {
  DragonSoulButtons& b = soul.buttons;
  b = {};
  const DragonSoulView& v = soul.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  const bool desktop = r6m::DesktopScreen();
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/win_panel")) == r6m::Look::Kit) {
    return DrawKitDragonSoul(soul, c);
  }
  using dragon_soul_draw::kPanelH;
  using dragon_soul_draw::kPanelW;
  const float s = hud.uiScale;
  // On desktop the board shrinks until its 525 units fit the hud height less 45: a height of 500
  // at scale 1 gives 455 / 525, about 0.87, while 600 is capped at 1. The s > 0 test guards the
  // division; without a usable height the fixed factors below serve.
  const float m = desktop && mainHudHeight > 0 && s > 0
                      ? std::min((mainHudHeight / s - 37 - 8) / kPanelH, 1.0f)
                  : panelStyle != 0 ? 375.0f / 565.0f
                                    : 412.0f / 565.0f;
  const float k = s * m;
  // The reserve follows the hud's scale s, not the board's own k.
  const float reserve = panelStyle != 0 ? 37 * s : 0;
  const r6m::WindowCorner at =
      BesideInventory(hud, look, c, kPanelW, kPanelH, k, 10, reserve, v.x, v.y);
  const float x = at.x, y = at.y;

  // k is already derived from the hud's old scale, so overwriting uiScale below does not scale the
  // board twice. The guard has to be built before those writes.
  const r6m::ScaleGuard scaled(hud);
  hud.uiScale = k;
  hud.clientFont = desktop ? 11 : 14;
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, k};
  b.panel = pen.At(0, 0, kPanelW, kPanelH);
  dragon_soul_parts::SpriteAt(pen, "dragonsoul/dragon_soul_bg", 0, 0);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 8 * k, y + 7 * k, 271,
                               hud.Say("DRAGONSOUL_TITLE"));
  b.titleBar = pen.At(8, 7, 251, 23);
  for (size_t i = 0; i < 6; ++i) {
    // An empty cell keeps its box; only the stone depends on deckPresent.
    b.deckCells[i] = pen.At(EquipAt[i][0], EquipAt[i][1], 32, 32);
    if (v.deckPresent[i]) dragon_soul_parts::Stone(pen, v.deckCells[i], b.deckCells[i], v.deckExpired[i] ? 0.35f : 1);
  }
  b.deck1 = dragon_soul_parts::SpriteAt(pen, v.deck == 0 ? "dragonsoul/deck1_3" : "dragonsoul/deck1_1", 21, 230);
  b.deck2 = dragon_soul_parts::SpriteAt(pen, v.deck == 1 ? "dragonsoul/deck2_3" : "dragonsoul/deck2_1", 234, 230);
  // The six type tabs are places on one strip picture: without it, none.
  const r6m::Box strip =
      dragon_soul_parts::SpriteAt(pen, "dragonsoul/tap0" + std::to_string(v.typePage + 1), 10, 279);
  for (int t = 0; t < 6 && strip.w > 0; ++t) {
    b.typeTabs[size_t(t)] = pen.At(12 + 40.0f * float(t), 281, 36, 27);
  }
  hud.Text(hud.clientFont, hud.Say("DRAGONSOUL_TAP_TITLE_" + std::to_string(v.typePage + 1)),
           x + 18 * k, y + 322 * k, 0xFFFFFF, true);
  for (int g = 0; g < 6; ++g) {
    const r6m::Box& box = b.gradeButtons[size_t(g)] =
        pen.SpriteIn(g == v.gradePage ? "dragonsoul/s_button03" : "dragonsoul/s_button01",
                     pen.At(16 + 43.0f * float(g), 332, 41, 18));
    hud.BoxLabel(hud.clientFont, box, dragon_soul_draw::GradeLabel(hud, g), 0xF1E6C0, true);
  }
  for (int j = 0; j < 32; ++j) {
    // Eight cells to a row: j 13 is column 5, row 1, so its cell starts at 175, 387.
    const r6m::Box box = pen.At(15 + 32.0f * float(j % 8), 355 + 32.0f * float(j / 8), 32, 32);
    b.pageCells[size_t(j)] = box;
    if (j == v.selectedPage) pen.Overlay(box, 0xFFFFFF, 0.25f);
    if (v.pagePresent[size_t(j)]) {
      dragon_soul_parts::Stone(pen, v.pageCells[size_t(j)], box, v.pageExpired[size_t(j)] ? 0.35f : 1);
    }
  }
  b.activate = dragon_soul_parts::SpriteAt(pen, v.active ? "dragonsoul/m_button03" : "dragonsoul/m_button01", 217, 492);
  hud.BoxLabel(hud.clientFont, b.activate, hud.Say("DRAGONSOUL_ACTIVATE"), 0xFFFFFF, true);
  b.shop = dragon_soul_parts::SpriteAt(pen, "dragonsoul/m_button01", 110, 492);
  hud.BoxLabel(hud.clientFont, b.shop, hud.Say("SHOP_TITLE"), 0xFFFFFF, true);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
