// The skill table (line shapes, clamps, lookups, the power curve) and its
// formula language: the Part's table of formulas, random formulas against
// Python's own parser, and nesting deep enough to have exhausted the stack.
#include "ui/tables/skill_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "tests/support/run_process.h"

namespace {

using r6m::SkillBook;
using r6m::SkillInfo;

// The build has to define R6M_TEST_SOURCE_DIR as the folder that holds the Python script.
const std::string kSkillBookOracle = std::string(R6M_TEST_SOURCE_DIR) + "/skill_formula_oracle.py";

// A TAB line of the given number of fields: field i is fields[i] when given,
// else a filler that reads as the number i + 100.
std::string Line(size_t count, const std::map<size_t, std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < count; ++i) {
    auto it = fields.find(i);
    // Tabs stand between fields and not after the last, so the count is exact. The fillers show
    // which column a value came from: an icon coordinate of 112 was read from field 12.
    line += (i ? "\t" : "") + (it != fields.end() ? it->second : std::to_string(i + 100));
  }
  return line;
}

// Builds a book from literal text in place of the file. The path is checked on each read, and
// reads, when given, counts the calls to the loader.
SkillBook Load(const std::string& text, int* reads = nullptr) {
  SkillBook book;
  book.Load([&](const std::string& path) {
    if (reads) ++*reads;
    EXPECT_EQ(path, "text/skills.txt");
    return std::vector<uint8_t>(text.begin(), text.end());
  });
  return book;
}

// Seventeen fields are the least a skill needs, so the line of 16 is dropped. Fields 12 to 15 hold
// the icon, which is copied to the three grades, and with no field 17 the skill has one grade. A
// "-" in the animation field means none.
TEST(SkillTable, AShortLineGivesOneIconForEveryGrade) {
  const SkillBook book = Load(Line(16, {{0, "1"}}) + "\n" +
                              Line(17, {{0, "2"}, {1, "WARRIOR"}, {3, "-"}, {16, "Corte"}}) + "\n");
  EXPECT_EQ(book.Find(1), nullptr);
  const SkillInfo* s = book.Find(2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->job, 0);
  EXPECT_EQ(s->animation, "");
  EXPECT_EQ(s->name, U"Corte");
  EXPECT_EQ(s->grades, 1);
  EXPECT_EQ(s->weapons, "");
  EXPECT_EQ(s->hitsFormula, "");
  for (int g = 0; g < 3; ++g) {
    EXPECT_FLOAT_EQ(s->icons[g][0], 112);
    EXPECT_FLOAT_EQ(s->icons[g][3], 115);
  }
}

// Only a line of 28 fields has its own icons for the later grades: fields 18 to 21 for grade 1 and
// 22 to 25 for grade 2. On shorter lines the icon of fields 12 to 15 serves each grade, even where
// those columns are partly there. IconFor clamps its grade, so -1 gives the first icon and 9 the
// last.
TEST(SkillTable, GradeIconsAreKeptOnlyOnFullLines) {
  const SkillBook book = Load(Line(26, {{0, "1"}}) + "\n" + Line(27, {{0, "2"}}) + "\n" +
                              Line(28, {{0, "3"}, {26, "-"}, {27, "2+k\r"}}) + "\n");
  for (uint32_t v : {1u, 2u}) {
    const SkillInfo* s = book.Find(v);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->IconFor(1)[0], 112) << v;
    EXPECT_FLOAT_EQ(s->IconFor(2)[0], 112) << v;
    EXPECT_EQ(s->grades, 4) << v;  // field 17 reads 117, clamped
  }
  const SkillInfo* full = book.Find(3);
  EXPECT_FLOAT_EQ(full->IconFor(-1)[0], 112);
  EXPECT_FLOAT_EQ(full->IconFor(1)[0], 118);
  EXPECT_FLOAT_EQ(full->IconFor(2)[3], 125);
  EXPECT_FLOAT_EQ(full->IconFor(9)[0], 122);
  EXPECT_EQ(full->weapons, "");
  EXPECT_EQ(full->hitsFormula, "2+k\r");  // the carriage return stays
}

