#pragma once
// The sections an item tooltip is made of. They share one pending gap: a
// section adds to it, and the next line takes it as its gap and clears it.
#include <cstdint>
#include <string>

#include "net/world_trade_records.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/item_table.h"
#include "ui/tables/tooltip_context.h"

namespace r6m {

namespace tooltip_colour {
inline constexpr uint32_t kBad = 0xE57976;
inline constexpr uint32_t kNeutral = 0xC2C2C2;
inline constexpr uint32_t kGood = 0x8AB98E;
inline constexpr uint32_t kRandom = 0x8FB6F2;
inline constexpr uint32_t kAttribute = 0xB0DFB4;
inline constexpr uint32_t kRareAttribute = 0xE1FAE1;
inline constexpr uint32_t kHint = 0xFFD84A;
inline constexpr uint32_t kName = 0xF2E7C1;  // also the transmuted look
inline constexpr uint32_t kGold = 0xFFC800;
inline constexpr uint32_t kPriceLow = 0xB3B3B3;
inline constexpr uint32_t kPriceMid = 0xD9D9D9;
inline constexpr uint32_t kExtra = 0xBEB47D;
inline constexpr uint32_t kGrey = 0x9A9A9A;
inline constexpr uint32_t kStaff = 0xFF6BFF;
inline constexpr uint32_t kRight = 0xFFFF95;
}  // namespace tooltip_colour

struct TooltipState {
  const TooltipContext& context;
  TooltipLines& lines;
  float pendingGap = 0;
};

// Good above 0, neutral at 0, bad below.
uint32_t ColourBySign(int64_t value);
// value × percent / 100 rounded half up toward zero; a positive value gives
// at least 1. Saturates at 32 bits.
int32_t ScaleByPercent(int64_t value, double percent);

// Text up to the first U+001F, the rest as the right text.
void AddLine(TooltipState& tip, const std::u32string& text, uint32_t colour);
void AddLevelLimit(TooltipState& tip, const ItemInfo& info, int32_t level);
void AddAttack(TooltipState& tip, const ItemInfo& info);
void AddMagicAttack(TooltipState& tip, const ItemInfo& info);
// The record's bonuses, then the item's random attributes.
void AddBonuses(TooltipState& tip, const ItemInfo& info, const r6net::InventoryItem& item);
// The first seven attributes and the sixth/seventh-bonus hint.
void AddAttributes(TooltipState& tip, const ItemInfo& info, const r6net::InventoryItem& item);
// `info` may be null.
void AddLookAndWearers(TooltipState& tip, uint32_t lookVnum, const ItemInfo* info);
void AddSockets(TooltipState& tip, const r6net::InventoryItem& item);
// The stone that fills a jewellery item's sockets; 0 when none.
uint32_t JewelStone(const ItemInfo& info, uint32_t vnum);
void AddJewelSockets(TooltipState& tip, const r6net::InventoryItem& item, const ItemInfo& info,
                     uint32_t stoneVnum);
// The attack of an item a sash absorbed, scaled by the sash's percentage.
void AddAbsorbedAttack(TooltipState& tip, const ItemInfo& info, int32_t percent);
void AddAbsorbedMagicAttack(TooltipState& tip, const ItemInfo& info, int32_t percent);

}  // namespace r6m
