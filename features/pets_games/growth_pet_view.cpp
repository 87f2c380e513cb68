// The growth-pet windows' per-frame refill: cells whose items moved are
// dropped, then the whole view is rebuilt from the state and the snapshot.
#include <algorithm>

#include "app/hud/window_context.h"
#include "features/pets_games/growth_pet.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

// Rebuilds the growth-pet windows' view each frame and draws it. RefillPetOfficial first forgets
// remembered cells whose item no longer matches, then empties the view and fills the mini display,
// the open page, the sub window and the name window from what is left. DrawPetOfficialWindows runs
// that refill, lets the drawing write the button boxes, and only then asks the hover for a
// tooltip, since the hover reads those boxes. The small lookups in between turn a cell position
// into an item and its table entry, and give null or a default when the snapshot or the tables are
// absent.
constexpr int32_t kGrowthWornCell = 31;

// Gives an empty slot both for no item and for an item without a table entry, so callers may pass
// null freely. The size is held to 1 to 3 cells.
PetOfficialView::Slot SlotOf(const r6m::WindowContext& c, const r6net::InventoryItem* item,
                             bool dimmed = false) {
  PetOfficialView::Slot s;
  if (!item) return s;
  const r6m::ItemInfo* info = PetItemInfo(c, item->vnum);
  if (!info) return s;
  s.icon = info->icon;
  s.cells = std::clamp(info->size, 1, 3);
  s.count = int32_t(item->count);
  s.dimmed = dimmed;
  return s;
}

// A remembered cell whose item is gone or changed is forgotten.
void DropStale(const r6m::WindowContext& c, int32_t& cell, uint32_t number) {
  if (cell < 0) return;
  const r6net::InventoryItem* item = PetItemAt(c, cell);
  if (!item || item->vnum != number) cell = -1;
}

std::array<PetOfficialView::Skill, 3> SkillCells(const PetData& d) {
  std::array<PetOfficialView::Skill, 3> cells;
  for (size_t k = 0; k < 3; ++k) {
    const int32_t t = d.skillTypes[k];
    // Blocked is tested before the skill, in the same order as SkillTip, so picture and tooltip
    // agree. State 1 is blocked and 2 holds a skill; an open cell without a skill keeps the
    // default state.
    if (t == 99 || int32_t(k) >= d.openSkillSlots) {
      cells[k].state = 1;
    } else if (t >= 1 && t <= 23) {
      cells[k].state = 2;
      cells[k].icon = std::string("skill/") + kSkills[size_t(t)].icon;
      cells[k].level = Number(d.skillLevels[k]);
    }
  }
  return cells;
}

float Fraction(const PetData& d) {
  // A total of zero gives an empty bar instead of a division by zero.
  return d.secondsTotal > 0 ? float(d.secondsLeft / d.secondsTotal) : 0.0f;
}

void FillInfoPage(PetOfficialView& v, const r6m::WindowContext& c, const PetOfficialInputs& in,
                  const r6net::InventoryItem* pet, const PetData& d) {
  v.hasPet = pet != nullptr;
  // Without a pet all three cells show as blocked; with one, SkillCells replaces them at the end.
  for (PetOfficialView::Skill& k : v.skills) k.state = 1;
  if (!pet) {
    v.name = r6m::AppText(U"Invoca una mascota de crecimiento.");
    return;
  }
  v.petSlot = SlotOf(c, pet);
  v.stage = r6m::AppText(kStages[size_t(std::clamp(d.stage, 0, 3))]);
  // A name carried by the item itself comes first, then the item name looked up through the
  // callback, and an empty text if no callback is set.
  v.name = !pet->name.empty() ? r6m::DecodeServerText(pet->name)
           : in.itemName      ? in.itemName(pet->vnum)
                              : std::u32string{};
  v.level = Number(d.level);
  v.age = DaysText(d.ageDays);
  v.expired = d.expired;
  v.duration = d.expired ? r6m::AppText(U"Ha expirado")
                         : Number((long long)(d.secondsLeft / 3600)) + U" / " +
                               Number((long long)(d.secondsTotal / 3600)) + U" " +
                               r6m::AppText(U"Horas");
  v.durationFill = Fraction(d);
  v.expBars = PetExpBars(d);
  for (size_t k = 0; k < 3; ++k) v.bonuses[k] = Percent(d.bonusValues[k]);
  v.skills = SkillCells(d);
}

