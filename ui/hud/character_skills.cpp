// The character window's skill helpers and the alignment ranks.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "ui/hud/character.h"
#include "ui/tables/skill_levels.h"

namespace r6m {

// The lists keep their storage: the window refills them every frame it draws.
void ResetCharacterButtons(CharacterButtons& buttons) {
  // Each list is emptied, which keeps its capacity, and swapped into a fresh object whose other
  // fields hold their defaults; the move then puts it all back. A list left out of these calls
  // would still be reset but would lose its storage.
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
  // The steps are not mirrored around 0: 0 to 999 share rank 4, while -1 already falls to rank 5,
  // and -4000 is the first value of rank 6.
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

bool CanRaiseSkill(const SkillInfo& skill, const std::vector<r6net::SkillLevel>& levels,
                   int32_t skillPoints, int32_t horsePoints) {
  // A skill beyond the end of the list gets an empty entry and counts as unlearned, so its level
  // does not keep it from being raised.
  const bool known = skill.vnum < levels.size();
  const r6net::SkillLevel entry = known ? levels[skill.vnum] : r6net::SkillLevel{};
  if (skill.horse) return horsePoints > 0 && (!known || entry.level < 20);
  // The group's seventh skills (176..182) rise only through their books.
  return skillPoints > 0 && entry.masterType == 0 && (!known || entry.level <= 16) &&
         !(skill.vnum >= 176 && skill.vnum <= 182);
}

void FillSupports(CharacterView& v, CharacterState& s,
                  const std::vector<r6net::SkillLevel>& levels, int32_t comboSetting) {
  // The position is the cell and the value the skill number. Numbers without a picture are
  // skipped, which leaves cells 4 and 7 free for the two passives below.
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
  // supportNumbers grows in step with v.supports, because FillSelection finds a skill's number by
  // the position of its support.
  s.supportNumbers.clear();
  for (int32_t cell = 0; cell < 12; ++cell) {
    const uint32_t number = kCells[cell];
    const auto picture = kPictures.find(number);
    // Skill 142 shows only once learned; the other pictured skills show unlearned too, without a
    // level label.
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
  // Skills 221 to 228 compete for cell 7 and 236 to 243 for cell 4. With 223 and 225 learned, 223
  // takes cell 7 with the picture "p_swaeryeong"; with none learned no entry is added.
  passive(221, 7, "p_");
  passive(236, 4, "pp_");
}

}  // namespace r6m
