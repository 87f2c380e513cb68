// The trade window's refresh from the snapshot, its presses and the offer
// of a bag item to the own side.
#include "features/items/exchange.h"

#include <algorithm>
#include <cmath>

#include "app/hud/item_cells.h"
#include "app/hud/typing.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "base/monotonic_clock.h"
#include "net/world_records.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {


using WorldSide = r6net::WorldRecords::ExchangeState::Side;

// Turns the trade held in the frame's snapshot into the window's view, and the player's presses
// into requests to the server. UpdateExchange refills both sides and the tooltip; the drawing then
// lays out the boxes that PressExchange compares a press with. Offers, accepting and cancelling go
// out as requests and leave the view's cells alone, so a change shows once the snapshot carries
// it. Cells form a grid of 4 columns and 3 rows, where a tall item is stored in its top cell and
// reaches down in steps of 4.
int32_t HeightOf(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, vnum) : nullptr;
  return info ? std::clamp(info->size, 1, 3) : 1;
}

void Say(const r6m::WindowContext& c, const char* key) {
  r6m::PushNotice(c, r6m::GameString(c, key, 0), r6m::kNoticeColour, c.now);
}

// The top cell of the item covering trade cell i of a side.
int32_t TopCell(const ExchangeView::Side& side, int32_t i) {
  const auto held = [&](int32_t k) { return side.present[size_t(k)]; };
  // The nearest item above decides. With a three-high item in cell 1, cell 9 finds 9 and 5 empty
  // and then cell 1 with height 3, so it gives 1; cell 5 gives 1 as well. A one-high item directly
  // above ends the search with i itself, since nothing can reach down through it.
  if (held(i)) return i;
  if (i >= 4 && held(i - 4)) return side.slots[size_t(i - 4)].height > 1 ? i - 4 : i;
  if (i >= 8 && held(i - 8) && side.slots[size_t(i - 8)].height > 2) return i - 8;
  return i;
}

void FillSide(const r6m::WindowContext& c, const WorldSide& from, ExchangeView::Side& to) {
  for (size_t k = 0; k < 12; ++k) {
    const r6net::InventoryItem& item = from.items[k];
    const r6m::ItemInfo* info =
        item.vnum != 0 && c.tables ? r6m::FindItemInfo(c.tables->itemTable, item.vnum) : nullptr;
    to.present[k] = info != nullptr;
    // Reset before the record check, so a cell whose item went, or whose item has no record, keeps
    // no old icon or count.
    to.slots[k] = {};
    if (!info) continue;
    to.slots[k].icon = info->icon;
    to.slots[k].height = std::clamp(info->size, 1, 3);
    // Capped before the cast, as a larger unsigned count would turn negative.
    to.slots[k].count = int32_t(std::min<uint32_t>(item.count, INT32_MAX));
  }
  to.money = r6m::AsciiToUtf32(std::to_string(std::max<int64_t>(from.gold, 0)));
  to.accepted = from.accepted;
}

}  // namespace

