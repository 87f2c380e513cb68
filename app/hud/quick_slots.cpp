/*
 * Turns slot numbers into skills and back, and carries out presses on the quick slots. A position
 * (0-35) is a place in the snapshot's quickSlots, while a slot number (1-16 or 101-113) is what a
 * skill entry at that position holds. Nothing here writes the snapshot: uses go out as window
 * requests or network calls, and changes as AddQuickSlot and RemoveQuickSlot. What is being
 * carried lives in the caller's pick fields, where -1 means no pick, and a drop resets the field
 * it consumed.
 */
#include "app/hud/quick_slots.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "app/hud/desktop_keys.h"
#include "app/hud/held_presses.h"
#include "app/hud/item_sound.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace r6m {
namespace {

using Row = std::array<uint32_t, 16>;

// Per race (0-3), group row 0 and 1: the skill of slot numbers 1-16.
constexpr std::array<std::array<Row, 2>, 4> kSlots = {{
    {{{1, 2, 3, 4, 5, 6, 0, 0, 176, 137, 0, 138, 0, 139, 0, 0},
      {16, 17, 18, 19, 20, 21, 0, 0, 176, 137, 0, 138, 0, 139, 0, 0}}},
    {{{31, 32, 33, 34, 35, 36, 0, 0, 177, 137, 0, 138, 0, 139, 0, 140},
      {46, 47, 48, 49, 50, 51, 0, 0, 178, 137, 0, 138, 0, 139, 0, 140}}},
    {{{61, 62, 63, 64, 65, 66, 0, 0, 179, 137, 0, 138, 0, 139, 0, 0},
      {76, 77, 78, 79, 80, 81, 0, 0, 180, 137, 0, 138, 0, 139, 0, 0}}},
    {{{91, 92, 93, 94, 95, 96, 0, 0, 181, 137, 0, 138, 0, 139, 0, 0},
      {106, 107, 108, 109, 110, 111, 0, 0, 182, 137, 0, 138, 0, 139, 0, 0}}},
}};

// Slot numbers 101-113.
constexpr std::array<uint32_t, 13> kSupport = {0,   0,   121, 134, 133, 129, 130,
                                               131, 123, 124, 122, 132, 246};

const Row& SlotsOf(int race, int32_t skillGroup) {
  // The double modulo keeps the index in 0-3 for a negative race too: -1 % 4 is -1, and (-1 + 4) %
  // 4 gives 3.
  return kSlots[size_t(((race % 4) + 4) % 4)][skillGroup == 2 ? 1 : 0];
}

int32_t GroupOf(const r6m::WindowContext& c) { return c.snapshot ? c.snapshot->skillGroup : 0; }

}  // namespace

// The tables start at 0 and the numbers at 1 and 101, so for race 0 slot 9 reads index 8 and gives
// 176, and slot 103 reads index 2 and gives 121. Numbers in the gap, such as 17, give 0 just like
// the tables' zero entries.
uint32_t QuickSlotVnum(int race, int32_t skillGroup, int32_t s) {
  if (s >= 1 && s <= 16) return SlotsOf(race, skillGroup)[size_t(s - 1)];
  if (s >= 101 && s <= 113) return kSupport[size_t(s - 101)];
  return 0;
}

int32_t QuickSlotPosition(const r6m::WindowContext& c, const r6net::Entity& player,
                          uint32_t skill) {
  const Row& own = SlotsOf(player.race, GroupOf(c));
  for (size_t i = 0; i < own.size(); ++i) {
    // Zeros are unused numbers in a row, so they are passed over; otherwise skill 0 would answer
    // 7.
    if (own[i] != 0 && own[i] == skill) return int32_t(i) + 1;
  }
  for (size_t i = 0; i < kSupport.size(); ++i) {
    if (kSupport[i] == skill) return int32_t(i) + 101;
  }
  return 0;
}

const r6m::SkillInfo* QuickSlotSkill(const r6m::WindowContext& c, const r6net::Entity& player,
                                     int32_t s) {
  const uint32_t skill = QuickSlotVnum(player.race, GroupOf(c), s);
  if (skill == 0 || !c.snapshot || !c.tables) return nullptr;
  const auto& levels = c.snapshot->skillLevels;
  if (skill >= levels.size() || levels[skill].level < 1) return nullptr;
  return c.tables->skillBook.Find(skill);
}

