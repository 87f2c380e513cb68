#pragma once
// The skill tooltip: a skill's description lines at the player's current and
// next level, as the hover tips and the character window show them. It only
// builds lines; the HUD measures and draws the card. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/tooltip_line.h"

namespace r6net {
struct SkillLevel;
}

namespace r6m {

struct GameTables;

// Appends the lines of `skill` to `lines` (not cleared first); `levels` is
// the player's skill-level list indexed by skill number, `values` the named
// values every formula reads. Nothing for a skill without a description.
void SkillTooltip(GameTables& tables, const std::vector<r6net::SkillLevel>& levels,
                  uint32_t skill, const std::map<std::string, float>& values,
                  TooltipLines& lines);

}  // namespace r6m
