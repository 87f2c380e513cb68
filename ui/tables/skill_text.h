#pragma once
// The client's own skill descriptions, "ui/skill_desc.txt": titles per grade,
// a description, condition lines, a duration formula and up to three effect
// lines whose values are formulas of the skill's power. Read once on first
// use and kept for the run. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct SkillText {
  struct Effect {
    std::u32string text;  // template with value places, see EffectLine
    std::string first;    // formula of the first value
    std::string second;   // formula of the second value; may be empty
  };
  std::u32string titles[3];  // grade 0, grade 1, grade 2 and above
  std::u32string description;
  std::vector<std::u32string> conditions;
  std::string duration;  // seconds; empty: none
  std::vector<Effect> effects;
};

struct SkillTexts {
  AssetLoader load;                     // set by the owner
  std::map<uint32_t, SkillText> table;  // entry 0 marks the file as read
};

// Adds one record a line: TAB columns, LF line ends (a CR stays in the last
// column), no comment lines, the first 16 columns used; a later line with
// the same number replaces the earlier one.
void ParseSkillTexts(std::string_view text, std::map<uint32_t, SkillText>& table);

// The skill's record; null for 0 and for skills without one. The first call
// reads the file, once, even when it is missing or empty.
const SkillText* FindSkillText(SkillTexts& texts, uint32_t skill);

}  // namespace r6m
