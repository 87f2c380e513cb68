// The gem shop's refresh from the server's offers, its presses and the
// purchase question.
#include "features/shops/gem_shop.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/hud/command_args.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "net/world.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {


// Without a snapshot the balance is -1, so AskGemBuy refuses even an offer of price 0, while the
// window shows 0.
int64_t Gems(const r6m::WindowContext& c) { return c.snapshot ? c.snapshot->gem : -1; }

}  // namespace

// Asks for the offers on the first opening only; `loaded` stays set until ClearGemOffers, so later
// openings reuse the offers held.
void OpenGemShop(GemShop& g, const r6m::WindowContext& c) {
  g.open = true;
  g.selected = -1;
  if (!g.loaded) {
    r6m::SendCommand(c, "/gem load");
    g.loaded = true;
  }
}

// Dropping `loaded` along with the offers makes the next opening send "/gem load" again.
void ClearGemOffers(GemShop& g) {
  g.items.clear();
  g.loaded = false;
}

void GemShopCommand(GemShop& g, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in) {
  if (word == "GemOpen") {
    OpenGemShop(g, c);
  } else if (word == "GemClear") {
    g.items.clear();
    g.refreshTime = c.now + 60;
  } else if (word == "GemUpdateSlotCount") {
    in >> g.slotCount;
  } else if (word == "GemSetRefreshLeftTime") {
    // The server sends the seconds left; stored as a moment on the clock of `c.now`, the countdown
    // runs on without further messages.
    g.refreshTime = c.now + r6m::ReadArg(in, 0);
  } else if (word == "GemSetBuyedSlot") {
    const int32_t cell = r6m::ReadArg(in, 0);
    g.items[cell].bought = r6m::ReadArg(in, 0) != 0;
  } else if (word == "GemSetItemsWithString") {
    // Offers are split by '|' and their fields by '#': cell, vnum, count, price, bought.
    // "9#101#5#120#0#" puts five pieces of 101 at 120 gems, not bought, in cell 9. Offers the text
    // doesn't name stay as they were.
    for (const std::string& entry : r6m::SplitText(r6m::ReadArg<std::string>(in, {}), '|')) {
      std::vector<std::string> fields = r6m::SplitText(entry, '#');
      if (!fields.empty() && fields.back().empty()) fields.pop_back();  // a trailing '#'
      if (fields.size() < 5) continue;
      GemItem& gem = g.items[r6m::LeadingInt(fields[0])];
      gem.vnum = uint32_t(r6m::LeadingInt(fields[1]));
      gem.count = r6m::LeadingInt(fields[2]);
      gem.price = r6m::LeadingInt(fields[3]);
      gem.bought = r6m::LeadingInt(fields[4]) != 0;
    }
  }
}

std::u32string GemCountdown(int64_t seconds) {
  // Hours don't wrap into days: 90061 seconds give "25:01:01".
  const int64_t r = std::max<int64_t>(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(r / 3600),
                static_cast<long long>(r / 60 % 60), static_cast<long long>(r % 60));
  const std::string s = text;
  return std::u32string(s.begin(), s.end());
}

// Cell 9 needs one opened cell and cell 26 needs 18; with `opened` 2, cells 9 and 10 are open and
// 11 is locked.
bool GemCellLocked(int32_t cell, int32_t opened) { return cell >= 9 && opened < cell - 8; }

int32_t GemPlaceAt(const GemShop& g, float x, float y) {
  int32_t place = -1;
  for (int32_t i = 0; i < 9; ++i) {
    const GemShopView::Cell& cell = g.view.cells[size_t(i)];
    if (cell.present && !cell.locked && r6m::BoxHolds(g.buttons.cells[size_t(i)], x, y)) place = i;
  }
  return place;
}

