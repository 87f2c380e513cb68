/*
 * Exercises the lookup of game strings and the fillers that put numbers, texts, money, durations
 * and item bonuses into them, and then the fixed table of bonus kinds. The fixture hands the
 * string table a loader that serves a file from memory. The first lookup calls it and parses the
 * bytes, and later lookups use the parsed table, so the read counter shows when loading took
 * place. Tests that need no table call the parser or the fillers directly.
 */
#include "ui/tables/game_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/tables/apply_table.h"
#include "ui/tables/game_strings.h"

namespace {

// A game-string table served from memory, counting the reads of the file.
class GameTextTest : public ::testing::Test {
 protected:
  // Clearing both the table and the looked flag makes the next lookup load again without keys left
  // from the earlier file. The loader runs only at that lookup, after this call has returned, so
  // it captures the file text by copy.
  void Serve(const std::string& file) {
    strings.table.clear();
    strings.looked = false;
    strings.load = [this, file](const std::string& path) {
      ++reads;
      EXPECT_EQ(path, "ui/locale_game.txt");
      return std::vector<uint8_t>(file.begin(), file.end());
    };
  }
  void SetUp() override {
    // TWO_D holds both number places and an escaped percent, so it shows how GameString and
    // GameNumbers differ. ODD mixes a width, an unsupported letter and a run between two percent
    // signs.
    Serve("MONETARY_UNIT0\tYang\n"
          "DAY\td\n"
          "HOUR\th\n"
          "MINUTE\tm\n"
          "TWO_S\t%s y %s\n"
          "NAMED\tHola %s, nivel %d\n"
          "TWO_D\t%d y %d (%%)\n"
          "TOOLTIP_MAX_HP\tPV máx. +%d\n"
          "TOOLTIP_APPLY_ATTBONUS_HUMAN\tFuerte contra humanos %d%%\n"
          "TOOLTIP_ATT_GRADE\tAtaque +%d\n"
          "TOOLTIP_APPLY_ENCHANT_ELECT\tRayo %d%%\n"
          "ODD\tA%5dB%xC%3%D%.2f\n");
  }
  r6m::GameStrings strings;
  // Serve leaves this count alone, and since it loads nothing itself, a test that serves another
  // file before its first lookup still starts from zero.
  int reads = 0;
};

TEST_F(GameTextTest, GameStringFillsTheFirstNumberAndPercents) {
  EXPECT_EQ(r6m::GameString(strings, "TWO_D", 7), U"7 y %d (%)");
  // Only a "%d" takes the number, so the "%s" before it stays for GameFormat to fill.
  EXPECT_EQ(r6m::GameString(strings, "NAMED", -3), U"Hola %s, nivel -3");
  EXPECT_EQ(r6m::GameString(strings, "TOOLTIP_MAX_HP", 5), U"PV máx. +5");  // decoded from UTF-8
  // A key missing from the table becomes the template itself and is filled like any other text.
  EXPECT_EQ(r6m::GameString(strings, "NO_SUCH_KEY_%d", 4), U"NO_SUCH_KEY_4");
  EXPECT_EQ(r6m::GameString(strings, "Cl\xC3\xA9", 0), U"Clé");
  // The two lookups of missing keys did not cause another read either.
  EXPECT_EQ(reads, 1);
}

TEST_F(GameTextTest, FillGameStringEdges) {
  const struct {
    const char* raw;
    int n;
    const char* want;
  } cases[] = {
      {"%%%%", 1, "%%"},
      {"%d%d", 1, "1%d"},
      {"a%%d", 9, "a%9"},  // the first "%d" starts at the second percent sign
      {"none", 1, "none"},
      {"%d", std::numeric_limits<int>::min(), "-2147483648"},
  };
  // The number goes in before "%%" shrinks to "%": "a%%d" with 9 becomes "a%9", while the other
  // order would give "a9". Percent signs are taken in pairs and not scanned again, so four leave
  // two.
  for (const auto& c : cases) EXPECT_EQ(r6m::FillGameString(c.raw, c.n), c.want) << c.raw;
}

// Asked for by every frame's texts: a missing file is looked for once, and
// again only once told to.
TEST_F(GameTextTest, MissingFileIsLookedForOnceUntilRetried) {
  // A loader that returns no bytes stands for the missing file.
  Serve("");
  EXPECT_EQ(r6m::GameString(strings, "DAY", 0), U"DAY");
  EXPECT_EQ(r6m::GameString(strings, "DAY", 0), U"DAY");
  EXPECT_EQ(reads, 1);
  // Resetting this flag alone is enough to allow another read.
  strings.looked = false;
  EXPECT_EQ(r6m::GameString(strings, "DAY", 0), U"DAY");
  EXPECT_EQ(reads, 2);
  r6m::GameStrings unloaded;  // no loader at all: keys come back as themselves
  EXPECT_EQ(r6m::GameString(unloaded, "DAY", 0), U"DAY");
}

TEST(GameStringFile, ColumnsAndLineRules) {
  std::map<std::string, std::string> table;
  r6m::ParseGameStrings("A\tone\tignored third\n"
                        "B\t\n"
                        "C\tcr stays\r\n"
                        "no tab\n"
                        "#D\tnot a comment\n"
                        "A\tlater wins\n"
                        "\tempty key\n"
                        "E\tlast line",
                        table);
  // Comparing the whole map also shows that the line without a TAB adds nothing. A value ends at
  // the second TAB or the line end, and an empty key or value is kept.
  const std::map<std::string, std::string> want = {
      {"A", "later wins"}, {"B", ""}, {"C", "cr stays\r"}, {"#D", "not a comment"},
      {"", "empty key"},   {"E", "last line"}};
  EXPECT_EQ(table, want);
}

TEST_F(GameTextTest, GameFormatFillsTextPlaces) {
  // Each text replaces the first "%s" still present, so places without a text stay visible and
  // surplus texts are dropped.
  EXPECT_EQ(r6m::GameFormat(strings, "TWO_S", {U"a"}), U"a y %s");
  EXPECT_EQ(r6m::GameFormat(strings, "TWO_S", {U"a", U"b", U"c"}), U"a y b");
  EXPECT_EQ(r6m::GameFormat(strings, "TWO_S", {U"%s!", U"x"}), U"x! y %s");  // searches restart
  // GameFormat has no number to give, so the "%d" is filled with 0.
  EXPECT_EQ(r6m::GameFormat(strings, "NAMED", {U"Ana"}), U"Hola Ana, nivel 0");
  EXPECT_EQ(r6m::GameFormat(strings, "MISSING", {U"a"}), U"MISSING");
}

TEST(GameNumbersTemplate, FillsPlacesInTurn) {
  const struct {
    const char* pattern;
    std::vector<double> numbers;
    const char* want;
  } cases[] = {
      {"%d", {2.9}, "2"},
      {"%d", {-2.9}, "-2"},
      {"[%5d]", {42}, "[42]"},              // width ignored for d
      {"%s|%d", {1.5, 7}, "1|7"},
      {"100%%", {}, "100%"},
      {"%12.3%|%d", {5}, "%|5"},            // a run between two percents: no number taken
      {"%x|%d", {5}, "%x|5"},
      {"%-5d|%d", {5}, "%-5d|5"},
      {"end%", {}, "end%"},
      {"end%12", {}, "end%12"},
      {"end%1.2", {3}, "end%1.2"},
      {"%d %d %d", {1}, "1 0 0"},
      {"%.2f", {}, "0.00"},
      {"%1.2.3f|%d", {1, 2}, "%1.2.3f|2"},  // not a printf field: shown, number used
      {"%2000f|%d", {1, 2}, "%2000f|2"},    // absurd width: shown, number used
      {"%d", {1e300}, "9223372036854775807"},
      {"%d", {-1e300}, "-9223372036854775808"},
  };
  // Fractions are cut toward zero, numbers beyond the int64_t range stop at its ends, and a place
  // with no number left shows zero. An unsupported field such as "%x" is copied without using up a
  // number, so the next "%d" still gets 5.
  for (const auto& c : cases) EXPECT_EQ(r6m::FillNumbers(c.pattern, c.numbers), c.want) << c.pattern;
}

TEST_F(GameTextTest, GameNumbersReadsTheRawTemplate) {
  // The raw text still has its "%%": the number filler turns it into one.
  EXPECT_EQ(r6m::GameNumbers(strings, "TWO_D", {1, 2}), U"1 y 2 (%)");
  // Here "%5d" takes 4, "%x" is copied, "%3%" becomes one percent sign, the D is plain text and
  // "%.2f" takes 9.
  EXPECT_EQ(r6m::GameNumbers(strings, "ODD", {4, 9}), U"A4B%xC%D9.00");
  EXPECT_EQ(r6m::GameNumbers(strings, "MISSING_%d", {8}), U"MISSING_8");
}

TEST_F(GameTextTest, MoneyTextGroupsByThousands) {
  const struct {
    int64_t amount;
    std::u32string want;
  } cases[] = {
      {0, U"0 Yang"},
      {999, U"999 Yang"},
      {1000, U"1.000 Yang"},
      {1234567, U"1.234.567 Yang"},
      {-5, U"0 Yang"},
      {std::numeric_limits<int64_t>::min(), U"0 Yang"},
      {std::numeric_limits<int64_t>::max(), U"9.223.372.036.854.775.807 Yang"},
  };
  // Negative amounts show as 0, and the unit's name comes from MONETARY_UNIT0.
  for (const auto& c : cases) EXPECT_EQ(r6m::MoneyText(strings, c.amount), c.want) << c.amount;
}

TEST_F(GameTextTest, SecondToDHMShowsDaysHoursMinutes) {
  const struct {
    double seconds;
    std::u32string want;
  } cases[] = {
      {59.9, U"0m"},
      {-100, U"0m"},
      {60, U"1m"},
      {3600, U"1h "},
      {3660, U"1h 1m"},
      {86400, U"1d "},
      {90061, U"1d 1h 1m"},
      {172800 + 59, U"2d "},
      {std::numeric_limits<double>::quiet_NaN(), U"0m"},
      {std::numeric_limits<double>::infinity(), U"106751991167300d 15h 30m"},
  };
  // Zero minutes are left out once days or hours are shown, which leaves the trailing space in "1h
  // ". 90061 is 86400 + 3600 + 60 + 1, and the last second is dropped. Infinity is held to the
  // largest int64_t count of seconds, and NaN counts as zero.
  for (const auto& c : cases) EXPECT_EQ(r6m::SecondToDHM(strings, c.seconds), c.want) << c.seconds;
}

TEST_F(GameTextTest, AffectStringUsesTheBonusKey) {
  const struct {
    const char* name;
    int32_t value;
    std::u32string want;
  } cases[] = {
      {"APPLY_MAX_HP", 500, U"PV máx. +500"},                  // short key
      {"APPLY_ATTBONUS_HUMAN", 10, U"Fuerte contra humanos 10%"},  // long key
      {"APPLY_ATT_GRADE_BONUS", -3, U"Ataque +-3"},            // given key
      {"APPLY_ENCHANT_ELECT", 7, U"Rayo 7%"},                   // read as APPLY_ENCHANT_ELEC
      {"APPLY_NONE", 3, U"UNKNOWN_TYPE[APPLY_NONE] 3"},
      {"APPLY_NOT_A_KIND", -4, U"UNKNOWN_TYPE[APPLY_NOT_A_KIND] -4"},
      {"APPLY_MAX_HP", 0, U""},
      {"APPLY_NONE", 0, U""},
      {"APPLY_MAX_SP", 5, U"TOOLTIP_MAX_SP"},                  // key missing from the table
  };
  // The name leads to a row, the row's key to a template, and the value fills it. A zero value
  // gives an empty text even for a kind without a key, so that check outranks the UNKNOWN_TYPE
  // text. The plus sign belongs to the template, hence "+-3".
  for (const auto& c : cases) EXPECT_EQ(r6m::AffectString(strings, c.name, c.value), c.want) << c.name;
}

TEST(ApplyTable, RowsByKindNumber) {
  const std::vector<r6m::BonusKind>& table = r6m::ApplyTable();
  // This has to be an ASSERT, because the rows below index the table up to 141 and a shorter table
  // would be read past its end.
  ASSERT_EQ(table.size(), 142u);
  // Each call returns the same object, so a reference to it can be kept.
  EXPECT_EQ(&table, &r6m::ApplyTable());

  const struct {
    size_t kind;
    const char* name;
    const char* key;
  } rows[] = {
      {0, "APPLY_NONE", ""},
      {1, "APPLY_MAX_HP", "TOOLTIP_MAX_HP"},
      {12, "APPLY_POISON_PCT", "TOOLTIP_APPLY_POISON_PCT"},
      {34, "APPLY_RESIST_BOW", "TOOLTIP_RESIST_BOW"},
      {38, "APPLY_RESIST_WIND", "TOOLTIP_APPLY_RESIST_WIND"},
      {51, "APPLY_SKILL", ""},
      {53, "APPLY_ATT_GRADE_BONUS", "TOOLTIP_ATT_GRADE"},
      {76, "APPLY_PC_BANG_DROP_BONUS", "TOOLTIP_MALL_ITEMBONUS_P_STATIC"},
      {105, "APPLY_ATTBONUS_DARK", "TOOLTIP_APPLY_ATTBONUS_DARK"},
      {106, "APPLY_UNUSED_106", ""},
      {117, "APPLY_UNUSED_117", ""},
      {118, "APPLY_RANDOM", ""},
      {122, "APPLY_BRAVIK_INMUNE", "TOOLTIP_BRAVIK_IMMUNE"},
      {123, "APPLY_ENCHANT_ELEC", "TOOLTIP_APPLY_ENCHANT_ELECT"},
      {140, "APPLY_ATTBONUS_BOSS", "TOOLTIP_APPLY_ATTBONUS_BOSS"},
      {141, "APPLY_PRECISION", "TOOLTIP_APPLY_BONUS_HIT_PCT"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(table[r.kind].name, r.name) << r.kind;
    EXPECT_EQ(table[r.kind].key, r.key) << r.kind;
  }

  std::set<std::string> names;
  // AffectString finds kinds by name, so two rows with the same name would be ambiguous. Searching
  // backwards from position 0 can match only at the start, which makes this a prefix check.
  for (const r6m::BonusKind& row : table) {
    EXPECT_EQ(row.name.rfind("APPLY_", 0), 0u) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate " << row.name;
  }
}

}  // namespace