void FillAttrPage(PetOfficialView& v, const PetOfficialState& s, const r6m::WindowContext& c,
                  const PetOfficialInputs& in) {
  const r6net::InventoryItem* pet = s.attrCells[0] >= 0 ? PetItemAt(c, s.attrCells[0]) : nullptr;
  const r6net::InventoryItem* enchant = s.attrCells[1] >= 0 ? PetItemAt(c, s.attrCells[1]) : nullptr;
  v.attrPet = SlotOf(c, pet);
  v.attrItem = SlotOf(c, enchant);
  if (!pet) return;
  // The result preview is the same pet drawn dimmed, and appears once a cell is chosen for the
  // second slot.
  if (s.attrCells[1] >= 0) v.attrResult = SlotOf(c, pet, true);
  const PetData d = ReadPet(*pet, in.serverNow);
  if (d.typeKnown && d.type >= 1 && d.type <= 8) {
    v.typeLines = {r6m::AppText(kTypes[size_t(2 * (d.type - 1))]),
                   r6m::AppText(kTypes[size_t(2 * (d.type - 1) + 1)])};
  } else {
    v.typeLines = {r6m::AppText(U"Tipo desconocido.")};
  }
}

void FillRevivePage(PetOfficialView& v, PetOfficialState& s, const r6m::WindowContext& c,
                    const PetOfficialInputs& in) {
  int32_t needed = 0, put = 0;
  // Without a chosen pet needed stays 0, so the count reads for example 0/0 and reviveShort stays
  // false.
  if (const r6net::InventoryItem* dead = s.reviveCell >= 0 ? PetItemAt(c, s.reviveCell) : nullptr) {
    const PetData d = ReadPet(*dead, in.serverNow);
    v.revivePet = SlotOf(c, dead, true);
    v.revivedPet = SlotOf(c, dead);
    v.reviveAge = DaysText(d.ageDays);
    // Shows the age at 80 percent, rounded down: 25 days become 20, and 7 become 5. The product is
    // taken in 64 bits so a large age cannot overflow.
    v.reviveAgeAfter = DaysText(int32_t(int64_t(d.ageDays) * 80 / 100));
    needed = PetReviveNeeds(d.ageDays);
  }
  for (size_t k = 0; k < s.reviveCells.size(); ++k) {
    if (s.reviveCells[k] < 0) continue;
    const r6net::InventoryItem* item = PetItemAt(c, s.reviveCells[k]);
    if (!item) continue;
    v.reviveItems[k] = SlotOf(c, item);
    // Whole stacks count, and a stack whose count is 0 still counts as one item: counts of 0 and 3
    // add up to 4.
    put += std::max<int32_t>(int32_t(item->count), 1);
  }
  v.reviveCount = Number(put) + U"/" + Number(needed);
  v.reviveShort = put < needed;
  for (const char32_t* line : kHelp) v.help.push_back(r6m::AppText(line));
  // Four help lines to a page, rounded up, and at least one page: 9 lines give (9 + 3) / 4 = 3
  // pages.
  const int32_t pages = std::max<int32_t>((int32_t(v.help.size()) + 3) / 4, 1);
  // The clamped page is written back to the state, so stepping past either end does not pile up
  // there. This is why the function takes the state without const.
  s.helpPage = std::clamp(s.helpPage, 0, pages - 1);
  v.helpPage = s.helpPage;
}

}  // namespace