void UseQuickSlotAt(const r6m::WindowContext& c, const r6net::Entity& player, int32_t position) {
  if (position < 0 || position > 35 || !c.snapshot || !c.tables) return;
  const auto& entry = c.snapshot->quickSlots[size_t(position)];
  if (entry.type == 2) {
    // A skill entry stores a slot number, so race and group decide the skill at the moment of use:
    // for race 0, number 1 is skill 1 in group 1 and skill 16 in group 2.
    const uint32_t k = QuickSlotVnum(player.race, GroupOf(c), entry.position);
    const auto& levels = c.snapshot->skillLevels;
    if (k == 0 || k >= levels.size() || levels[k].level < 1) return;
    if (c.tables->skillBook.Find(k)) r6m::Request(c, r6m::kRequestUseSkill, std::to_string(k));
    return;
  }
  if (entry.type != 1) return;
  // For an item the entry's position is the inventory cell; a cell that has since been emptied
  // ends the use here.
  auto it = c.snapshot->inventory.find(entry.position);
  if (it == c.snapshot->inventory.end()) return;
  const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, it->second.vnum);
  if (!info) return;
  if (info->type == "ITEM_COSTUME" && info->subtype == "COSTUME_MOUNT") {
    r6m::Request(c, r6m::kRequestPrepareDismount);
  }
  r6m::ItemSound(c, entry.position, true);
  if (c.network) c.network->UseItem(entry.position);
}

void UseQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player, int32_t i,
                  int32_t quickPage) {
  UseQuickSlotAt(c, player, i + 8 * quickPage);
}

bool RightPressQuickCell(const r6m::WindowContext& c, const r6net::Entity& player,
                         const QuickSlots& q, int32_t quickPage, float x, float y) {
  // The bar's cells are tested first, so they win where boxes overlap. True means a cell took the
  // press, even when its slot was empty and nothing was used.
  for (int32_t i = 0; i < kBarCellButtons; ++i) {
    const size_t k = size_t(FixedIndex(FixedButton::kBarCell) + i);
    if (!r6m::BoxHolds(q.fixedBoxes[k], x, y)) continue;
    UseQuickSlotAt(c, player, BarCellPosition(q, i));
    return true;
  }
  for (int32_t i = 0; i < kQuickSlotButtons; ++i) {
    const size_t k = size_t(FixedIndex(FixedButton::kQuickSlot) + i);
    if (!r6m::BoxHolds(q.fixedBoxes[k], x, y)) continue;
    UseQuickSlot(c, player, i, quickPage);
    return true;
  }
  return false;
}

void PlaceOnQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player,
                      const QuickPicks& picks, int32_t position) {
  if (position < 0 || position > 35 || !c.snapshot) return;
  const auto& slots = c.snapshot->quickSlots;
  r6m::UiSound(c, "click");
  const auto add = [&](int32_t at, int32_t type, int32_t index) {
    if (c.network) c.network->AddQuickSlot(at, type, index);
  };
  // A slot being moved: swapped with the target, or moved onto an empty one.
  if (picks.pickedQuickSlot && *picks.pickedQuickSlot >= 0) {
    // Taking the pick out before the checks ends the move on every path, so a drop on the slot it
    // came from simply cancels it.
    const int32_t a = std::exchange(*picks.pickedQuickSlot, -1);
    if (a == position || a > 35 || slots[size_t(a)].type == 0) return;
    // Both entries are copied before anything is sent. With an item from cell 12 at position 3
    // dropped on skill number 1 at position 5, position 5 gets (1, 12) and then position 3 gets
    // (2, 1).
    const auto from = slots[size_t(a)], to = slots[size_t(position)];
    add(position, from.type, from.position);
    if (to.type != 0) {
      add(a, to.type, to.position);
    } else if (c.network) {
      c.network->RemoveQuickSlot(a);
    }
    return r6m::UiSound(c, "drop");
  }
  if (picks.inventoryPicked && *picks.inventoryPicked >= 0 &&
      *picks.inventoryPicked < picks.bagCells) {
    add(position, 1, std::exchange(*picks.inventoryPicked, -1));
    return r6m::UiSound(c, "drop");
  }
  const int32_t pick = picks.characterPicked ? *picks.characterPicked : -1;
  // Picks 0-99 index the skills list; higher ones go through PickedSkillVnum.
  const bool row =
      picks.skills && pick >= 0 && pick <= 99 && size_t(pick) < picks.skills->size();
  // The learned support skill with a level may be dragged here too; the skill
  // bar's slots and the action buttons take it, so this bar does as well.
  const uint32_t support = pick >= 100 ? PickedSkillVnum(c, picks) : 0;
  if (row || support != 0) {
    const uint32_t skill = row ? (*picks.skills)[size_t(pick)] : support;
    // Skill 0 would land on the first support number, which stands for no
    // skill: it would overwrite the target with nothing.
    const int32_t s = skill == 0 ? 0 : QuickSlotPosition(c, player, skill);
    // A skill without a slot number sends nothing, yet the pick still ends below.
    if (s > 0) add(position, 2, s);
    *picks.characterPicked = -1;
    return r6m::UiSound(c, "drop");
  }
  if (slots[size_t(position)].type == 0 || !picks.pickedQuickSlot) return;
  *picks.pickedQuickSlot = position;
  r6m::UiSound(c, "pick");
}

