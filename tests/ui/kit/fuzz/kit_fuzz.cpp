/*
 * Feeds one fuzz input to one of three text readers: the first byte modulo 3 picks the formula
 * evaluator, the item table or the skill book, and the rest is its text. What the tables keep is
 * then looked up again, and a broken promise traps, which stops the run.
 */
#include "tests/ui/kit/fuzz/kit_fuzz.h"

#include <map>
#include <string>
#include <string_view>

#include "ui/kit/item_table.h"
#include "ui/kit/skill_book.h"

namespace r6fuzz {

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Formula(const std::string& text) {
  static const std::map<std::string, float> vars = {{"x", 5}, {"", 1}, {"SkillPoint", 9}};
  (void)r6m::SkillBook::Evaluate(text, 0.5f);
  (void)r6m::SkillBook::Evaluate(text, -1e30f, vars);
}

void ItemTable(const std::string& text) {
  r6m::ItemTable table;
  r6m::ReadItemTable(text, table);
  // Compared by address: a listed vnum must give its own entry, not an equal copy or that of a
  // range covering it.
  for (const auto& [vnum, info] : table.items) Check(r6m::FindItemInfo(table, vnum) == &info);
  for (const auto& [first, last] : table.ranges) {
    // Strict, so a range from 10 to 10 must not be kept.
    Check(last > first);
    Check(r6m::FindItemInfo(table, first) != nullptr);  // a range starts at a line of its own
    (void)r6m::FindItemInfo(table, last);
    (void)r6m::FindItemInfo(table, last + 1);
  }
}

void SkillTable(const std::string& text) {
  r6m::SkillBook book;
  // Every path the book asks for gets the same text.
  book.Load([&](const std::string&) { return std::vector<uint8_t>(text.begin(), text.end()); });
  for (const auto& [vnum, skill] : book.skills) {
    Check(book.Find(vnum) == &skill);
    Check(skill.grades >= 1 && skill.grades <= 4 && skill.targets >= 1);
    Check(skill.job >= -1 && skill.job <= 3);
    if (skill.job >= 0 && skill.motion >= 0 && skill.motion < 25) {
      // Skills may share a job and motion, so only a non-null answer is required.
      Check(book.ByMotion(skill.job, skill.motion) != nullptr);
    }
    // Runs below and past the kept grades: a skill of one grade must still give an icon for -1 and
    // 4.
    for (int grade = -1; grade <= 4; ++grade) {
      (void)skill.MotionFor(grade);
      (void)skill.AnimationFor(grade);
      Check(skill.IconFor(grade) != nullptr);
    }
    for (const std::string* formula :
         {&skill.costFormula, &skill.cooldownFormula, &skill.hitsFormula}) {
      (void)r6m::SkillBook::Evaluate(*formula, r6m::SkillBook::Power(int(skill.motion)));
    }
  }
}

}  // namespace

void RunKitInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Formula(text);
      break;
    case 1:
      ItemTable(text);
      break;
    default:
      SkillTable(text);
      break;
  }
}

}  // namespace r6fuzz