// Each case overrides a few columns of a full line and checks what they became. Grades are held
// between 1 and 4 and targets at 1 or more. The animation is put in upper case, while job words
// must match exactly, and numbers that can't be read give 0. A "-" stays as written in the cost
// formula, unlike in the animation and weapon columns.
TEST(SkillTable, FieldsReadAndClamp) {
  struct Case {
    std::map<size_t, std::string> fields;
    std::function<void(const SkillInfo&)> check;
  };
  const Case cases[] = {
      {{{17, "0"}}, [](const SkillInfo& s) { EXPECT_EQ(s.grades, 1); }},
      {{{17, "9"}}, [](const SkillInfo& s) { EXPECT_EQ(s.grades, 4); }},
      {{{6, "0"}}, [](const SkillInfo& s) { EXPECT_EQ(s.targets, 1); }},
      {{{6, "-4"}}, [](const SkillInfo& s) { EXPECT_EQ(s.targets, 1); }},
      {{{6, "5"}}, [](const SkillInfo& s) { EXPECT_EQ(s.targets, 5); }},
      {{{3, "Attack_1"}}, [](const SkillInfo& s) { EXPECT_EQ(s.animation, "ATTACK_1"); }},
      {{{1, "HORSE"}},
       [](const SkillInfo& s) {
         EXPECT_TRUE(s.horse);
         EXPECT_EQ(s.job, -1);
       }},
      {{{1, "SUPPORT"}}, [](const SkillInfo& s) { EXPECT_TRUE(s.support); }},
      {{{1, "shaman"}}, [](const SkillInfo& s) { EXPECT_EQ(s.job, -1); }},  // case-sensitive
      {{{1, "VAEL"}, {5, "MAGIC"}},
       [](const SkillInfo& s) {
         EXPECT_EQ(s.job, 2);
         EXPECT_TRUE(s.magic);
       }},
      {{{4, "ATTACK_SKILL|NEED_TARGET|TOGGLE|HORSE_SKILL|USE_HP"}},
       [](const SkillInfo& s) {
         EXPECT_TRUE(s.attackSkill && s.needTarget && s.toggle && s.horseSkill);
         EXPECT_EQ(s.flags, "ATTACK_SKILL|NEED_TARGET|TOGGLE|HORSE_SKILL|USE_HP");
       }},
      {{{4, "CHARGE_ATTACK"}},
       [](const SkillInfo& s) { EXPECT_FALSE(s.attackSkill || s.needTarget || s.toggle); }},
      {{{7, "2.5"}, {8, "1e2"}, {9, "-"}, {10, "10-k"}, {11, "warrior.png"}},
       [](const SkillInfo& s) {
         EXPECT_FLOAT_EQ(s.range, 2.5f);
         EXPECT_FLOAT_EQ(s.area, 100);
         EXPECT_EQ(s.costFormula, "-");
         EXPECT_EQ(s.cooldownFormula, "10-k");
         EXPECT_EQ(s.atlas, "warrior.png");
       }},
      {{{7, "far"}, {2, "x"}},
       [](const SkillInfo& s) {
         EXPECT_EQ(s.range, 0);
         EXPECT_EQ(s.motion, 0);
       }},
      {{{26, "SWORD"}, {16, "Dr\xC3\xA1gon"}},
       [](const SkillInfo& s) {
         EXPECT_EQ(s.weapons, "SWORD");
         EXPECT_EQ(s.name, U"Dr\u00e1gon");
       }},
  };
  for (const Case& c : cases) {
    std::map<size_t, std::string> fields = c.fields;
    // The skill number is added here because the cases leave it out; without it the filler would
    // make this skill 100 and Find(7) would give null.
    fields[0] = "7";
    const SkillBook book = Load(Line(28, fields));
    ASSERT_NE(book.Find(7), nullptr);
    c.check(*book.Find(7));
  }
}

