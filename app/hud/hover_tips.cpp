/*
 * Picks at most one tip per frame by testing the pointer against the boxes drawn on screen. Quick
 * cells are asked first, then the emotion boxes, the trade cells and the cube, and the first one
 * with something to show wins. A skill under the pointer ends the search even while its values are
 * missing, and skillValuesWanted carries the request for them from one frame to the next. Items
 * are copied into the tip, while skills and emotion keys are passed as pointers.
 */
#include "app/hud/hover_tips.h"

#include "app/hud/fixed_buttons.h"
#include "app/hud/item_cells.h"
#include "app/hud/quick_slots.h"
#include "app/hud/window_context.h"
#include "ui/tables/game_tables.h"

namespace r6m {

namespace {

// Bounds the position read from the snapshot; a page number times the buttons per page can run
// past it.
constexpr int32_t kQuickSlots = 36;
constexpr int kTradeCells = 12;
// Twelve cells in rows of four, so the cell above cell i is i - 4.
constexpr int kTradeColumns = 4;

struct QuickHit {
  int32_t position = -1;
  r6m::Box box;
};

// The first quick cell under the pointer: the page's eight, then the bar's rows.
QuickHit QuickCellAt(const HoverInputs& in) {
  // A missing list or an index past its end gives a default box instead of a read out of bounds.
  const auto box = [&](size_t k) {
    return k < in.fixedCount && in.fixedBoxes ? in.fixedBoxes[k] : r6m::Box{};
  };
  for (int32_t i = 0; i < kQuickSlotButtons; ++i) {
    const size_t k = size_t(FixedIndex(FixedButton::kQuickSlot) + i);
    if (r6m::BoxHolds(box(k), in.px, in.py)) {
      // With eight buttons to a page, button 3 on page 1 is position 11.
      return {in.quickPage * kQuickSlotButtons + i, box(k)};
    }
  }
  for (int32_t i = 0; i < kBarCellButtons; ++i) {
    const size_t k = size_t(FixedIndex(FixedButton::kBarCell) + i);
    if (!r6m::BoxHolds(box(k), in.px, in.py)) continue;
    // Each bar row has its own page: at eight per row, cell 10 is row 1, column 2, and with page 2
    // on that row the position is 18. The row must stay below the three entries of rowPages.
    const int32_t row = i / kQuickSlotButtons, column = i % kQuickSlotButtons;
    return {in.rowPages[size_t(row)] * kQuickSlotButtons + column, box(k)};
  }
  return {};
}

// Takes the -1 of a missed quick cell and answers null. The pointer leads into the snapshot and
// lasts no longer than it does.
const r6net::World::QuickSlot* SlotAt(const r6m::WindowContext& c, int32_t position) {
  if (!c.snapshot || position < 0 || position >= kQuickSlots) return nullptr;
  return &c.snapshot->quickSlots[size_t(position)];
}

// An unknown item, or missing tables, gives 0, so TradeCovering does not let it reach into the
// cells below.
int ItemSize(const r6m::WindowContext& c, uint32_t vnum) {
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
  return info ? info->size : 0;
}

// A side's cell that shows an item at cell i: i itself, else the top cell of
// a taller item above it, as the trade grid stacks them.
int TradeCovering(const r6m::WindowContext& c, const std::array<r6net::InventoryItem, 12>& items,
                  int i) {
  const auto holds = [&](int cell) { return items[size_t(cell)].vnum != 0; };
  if (holds(i)) return i;
  const int up = i - kTradeColumns, up2 = i - 2 * kTradeColumns;
  // An item directly above settles the matter, whether it reaches down or not. Otherwise the cell
  // two rows up counts: an item of size 3 at cell 1 is found from cell 9 when cells 5 and 9 are
  // empty.
  if (up >= 0 && holds(up)) return ItemSize(c, items[size_t(up)].vnum) > 1 ? up : i;
  if (up2 >= 0 && !holds(up) && holds(up2) && ItemSize(c, items[size_t(up2)].vnum) > 2) {
    return up2;
  }
  return i;
}

bool TradeTip(const r6m::WindowContext& c, const HoverInputs& in, HoverTip& tip) {
  if (!in.tradeBoxes || !c.snapshot || !c.snapshot->exchange.open) return false;
  const r6net::World::ExchangeState& trade = c.snapshot->exchange;
  for (int i = 0; i < kTradeCells; ++i) {
    int side = 0;
    for (const auto* items : {&trade.mine.items, &trade.theirs.items}) {
      // The own side reads boxes 0 to 11, the partner's 12 to 23.
      const r6m::Box* boxes = in.tradeBoxes + side++ * kTradeCells;
      const int q = TradeCovering(c, *items, i);
      // The hit is tested on the cell under the pointer, but the item and the tip's box come from
      // the covering cell, so a tall item gives the same tip from each cell it covers.
      if (!r6m::BoxHolds(boxes[i], in.px, in.py) || (*items)[size_t(q)].vnum == 0) continue;
      tip.kind = HoverKind::kItem;
      tip.item = (*items)[size_t(q)];
      tip.box = boxes[q];
      return true;
    }
  }
  return false;
}

// A grid cell shows the item registered at the cell covering it.
bool CubeTip(const r6m::WindowContext& c, const HoverInputs& in, HoverTip& tip) {
  if (!in.cubeBoxes || !in.cubeCovering || !in.cubeBagCells) return false;
  constexpr int kCubeCells = 24;
  for (int i = 0; i < kCubeCells; ++i) {
    if (!r6m::BoxHolds(in.cubeBoxes[i], in.px, in.py)) continue;
    const int32_t q = in.cubeCovering[i];
    // The covering cell is used as an index below, so -1 or a value off the grid ends the search
    // here.
    if (q < 0 || q >= kCubeCells) return false;
    // Looked up by the covering cell q, not by i, since the bag cell is registered there.
    const r6net::InventoryItem* item = r6m::CellItem(c, in.cubeBagCells[q]);
    if (!item) return false;
    tip.kind = HoverKind::kItem;
    tip.item = *item;
    tip.box = in.cubeBoxes[q];
    return true;
  }
  return false;
}

bool EmotionTip(const HoverInputs& in, HoverTip& tip) {
  if (!in.characterOpen) return false;
  // Stops at the shorter of the two lists, so a box without an emote number is not read.
  for (size_t i = 0; i < in.emotionBoxes.size() && i < in.emotions.size(); ++i) {
    const r6m::Box& box = in.emotionBoxes[i];
    const char* key = EmotionKey(in.emotions[i]);
    if (!r6m::BoxHolds(box, in.px, in.py) || !key) continue;
    tip.kind = HoverKind::kEmotion;
    tip.emotionKey = key;
    tip.box = box;
    return true;
  }
  return false;
}

}  // namespace

// The keys are string literals, so a tip may hold the pointer for as long as it likes. Codes from
// 19 to 50 have no entry and give null.
const char* EmotionKey(int32_t code) {
  struct Entry {
    int32_t code;
    const char* key;
  };
  static constexpr Entry kNames[] = {
      {1, "EMOTION_CLAP"},      {2, "EMOTION_CONGRATULATION"}, {3, "EMOTION_FORGIVE"},
      {4, "EMOTION_ANGRY"},     {5, "EMOTION_ATTRACTIVE"},     {6, "EMOTION_SAD"},
      {7, "EMOTION_SHY"},       {8, "EMOTION_CHEERUP"},        {9, "EMOTION_BANTER"},
      {10, "EMOTION_JOY"},      {11, "EMOTION_CHEERS_1"},      {12, "EMOTION_CHEERS_2"},
      {13, "EMOTION_DANCE_1"},  {14, "EMOTION_DANCE_2"},       {15, "EMOTION_DANCE_3"},
      {16, "EMOTION_DANCE_4"},  {17, "EMOTION_DANCE_5"},       {18, "EMOTION_DANCE_6"},
      {51, "EMOTION_CLAP_KISS"}, {52, "EMOTION_FRENCH_KISS"},  {53, "EMOTION_SLAP"},
  };
  for (const Entry& e : kNames) {
    if (e.code == code) return e.key;
  }
  return nullptr;
}

HoverTip ChooseHoverTip(const r6m::WindowContext& c, const r6net::Entity& player,
                        const HoverInputs& in, bool haveValues, bool& skillValuesWanted) {
  HoverTip tip;
  if (!in.desktop || in.carrying || in.cellDragSource >= 0) return tip;
  const QuickHit hit = QuickCellAt(in);
  const r6net::World::QuickSlot* slot = SlotAt(c, hit.position);
  const r6m::SkillInfo* skill =
      slot && slot->type == 2 ? QuickSlotSkill(c, player, slot->position) : nullptr;
  // A skill's values are asked for in the frame that finds it; they are
  // there from the next frame on.
  const bool wasWanted = skillValuesWanted;
  // Assigned on each pass that gets here, so moving off a skill withdraws the request.
  skillValuesWanted = skill != nullptr;
  if (skill) {
    // If the values were asked for but are not there, the tip stays kNone and is still returned,
    // so no window's tip shows in the skill's place.
    if (wasWanted && haveValues) {
      tip.kind = HoverKind::kSkill;
      tip.skill = skill;
      tip.box = hit.box;
    } else if (!wasWanted) {
      tip.kind = HoverKind::kWaiting;
      tip.box = hit.box;
    }
    return tip;
  }
  if (slot && slot->type == 1) {
    // An item slot whose cell is empty falls through to the windows below.
    if (const r6net::InventoryItem* item = r6m::CellItem(c, slot->position)) {
      tip.kind = HoverKind::kItem;
      tip.item = *item;
      tip.box = hit.box;
      return tip;
    }
  }
  if (EmotionTip(in, tip)) return tip;
  // The cube-renewal, bonus and sash windows come after the cube in this
  // order once they show tips.
  if (TradeTip(c, in, tip)) return tip;
  // The result can be dropped: CubeTip leaves the tip untouched when it finds nothing.
  CubeTip(c, in, tip);
  return tip;
}

}  // namespace r6m
