// The gem shop's refresh from the server's offers, its presses and the
// purchase question.
#include "features/shops/gem_shop.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/shops/shops_state.h"
#include "net/world.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {


int64_t Gems(const r6m::WindowContext& c) { return c.snapshot ? c.snapshot->gem : -1; }

}  // namespace

void OpenGemShop(ShopsState& shops, const r6m::WindowContext& c) {
  shops.gemShopOpen = true;
  shops.gemShopCell = -1;
  if (!shops.gemLoaded) {
    r6m::SendCommand(c, "/gem load");
    shops.gemLoaded = true;
  }
}

void ClearGemOffers(ShopsState& shops) {
  shops.gemItems.clear();
  shops.gemLoaded = false;
}

std::u32string GemCountdown(int64_t seconds) {
  const int64_t r = std::max<int64_t>(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(r / 3600),
                static_cast<long long>(r / 60 % 60), static_cast<long long>(r % 60));
  const std::string s = text;
  return std::u32string(s.begin(), s.end());
}

bool GemCellLocked(int32_t cell, int32_t opened) { return cell >= 9 && opened < cell - 8; }

int32_t GemPlaceAt(const GemShop& g, float x, float y) {
  int32_t place = -1;
  for (int32_t i = 0; i < 9; ++i) {
    const GemShopView::Cell& cell = g.view.cells[size_t(i)];
    if (cell.present && !cell.locked && r6m::BoxHolds(g.buttons.cells[size_t(i)], x, y)) place = i;
  }
  return place;
}