TEST(SkillTable, TheLaterLineOfANumberWinsAndLoadRebuilds) {
  SkillBook book = Load(Line(17, {{0, "5"}, {2, "1"}}) + "\n" + Line(17, {{0, "5"}, {2, "2"}}));
  EXPECT_EQ(book.Find(5)->motion, 2);
  int reads = 0;
  book = Load("", &reads);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(book.skills.empty());
  // A null loader is accepted and leaves no skills.
  book.Load(nullptr);
  EXPECT_TRUE(book.skills.empty());
}

// Grades count from 0 and each adds 25 to the motion, so motion 5 at grade 2 is 5 + 2 * 25 = 55. A
// grade below 0 or not under the skill's own count falls back to the base motion and the base
// animation. Animation names carry the grade plus one, so grade 1 ends in "_2" and grade 0 has no
// ending.
TEST(SkillTable, MotionsAndAnimationsOfGrades) {
  SkillInfo s;
  s.motion = 5;
  s.animation = "ATTACK_1";
  s.grades = 4;
  EXPECT_EQ(s.MotionFor(2), 55);
  EXPECT_EQ(s.MotionFor(4), 5);
  EXPECT_EQ(s.MotionFor(-1), 5);
  s.grades = 3;
  EXPECT_EQ(s.AnimationFor(1), "SKILL/ATTACK_1_2");
  EXPECT_EQ(s.AnimationFor(0), "SKILL/ATTACK_1");
  EXPECT_EQ(s.AnimationFor(3), "SKILL/ATTACK_1");
  s.grades = 2;
  EXPECT_EQ(s.MotionFor(2), 5);
  s.motion = std::numeric_limits<int>::max() - 10;  // from the table, unchecked
  // Adding 25 would pass the largest int, which is undefined for signed numbers, so the result
  // stops at the maximum.
  EXPECT_EQ(s.MotionFor(1), std::numeric_limits<int>::max());
  s.motion = 5;
  s.grades = 1;
  EXPECT_EQ(s.AnimationFor(1), "SKILL/ATTACK_1");
  // Horse skills take the animation name alone, with neither the "SKILL/" folder nor a grade
  // ending, even when they have several grades.
  s.horse = true;
  s.grades = 3;
  EXPECT_EQ(s.AnimationFor(1), "ATTACK_1");
}

// A match must be bounded on both sides by a "|" or by an end of the text. That is why a searched
// word may itself contain a bar, as in the last row.
TEST(SkillTable, FlagWordsMatchWhole) {
  struct Row {
    const char* flags;
    const char* word;
    bool has;
  } rows[] = {
      {"ATTACK_SKILL|SEARCH_TARGET", "SEARCH_TARGET", true},
      {"SEARCH_TARGET|ATTACK_SKILL", "SEARCH_TARGET", true},
      {"ONLY_FOR_ALLIANCE", "ONLY_FOR_ALLIANCE", true},
      {"SEARCH_TARGETS", "SEARCH_TARGET", false},     // a longer word
      {"NO_SEARCH_TARGET", "SEARCH_TARGET", false},   // a word ending in it
      {"search_target", "SEARCH_TARGET", false},      // case as written
      {"ATTACK_SKILL|SEARCH_TARGET", "ATTACK_SKILL|SEARCH_TARGET", true},
  };
  for (const Row& r : rows) {
    SkillInfo s;
    s.flags = r.flags;
    EXPECT_EQ(s.Has(r.word), r.has) << r.flags << " / " << r.word;
  }
}

