// The character window's skill helpers and the alignment ranks; the skill bar
// and the hunt settings read the same labels and lists.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "ui/hud/character.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

// The lists keep their storage: the window refills them every frame it draws.
void ResetCharacterButtons(CharacterButtons& buttons) {
  CharacterButtons fresh;
  const auto keep = [](auto& from, auto& to) {
    from.clear();
    to.swap(from);
  };
  keep(buttons.skillPlus, fresh.skillPlus);
  keep(buttons.skillSlots, fresh.skillSlots);
  keep(buttons.supportSlots, fresh.supportSlots);
  keep(buttons.emoteSlots, fresh.emoteSlots);
  keep(buttons.emoteIds, fresh.emoteIds);
  keep(buttons.questRows, fresh.questRows);
  keep(buttons.questRowIndex, fresh.questRowIndex);
  keep(buttons.tooltipLines, fresh.tooltipLines);
  keep(buttons.detailRows, fresh.detailRows);
  keep(buttons.detailRowIndex, fresh.detailRowIndex);
  buttons = std::move(fresh);
}

int32_t AlignmentRank(int32_t alignment) {
  if (alignment > 11999) return 0;
  if (alignment > 7999) return 1;
  if (alignment > 3999) return 2;
  if (alignment > 999) return 3;
  if (alignment >= 0) return 4;
  if (alignment >= -3999) return 5;
  if (alignment >= -7999) return 6;
  if (alignment >= -11999) return 7;
  return 8;
}

uint32_t AlignmentColour(int32_t rank) {
  static constexpr uint32_t kColours[9] = {0x00CCFF, 0x0090FF, 0x5C6EFF, 0x9B9BFF, 0xFFFFFF,
                                           0xCF7500, 0xEB5300, 0xE30000, 0xFF0000};
  return kColours[std::clamp(rank, 0, 8)];
}

std::u32string SkillLabel(const std::vector<r6net::SkillLevel>& levels, uint32_t skill) {
  r6net::SkillLevel entry;
  if (skill < levels.size()) entry = levels[skill];
  const int64_t level = entry.level;
  if (entry.masterType <= 0) return NumberText(level);
  if (entry.masterType == 1) return U"M" + NumberText(std::max<int64_t>(level - 19, 1));
  if (entry.masterType == 2) return U"G" + NumberText(std::max<int64_t>(level - 29, 1));
  return U"P";
}

std::vector<const SkillInfo*> ClassSkills(const SkillBook& book,
                                          const std::vector<r6net::SkillLevel>& levels,
                                          int32_t race, int32_t skillGroup) {
  static constexpr uint32_t kGroups[4][2][7] = {
      {{1, 2, 3, 4, 5, 6, 176}, {16, 17, 18, 19, 20, 21, 176}},
      {{31, 32, 33, 34, 35, 36, 177}, {46, 47, 48, 49, 50, 51, 178}},
      {{61, 62, 63, 64, 65, 66, 179}, {76, 77, 78, 79, 80, 81, 180}},
      {{91, 92, 93, 94, 95, 96, 181}, {106, 107, 108, 109, 110, 111, 182}}};
  const int32_t job = ((race % 4) + 4) % 4;
  std::vector<const SkillInfo*> list;
  const auto listed = [&](uint32_t vnum) {
    return std::any_of(list.begin(), list.end(),
                       [vnum](const SkillInfo* s) { return s->vnum == vnum; });
  };
  if (skillGroup == 1 || skillGroup == 2) {
    for (uint32_t vnum : kGroups[job][skillGroup - 1]) {
      const SkillInfo* skill = vnum != 0 ? book.Find(vnum) : nullptr;
      if (skill != nullptr) list.push_back(skill);
    }
  }
  for (const auto& [vnum, skill] : book.skills) {
    if (listed(vnum) || vnum >= levels.size() || (vnum >= 176 && vnum <= 183)) continue;
    if (levels[vnum].level <= 0 || vnum == 6 || vnum == 21 || vnum == 36 || vnum == 51) continue;
    // The table's motion column is the skill's number within its class.
    if (skill.job != job || skill.motion < 1 || skill.motion > 24) continue;
    list.push_back(&skill);
  }
  if (list.size() > 7) list.resize(7);
  return list;
}

bool CanRaiseSkill(const SkillInfo& skill, const std::vector<r6net::SkillLevel>& levels,
                   int32_t skillPoints, int32_t horsePoints) {
  const bool known = skill.vnum < levels.size();
  const r6net::SkillLevel entry = known ? levels[skill.vnum] : r6net::SkillLevel{};
  if (skill.horse) return horsePoints > 0 && (!known || entry.level < 20);
  // The group's seventh skills (176..182) rise only through their books.
  return skillPoints > 0 && entry.masterType == 0 && (!known || entry.level <= 16) &&
         !(skill.vnum >= 176 && skill.vnum <= 182);
}

void FillSupports(CharacterView& v, CharacterState& s,
                  const std::vector<r6net::SkillLevel>& levels, int32_t comboSetting) {
  static constexpr uint32_t kCells[12] = {122, 123, 121, 124, 125, 129, 142, 0, 130, 131, 141, 0};
  static const std::map<uint32_t, const char*> kPictures = {
      {121, "tongsol"},   {122, "combo"},  {123, "fishing"},      {124, "mining"},
      {129, "polymorph"}, {131, "summon"}, {142, "hit_attribute"}};
  static const char* const kPassives[8] = {"palbang",    "amseup", "swaeryeong", "yongpa",
                                           "gigongcham", "hwajo",  "maryeong",   "byeorak"};
  const auto levelOf = [&](uint32_t skill) {
    return skill < levels.size() ? levels[skill].level : 0;
  };
  v.supports.clear();
  s.supportNumbers.clear();
  for (int32_t cell = 0; cell < 12; ++cell) {
    const uint32_t number = kCells[cell];
    const auto picture = kPictures.find(number);
    if (picture == kPictures.end() || (number == 142 && levelOf(142) <= 0)) continue;
    CharacterView::Support support;
    support.slot = cell;
    support.icon = std::string("skill/common/support/") + picture->second;
    if (levelOf(number) > 0) support.level = SkillLabel(levels, number);
    support.active = cell == 0 && comboSetting > 0;
    v.supports.push_back(std::move(support));
    s.supportNumbers.push_back(number);
  }
  // The first learned passive of each range takes its fixed cell.
  const auto passive = [&](uint32_t first, int32_t cell, const char* prefix) {
    for (uint32_t i = 0; i < 8; ++i) {
      if (levelOf(first + i) <= 0) continue;
      v.supports.push_back({cell, std::string("skill/passive/") + prefix + kPassives[i],
                            SkillLabel(levels, first + i), false});
      s.supportNumbers.push_back(first + i);
      return;
    }
  };
  passive(221, 7, "p_");
  passive(236, 4, "pp_");
}

}  // namespace r6m