void UpdateGemShop(ShopsState& shops, const r6m::WindowContext& c, const GemShopInputs& in,
                   double now) {
  GemShop& g = shops.gem;
  GemShopView& v = g.view;
  g.tooltipLines.clear();
  if (!shops.gemShopOpen) return;
  v.page = std::clamp(v.page, 0, 2);
  for (int32_t i = 0; i < 9; ++i) {
    const int32_t k = v.page * 9 + i;
    GemShopView::Cell& cell = v.cells[size_t(i)];
    cell = {};
    const auto it = shops.gemItems.find(k);
    if (it == shops.gemItems.end()) continue;
    cell.present = true;
    cell.locked = GemCellLocked(k, shops.gemSlotCount);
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
  const int64_t left = int64_t(shops.gemRefreshTime - now);
  v.countdown = GemCountdown(left);
  if (left <= 0 && shops.gemLoaded && now - g.lastTimeRequest > 60) {
    r6m::SendCommand(c, "/gem time");
    g.lastTimeRequest = now;
  }
  v.status = shops.gemItems.empty() ? U"..." : U"";
  g.hovered = -1;
  if (in.desktop) {
    shops.gemShopCell = -1;
    g.hovered = GemPlaceAt(g, in.pointerX, in.pointerY);
  }
  shops.gemShopTooltip = g.hovered;
  const int32_t place = in.desktop ? g.hovered : shops.gemShopCell;
  if (place < 0 || place > 8 || !in.player || !in.tooltip.strings) return;
  const int32_t k = v.page * 9 + place;
  const auto it = shops.gemItems.find(k);
  if (it == shops.gemItems.end() || GemCellLocked(k, shops.gemSlotCount)) return;
  r6net::InventoryItem item;
  item.vnum = it->second.vnum;
  item.count = uint32_t(std::max(it->second.count, 0));
  r6m::ItemTooltip(in.tooltip, item, in.player->level, in.player->affectFlags, g.tooltipLines,
                   g.tooltipWidth, false);
}

void AskGemBuy(ShopsState& shops, r6m::HudState& h, const r6m::WindowContext& c,
               const GemShopInputs& in, int32_t cell, double now) {
  const auto it = shops.gemItems.find(cell);
  if (cell < 0 || it == shops.gemItems.end() || GemCellLocked(cell, shops.gemSlotCount)) return;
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
  ShopsState* at = &shops;
  const std::function<void(const std::string&)> send = c.send;
  // A piece between the name and the price: each piece is translated before joining.
  r6m::Ask(h.question, c,
           r6m::AppText(U"¿Comprar ") + name + r6m::AppText(U" por ") +
               r6m::DecimalText(offer.price) + r6m::AppText(U" gemas?"),
           [at, send, cell, offer] {
             // Offers renewed or bought meanwhile: the question named another.
             const auto now = at->gemItems.find(cell);
             if (now == at->gemItems.end() || now->second.bought ||
                 now->second.vnum != offer.vnum || now->second.count != offer.count ||
                 now->second.price != offer.price) {
               return;
             }
             if (send) send("/gem buy " + std::to_string(cell));
           },
           false, nullptr);
}

void PressGemShop(ShopsState& shops, r6m::HudState& h, const r6m::WindowContext& c,
                  const GemShopInputs& in, const r6m::Box& box, double now) {
  GemShop& g = shops.gem;
  GemShopView& v = g.view;
  const GemShopButtons& b = g.buttons;
  const auto is = [&box](const r6m::Box& control) { return &control == &box; };
  if (is(b.panel) || is(shops.gemShopTooltipBox)) return;
  r6m::UiSound(c, "click");
  if (!g.tooltipActions.empty() && is(g.tooltipActions[0])) {
    // Only a selected place buys: none would name the previous page's last cell.
    if (shops.gemShopCell >= 0) AskGemBuy(shops, h, c, in, v.page * 9 + shops.gemShopCell, now);
    return;
  }
  if (is(b.close)) {
    shops.gemShopOpen = false;
    return;
  }
  if (is(b.previousPage)) {
    v.page = std::max(v.page, 1) - 1;
    shops.gemShopCell = -1;
    return;
  }
  if (is(b.nextPage)) {
    v.page = v.page < 1 ? v.page + 1 : 2;
    shops.gemShopCell = -1;
    return;
  }
  if (is(b.renew)) {
    const std::function<void(const std::string&)> send = c.send;
    r6m::Ask(h.question, c, U"¿Renovar los objetos de la tienda? Gasta un objeto de renovación.",
             [send] {
               if (send) send("/gem refresh");
             },
             false, nullptr);
    return;
  }
  for (int32_t i = 0; i < 9; ++i) {
    if (!is(b.cells[size_t(i)])) continue;
    const int32_t k = v.page * 9 + i;
    if (!shops.gemItems.count(k)) return;
    if (GemCellLocked(k, shops.gemSlotCount)) {
      const std::function<void(const std::string&)> send = c.send;
      r6m::Ask(h.question, c, U"¿Abrir esta casilla? Gasta un objeto de apertura.",
               [send] {
                 if (send) send("/gem slot");
               },
               false, nullptr);
      return;
    }
    if (!in.desktop) shops.gemShopCell = shops.gemShopCell == i ? -1 : i;
    return;
  }
}

bool RightClickGemShop(ShopsState& shops, r6m::HudState& h, const r6m::WindowContext& c,
                       const GemShopInputs& in, float x, float y) {
  if (!shops.gemShopOpen || !in.desktop) return false;
  // The place under the press, not the one hovered when the frame was built:
  // the pointer may have moved since.
  const int32_t place = GemPlaceAt(shops.gem, x, y);
  if (place < 0) return false;
  r6m::UiSound(c, "click");
  AskGemBuy(shops, h, c, in, shops.gem.view.page * 9 + place, c.now);
  return true;
}

std::vector<const r6m::Box*> GemShopPressList(const ShopsState& shops) {
  const GemShop& g = shops.gem;
  const GemShopButtons& b = g.buttons;
  if (!(b.panel.w > 0)) return {};
  std::vector<const r6m::Box*> list;
  for (const r6m::Box& action : g.tooltipActions) list.push_back(&action);
  list.push_back(&shops.gemShopTooltipBox);
  list.push_back(&b.close);
  list.push_back(&b.previousPage);
  list.push_back(&b.nextPage);
  list.push_back(&b.renew);
  for (const r6m::Box& cell : b.cells) list.push_back(&cell);
  list.push_back(&b.panel);
  return list;
}

}  // namespace r6app