// A server motion includes the grade, so it is reduced by steps of 25 before the lookup: 30 and 80
// both lead to motion 5. Jobs share motions, so the job decides between them, and among skills of
// one job the lowest number wins whatever the order of the lines.
TEST(SkillTable, ByMotionFindsTheSkillOfAServerMotion) {
  const SkillBook book = Load(Line(17, {{0, "3"}, {1, "ASSASSIN"}, {2, "5"}}) + "\n" +
                              Line(17, {{0, "1"}, {1, "WARRIOR"}, {2, "5"}}) + "\n" +
                              Line(17, {{0, "2"}, {1, "ASSASSIN"}, {2, "5"}}) + "\n" +
                              Line(17, {{0, "9"}, {1, "HORSE"}, {2, "121"}}) + "\n");
  EXPECT_EQ(book.ByMotion(1, 30)->vnum, 2u);  // the first of the job in number order
  EXPECT_EQ(book.ByMotion(0, 5)->vnum, 1u);
  EXPECT_EQ(book.ByMotion(0, 80)->vnum, 1u);
  EXPECT_EQ(book.ByMotion(3, 30), nullptr);
  EXPECT_EQ(book.ByMotion(2, 121)->vnum, 9u);  // horse skills keep their numbers, any job
  EXPECT_EQ(book.ByMotion(0, 122), nullptr);
  // The remainder is 21, which is also what 121 would reduce to. A horse skill has job -1 as well,
  // so comparing jobs and reduced motions alone would match it here.
  EXPECT_EQ(book.ByMotion(-1, 121 % 25), nullptr);  // a horse skill is no job's
}

// Levels below 1 give 0 and levels above 40 give the value of 40. The curve isn't a straight line:
// it goes from 0.4 at level 19 to 0.5 at level 20.
TEST(SkillTable, PowerCurve) {
  const std::pair<int, float> cases[] = {{-3, 0},    {0, 0},      {1, 0.05f},  {19, 0.4f},
                                         {20, 0.5f}, {30, 0.82f}, {40, 1.25f}, {99, 1.25f}};
  for (auto [level, power] : cases) EXPECT_FLOAT_EQ(SkillBook::Power(level), power) << level;
}

// The level is read through the names k and SkillPoint, and unknown names count as 0. Broken input
// never fails; it gives the value of what could be read, so "(1 + 2" is 3 and "3 4" stops after
// the 3. Dividing by zero gives 0 and the formula goes on: 2 * 3 / 0 * 5 + 1 is 0 * 5 + 1 = 1.
// Operators of equal rank go left to right, so 8 / 2 / 2 is 2.
TEST(SkillFormula, ThePartsTable) {
  const std::map<std::string, float> withX = {{"x", 5}};
  struct Case {
    const char* formula;
    float level;
    float value;
    // Rows that leave this out are evaluated without the extra variable, which is how "x+1" can
    // give both 6 and 1.
    bool vars = false;
  };
  const Case cases[] = {
      {"10 + 2 * k", 0.5f, 11},
      {"min(3, k*10, 5)", 0.2f, 2},
      {"floor(7.9)", 0, 7},
      {"abs(-3)", 0, -3},
      {"2 / 0", 0, 0},
      {"-2*3", 0, -6},
      {"(1 + 2", 0, 3},
      {"3 4", 0, 3},
      {"", 0, 0},
      {"SkillPoint*100", 0.4f, 40},
      {"x+1", 0, 6, true},
      {"x+1", 0, 1},
      // beyond the table
      {"max(1, 7, 3)", 0, 7},
      {"min()", 0, 0},
      {"floor(-0.5)", 0, -1},
      {"8 / 2 / 2", 0, 2},
      {"1 - 2 - 3", 0, -4},
      {"2 * 3 / 0 * 5 + 1", 0, 1},
      {"--2", 0, 2},
      {"2*-3", 0, -6},
      {" \t\r\n7", 0, 7},
      {"0x10 + 1e1", 0, 26},
      {"K", 3, 0},    // names are case-sensitive
      {"3 +", 0, 3},  // an operator at the end
      {"3 + # 4", 0, 3},
      {".", 0, 0},
      {"4 * (2", 0, 8},
      {"max (2, k)", 5, 5},
  };
  for (const Case& c : cases) {
    const float got = c.vars ? SkillBook::Evaluate(c.formula, c.level, withX)
                             : SkillBook::Evaluate(c.formula, c.level);
    EXPECT_FLOAT_EQ(got, c.value) << '"' << c.formula << '"';
  }
}