// Rebuilds the view from the offers, asks the server for the time if the countdown ran out, then
// builds the tooltip. The cells come first because GemPlaceAt reads their flags. A closed shop
// only loses its tooltip lines.
void UpdateGemShop(GemShop& g, const r6m::WindowContext& c, const GemShopInputs& in,
                   double now) {
  GemShopView& v = g.view;
  g.tooltipLines.clear();
  if (!g.open) return;
  v.page = std::clamp(v.page, 0, 2);
  for (int32_t i = 0; i < 9; ++i) {
    const int32_t k = v.page * 9 + i;
    GemShopView::Cell& cell = v.cells[size_t(i)];
    // Reset first: the page may have turned, and a cell without an offer must not keep the
    // previous picture or price.
    cell = {};
    const auto it = g.items.find(k);
    if (it == g.items.end()) continue;
    cell.present = true;
    cell.locked = GemCellLocked(k, g.slotCount);
    cell.bought = it->second.bought;
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, it->second.vnum) : nullptr;
    if (info) {
      cell.slot.icon = info->icon;
      cell.slot.height = std::clamp(info->size, 1, 3);
      cell.slot.count = it->second.count;
    }
    cell.price = r6m::DecimalText(it->second.price);
  }
  v.balance = r6m::DecimalText(std::max<int64_t>(Gems(c), 0));
  // The cast drops the fraction, so the last second already counts as 0.
  const int64_t left = int64_t(g.refreshTime - now);
  v.countdown = GemCountdown(left);
  // Once the countdown is out, the time is asked for at most once in 60 seconds; the starting -1e9
  // lets the first request go at once.
  if (left <= 0 && g.loaded && now - g.lastTimeRequest > 60) {
    r6m::SendCommand(c, "/gem time");
    g.lastTimeRequest = now;
  }
  v.status = g.items.empty() ? U"..." : U"";
  g.hovered = -1;
  if (in.desktop) {
    // The desktop look has no selection: the hovered place drives the tooltip and a right press
    // buys.
    g.selected = -1;
    g.hovered = GemPlaceAt(g, in.pointerX, in.pointerY);
  }
  const int32_t place = in.desktop ? g.hovered : g.selected;
  if (place < 0 || place > 8 || !in.player || !in.tooltip.strings) return;
  const int32_t k = v.page * 9 + place;
  const auto it = g.items.find(k);
  if (it == g.items.end() || GemCellLocked(k, g.slotCount)) return;
  r6net::InventoryItem item;
  item.vnum = it->second.vnum;
  item.count = uint32_t(std::max(it->second.count, 0));
  r6m::ItemTooltip(in.tooltip, item, in.player->level, in.player->affectFlags, g.tooltipLines,
                   g.tooltipWidth, false);
}

void AskGemBuy(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
               const GemShopInputs& in, int32_t cell, double now) {
  const auto it = g.items.find(cell);
  if (cell < 0 || it == g.items.end() || GemCellLocked(cell, g.slotCount)) return;
  // A copy: the offers may be replaced while the question is open, and the answer compares against
  // what the player was shown.
  const GemItem offer = it->second;
  if (offer.bought) {
    r6m::PushNotice(c, U"Ya compraste ese objeto.", r6m::kNoticeColour, now);
    return;
  }
  if (Gems(c) < offer.price) {
    r6m::PushNotice(c, U"No tienes suficientes gemas.", r6m::kNoticeColour, now);
    return;
  }
  const std::u32string name = in.itemName ? in.itemName(offer.vnum) : std::u32string();
  // The answer runs later and holds the shop by pointer, so the shop must outlive the question and
  // not move; `send` is copied because `c` may be gone by then.
  GemShop* at = &g;
  const std::function<void(const std::string&)> send = c.send;
  // A piece between the name and the price: each piece is translated before joining.
  r6m::Ask(question, c,
           r6m::AppText(U"¿Comprar ") + name + r6m::AppText(U" por ") +
               r6m::DecimalText(offer.price) + r6m::AppText(U" gemas?"),
           [at, send, cell, offer] {
             // Offers renewed or bought meanwhile: the question named another.
             const auto now = at->items.find(cell);
             if (now == at->items.end() || now->second.bought ||
                 now->second.vnum != offer.vnum || now->second.count != offer.count ||
                 now->second.price != offer.price) {
               return;
             }
             if (send) send("/gem buy " + std::to_string(cell));
           },
           false, nullptr);
}

