// The skill descriptions: the file's reader (line ends, column counts,
// replacement, record 0, one read), the effect-line formatter against an
// independent Python filler, and the tooltip's lines at the levels and
// grades where its sections change.
#include "ui/tables/skill_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>

#include "net/world_records.h"
#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/tables/skill_tooltip_world.h"
#include "tests/ui/tables/tooltip_lines_text.h"
#include "ui/tables/effect_line.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_tooltip.h"

namespace {

using r6m::SkillText;
using r6test::Utf8;

// R6M_TEST_SOURCE_DIR has to be a string set by the build, since the script is run from the source
// tree and not copied beside the test.
const std::string kSkillTextOracle = std::string(R6M_TEST_SOURCE_DIR) + "/effect_line_oracle.py";

// Goes straight to the parser with an empty map, so no loader takes part. The map is ordered by
// key, and a one-line text can be read back through begin().
std::map<uint32_t, SkillText> Parse(const std::string& text) {
  std::map<uint32_t, SkillText> table;
  r6m::ParseSkillTexts(text, table);
  return table;
}

// Puts each effect into one string as [text|first|second], so a single comparison checks count,
// order and both formulas. The formulas stay raw text, which keeps a trailing CR visible.
std::string Effects(const SkillText& t) {
  std::string out;
  for (const auto& e : t.effects) out += "[" + Utf8(e.text) + "|" + e.first + "|" + e.second + "]";
  return out;
}

// An empty condition prints as [] while a record without conditions gives an empty string, so the
// two can be told apart.
std::string Conditions(const SkillText& t) {
  std::string out;
  for (const auto& c : t.conditions) out += "[" + Utf8(c) + "]";
  return out;
}

// With the key as column 0, the titles are columns 1 to 3, then come description, conditions and
// duration in 4 to 6, and three effects of three columns each in 7 to 15. A line may stop at any
// column and the rest stays empty. The parser does not strip CR: it stays at the end of whichever
// column comes last, so "C\r" is the third title of a four-column line.
TEST(SkillDescriptionFile, ColumnsAsWritten) {
  struct Case {
    const char* name;
    std::string line;
    uint32_t key;
    std::string title2, description, conditions, duration, effects;
  };
  // Keys are read as a signed 32-bit number and then stored unsigned: the text of twenty nines
  // stops at 2147483647, and its negative counterpart becomes 2147483648.
  const std::vector<Case> cases = {
      {"one column", "7", 7, "", "", "", "", ""},
      {"CR in the title", "7\tA\tB\tC\r", 7, "C\r", "", "", "", ""},
      {"CR in the effect text", "7\ta\tb\tc\td\tx|y\t5*k\tDaño %d\r", 7, "c", "d", "[x][y]",
       "5*k", "[Daño %d\r||]"},
      {"full line, CR in the last formula", "7\ta\tb\tc\td\t\t\tE1\t1\t2\tE2\t3\t\tE3\t5\t6\r", 7,
       "c", "d", "", "", "[E1|1|2][E2|3|][E3|5|6\r]"},
      {"columns past 16 ignored", "7\ta\tb\tc\td\t\t\t\t\t\t\t\t\tE3\t5\t6\tmore\textra", 7, "c",
       "d", "", "", "[E3|5|6]"},
      {"empty effect text drops it", "7\ta\tb\tc\td\t\t\t\tx\ty\tE2\tk\t", 7, "c", "d", "", "",
       "[E2|k|]"},
      {"empty conditions between bars", "7\t\t\t\t\t|b|", 7, "", "", "[][b][]", "", ""},
      {"not a number is record 0", "abc\tT", 0, "", "", "", "", ""},
      {"atoi reading", "  +12xyz\tT", 12, "", "", "", "", ""},
      {"saturating key", "99999999999999999999\tT", uint32_t(std::numeric_limits<int32_t>::max()),
       "", "", "", "", ""},
      {"negative saturates low", "-99999999999999999999\tT",
       uint32_t(std::numeric_limits<int32_t>::min()), "", "", "", "", ""},
      {"a comment is a record", "# note\tT", 0, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const auto table = Parse(c.line);
    // Both checks on the table must stop the test, because the next lines dereference begin().
    ASSERT_EQ(table.size(), 1u) << c.name;
    ASSERT_EQ(table.begin()->first, c.key) << c.name;
    const SkillText& t = table.begin()->second;
    EXPECT_EQ(Utf8(t.titles[2]), c.title2) << c.name;
    EXPECT_EQ(Utf8(t.description), c.description) << c.name;
    EXPECT_EQ(Conditions(t), c.conditions) << c.name;
    EXPECT_EQ(t.duration, c.duration) << c.name;
    EXPECT_EQ(Effects(t), c.effects) << c.name;
  }
}

// Three lines give two records, as the second line for skill 3 takes the place of the first.
// Columns are decoded from UTF-8 to code points, so the three bytes E2 80 94 become the single
// U+2014.
TEST(SkillDescriptionFile, LinesReplaceAndDecode) {
  const auto table = Parse("3\tViejo\n4\tOtro\n3\tNuevo\tÉpico\t\t\xE2\x80\x94 texto\n");
  ASSERT_EQ(table.size(), 2u);  // the final LF starts no line
  const SkillText& t = table.at(3);
  EXPECT_EQ(t.titles[0], U"Nuevo");
  EXPECT_EQ(t.titles[1], U"\u00C9pico");
  EXPECT_EQ(t.description, U"\u2014 texto");
  // A blank line inside the file is a record of skill 0.
  EXPECT_EQ(Parse("1\ta\n\n2\tb").count(0), 1u);
}

TEST(SkillDescriptionFile, ReadOnceAndNothingForZero) {
  struct Case {
    const char* name;
    std::string file;
    bool missing;
  };
  // Record 0 is present in two of these files, yet a lookup of 0 must still give null, since 0 is
  // also where unreadable keys end up.
  for (const Case& c : std::vector<Case>{{"missing", "", true},
                                         {"empty", "", false},
                                         {"only record 0", "0\tZero\nabc\tNope\n", false},
                                         {"ordinary", "9\tNueve\n0\tZero\n", false}}) {
    int reads = 0;
    r6m::SkillTexts texts;
    // A missing file and an empty one look the same to the reader: both arrive as an empty vector.
    // Both returns need the same type, or the lambda's return type could not be deduced.
    texts.load = [&](const std::string& path) {
      ++reads;
      EXPECT_EQ(path, "ui/skill_desc.txt");
      if (c.missing) return std::vector<uint8_t>();
      return std::vector<uint8_t>(c.file.begin(), c.file.end());
    };
    EXPECT_EQ(r6m::FindSkillText(texts, 0), nullptr) << c.name;
    EXPECT_EQ(r6m::FindSkillText(texts, 1), nullptr) << c.name;
    const SkillText* nine = r6m::FindSkillText(texts, 9);
    EXPECT_EQ(nine != nullptr, std::string(c.name) == "ordinary") << c.name;
    if (nine) {
      EXPECT_EQ(nine->titles[0], U"Nueve");
    }
    // Three lookups share one read, even when the file gave nothing. Key 0 must be in the table
    // afterwards in each case, including those where no line of the file created it.
    EXPECT_EQ(reads, 1) << c.name;
    EXPECT_EQ(texts.table.count(0), 1u) << c.name;
  }
}

TEST(EffectLine, PartsEdgeCases) {
  struct Case {
    std::u32string text;
    float a, b;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      {U"%d y %d", 12.5f, -3.4f, U"13 y 3"},
      {U"%d %d %d", -2.5f, 0.5f, U"3 1 1"},
      {U"%.0f%%", 2.9f, 0, U"2%"},
      {U"%.2f / %d", 1.5f, 7.9f, U"1.50 / 8"},  // "%.0f" absent: no rounding down
      {U"%.0f y %d", 2.9f, 7.9f, U"2 y 7"},     // present: both rounded down first
      {U"%.2f", -1.005f, 0, U"1.00"},
      {U"%.x %.12f %. %", 1, 2, U"%.x %.12f %. %"},
      {U"%s %i 100%", 1, 2, U"%s %i 100%"},
      {U"\u00f1%d\u00f1", 4, 0, U"\u00f14\u00f1"},
      {U"", 1, 2, U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(r6m::EffectLine(c.text, c.a, c.b)), Utf8(c.expected)) << Utf8(c.text);
  }
}

// Hex keeps spaces and multi-byte characters out of the space-separated lines exchanged with the
// script. The loop variable must be unsigned: a negative char would index before the digit table.
std::string Hex(const std::string& bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Sends 600 lines of "hex a b" to the script in one go and expects one hex line back for each, in
// the same order. Neighbouring pieces may join into new placeholders, such as "%.3" followed by
// "f", which reaches combinations the fixed cases lack.
TEST(EffectLine, AgreesWithPythonFiller) {
  const std::vector<std::u32string> pieces = {
      U"%d",  U"%.0f", U"%.1f", U"%.2f", U"%.9f", U"%%", U"%.x", U"%.",  U"%",
      U"%s",  U" ",    U"Daño", U"+",    U"\u00e9", U"5", U"f",  U"%.3", U"%dd"};
  // The fixed seed makes a failure repeatable with the same standard library. The distributions
  // are implementation-defined, so another library may draw other cases.
  std::mt19937 rng(36);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 6);
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_real_distribution<float> any(-5000, 5000);
  std::uniform_int_distribution<int> whole(-300, 300);
  // Kinds 4 and 5 both reach the default, so plain values come up twice as often as each special
  // kind. Halves probe the rounding; the factor 1e12 reaches about 5e15, far outside 32-bit
  // integers, and 1e-6 gives values that round to zero.
  const auto value = [&]() -> float {
    switch (kind(rng)) {
      case 0: return float(whole(rng)) + 0.5f;  // halves
      case 1: return float(whole(rng));
      case 2: return any(rng) * 1e12f;
      case 3: return any(rng) * 1e-6f;
      default: return any(rng);
    }
  };
  std::vector<std::u32string> texts;
  std::vector<std::pair<float, float>> values;
  std::string input;
  for (int i = 0; i < 600; ++i) {
    std::u32string text;
    for (int n = length(rng); n > 0; --n) text += pieces[piece(rng)];
    const float a = value(), b = value();
    texts.push_back(text);
    values.push_back({a, b});
    char numbers[80];
    // Seventeen significant digits carry a double through text unchanged, so both fillers start
    // from the same number. Each number takes at most 24 characters, so two of them fit in the
    // buffer.
    std::snprintf(numbers, sizeof numbers, " %.17g %.17g\n", double(a), double(b));
    // The dash stands for an empty text, so the first field is never blank and the line keeps its
    // three fields.
    input += (text.empty() ? std::string("-") : Hex(Utf8(text))) + numbers;
  }
  const r6test::ProcessResult r = r6test::RunPython(kSkillTextOracle, {}, input);
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream out(r.out);
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string expected;
    // Running out of output must end the test here; otherwise each remaining case would be
    // compared with an empty string.
    ASSERT_TRUE(static_cast<bool>(std::getline(out, expected))) << i;
    const std::u32string got = r6m::EffectLine(texts[i], values[i].first, values[i].second);
    EXPECT_EQ(Hex(Utf8(got)), expected)
        << Utf8(texts[i]) << " with " << values[i].first << ", " << values[i].second << ": "
        << Utf8(got);
  }
}

using TooltipFixture = r6test::SkillTooltipWorld;

// The expected numbers come from the formulas in SkillTooltipWorld and the factor k of the step
// shown. The first line of a section carries gap 5 and the lines after it gap 0. Next-level lines
// repeat the same sections in E57976 and drop out at the last step of a grade.
TEST(SkillTooltip, SectionsByLevelAndGrade) {
  // Shared by the grade 0 cases only: higher grades use another title and add a grade name line
  // between title and description.
  const std::string head =
      "gap 0 F2E7C1 text \"Golpe\"\n"
      "gap 5 C2C2C2 text \"Un golpe fuerte.\"\n"
      "gap 5 BEB47D text \"Arma\"\n"
      "gap 0 BEB47D text \"Montado\"\n";
  struct Case {
    const char* name;
    uint32_t skill;
    int level, grade;
    std::string expected;
  };
  // At level 20 k is 0.5: damage 100*0.5 = 50, duration 10+20*0.5 = 20, cool time 30-10*0.5 = 25,
  // cost 40*0.5 = 20. Grade 1 starts at level 20, so level 25 is step 25-19 = 6 with k 0.6. Its
  // next step has k 0.63, where duration 22.6, cool time 23.7 and cost 25.2 are cut to 22, 23 and
  // 25. Grade 3 uses k 1.25.
  const std::vector<Case> cases = {
      {"grade 0 level 20: master line, no next level", 5, 20, 0,
       head +
           "gap 5 C2C2C2 text \"Nivel 20 (M)\"\n"
           "gap 0 C2C2C2 text \"Daño 50\"\n"
           "gap 0 C2C2C2 text \"Velocidad 5.0%\"\n"
           "gap 0 C2C2C2 text \"Duración 20 s\"\n"
           "gap 0 C2C2C2 text \"Espera: 25\"\n"
           "gap 0 C2C2C2 text \"PM 20\"\n"},
      {"level 0: the next level's step 1 only", 5, 0, 0,
       head +
           "gap 5 E57976 text \"Siguiente 1 de 20\"\n"
           "gap 0 E57976 text \"Daño 5\"\n"
           "gap 0 E57976 text \"Velocidad 0.5%\"\n"
           "gap 0 E57976 text \"Duración 11 s\"\n"
           "gap 0 E57976 text \"Espera: 29\"\n"
           "gap 0 E57976 text \"PM 2\"\n"},
      {"grade 1 level 25: step 6 of 10", 5, 25, 1,
       "gap 0 F2E7C1 text \"Golpe M\"\n"
       "gap 5 8EC292 text \"Golpe Maestro\"\n"
       "gap 5 C2C2C2 text \"Un golpe fuerte.\"\n"
       "gap 5 BEB47D text \"Arma\"\n"
       "gap 0 BEB47D text \"Montado\"\n"
       "gap 5 C2C2C2 text \"Nivel 6\"\n"
       "gap 0 C2C2C2 text \"Daño 60\"\n"
       "gap 0 C2C2C2 text \"Velocidad 6.0%\"\n"
       "gap 0 C2C2C2 text \"Duración 22 s\"\n"
       "gap 0 C2C2C2 text \"Espera: 24\"\n"
       "gap 0 C2C2C2 text \"PM 24\"\n"
       "gap 5 E57976 text \"Siguiente 7 de 10\"\n"
       "gap 0 E57976 text \"Daño 63\"\n"
       "gap 0 E57976 text \"Velocidad 6.3%\"\n"
       "gap 0 E57976 text \"Duración 22 s\"\n"
       "gap 0 E57976 text \"Espera: 23\"\n"
       "gap 0 E57976 text \"PM 25\"\n"},
      {"grade 3: no level line, no next level, current effects", 5, 40, 3,
       "gap 0 F2E7C1 text \"Golpe G\"\n"
       "gap 5 8EC292 text \"Golpe Perfecto\"\n"
       "gap 5 C2C2C2 text \"Un golpe fuerte.\"\n"
       "gap 5 BEB47D text \"Arma\"\n"
       "gap 0 BEB47D text \"Montado\"\n"
       "gap 5 C2C2C2 text \"Daño 125\"\n"
       "gap 0 C2C2C2 text \"Velocidad 12.5%\"\n"
       "gap 0 C2C2C2 text \"Duración 35 s\"\n"
       "gap 0 C2C2C2 text \"Espera: 17\"\n"
       "gap 0 C2C2C2 text \"PM 50\"\n"},
      {"no book record, no sections: gaps add up", 6, 20, 0,
       "gap 0 F2E7C1 text \"Solo\"\n"
       "gap 5 C2C2C2 text \"Nivel 20 (M)\"\n"},
      {"no description record", 7, 20, 0, ""},
  };
  for (const Case& c : cases) {
    // A new world for each case, because Build writes the level into the world's list and it would
    // carry over.
    TooltipFixture f;
    EXPECT_EQ(f.Lines(c.skill, c.level, c.grade), c.expected) << c.name;
  }
}

// Grade 2 counts its steps from level 30. Its last step, like level 20 of grade 0, takes the (M)
// level line and has no next-level section. The grade name is filled with the first title, not
// with the "Golpe G" shown above it.
TEST(SkillTooltip, GradeTwoAndSkillsOutsideTheList) {
  TooltipFixture f;
  const std::string grand = f.Lines(5, 39, 2);  // step 39 - 29 = 10 of 10
  EXPECT_EQ(grand.find("gap 0 F2E7C1 text \"Golpe G\"\n"), 0u) << grand;
  EXPECT_NE(grand.find("gap 5 8EC292 text \"Golpe Gran Maestro\"\n"), std::string::npos);
  EXPECT_NE(grand.find("gap 5 C2C2C2 text \"Nivel 10 (M)\"\n"), std::string::npos) << grand;
  EXPECT_EQ(grand.find("E57976"), std::string::npos) << grand;
  // Past the level list: level 0 and no grade, so the first title and step 1.
  f.tables.skillTexts.table[12] = f.tables.skillTexts.table[5];
  // Skill 12 lies beyond the ten entries, so Build stores nothing and the zeros passed here have
  // no effect.
  const std::string outside = f.Lines(12, 0, 0);
  EXPECT_EQ(outside.find("gap 0 F2E7C1 text \"Golpe\"\n"), 0u) << outside;
  EXPECT_NE(outside.find("gap 5 E57976 text \"Siguiente 1 de 20\"\n"), std::string::npos);
  EXPECT_EQ(outside.find("\"Nivel"), std::string::npos) << outside;
}

// At level 20 k is 0.5, so 40*k costs 20. The cost is cut to a whole number before it is judged:
// 0.9 becomes 0 and shows no line, leaving the cool time last, and -1.5 becomes -1, which means
// the whole SP. USE_HP turns the line into HP, where -1 has no special meaning. Flags match as
// whole words between bars, so USE_HPX does not count.
TEST(SkillTooltip, CostLines) {
  struct Case {
    const char* flags;
    const char* cost;
    const char* last;  // the current level's last line
  };
  const std::vector<Case> cases = {
      {"", "40*k", "PM 20"},           {"ATTACK|USE_HP", "40*k", "PV 20"},
      {"", "-1", "Todos los PM"},      {"USE_HP", "-1", "PV -1"},
      {"", "0", "Espera: 25"},         {"", "0.9", "Espera: 25"},
      {"", "", "Espera: 25"},          {"USE_HPX", "40*k", "PM 20"},
      {"", "-1.5", "Todos los PM"},
  };
  for (const Case& c : cases) {
    TooltipFixture f;
    f.tables.skillBook.skills[5].flags = c.flags;
    f.tables.skillBook.skills[5].costFormula = c.cost;
    const std::string got = f.Lines(5, 20, 0);
    const std::string want = std::string("gap 0 C2C2C2 text \"") + c.last + "\"\n";
    // The substr below starts at the difference of two unsigned sizes, which would wrap if the
    // tooltip were shorter than the wanted line.
    ASSERT_GE(got.size(), want.size());
    EXPECT_EQ(got.substr(got.size() - want.size()), want) << c.flags << " " << c.cost << "\n"
                                                          << got;
  }
}

// 0.9 and 0.5 both cut to 0, so neither line may appear, not even as a zero. The world's own
// formulas would show both.
TEST(SkillTooltip, CoolTimeAndDurationBelowOneShowNothing) {
  TooltipFixture f;
  f.tables.skillBook.skills[5].cooldownFormula = "0.9";
  f.tables.skillBook.skills[5].costFormula = "";
  f.tables.skillTexts.table[5].duration = "0.5";
  const std::string got = f.Lines(5, 20, 0);
  EXPECT_EQ(got.find("Espera"), std::string::npos) << got;
  EXPECT_EQ(got.find("Duración"), std::string::npos) << got;
}

}  // namespace
