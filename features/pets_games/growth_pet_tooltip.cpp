// The growth pet's lines in item tooltips: level and stage, age, carrier
// note, life time, type, bonuses and skills, all read from the item.
#include <algorithm>

#include "features/pets_games/growth_pet.h"
#include "ui/kit/translation.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

constexpr uint32_t kTipTitle = 0xF2E7C1, kTipGrey = 0xC2C2C2, kTipYellow = 0xFFC800,
                   kTipRed = 0xFF6B5A, kTipGreen = 0x8FE07A;

// A group's first line written gets the space above it.
struct TipGroup {
  r6m::TooltipLines& lines;
  bool started = false;
  void Add(std::u32string text, uint32_t colour) {
    r6m::TooltipLine line;
    line.text = std::move(text);
    line.colour = colour;
    line.gapAbove = started ? 0 : 5;
    started = true;
    lines.push_back(std::move(line));
  }
};

}  // namespace

void PetOfficialTooltip(const PetOfficialState& s, const r6net::InventoryItem& item,
                        const r6m::ItemInfo* info, int64_t now, r6m::TooltipLines& lines) {
  if (s.systemMode != 2 || !r6m::IsGrowthPet(item.vnum, info)) return;
  const PetData d = ReadPet(item, now);
  TipGroup first{lines};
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
    first.Add(Fill(U"Duración: {A} / {B} Horas",
                   {{U"{A}", Number(static_cast<long long>(d.secondsLeft / 3600))},
                    {U"{B}", Number(static_cast<long long>(d.secondsTotal / 3600))}}),
              kTipGrey);
  }
  TipGroup type{lines};
  if (d.typeKnown && d.type >= 1 && d.type <= 8) {
    type.Add(r6m::AppText(kTypes[size_t(d.type - 1)]), kTipYellow);
  }
  TipGroup bonuses{lines};
  for (size_t k = 0; k < 3; ++k) {
    if (d.bonusValues[k] > 0) {
      bonuses.Add(r6m::AppText(kBonus[k]) + U" " + Percent(d.bonusValues[k]), kTipGreen);
    }
  }
  TipGroup skills{lines};
  for (size_t k = 0; k < 3; ++k) {
    const int32_t skill = d.skillTypes[k];
    if (skill < 1 || skill > 23) continue;
    skills.Add(Fill(U"{N} (etapa {L})", {{U"{N}", r6m::AppText(kSkills[size_t(skill)].name)},
                                         {U"{L}", Number(d.skillLevels[k])}}),
               kTipGrey);
  }
}

}  // namespace r6app
