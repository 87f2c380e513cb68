#pragma once
// A skill tooltip's world for tests: one skill with every section (two
// titles more for its grades, a description, two conditions, a duration,
// two effects, cool time and cost), a second with a title only, and the
// game strings they use.
#include <string>
#include <vector>

#include "net/world_records.h"
#include "tests/ui/tables/tooltip_lines_text.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_tooltip.h"

namespace r6test {

// A skill with every section, its table record and the game strings it uses.
struct SkillTooltipWorld {
  r6m::GameTables tables;
  std::vector<r6net::SkillLevel> levels = std::vector<r6net::SkillLevel>(10);

  SkillTooltipWorld() {
    r6m::ParseSkillTexts(
        "5\tGolpe\tGolpe M\tGolpe G\tUn golpe fuerte.\tArma|Montado\t10+20*k"
        "\tDaño %d\t100*k\t\tVelocidad %.1f%%\tk*10\n"
        "6\tSolo\n",
        tables.skillTexts.table);
    tables.skillTexts.table[0];
    r6m::SkillInfo info;
    info.vnum = 5;
    info.costFormula = "40*k";
    info.cooldownFormula = "30-10*k";
    tables.skillBook.skills[5] = info;
    tables.gameStrings.table = {
        {"TOOLTIP_SKILL_LEVEL", "Nivel %d"},
        {"TOOLTIP_SKILL_LEVEL_MASTER", "Nivel %d (M)"},
        {"TOOLTIP_NEXT_SKILL_LEVEL_1", "Siguiente %d de %d"},
        {"TOOLTIP_SKILL_DURATION", "Duración %d s"},
        {"TOOLTIP_SKILL_COOL_TIME", "Espera: "},
        {"TOOLTIP_NEED_SP", "PM %d"},
        {"TOOLTIP_NEED_ALL_SP", "Todos los PM"},
        {"TOOLTIP_NEED_HP", "PV %d"},
        {"SKILL_GRADE_NAME_MASTER", "%s Maestro"},
        {"SKILL_GRADE_NAME_GRAND_MASTER", "%s Gran Maestro"},
        {"SKILL_GRADE_NAME_PERFECT_MASTER", "%s Perfecto"},
    };
  }

  r6m::TooltipLines Build(uint32_t skill, int level, int grade) {
    if (skill < levels.size()) levels[skill] = {level, grade};
    r6m::TooltipLines lines;
    r6m::SkillTooltip(tables, levels, skill, {}, lines);
    return lines;
  }

  std::string Lines(uint32_t skill, int level, int grade) {
    return Describe(Build(skill, level, grade));
  }
};

}  // namespace r6test
