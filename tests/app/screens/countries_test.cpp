// The country table, the name folding (against its own table and Python's
// unicodedata where letters decompose) and the chooser's rows.
#include "app/screens/countries.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::FillCountryList;
using r6m::FoldName;
using r6m::ParseCountries;

using r6test::Utf8;

const std::u32string kFrom =
    U"ÁÀÂÄÃÅáàâäãåÉÈÊËéèêëÍÌÎÏíìîïÓÒÔÖÕóòôöõÚÙÛÜúùûüÑñÇçŞşİıĞğŁłŻżŹźŚśĆćŃńĄąĘęȚțȘșĂă";

TEST(Countries, FileLines) {
  const auto table = ParseCountries(
      "31\tnl\tPaíses Bajos\n"
      "7\tonly one tab\n"
      "12\tx\tA\tB with a tab\n"
      "abc\tx\tNo digits\n"
      "31\tnl\tHolanda\n"
      "\n"
      "5x\t\tFive\n"
      "99999999999999999999\tx\tHuge\n");
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(table.at(31), U"Holanda");           // a later line wins
  EXPECT_EQ(table.count(7), 0u);                 // a single TAB: skipped
  EXPECT_EQ(table.at(12), U"A\tB with a tab");   // the whole rest of the line
  EXPECT_EQ(table.at(0), U"No digits");          // no leading digits: code 0
  EXPECT_EQ(table.at(5), U"Five");               // digits at the start only
  EXPECT_EQ(table.count(100000000), 1u);         // an overlong code does not overflow
  EXPECT_TRUE(ParseCountries("").empty());
}

TEST(Countries, FoldNameTable) {
  const struct {
    std::u32string name, folded;
  } cases[] = {
      {U"Ñandú", U"nandu"},
      {U"ÉLAN", U"elan"},
      {U"Ω", U"Ω"},              // other letters keep their case
      {U"İıŁłȚțȘș", U"iillttss"},
      {U"ŻźŚćŃąęă", U"zzscnaea"},
      {U"Straße 12!", U"straße 12!"},
      {U"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldName(c.name), c.folded) << Utf8(c.name);
  EXPECT_EQ(kFrom.size(), 78u);
  for (char32_t c : kFrom) {
    const std::u32string folded = FoldName(std::u32string(1, c));
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_TRUE(folded[0] >= U'a' && folded[0] <= U'z') << Utf8(std::u32string(1, c));
  }
}

// Python strips the combining marks of each letter's canonical decomposition;
// letters that do not decompose (dotless i, L with stroke) are left to the table above.
TEST(Countries, FoldNameAgreesWithUnicodeData) {
  const char* oracle =
      "import sys, unicodedata\n"
      "for ch in sys.stdin.read():\n"
      "    if ch == '\\n': continue\n"
      "    d = unicodedata.normalize('NFD', ch)\n"
      "    base = ''.join(c for c in d if not unicodedata.combining(c))\n"
      "    print(base.lower() if d != ch else '-')\n";
  const r6test::ProcessResult python = r6test::RunProcess({"/usr/bin/python3", "-c", oracle}, Utf8(kFrom));
  ASSERT_EQ(python.exitCode, 0) << "the Python oracle failed (is /usr/bin/python3 there?)";
  std::istringstream lines(python.out);
  int compared = 0;
  for (char32_t c : kFrom) {
    std::string want;
    ASSERT_TRUE(std::getline(lines, want));
    if (want == "-") continue;
    EXPECT_EQ(Utf8(FoldName(std::u32string(1, c))), want) << Utf8(std::u32string(1, c));
    ++compared;
  }
  EXPECT_EQ(compared, 75);  // all but ı, Ł and ł
}

TEST(Countries, ChooserRows) {
  const std::map<int, std::u32string> countries = {
      {10, U"Zambia"}, {31, U"Países Bajos"}, {34, U"España"}, {40, U"Perú"}, {41, U"Pakistán"},
      {50, U"Alemania"}, {51, U"Bélgica"}, {52, U"Chile"}, {53, U"Dinamarca"}, {54, U"Egipto"},
      {55, U"Francia"}, {56, U"Grecia"}, {57, U"Hungría"}, {58, U"Islandia"}, {59, U"Japón"},
  };
  r6m::MusicListView list;
  list.rows = {U"stale"};
  list.selected = 3;

  // No search: the language row first and selected for country 0, the rest by folded name.
  FillCountryList(countries, U"", 0, list);
  EXPECT_TRUE(list.open);
  EXPECT_TRUE(list.countries);
  EXPECT_EQ(list.title, U"País de tu bandera");
  ASSERT_EQ(list.rows.size(), 16u);
  EXPECT_EQ(list.rows[0], U"Según el idioma");
  EXPECT_EQ(list.rowIds[0], 0);
  EXPECT_EQ(list.rows[1], U"Alemania");
  EXPECT_EQ(list.rows[2], U"Bélgica");
  EXPECT_EQ(list.rows[6], U"España");
  EXPECT_EQ(list.rows[15], U"Zambia");
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.scroll, 0);

  // A capital search without accents finds accented lower-case names.
  FillCountryList(countries, U"PA", 41, list);
  ASSERT_EQ(list.rows.size(), 3u);  // no language row while searching
  EXPECT_EQ(list.rows[0], U"España");
  EXPECT_EQ(list.rows[1], U"Países Bajos");  // "paises" before "pakistan", letter by letter
  EXPECT_EQ(list.rows[2], U"Pakistán");
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(list.scroll, 0);

  // Selection deep in the list: four rows shown above it, within the list's end.
  struct Case {
    int country, selected, first;
  } cases[] = {{52, 3, 0}, {54, 5, 1}, {57, 9, 5}, {10, 15, 6}, {999, -1, 0}};
  for (const Case& c : cases) {
    FillCountryList(countries, U"", c.country, list);
    EXPECT_EQ(list.selected, c.selected) << c.country;
    EXPECT_EQ(list.scroll, c.first) << c.country;
  }

  // Nothing found: an empty list, nothing selected.
  FillCountryList(countries, U"xyz", 31, list);
  EXPECT_TRUE(list.rows.empty());
  EXPECT_EQ(list.selected, -1);
  // An empty table lists only the language row.
  FillCountryList({}, U"", 5, list);
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.selected, -1);
}

}  // namespace
