/*
 * Builds a skill's tooltip from its description record, the player's level and the table's
 * formulas. SkillTooltip adds title, grade, description and conditions, then the values at the
 * current level and those at the next one, both through EffectLines. The lines pass through a
 * Lines helper, which turns each opened section into a gap above the next line. FindSkillText may
 * read the description file on the way.
 */
#include "ui/tables/skill_tooltip.h"

#include <algorithm>
#include <limits>

#include "net/world_records.h"
#include "ui/kit/c_numbers.h"
#include "ui/tables/effect_line.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_descriptions.h"

namespace r6m {

namespace {

constexpr uint32_t kTitleColour = 0xF2E7C1;
constexpr uint32_t kGradeColour = 0x8EC292;
constexpr uint32_t kTextColour = 0xC2C2C2;
constexpr uint32_t kConditionColour = 0xBEB47D;
constexpr uint32_t kNextColour = 0xE57976;
constexpr float kSectionGap = 5;

constexpr const char* kGradeNames[] = {"", "SKILL_GRADE_NAME_MASTER",
                                       "SKILL_GRADE_NAME_GRAND_MASTER",
                                       "SKILL_GRADE_NAME_PERFECT_MASTER"};

// A formula's whole part, kept within int for the game strings' "%d".
int WholePart(float value) {
  const int64_t n = TruncateToInt64(value);
  constexpr int64_t kLow = std::numeric_limits<int>::min();
  constexpr int64_t kHigh = std::numeric_limits<int>::max();
  return int(std::clamp(n, kLow, kHigh));
}

// Appends lines, handing each the gap of the sections opened since the last.
struct Lines {
  TooltipLines& out;
  float gap = 0;
  // Gaps add up: two sections opened with no line between them put 10 above the next line.
  void Section() { gap += kSectionGap; }
  void Add(std::u32string text, uint32_t colour) {
    TooltipLine line;
    line.text = std::move(text);
    line.colour = colour;
    line.gapAbove = gap;
    gap = 0;
    out.push_back(std::move(line));
  }
};

// Adds the effects, then duration, cooldown and cost. `power` goes to Evaluate as its level, so
// "k" in these formulas is the power, 0.5 at level 20, and not the level itself.
void EffectLines(GameTables& tables, const SkillText& text, uint32_t skill, float power,
                 const std::map<std::string, float>& values, uint32_t colour, Lines& lines) {
  GameStrings& strings = tables.gameStrings;
  for (const SkillText::Effect& e : text.effects) {
    const float x = SkillBook::Evaluate(e.first, power, values);
    const float y = e.second.empty() ? 0.0f : SkillBook::Evaluate(e.second, power, values);
    lines.Add(EffectLine(e.text, x, y), colour);
  }
  if (!text.duration.empty()) {
    const int d = WholePart(SkillBook::Evaluate(text.duration, power, values));
    // The value is cut to its whole part first, so a duration under one second gets no line.
    if (d > 0) lines.Add(GameString(strings, "TOOLTIP_SKILL_DURATION", d), colour);
  }
  const SkillInfo* info = tables.skillBook.Find(skill);
  if (!info) return;
  if (!info->cooldownFormula.empty()) {
    const int q = WholePart(SkillBook::Evaluate(info->cooldownFormula, power, values));
    if (q > 0) {
      // The number is not put into the string but appended after it.
      lines.Add(GameString(strings, "TOOLTIP_SKILL_COOL_TIME", 0) + NumberText(q), colour);
    }
  }
  if (!info->costFormula.empty()) {
    const int n = WholePart(SkillBook::Evaluate(info->costFormula, power, values));
    // A cost whose whole part is 0 gets no line; this is the last line, so returning skips nothing
    // else.
    if (n == 0) return;
    if (info->Has("USE_HP")) {
      lines.Add(GameString(strings, "TOOLTIP_NEED_HP", n), colour);
    } else if (n == -1) {
      // A cost of exactly -1 stands for all the points and has a text without a number. USE_HP is
      // tested first and takes precedence.
      lines.Add(GameString(strings, "TOOLTIP_NEED_ALL_SP", 0), colour);
    } else {
      lines.Add(GameString(strings, "TOOLTIP_NEED_SP", n), colour);
    }
  }
}

}  // namespace

void SkillTooltip(GameTables& tables, const std::vector<r6net::SkillLevel>& levels,
                  uint32_t skill, const std::map<std::string, float>& values,
                  TooltipLines& lines) {
  const SkillText* t = FindSkillText(tables.skillTexts, skill);
  if (!t) return;
  GameStrings& strings = tables.gameStrings;
  // A skill past the end of the list counts as level 0 without a grade: it shows the first title
  // and the values of the first level.
  const bool listed = skill < levels.size();
  const int level = listed ? levels[skill].level : 0;
  const int grade = listed ? levels[skill].masterType : -1;
  Lines out{lines};
  out.Add(t->titles[grade >= 0 ? std::min(grade, 2) : 0], kTitleColour);
  // `c` is the grade limited to 0 to 3; it picks the grade's name and the way levels are counted
  // below.
  int c = 0;
  if (grade > 0) {
    out.Section();
    c = std::min(grade, 3);
    // The grade's name is formatted with the title of grade 0, not with the one shown above.
    out.Add(GameFormat(strings, kGradeNames[c], {t->titles[0]}), kGradeColour);
  }
  const std::vector<std::u32string> description = SplitDescription(t->description);
  if (!description.empty()) {
    out.Section();
    for (const std::u32string& line : description) out.Add(line, kTextColour);
  }
  if (!t->conditions.empty()) {
    out.Section();
    for (const std::u32string& line : t->conditions) out.Add(line, kConditionColour);
  }
  // Turns the level into a step within the grade: level 15 without a grade is step 15 of 20, level
  // 25 at grade 1 is step 6 of 10, and level 30 at grade 2 is step 1 of 10.
  const int step = c == 0 ? level : c == 1 ? level - 19 : level - 29;
  const int steps = c == 0 ? 20 : 10;
  if (level > 0) {
    out.Section();
    // Grade 3 has no steps left to count, so it shows only its values.
    if (c != 3) {
      const char* key = step == steps ? "TOOLTIP_SKILL_LEVEL_MASTER" : "TOOLTIP_SKILL_LEVEL";
      out.Add(GameString(strings, key, step), kTextColour);
    }
    EffectLines(tables, *t, skill, SkillBook::Power(level), values, kTextColour, out);
  }
  // Also runs at level 0, where it previews step 1 with the power of level 1. At the grade's last
  // step there is no next level to show.
  if (c != 3 && step < steps) {
    out.Section();
    std::u32string next = GameString(strings, "TOOLTIP_NEXT_SKILL_LEVEL_1", step + 1);
    // A "%d" still standing after GameString has put in the next step takes the number of steps,
    // 20 or 10.
    if (const size_t at = next.find(U"%d"); at != std::u32string::npos) {
      next.replace(at, 2, NumberText(steps));
    }
    out.Add(std::move(next), kNextColour);
    EffectLines(tables, *t, skill, SkillBook::Power(level + 1), values, kNextColour, out);
  }
}

}  // namespace r6m
