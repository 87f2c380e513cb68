/*
 * Turns the server's skill levels, a list indexed by skill number, into a level label and a
 * class's skill list. The list holds pointers into the book's map, so it must not outlive a reload
 * of the book.
 */
#include "ui/tables/skill_levels.h"

#include <algorithm>

#include "ui/kit/c_numbers.h"

namespace r6m {

std::u32string SkillLabel(const std::vector<r6net::SkillLevel>& levels, uint32_t skill) {
  r6net::SkillLevel entry;
  if (skill < levels.size()) entry = levels[skill];
  const int64_t level = entry.level;
  if (entry.masterType <= 0) return NumberText(level);
  // Level 25 reads "M6" with master type 1, and level 30 reads "G1" with type 2; a level below the
  // grade's start still reads 1.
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
  // The second remainder keeps a negative race within 0 to 3: -1 gives 3.
  const int32_t job = ((race % 4) + 4) % 4;
  std::vector<const SkillInfo*> list;
  const auto listed = [&](uint32_t vnum) {
    return std::any_of(list.begin(), list.end(),
                       [vnum](const SkillInfo* s) { return s->vnum == vnum; });
  };
  if (skillGroup == 1 || skillGroup == 2) {
    // The group's row is listed whether learned or not; only numbers the book lacks are left out.
    for (uint32_t vnum : kGroups[job][skillGroup - 1]) {
      const SkillInfo* skill = vnum != 0 ? book.Find(vnum) : nullptr;
      if (skill != nullptr) list.push_back(skill);
    }
  }
  for (const auto& [vnum, skill] : book.skills) {
    // The size check must come before levels[vnum] is read. Skills 176 to 183, like 6, 21, 36 and
    // 51 below, can enter the list only through the group row.
    if (listed(vnum) || vnum >= levels.size() || (vnum >= 176 && vnum <= 183)) continue;
    if (levels[vnum].level <= 0 || vnum == 6 || vnum == 21 || vnum == 36 || vnum == 51) continue;
    // The table's motion column is the skill's number within its class.
    if (skill.job != job || skill.motion < 1 || skill.motion > 24) continue;
    list.push_back(&skill);
  }
  // The group row was added first, so the cut drops the extra learned skills with the highest
  // numbers.
  if (list.size() > 7) list.resize(7);
  return list;
}

}  // namespace r6m
