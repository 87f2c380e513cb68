/*
 * Prepares what the automatic hunt shows and knows about its slots. RefreshAutoHunt derives the
 * premium state and each cell's picture, presence and bag count from the slot numbers, the tables
 * and the snapshot, and leaves the switches and slot values alone. It calls AutoHuntSkillIcon for
 * skill slots and AutoHuntPotionKind for item slots. Tables or HUD may be absent from the context;
 * the steps that need them are then skipped.
 */
#include "app/hud/auto_hunt_view.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/hud/item_cells.h"
#include "base/look.h"
#include "app/hud/window_context.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6m {
namespace {

// Matched before the item table is consulted, so these numbers give kind 3 even when the table
// does not know them.
constexpr uint32_t kCapes[] = {70038, 70057, 76007, 39006};
constexpr uint32_t kNotPotions[] = {39008, 71001, 39030, 71094, 71004, 71015, 71016, 71017};
constexpr int32_t kAffectItemType = 511;
constexpr uint32_t kPremiumHuntAffect = 706;

template <size_t N>
bool In(const uint32_t (&list)[N], uint32_t item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

}  // namespace

bool Hunting(const WindowContext& c) { return c.autoHunt && c.autoHunt->view.hunting; }

// The first matching test wins, so the order of the tests is part of the result.
int32_t AutoHuntPotionKind(GameTables& tables, uint32_t item) {
  if (In(kCapes, item)) return 3;
  const ItemInfo* info = FindItemInfo(tables, item);
  const bool use = info && info->type == "ITEM_USE";
  // Must come before the general USE_AFFECT test: with 511 as its first value such an item gives
  // 4, with another value it gives 2 unless it is in kNotPotions.
  if (use && info->subtype == "USE_AFFECT" && info->values[0] == kAffectItemType) return 4;
  // Past this line info is not null, because use is true only when the item was found.
  if (In(kNotPotions, item) || !use) return 0;
  const std::string& sub = info->subtype;
  // A potion whose first two values are both zero or less falls through to 0.
  if ((sub == "USE_POTION" || sub == "USE_POTION_NODELAY") &&
      (info->values[0] > 0 || info->values[1] > 0)) {
    return 1;
  }
  if (sub == "USE_ABILITY_UP" || sub == "USE_AFFECT" || sub == "USE_POTION_CONTINUE") return 2;
  return 0;
}

// Builds the picture in layers, each able to replace the one before: the atlas cut-out, then the
// large picture if it exists, then the classic icon. Without a HUD the atlas result is returned as
// it is.
ScreenImage AutoHuntSkillIcon(const WindowContext& c, const SkillInfo& skill) {
  ScreenImage image;
  int32_t grade = 0;
  if (c.snapshot && skill.vnum < c.snapshot->skillLevels.size()) {
    grade = std::clamp(c.snapshot->skillLevels[skill.vnum].masterType, 0, 3);
  }
  if (c.tables) {
    uint16_t width = 0, height = 0;
    const uint16_t atlas = SkillAtlas(*c.tables, skill.atlas, width, height);
    // The size divides the pixel coordinates into 0..1, so a zero size must skip this: 64 in an
    // atlas 256 wide becomes 0.25.
    if (width != 0 && height != 0) {
      const float* uv = skill.IconFor(grade);
      image.texture = atlas;
      image.uMin = uv[0] / width, image.vMin = uv[1] / height;
      image.uMax = uv[2] / width, image.vMax = uv[3] / height;
      image.aspect = 1;
    }
  }
  if (!c.hud) return image;
  // The range check also guards the subscript of kJobFolders below.
  if (skill.job >= 0 && skill.job <= 3) {
    std::string name = skill.animation;
    for (char& ch : name) ch = (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
    // Grades 0, 1 and 2 ask for the endings _01, _02 and _03; grade 3 shares _03.
    const int d = grade < 0 ? 1 : std::min(grade + 1, 3);
    const std::string hd =
        std::string("ui/skill_hd/") + kJobFolders[skill.job] + "/" + name + "_0" + std::to_string(d);
    if (HasPicture(*c.hud, hd)) image = c.hud->Icon(hd);
  }
  ClassicSkillIcon(*c.hud, gDesktopPoint > 0, skill, grade, image);
  return image;
}

void RefreshAutoHunt(const WindowContext& c, double now) {
  if (!c.autoHunt || !c.snapshot) return;
  AutoHunt& a = *c.autoHunt;
  AutoHuntView& v = a.view;
  const NetworkClient::Snapshot& s = *c.snapshot;
  // 1. The first premium affect without end or ending later counts.
  v.premium = false;
  // An affect of this type that has already ended does not stop the search, as a later one may
  // still run.
  for (const auto& [key, affect] : s.timedAffects) {
    if (affect.type != kPremiumHuntAffect) continue;
    if (affect.untilMs == 0) {
      v.premium = true;
      v.premiumLeft.clear();
      break;
    }
    // Milliseconds become seconds to match now: an untilMs of 90000 with now at 30 leaves 60
    // seconds.
    const double end = double(affect.untilMs) / 1000;
    if (end > now) {
      v.premium = true;
      if (c.tables) v.premiumLeft = SecondToDHM(c.tables->gameStrings, end - now);
      break;
    }
  }
  // 2. Skill slots keep their icon text and count.
  for (int i = 0; i < kAutoHuntItemSlot; ++i) {
    AutoHuntView::Cell& cell = v.cells[size_t(i)];
    cell.potion = false;
    const SkillInfo* skill = a.slots[size_t(i)] && c.tables
                                 ? c.tables->skillBook.Find(a.slots[size_t(i)])
                                 : nullptr;
    // The image is not reset for an empty slot, so present must be checked before the image is
    // used.
    cell.present = skill != nullptr;
    if (skill) cell.image = AutoHuntSkillIcon(c, *skill);
  }
  // 3. Item slots with the bag's count of each.
  const int bag = BagCellCount(c);
  for (int i = kAutoHuntItemSlot; i < kAutoHuntSlots; ++i) {
    AutoHuntView::Cell& cell = v.cells[size_t(i)];
    const uint32_t n = a.slots[size_t(i)];
    const ItemInfo* info = n && c.tables ? FindItemInfo(*c.tables, n) : nullptr;
    cell.present = info != nullptr;
    cell.icon = info ? info->icon : std::string();
    // Kind 1 alone sets this, so timed items, capes and affect items are not marked as potions.
    cell.potion = n != 0 && c.tables && AutoHuntPotionKind(*c.tables, n) == 1;
    int64_t count = 0;
    for (const auto& [cellIndex, item] : s.inventory) {
      // Stopping here relies on the inventory being walked in ascending cell order; cells from bag
      // upward are not counted.
      if (cellIndex >= bag) break;
      // A stack with count 0 still counts as one item, so stacks of 200, 0 and 5 give 206.
      if (cellIndex >= 0 && n != 0 && item.vnum == n) count += std::max<uint32_t>(item.count, 1);
    }
    // The sum is kept in 64 bits and capped, so the narrowing cannot wrap to a negative count.
    cell.count = int32_t(std::min<int64_t>(count, INT32_MAX));
  }
}

}  // namespace r6m
