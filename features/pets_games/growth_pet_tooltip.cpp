// The growth pet's lines in item tooltips: level and stage, age, carrier
// note, life time, type, bonuses and skills, all read from the item.
#include <algorithm>

#include "app/hud/window_context.h"
#include "features/pets_games/growth_pet.h"
#include "ui/tables/game_tables.h"
#include "ui/kit/translation.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

// Builds the text lines shown for a growth pet, by two separate paths. PetOfficialTooltip appends
// to the lines of an item's own tooltip and decodes that item with ReadPet. PetOfficialHover
// serves the pet windows: it tests the pointer against the boxes kept in the state's buttons,
// fills the state's tooltip and returns the box that was hit. Those boxes come from the drawing,
// so the hover has to run after it. Both paths turn the pet's numbers into text through the same
// name tables, and check each number's range before it is used as an index.
constexpr uint32_t kTipTitle = 0xF2E7C1, kTipGrey = 0xC2C2C2, kTipYellow = 0xFFC800,
                   kTipRed = 0xFF6B5A, kTipGreen = 0x8FE07A;

// A group's first line written gets the space above it.
struct TipGroup {
  // A reference to the caller's list: several groups in turn append to the same lines, while each
  // keeps its own started flag. A group that adds nothing therefore leaves no gap behind.
  r6m::TooltipLines& lines;
  bool started = false;
  void Add(std::u32string text, uint32_t colour) {
    // Built in place: a tooltip line is large to move.
    r6m::TooltipLine& line = lines.emplace_back();
    line.text = std::move(text);
    line.colour = colour;
    line.gapAbove = started ? 0 : 5;
    started = true;
  }
};

}  // namespace

void PetOfficialTooltip(const PetOfficialState& s, const r6net::InventoryItem& item,
                        const r6m::ItemInfo* info, int64_t now, r6m::TooltipLines& lines) {
  // Leaves the lines untouched for other system modes and for items that are not growth pets, so
  // it can be called for an item of another kind.
  if (s.systemMode != 2 || !r6m::IsGrowthPet(item.vnum, info)) return;
  const PetData d = ReadPet(item, now);
  TipGroup first{lines};
  // The stage is clamped to 0 to 3 before it indexes kStages; a stage of 7 would show the last of
  // these four names.
  first.Add(Fill(U"Nivel {N}", {{U"{N}", Number(d.level)}}) + U" (" +
                r6m::AppText(kStages[size_t(std::clamp(d.stage, 0, 3))]) + U")",
            kTipTitle);
  first.Add(Fill(U"Edad: {N}", {{U"{N}", DaysText(d.ageDays)}}), kTipGrey);
  if (d.notStarted) {
    first.Add(r6m::AppText(U"En el Trasportín: se puede comerciar (30 días como máximo)"),
              kTipYellow);
  }
  if (d.expired) {
    first.Add(r6m::AppText(U"Ha expirado"), kTipRed);
  } else {
    // The cast drops the part of an hour: 5400 seconds left show as 1, and under an hour shows 0
    // although the pet has not expired.
    first.Add(Fill(U"Duración: {A} / {B} Horas",
                   {{U"{A}", Number(static_cast<long long>(d.secondsLeft / 3600))},
                    {U"{B}", Number(static_cast<long long>(d.secondsTotal / 3600))}}),
              kTipGrey);
  }
  TipGroup type{lines};
  // Types count from 1 and each owns two neighbouring entries of kTypes, so type 3 reads entry 4
  // here. The text in entry 5 is used only by the hover.
  if (d.typeKnown && d.type >= 1 && d.type <= 8) {
    type.Add(r6m::AppText(kTypes[size_t(2 * (d.type - 1))]), kTipYellow);
  }
  TipGroup bonuses{lines};
  for (size_t k = 0; k < 3; ++k) {
    // Only bonuses above zero get a line; if all three are zero the whole group is missing.
    if (d.bonusValues[k] > 0) {
      bonuses.Add(r6m::AppText(kBonus[k]) + U" " + Percent(d.bonusValues[k]), kTipGreen);
    }
  }
  TipGroup skills{lines};
  for (size_t k = 0; k < 3; ++k) {
    const int32_t skill = d.skillTypes[k];
    // Entries 1 to 23 of kSkills are the usable ones. This also drops 0 and the 99 that SkillTip
    // treats as a blocked cell, before either can index the table.
    if (skill < 1 || skill > 23) continue;
    skills.Add(Fill(U"{N} (etapa {L})", {{U"{N}", r6m::AppText(kSkills[size_t(skill)].name)},
                                         {U"{L}", Number(d.skillLevels[k])}}),
               kTipGrey);
  }
}

}  // namespace r6app

