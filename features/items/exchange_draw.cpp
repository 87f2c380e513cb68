// The trade window's drawing: both sides' cells, money and accept lights,
// placed beside the inventory.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/items/exchange.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Draws the trade window from the view UpdateExchange filled and records the boxes that presses,
// drags and the tooltip use afterwards. DrawExchange finds the place, draws the board and runs
// DrawSide for the partner and then for the player. DrawSide lays all twelve slot backgrounds
// before any icon, because a tall icon reaches into the rows below and a later background would
// cover it. DrawExchangeTooltip stands beside the recorded panel, so it belongs after
// DrawExchange.
void DrawSide(const r6m::DesignPen& pen, const ExchangeView::Side& side, float offset,
              int32_t first, int32_t hovered, std::array<r6m::Box, 12>& boxes) {
  const float s = pen.s;
  for (int32_t i = 0; i < 12; ++i) {
    // Cell 6 is column 2, row 1, so it lies at offset + 64 and 65 down.
    const r6m::Box box = pen.At(offset + 32.0f * float(i % 4), 33.0f + 32.0f * float(i / 4), 32, 32);
    boxes[size_t(i)] = box;
    pen.SpriteIn("public/slot_base", box);
  }
  for (int32_t i = 0; i < 12; ++i) {
    if (!side.present[size_t(i)]) continue;
    const InventoryView::Slot& slot = side.slots[size_t(i)];
    const r6m::Box& cell = boxes[size_t(i)];
    const r6m::Box icon{cell.x, cell.y, cell.w, 32 * s * float(std::clamp(slot.height, 1, 3))};
    pen.Icon(slot.icon, icon);
    // first turns the side's index into the view's numbering: partner cell 3 is 15.
    if (hovered == first + i) pen.Overlay(icon, 0xFFF3A0, 0.35f);
    if (slot.count > 1) {
      pen.RightText(r6m::NumberText(slot.count), icon.x + 31 * s,
                    icon.y + (32 * float(std::clamp(slot.height, 1, 3)) - 6) * s, r6m::kWhite);
    }
  }
}

constexpr float kTooltipWidth = 190;

}  // namespace

void DrawExchangeTooltip(ExchangeWindow& w, const r6m::WindowContext& c, bool desktop) {
  // Zeroed first, so each early return leaves no box behind.
  w.tooltip = {};
  const ExchangeView& v = w.view;
  if (desktop || !v.open || v.tooltip.empty() || !c.hud || !c.shaders) return;
  const r6m::Box& panel = w.buttons.panel;
  w.tooltip = c.hud->DrawItemTooltip(c.view, *c.shaders, c.height, v.tooltip,
                                                 kTooltipWidth, panel.x, panel.x + panel.w,
                                                 panel.y, 0);
}

std::array<r6m::Box, 24> ExchangeCellBoxes(const ExchangeWindow& w) {
  std::array<r6m::Box, 24> boxes{};
  const ExchangeButtons& b = w.buttons;
  std::copy(b.mine.begin(), b.mine.end(), boxes.begin());
  std::copy(b.theirs.begin(), b.theirs.end(), boxes.begin() + 12);
  return boxes;
}

void DrawExchange(ExchangeWindow& w, const InventoryView& bag, const InventoryLook& look,
                  const r6m::WindowContext& c) {
  ExchangeButtons& b = w.buttons;
  // Zeroed before the returns, so a window that is not drawn offers no boxes to press.
  b = {};
  const ExchangeView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float s = hud.uiScale;
  const float W = c.width, H = c.height;
  const float inventory = bag.open ? InventoryWidth(hud, look, H) : 0;
  float x = v.x;
  if (x < 0) {
    // Centres the bag and the trade window as one group. At scale 1 on a width of 1280 with the
    // bag closed this is (1280 - 290.4) / 2, about 495.
    x = (W - (inventory + 282 * s + 8 * s * 420 / 402)) / 2;
    if (!(x > 0)) x = 0;
  }
  // The limit at 0 comes last, so on a screen narrower than the panel the left edge stays visible.
  x = std::max(std::min(x, W - 282 * s), 0.0f);
  float y = v.y;
  // Rounded in design units before scaling: a height of 720 at scale 1 gives 258.
  if (y < 0) y = s * std::round((H / s - 37 - 167) / 2);
  y = y < 0 ? 0 : std::min(y, H - 167 * s);
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, s};
  b.panel = pen.At(0, 0, 282, 167);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 8 * s, y + 8 * s, 266, v.title);
  b.header = pen.At(8, 8, 246, 23);
  pen.Sprite("game/windows/middlebar", 139, 31);
  const struct {
    const ExchangeView::Side& side;
    float offset;
    // Also marks the own side, whose value is 0; its money box alone is kept for presses.
    int32_t first;
    std::array<r6m::Box, 12>& boxes;
  } sides[] = {{v.theirs, 10, 12, b.theirs}, {v.mine, 144, 0, b.mine}};
  for (const auto& side : sides) {
    DrawSide(pen, side.side, side.offset, side.first, v.hovered, side.boxes);
    const r6m::Box money = pen.Sprite("public/parameter_slot_02", side.offset, 135);
    // A sprite without width still leaves a box of 60 by 18 to place the text and take the press.
    const r6m::Box moneyBox = money.w > 0 ? money : pen.At(side.offset, 135, 60, 18);
    pen.RightText(side.side.money, moneyBox.x + 59 * s, moneyBox.y + moneyBox.h / 2, r6m::kWhite);
    if (side.first == 0) b.money = moneyBox;
    pen.Sprite(side.side.accepted ? "game/windows/accept_button_on" : "game/windows/accept_button_off",
               side.offset + 62, 134);
  }
  b.accept = hud.ClientButton(c.view, *c.shaders, "public/small_button", x + 229 * s, y + 134 * s,
                              hud.Say("EXCHANGE_ACCEPT"), true, v.mine.accepted);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