// Controls are told apart by address, so `box` must be one of the shop's own boxes, as
// GemShopPressList hands them out, and not a copy.
void PressGemShop(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
                  const GemShopInputs& in, const r6m::Box& box, double now) {
  GemShopView& v = g.view;
  const GemShopButtons& b = g.buttons;
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(b.panel) || is(g.tooltipBox)) return;
  r6m::UiSound(c, "click");
  if (!g.tooltipActions.empty() && is(g.tooltipActions[0])) {
    // Only a selected place buys: none would name the previous page's last cell.
    if (g.selected >= 0) AskGemBuy(g, question, c, in, v.page * 9 + g.selected, now);
    return;
  }
  if (is(b.close)) {
    g.open = false;
    return;
  }
  if (is(b.previousPage)) {
    // Stops at the first page: 0 and 1 both give 0. The selection is a place on the page, so after
    // turning it would name another cell.
    v.page = std::max(v.page, 1) - 1;
    g.selected = -1;
    return;
  }
  if (is(b.nextPage)) {
    v.page = v.page < 1 ? v.page + 1 : 2;
    g.selected = -1;
    return;
  }
  if (is(b.renew)) {
    const std::function<void(const std::string&)> send = c.send;
    r6m::Ask(question, c, U"¿Renovar los objetos de la tienda? Gasta un objeto de renovación.",
             [send] {
               if (send) send("/gem refresh");
             },
             false, nullptr);
    return;
  }
  for (int32_t i = 0; i < 9; ++i) {
    if (!is(b.cells[size_t(i)])) continue;
    const int32_t k = v.page * 9 + i;
    if (!g.items.count(k)) return;
    // "/gem slot" carries no cell: cells open in order through slotCount, whichever locked one was
    // pressed.
    if (GemCellLocked(k, g.slotCount)) {
      const std::function<void(const std::string&)> send = c.send;
      r6m::Ask(question, c, U"¿Abrir esta casilla? Gasta un objeto de apertura.",
               [send] {
                 if (send) send("/gem slot");
               },
               false, nullptr);
      return;
    }
    // Touch: a second press on the chosen place clears it.
    if (!in.desktop) g.selected = g.selected == i ? -1 : i;
    return;
  }
}

bool RightClickGemShop(GemShop& g, r6m::QuestionBox& question, const r6m::WindowContext& c,
                       const GemShopInputs& in, float x, float y) {
  if (!g.open || !in.desktop) return false;
  // The place under the press, not the one hovered when the frame was built:
  // the pointer may have moved since.
  const int32_t place = GemPlaceAt(g, x, y);
  if (place < 0) return false;
  r6m::UiSound(c, "click");
  AskGemBuy(g, question, c, in, g.view.page * 9 + place, c.now);
  return true;
}

// Lists front to back, tooltip before controls and panel last, so a caller that takes the first
// box holding the point finds the topmost. The pointers aim into `g`, and those to the actions go
// stale once DrawGemShopTooltip refills them.
std::vector<const r6m::Box*> GemShopPressList(const GemShop& g) {
  const GemShopButtons& b = g.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> list;
  for (const r6m::Box& action : g.tooltipActions) list.push_back(&action);
  list.push_back(&g.tooltipBox);
  list.push_back(&b.close);
  list.push_back(&b.previousPage);
  list.push_back(&b.nextPage);
  list.push_back(&b.renew);
  for (const r6m::Box& cell : b.cells) list.push_back(&cell);
  list.push_back(&b.panel);
  return list;
}

}  // namespace r6app