namespace r6app {

namespace {

// Unlike TipGroup this keeps no memory of earlier lines, so the caller names the gap itself; by
// default a line sits directly under the one before it.
void TipLine(r6m::TooltipLines& lines, std::u32string text, uint32_t colour, float gap = 0) {
  r6m::TooltipLine& line = lines.emplace_back();
  line.text = std::move(text);
  line.colour = colour;
  line.gapAbove = gap;
}

// The lines of skill cell k of the summoned pet; `main`: the main window's,
// which offer training and a book.
void SkillTip(r6m::TooltipLines& lines, const PetData& d, size_t k, bool main) {
  const int32_t t = d.skillTypes[k], level = d.skillLevels[k];
  // The blocked test comes first: a cell at or past openSkillSlots reads as blocked even if it
  // holds a valid skill. With two open slots, k = 2 is blocked.
  if (t == 99 || int32_t(k) >= d.openSkillSlots) {
    return TipLine(lines, r6m::AppText(U"Casilla de habilidad bloqueada."), 0xF2E7C1);
  }
  if (t >= 1 && t <= 23) {
    const GrowthSkill& skill = kSkills[size_t(t)];
    TipLine(lines, r6m::AppText(skill.name), 0xF2E7C1);
    TipLine(lines, r6m::AppText(kSkillTexts[size_t(t)]), 0xC2C2C2, 3);
    TipLine(lines, Fill(U"Nivel: {N}", {{U"{N}", Number(level)}}), 0xC2C2C2, 5);
    // Level 20 is the top, so at 19 the line offers 20 and at 20 it is left out, as is the
    // training offer below.
    if (level <= 19) {
      TipLine(lines,
              Fill(U"Próximo nivel: {N} (máx. {M})",
                   {{U"{N}", Number(level + 1)}, {U"{M}", Number(20)}}),
              0xC2C2C2);
    }
    if (skill.recharge >= 1) {
      TipLine(lines, Fill(U"Tiempo de carga: {N} s", {{U"{N}", Number(skill.recharge)}}),
              0xFFC800);
    }
    if (main && level <= 19) {
      TipLine(lines,
              Fill(U"Clic: entrenamiento heroico ({N} Quol)", {{U"{N}", Dots(kPetTrainPrice)}}),
              0x9A9A9A);
    }
    return;
  }
  // Reached by an open cell whose type is neither 99 nor 1 to 23.
  TipLine(lines, r6m::AppText(U"Casilla de habilidad libre."), 0xF2E7C1);
  if (main) TipLine(lines, r6m::AppText(U"Arrastra aquí un libro de habilidad de mascota."), 0xC2C2C2);
}

}  // namespace

r6m::Box PetOfficialHover(PetOfficialState& s, const r6m::WindowContext& c,
                          const PetOfficialInputs& in) {
  // Cleared before the early return, so a tooltip from the frame before cannot stay when the
  // pointer leaves.
  s.tooltip.clear();
  s.tooltipWidth = 200;
  r6m::Box found;
  if (!in.desktopPointer || !in.pointerOver) return found;
  const PetOfficialButtons& b = s.buttons;
  const auto over = [&](const r6m::Box& box) {
    // The first hit wins: once found has a width, every later test fails. The order of the blocks
    // below is therefore the priority between overlapping windows: name window, sub window, main
    // window, mini cells. The box.w test keeps out boxes that were not drawn.
    return found.w <= 0 && box.w > 0 && in.pointerOver(box);
  };
  const int32_t bagCells =
      c.tables ? c.tables->inventoryLayout.bagCells : r6m::InventoryLayout{}.bagCells;
  const auto itemAt = [&](int32_t position) {
    return c.snapshot && position >= 0 ? BagItem(*c.snapshot, position, bagCells) : nullptr;
  };
  // The item's own tooltip over its box.
  const auto item = [&](const r6m::Box& box, int32_t position) {
    const r6net::InventoryItem* it = itemAt(position);
    // An empty cell does not claim the hover, so a box tested later may still take it.
    if (!it || !over(box)) return;
    if (in.itemTooltip) in.itemTooltip(*it, s.tooltip, s.tooltipWidth);
    found = box;
  };
  if (s.nameOpen) item(b.nameItem, s.nameCell);
  if (s.subWindow >= 0) {
    for (int32_t i = 0; i < 9; ++i) {
      // The box is that of cell i, but the item is the one kept under the owner's index, so a cell
      // can show the tooltip of an item stored under another cell. A negative owner means there is
      // nothing to show.
      const int32_t owner = FeedOwner(s, c, i);
      if (owner >= 0) item(b.subSlots[size_t(i)], s.subCells[size_t(owner)]);
    }
  }
  const r6net::InventoryItem* pet = PetOfficialSummoned(c, in.petCell);
  const PetData d = pet ? ReadPet(*pet, in.serverNow) : PetData{};
  if (s.mainOpen) {
    if (s.page == 1) {
      item(b.attrSlots[0], s.attrCells[0]);
      item(b.attrSlots[1], s.attrCells[1]);
    } else if (s.page == 2) {
      item(b.reviveSlots[0], s.reviveCell);
      for (size_t k = 0; k < 10; ++k) item(b.reviveItems[k], s.reviveCells[k]);
    } else if (pet) {
      int32_t cell = -1;
      PetOfficialSummoned(c, in.petCell, &cell);
      item(b.petSlot, cell);
      for (size_t k = 0; k < 3; ++k) {
        if (!over(b.skills[k])) continue;
        SkillTip(s.tooltip, d, k, true);
        found = b.skills[k];
      }
      if (over(b.expGauge)) {
        const auto left = [](int64_t need, uint64_t have) {
          // The uint64_t amount is made signed before the subtraction, so having more than needed
          // gives a negative number that max turns into 0: need 100, have 130 shows 0. An unsigned
          // subtraction would wrap to a huge value.
          return Dots(std::max<long long>((long long)need - (long long)have, 0));
        };
        TipLine(s.tooltip, Fill(U"EXP actual: {N}", {{U"{N}", Dots((long long)d.exp)}}), 0xC2C2C2);
        TipLine(s.tooltip, Fill(U"EXP restante: {N}", {{U"{N}", left(d.expNeeded, d.exp)}}),
                0xC2C2C2);
        TipLine(s.tooltip,
                Fill(U"EXP de objeto actual: {N}", {{U"{N}", Dots((long long)d.itemExp)}}),
                0xC2C2C2, 5);
        TipLine(s.tooltip,
                Fill(U"EXP de objeto restante: {N}",
                     {{U"{N}", left(d.itemExpNeeded, d.itemExp)}}),
                0xC2C2C2);
        found = b.expGauge;
      }
      if (over(b.determine)) {
        TipLine(s.tooltip, r6m::AppText(U"Orbe de mascota"), 0xF2E7C1);
        // An unknown or out-of-range type gets the hint below; otherwise both kTypes entries are
        // shown, 4 and 5 for type 3.
        if (d.typeKnown && d.type >= 1 && d.type <= 8) {
          TipLine(s.tooltip, r6m::AppText(kTypes[size_t(2 * (d.type - 1))]), 0xC2C2C2);
          TipLine(s.tooltip, r6m::AppText(kTypes[size_t(2 * (d.type - 1) + 1)]), 0xC2C2C2);
        } else {
          TipLine(s.tooltip,
                  r6m::AppText(U"Usa un Orbe de mascota para revelar el tipo de tu mascota."),
                  0xC2C2C2);
        }
        found = b.determine;
      }
      if (over(b.name)) {
        TipLine(s.tooltip, r6m::AppText(U"Clic: cambiar el nombre (Pergamino de nombre)."),
                0xC2C2C2);
        found = b.name;
      }
    }
  }
  // Outside the mainOpen block, because the mini cells exist whenever a pet is summoned. Passing
  // false leaves out the training and book lines.
  if (pet) {
    for (size_t k = 0; k < 3; ++k) {
      if (!over(b.miniSkills[k])) continue;
      SkillTip(s.tooltip, d, k, false);
      found = b.miniSkills[k];
    }
  }
  return found;
}

}  // namespace r6app