TEST(SkillFormula, DeepNestingGivesANumber) {
  // Open brackets, signs, the two in turn and function calls each nest in their own way, so each
  // needs the depth bound. The brackets are never closed, which the evaluator accepts.
  for (const std::string& run : {std::string(100000, '('), std::string(100000, '-'),
                                 [] {
                                   std::string s;
                                   for (int i = 0; i < 50000; ++i) s += "-(";
                                   return s;
                                 }(),
                                 [] {
                                   std::string s;
                                   for (int i = 0; i < 30000; ++i) s += "min(";
                                   return s;
                                 }()}) {
    // Past the bound an element reads as 0; what follows it may still be
    // read by the levels above (a "-" there is a subtraction).
    EXPECT_TRUE(std::isfinite(SkillBook::Evaluate(run + "1", 1))) << run.substr(0, 8);
  }
  // With brackets alone nothing outside the bound can change the value, so the exact result is
  // known: the innermost element reads as 0 and the 1 is never reached.
  EXPECT_EQ(SkillBook::Evaluate(std::string(100000, '(') + "1", 1), 0);
  // Nesting within the bound still reads whole.
  EXPECT_FLOAT_EQ(SkillBook::Evaluate(std::string(200, '(') + "7" + std::string(200, ')'), 0), 7);
  // An even number of signs cancels out, so 200 of them leave 7 positive.
  EXPECT_FLOAT_EQ(SkillBook::Evaluate(std::string(200, '-') + "7", 0), 7);
}

TEST(SkillFormula, RandomFormulasAgreeWithPythonsParser) {
  // The second argument is the number of formulas wanted and has to agree with the count checked
  // at the end.
  const r6test::ProcessResult py = r6test::RunPython(kSkillBookOracle, {"20240611", "4000"});
  ASSERT_EQ(py.exitCode, 0) << "the Python oracle failed (is /usr/bin/python3 there?)";
  // The script must compute with the same x and y, or formulas that use them will differ.
  const std::map<std::string, float> vars = {{"x", 5}, {"y", -2.5f}};
  std::istringstream in(py.out);
  std::string line;
  int count = 0, failures = 0;
  while (std::getline(in, line) && failures < 10) {
    // A line is formula, level and expected value, parted by the control character 0x1F, which
    // doesn't clash with the signs and blanks of a formula. The first and the last separator are
    // searched; if they are equal, the line has fewer than two.
    const size_t a = line.find('\x1f'), b = line.rfind('\x1f');
    ASSERT_NE(a, b) << line;
    const std::string formula = line.substr(0, a);
    const float level = std::stof(line.substr(a + 1, b - a - 1));
    const double expected = std::strtod(line.c_str() + b + 1, nullptr);
    const float got = SkillBook::Evaluate(formula, level, vars);
    ++count;
    // NaN equals nothing, itself included, so it needs its own test. The exact comparison covers
    // infinities, whose difference would be NaN. Otherwise the tolerance grows with the value but
    // not below 1e-5: an expected 1000 allows 0.01, an expected 0.001 allows 0.00001.
    const bool same = (std::isnan(expected) && std::isnan(got)) || got == float(expected) ||
                      std::fabs(got - expected) <= 1e-5 * std::max(1.0, std::fabs(expected));
    if (!same) {
      ++failures;
      ADD_FAILURE() << '"' << formula << "\" at " << level << ": ours " << got << ", Python "
                    << expected;
    }
  }
  // Without this, an empty output from the script would pass, since the loop would compare
  // nothing. Stopping early after ten failures can make it fail too.
  EXPECT_EQ(count, 4000);
}

}  // namespace
