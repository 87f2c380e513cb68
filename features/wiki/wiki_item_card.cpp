// The item card the sheet's picture opens: the item's tooltip, as an item
// of its count, beside the picture while the sheet shows.
#include "features/wiki/wiki_item_card.h"

#include "features/wiki/wiki_state.h"
#include "net/world_trade_records.h"
#include "ui/kit/hud.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

r6m::Box DrawWikiItemCard(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          float screenWidth, float screenHeight, const WikiState& s,
                          const r6m::TooltipContext& tooltip, int32_t level) {
  const WikiState::ItemCard& card = s.itemCard;
  if (card.count <= 0 || !s.view.sheet.shown || uint32_t(card.vnum) != s.view.sheet.vnum) return {};
  r6net::InventoryItem item;
  item.vnum = uint32_t(card.vnum);
  item.count = uint32_t(card.count);
  r6m::TooltipLines lines;
  float width = 190;
  r6m::ItemTooltip(tooltip, item, level, 0, lines, width, false);
  if (lines.empty()) return {};
  return hud.DrawItemTooltipAt(view, shaders, screenWidth, screenHeight, lines, width, card.anchor,
                               0);
}

}  // namespace r6app
