#pragma once
// The item tooltip builder: one item, as one character sees it, turned into
// the lines of its tooltip card. It only builds data; the HUD measures and
// draws the card. Frame thread only.
#include <cstdint>

#include "net/world_trade_records.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {

// Appends the tooltip of `item` for a character of `level` and `affectFlags`
// to `lines` (not cleared first). `width`, the card's minimum width, becomes
// 220 for a long description. `withPrice` puts the sale line first.
void ItemTooltip(const TooltipContext& context, const r6net::InventoryItem& item, int32_t level,
                 uint64_t affectFlags, TooltipLines& lines, float& width, bool withPrice);

}  // namespace r6m