int32_t PetBagCells(const r6m::WindowContext& c) {
  // Without tables the bag size falls back to the default of InventoryLayout. PetOfficialSummoned
  // counts from this number too, so both must come from here.
  return c.tables ? c.tables->inventoryLayout.bagCells : r6m::InventoryLayout{}.bagCells;
}

const r6net::InventoryItem* PetItemAt(const r6m::WindowContext& c, int32_t position) {
  return c.snapshot && position >= 0 ? BagItem(*c.snapshot, position, PetBagCells(c)) : nullptr;
}

const r6m::ItemInfo* PetItemInfo(const r6m::WindowContext& c, uint32_t vnum) {
  return c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
}

bool IsGrowthPetItem(const r6m::WindowContext& c, uint32_t vnum) {
  return r6m::IsGrowthPet(vnum, PetItemInfo(c, vnum));
}

int32_t PetItemHeight(const r6m::WindowContext& c, int32_t position) {
  const r6net::InventoryItem* item = PetItemAt(c, position);
  const r6m::ItemInfo* info = item ? PetItemInfo(c, item->vnum) : nullptr;
  // An item that is missing or not in the tables counts as one cell high.
  return info ? std::clamp(info->size, 1, 3) : 1;
}

int32_t PetBookSkill(uint32_t vnum) {
  // Two runs of book numbers map onto one run of skills: 55010 to 55027 give 1 to 18, and 55034 to
  // 55038 give 19 to 23. Any other vnum gives 0, which is no skill.
  if (vnum >= 55010 && vnum <= 55027) return int32_t(vnum - 55009);
  if (vnum >= 55034 && vnum <= 55038) return int32_t(vnum - 55015);
  return 0;
}

// One item per ten days begun, at least one: 0 and 10 days need 1, 11 days need 2, 25 days need 3.
int32_t PetReviveNeeds(int32_t ageDays) { return std::max((ageDays + 9) / 10, 1); }

const r6net::InventoryItem* PetOfficialSummoned(const r6m::WindowContext& c, int32_t petCell,
                                                int32_t* cell) {
  // The cell the server named, else the pet cell worn past the bag.
  for (const int32_t at : {petCell, PetBagCells(c) + kGrowthWornCell}) {
    if (at < 0 || !c.snapshot) continue;
    const auto it = c.snapshot->inventory.find(at);
    if (it == c.snapshot->inventory.end() || it->second.vnum == 0) continue;
    if (!IsGrowthPetItem(c, it->second.vnum)) continue;
    if (cell) *cell = at;
    return &it->second;
  }
  return nullptr;
}

std::array<float, 5> PetExpBars(const PetData& d) {
  std::array<float, 5> bars{};
  // The level's experience is split over four bars, each a quarter. With 1000 needed and 600 held,
  // q is 250 and the bars are 1, 1, 0.4 and 0. A need of zero leaves all four empty.
  const double q = double(d.expNeeded) * 0.25;
  if (q > 0) {
    for (int k = 0; k < 4; ++k) {
      bars[size_t(k)] = float(std::clamp((double(d.exp) - k * q) / q, 0.0, 1.0));
    }
  }
  // The fifth bar is the item experience, filled as a single share of its own need.
  if (d.itemExpNeeded >= 1) {
    bars[4] = float(std::clamp(double(d.itemExp) / double(d.itemExpNeeded), 0.0, 1.0));
  }
  return bars;
}

