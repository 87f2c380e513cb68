#pragma once
// A skill row of the character window as the look tests draw it: the three
// grade pictures "grade0".."grade2" (icons/gradeN.png), level 7.
#include <cstdint>
#include <string>

#include "ui/hud/character.h"
#include "ui/kit/hud.h"

namespace r6test {

inline r6m::CharacterView::Skill GradedSkill(r6m::Hud& hud, int32_t grade, bool canRaise) {
  r6m::CharacterView::Skill skill;
  for (int g = 0; g < 3; ++g) skill.grades[size_t(g)] = hud.Icon("grade" + std::to_string(g));
  skill.grade = grade;
  skill.level = U"7";
  skill.canRaise = canRaise;
  return skill;
}

}  // namespace r6test