void UpdateExchange(ExchangeWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                    const r6net::Entity& player, const r6m::Typing& money,
                    const ExchangeTooltip& tooltip) {
  ExchangeView& v = w.view;
  const bool active = c.snapshot && c.snapshot->exchange.open;
  // The purpose matters: a typing line opened for something else must stay open when the trade
  // ends.
  const bool typingGold = money.typing.open && r6m::HasPurpose(money.typing, "gold");
  if (!active) {
    // Runs once, on the refresh where the trade ends; later refreshes find the view closed and
    // leave the typing line alone.
    if (v.open) {
      v.open = false;
      if (typingGold) {
        r6m::CloseChat(money.typing, money.chatSending, c.platform, money.desktop);
      }
    }
    w.active = 0;
    return;
  }
  const float px = player.position[0], py = player.position[1];
  if (!v.open) {
    // A new trade starts from a blank view: the place it was dragged to, the pressed cell and the
    // old texts are all gone.
    v = {};
    v.open = true;
    bag.open = true;
    bag.x = bag.y = -1;
    w.start = {px, py};
  }
  w.active = 1;
  // Each axis on its own: a diagonal walk of 900 on both stays in reach.
  if (std::fabs(px - w.start[0]) > kExchangeReach ||
      std::fabs(py - w.start[1]) > kExchangeReach) {
    // Measuring restarts here, so the cancel goes out once and not on every refresh until the
    // server ends the trade. The window stays open until the snapshot says the trade is over.
    w.start = {px, py};
    if (c.network) c.network->Exchange(kExchangeCancel, 0, 0, 0);
  }
  const auto& trade = c.snapshot->exchange;
  const auto& entities = c.snapshot->entities;
  // The binary search needs the entities sorted by vid. It stops at the first vid not below the
  // target, which may be another entity, hence the equality check before the name is used.
  const auto partner = std::lower_bound(
      entities.begin(), entities.end(), trade.targetVid,
      [](const r6net::Entity& e, uint32_t vid) { return e.vid < vid; });
  // Names come in the server's code page, as the name tags decode them.
  const std::u32string name = partner == entities.end() || partner->vid != trade.targetVid
                                  ? std::u32string()
                                  : r6m::DecodeServerText(partner->name);
  v.title = c.tables ? r6m::GameFormat(c.tables->gameStrings, "EXCHANGE_TITLE", {name, U"1"}) : name;
  FillSide(c, trade.mine, v.mine);
  FillSide(c, trade.theirs, v.theirs);
  // Has to come after FillSide, which has just written the offered gold into the same text. The
  // caret shows in the first half of a second: at 12.3 it is drawn, at 12.7 it is not.
  if (typingGold) {
    const double seconds = r6m::MonotonicSeconds();
    const bool caret = seconds - std::floor(seconds) < 0.5;
    v.mine.money = money.typing.text + (caret ? U"_" : U"");
  }
  // Cleared ahead of the returns below, so no lines stay from a cell that is no longer pressed.
  v.tooltip.clear();
  if (v.hovered < 0) return;
  const bool mine = v.hovered < 12;
  const size_t k = size_t(mine ? v.hovered : v.hovered - 12);
  // The remainder keeps the read inside the array before the range check that follows: a hovered
  // value of 24 gives k = 12, reads cell 0 and is then dropped to -1.
  const r6net::InventoryItem& item = (mine ? trade.mine : trade.theirs).items[k % 12];
  if (k >= 12 || item.vnum == 0) {
    v.hovered = -1;
    return;
  }
  float width = 190;
  if (tooltip) tooltip(item, v.tooltip, width);
}