uint32_t PickedSkillVnum(const r6m::WindowContext& c, const QuickPicks& picks) {
  if (!picks.characterPicked) return 0;
  const int32_t pick = *picks.characterPicked;
  if (pick >= 0 && pick <= 99) {
    return picks.skills && size_t(pick) < picks.skills->size() ? (*picks.skills)[size_t(pick)]
                                                                : 0;
  }
  if (pick < 100 || !picks.supportSkills) return 0;
  // Pick 100 is the first support skill, so 110 reads index 10. Only skill 122, at level 1 or
  // more, passes.
  const size_t at = size_t(pick - 100);
  if (at >= picks.supportSkills->size() || (*picks.supportSkills)[at] != 122) return 0;
  const auto* levels = c.snapshot ? &c.snapshot->skillLevels : nullptr;
  return levels && levels->size() > 122 && (*levels)[122].level >= 1 ? 122 : 0;
}

void PressQuickSlot(const r6m::WindowContext& c, const r6net::Entity& player,
                    r6m::HeldPresses& held, const QuickPicks& picks, bool desktop,
                    int32_t position) {
  if (!c.snapshot) return;
  const auto& slots = c.snapshot->quickSlots;
  const int32_t s = position;
  if (s < 0 || size_t(s) >= slots.size()) return;
  // The flag is cleared as it is read, so it swallows one press and the next works normally.
  if (std::exchange(held.quickSlotHold.removed, false)) return;
  const auto add = [&](int32_t at, int32_t type, int32_t index) {
    if (c.network) c.network->AddQuickSlot(at, type, index);
  };
  // The move is kept in held here; picks.pickedQuickSlot is not read on this path.
  if (desktop && held.pickedQuickSlot >= 0) {
    const int32_t d = std::exchange(held.pickedQuickSlot, -1);
    if (s == d || d > 35 || slots[size_t(d)].type == 0) return;
    const auto from = slots[size_t(d)], to = slots[size_t(s)];
    add(s, from.type, from.position);
    if (to.type == 0) {
      if (c.network) c.network->RemoveQuickSlot(d);
    } else {
      add(d, to.type, to.position);
    }
    return r6m::UiSound(c, "drop");
  }
  if (picks.inventoryPicked && *picks.inventoryPicked >= 0 &&
      *picks.inventoryPicked < picks.bagCells) {
    add(s, 1, std::exchange(*picks.inventoryPicked, -1));
    return r6m::UiSound(c, "drop");
  }
  // A skill carried off the open character window goes on the slot.
  if (const uint32_t skill = PickedSkillVnum(c, picks); skill != 0) {
    // A non-zero skill already proves that characterPicked is not null, which the reset below
    // relies on.
    const int32_t at = QuickSlotPosition(c, player, skill);
    if (at >= 1) add(s, 2, at);
    *picks.characterPicked = -1;
    return r6m::UiSound(c, "drop");
  }
  if (desktop) {
    if (slots[size_t(s)].type == 0) return;
    held.pickedQuickSlot = s;
    return r6m::UiSound(c, "pick");
  }
  UseQuickSlotAt(c, player, s);
}

void TurnQuickPage(DesktopKeys& keys, int32_t step) {
  // Steps must not be negative: from page 0, 3 gives page 3, while -1 would leave -1, because %
  // keeps the sign.
  keys.quickPage = (keys.quickPage + step) % 4;
}

void ShowRowPage(DesktopKeys& keys, const QuickSlots& q, int32_t row) {
  if (row < 0 || size_t(row) >= q.quickRowPages.size()) return;
  keys.quickPage = q.quickRowPages[size_t(row)];
}

int32_t BarCellPosition(const QuickSlots& q, int32_t cell) {
  const int32_t row = cell / kQuickSlotButtons, column = cell % kQuickSlotButtons;
  // Cell 13 is row 1, column 5 with eight cells a row; if that row shows page 2, the position is 2
  // * 8 + 5 = 21.
  return q.quickRowPages[size_t(row)] * kQuickSlotButtons + column;
}

}  // namespace r6m