void RefillPetOfficial(PetOfficialState& s, const r6m::WindowContext& c,
                       const PetOfficialInputs& in, bool inGame, double now) {
  if (s.systemMode != 2 || !inGame) {
    s.nameOpen = s.mainOpen = false;
    s.subWindow = -1;
    // Nothing is drawn in this case, so the boxes of the last drawn frame are emptied here;
    // otherwise they could still be pressed.
    s.buttons = {};
    return;
  }
  // Stale cells go before the view is built, because the fill functions below read these same
  // cells.
  for (size_t i = 0; i < s.subCells.size(); ++i) DropStale(c, s.subCells[i], s.subNumbers[i]);
  for (size_t i = 0; i < s.attrCells.size(); ++i) DropStale(c, s.attrCells[i], s.attrNumbers[i]);
  DropStale(c, s.reviveCell, s.reviveNumber);
  for (size_t i = 0; i < s.reviveCells.size(); ++i) {
    DropStale(c, s.reviveCells[i], s.reviveNumbers[i]);
  }
  // Here it is enough that the cell holds some item; its vnum is not compared.
  if (s.nameOpen && !PetItemAt(c, s.nameCell)) s.nameOpen = false;
  // `now` is the clock messageTime is measured on, while pet ages and durations use in.serverNow;
  // the two must not be swapped.
  if (now - s.messageTime > kPetMessageSeconds) s.message.clear();

  PetOfficialView& v = s.view;
  // Every frame starts from an empty view, so a field not filled below shows its default and not
  // last frame's value.
  v = {};
  const r6net::InventoryItem* pet = PetOfficialSummoned(c, in.petCell);
  const PetData d = pet ? ReadPet(*pet, in.serverNow) : PetData{};
  // The mini display depends only on a summoned pet, not on the main window being open.
  if (pet) {
    v.mini = true;
    v.miniPet = SlotOf(c, pet);
    v.miniDuration = Fraction(d);
    v.miniExpBars = PetExpBars(d);
    v.miniSkills = SkillCells(d);
  }
  v.open = s.mainOpen;
  v.page = s.page;
  v.subWindow = s.subWindow;
  if (v.open) {
    if (s.page == 0) {
      FillInfoPage(v, c, in, pet, d);
    } else if (s.page == 1) {
      FillAttrPage(v, s, c, in);
    } else {
      FillRevivePage(v, s, c, in);
    }
  }
  v.subOpen = s.subWindow >= 0;
  if (v.subOpen) {
    // Sub windows numbered above 2 share the third title.
    v.subTitle = r6m::AppText(kTitles[size_t(std::min(s.subWindow, 2))]);
    for (size_t i = 0; i < 9; ++i) {
      v.subSlots[i] = SlotOf(c, s.subCells[i] >= 0 ? PetItemAt(c, s.subCells[i]) : nullptr);
    }
  }
  v.nameOpen = s.nameOpen;
  v.nameRename = s.nameRename;
  if (v.nameOpen) {
    v.nameItem = SlotOf(c, PetItemAt(c, s.nameCell));
    v.nameText = s.nameText;
    // The price belongs to hatching, so it stays empty when the window was opened to rename.
    if (!s.nameRename) v.namePrice = Fill(U"Precio: {N} Quol", {{U"{N}", Dots(kPetHatchPrice)}});
  }
  v.message = s.message;
  v.messageOk = s.messageOk;
  v.messageWindow = s.messageWindow;
}

void DrawPetOfficialWindows(PetOfficialState& s, const r6m::WindowContext& c,
                            const PetOfficialInputs& in, bool inGame, double now) {
  // Runs before the checks below, so the windows also close when leaving the game while there is
  // no hud to draw with.
  RefillPetOfficial(s, c, in, inGame, now);
  if (s.systemMode != 2 || !inGame || !c.hud || !c.shaders) return;
  DrawPetOfficial(*c.hud, c.view, *c.shaders, c.width, c.height, s.view, s.buttons);
  const r6m::Box hovered = PetOfficialHover(s, c, in);
  // An item box can be hit and still have no lines, when no item tooltip callback is set; nothing
  // is drawn then.
  if (hovered.w > 0 && !s.tooltip.empty()) {
    c.hud->DrawItemTooltipAt(c.view, *c.shaders, c.width, c.height, s.tooltip, s.tooltipWidth,
                             hovered, 0);
  }
}

}  // namespace r6app