// The pointers lead into w.buttons, so the window must outlive the list, and the next drawing
// changes the boxes they point to. An open window that was not drawn has a zero panel and gives no
// boxes.
std::vector<const r6m::Box*> ExchangePressBoxes(const ExchangeWindow& w) {
  const ExchangeButtons& b = w.buttons;
  if (!w.view.open || !(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> list = {&b.close, &b.header, &b.money, &b.accept};
  for (const r6m::Box& box : b.mine) list.push_back(&box);
  for (const r6m::Box& box : b.theirs) list.push_back(&box);
  return list;
}

void PressExchange(ExchangeWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                   const r6m::Typing& money, const r6m::Box& box) {
  ExchangeView& v = w.view;
  const ExchangeButtons& b = w.buttons;
  const auto is = [&box](const r6m::Box& control) { return r6m::SameBox(control, box); };
  // The title bar is for DragExchange, so it returns before the click sound.
  if (is(b.header)) return;
  r6m::UiSound(c, "click");
  r6m::NetworkClient* net = c.network;
  if (is(b.close)) {
    if (net) net->Exchange(kExchangeCancel, 0, 0, 0);
    return;
  }
  if (is(b.accept)) {
    if (net) net->Exchange(kExchangeAccept, 0, 0, 0);
    return;
  }
  if (is(b.money)) {
    const int64_t offered = c.snapshot ? c.snapshot->exchange.mine.gold : 0;
    // Gold can be typed only while the snapshot shows none on the own side; from 1 upwards the
    // press ends in a notice.
    if (offered >= 1) return Say(c, "EXCHANGE_CANT_EDIT_MONEY");
    r6m::OpenChat(money.typing, money.chatSending, c.platform, money.desktop);
    // This purpose is what UpdateExchange looks for to show the typed text in the money box and to
    // close the line with the trade.
    money.typing.target = r6m::Purpose("gold");
    // Keys from here on go into the money; scripts wait for this line before typing.
    r6m::LogHidden(false, "trade: the money box takes the typing");
    return;
  }
  const auto toggle = [&v](int32_t cell) { v.hovered = v.hovered == cell ? -1 : cell; };
  for (int32_t i = 0; i < 12; ++i) {
    if (!is(b.mine[size_t(i)])) continue;
    // A press on the lower part of a tall item counts for its top cell, the one that holds the
    // item.
    const int32_t h = TopCell(v.mine, i);
    const int32_t selected = bag.selected;
    const int32_t bagCells = r6m::BagCellCount(c);
    // An offer needs an empty trade cell and a selection inside the bag. A selection past the
    // bag's cells falls through to the tooltip toggle, and on an empty cell the next refresh
    // clears that again.
    if (selected >= 0 && selected < bagCells && !v.mine.present[size_t(h)]) {
      // Dropped before the checks, so a refused item loses its selection too.
      bag.selected = -1;
      const r6net::InventoryItem* item = r6m::CellItem(c, selected);
      if (!item) return;
      const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, item->vnum) : nullptr;
      if (r6m::CannotGive(info, *item, 0)) return Say(c, "EXCHANGE_CANNOT_GIVE");
      if (net) net->Exchange(kExchangeOffer, 0, h, selected);
      return;
    }
    return toggle(h);
  }
  for (int32_t i = 0; i < 12; ++i) {
    if (is(b.theirs[size_t(i)])) return toggle(TopCell(v.theirs, i) + 12);
  }
}

// Works from the snapshot and not from the view, marks the cells the own items cover, then tries
// top cells row by row from 0. If the item fits nowhere, nothing is sent and no notice appears.
void OfferToTrade(const r6m::WindowContext& c, int32_t cell, const r6net::InventoryItem& item) {
  if (cell >= r6m::BagCellCount(c)) return Say(c, "EXCHANGE_FAILURE_EQUIP_ITEM");
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(c.tables->itemTable, item.vnum) : nullptr;
  if (r6m::CannotGive(info, item, 0)) return Say(c, "EXCHANGE_CANNOT_GIVE");
  if (!c.snapshot) return;
  std::array<bool, 12> taken{};
  const auto& mine = c.snapshot->exchange.mine.items;
  for (int32_t k = 0; k < 12; ++k) {
    if (mine[size_t(k)].vnum == 0) continue;
    const int32_t h = HeightOf(c, mine[size_t(k)].vnum);
    // A two-high item in cell 2 takes 2 and 6; the bound stops a column from running past cell 11.
    for (int32_t d = 0; d < h && k + 4 * d < 12; ++d) taken[size_t(k + 4 * d)] = true;
  }
  const int32_t height = HeightOf(c, item.vnum);
  // The last top cell from which the item still ends inside the grid: 11 for height 1, 7 for
  // height 2, 3 for height 3.
  for (int32_t j = 0; j <= 15 - 4 * height; ++j) {
    bool free = true;
    for (int32_t d = 0; d < height && free; ++d) free = !taken[size_t(j + 4 * d)];
    if (!free) continue;
    r6m::UiSound(c, "pick");
    if (c.network) c.network->Exchange(kExchangeOffer, 0, j, cell);
    return;
  }
}

bool DragExchange(ExchangeWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
                  r6m::HeldPoint finger, r6m::HeldPoint start) {
  const ExchangeButtons& b = w.buttons;
  // Compared by address, so held must point at this window's own header, as the list from
  // ExchangePressBoxes does.
  if (!held || held != &b.header || !(held->w > 0)) return false;
  // From the corner as drawn: the default place has no x yet.
  r6m::HeldPoint corner{b.panel.x, b.panel.y};
  r6m::DragWindow(drag, press, finger, start, corner);
  w.view.x = corner.x;
  w.view.y = corner.y;
  return true;
}

void AddExchangeTakers(const ExchangeWindow& w, const r6m::WindowContext& c, ItemTakers& takers) {
  if (!w.view.open) return;
  // The context is captured by value, but its pointers are shared, so the taker must not run after
  // what they point to is gone. It returns true even when the offer was refused.
  takers.offerToTrade = [c](int32_t cell, const r6net::InventoryItem& item) {
    OfferToTrade(c, cell, item);
    return true;
  };
}

}  // namespace r6app
