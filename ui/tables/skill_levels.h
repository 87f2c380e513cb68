#pragma once
// What the server's skill levels read as: a skill's level label and the
// class's learned skill list. The character window, the skill ring and the
// hunt settings all show the same ones.
#include <cstdint>
#include <string>
#include <vector>

#include "net/world_records.h"
#include "ui/tables/skill_book.h"

namespace r6m {

// The level text of a skill: the level, "M" or "G" and a number, or "P".
std::u32string SkillLabel(const std::vector<r6net::SkillLevel>& levels, uint32_t skill);

// The skills of the character's class, at most seven: the group's own row
// first, then the class's other learned skills in ascending number.
std::vector<const SkillInfo*> ClassSkills(const SkillBook& book,
                                          const std::vector<r6net::SkillLevel>& levels,
                                          int32_t race, int32_t skillGroup);

}  // namespace r6m
