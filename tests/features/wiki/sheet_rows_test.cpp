// The item sheet's row texts: chance texts and grouped numbers against
// Python's formatting, counted names, the places text's kingdom filter and
// the map-name rule.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_sheet.h"
#include "features/wiki/wiki_sources.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace wiki_sheet_rows_test {

// Hex keeps a text with spaces or accents as one word on the question line, and "-" stands for an
// empty one. The unsigned char matters: the first byte of É is c3, which as a negative char would
// print as ffffffc3 and be cut short.
std::string Hex(const std::u32string& text) {
  std::string out;
  for (unsigned char ch : r6m::EncodeUtf8(text)) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", ch);
    out += two;
  }
  return out.empty() ? "-" : out;
}

// Questions and the program's answers are collected in the same order, so Python is started once
// and its output compared line by line. The 26 chances with three prefixes each and the 8 counts
// make 86 lines.
TEST(SheetTexts, ChanceAndCountMatchPython) {
  const float chances[] = {9.995f, 10,    12.25f, 12.5f, 2.5f,  0.5f,   0.01f, 0.00999f, 0.005f,
                           0.004f, 100,   250,    -1,    0,     1,      5,     30,       99.99f,
                           1.05f,  0.015f, 0.995f, 9.95f, 1e-30f, FLT_MAX, 3e12f, -0.0f};
  const std::u32string prefixes[] = {U"", U"Éxito ", U"E"};
  const int64_t counts[] = {INT64_MIN, -1234, -1, 0, 999, 1000, 1234567, INT64_MAX};
  std::string input;
  std::vector<std::string> got;
  const r6m::WindowContext c;
  for (float x : chances) {
    for (const std::u32string& prefix : prefixes) {
      // Nine significant digits are enough to give back the exact float, so both sides round the
      // same value, which matters for borders such as 9.995.
      char line[96];
      std::snprintf(line, sizeof line, "chance %.9g %s\n", double(x),
                    prefix.empty() ? "-" : Hex(prefix).c_str());
      input += line;
      r6app::WikiView::SheetRow row;
      r6app::SetChance(c, x, row, prefix);
      got.push_back(r6m::EncodeUtf8(row.chance) + "\t" + std::to_string(row.chanceTier));
    }
  }
  for (int64_t n : counts) {
    input += "count " + std::to_string(n) + "\n";
    got.push_back(r6m::EncodeUtf8(r6app::formatCount(n)));
  }
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/sheet_texts_oracle.py", {}, input);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream want(py.out);
  std::istringstream asked(input);
  // If Python prints too few lines, expected stays empty and the comparison fails, showing the
  // question.
  for (const std::string& text : got) {
    std::string expected, question;
    std::getline(want, expected);
    std::getline(asked, question);
    EXPECT_EQ(text, expected) << question;
  }
}

// Infinity is covered as well: it reads as 0 and lands in the rarest tier, not among the certain
// drops. Negative zero must lose its sign.
TEST(SheetTexts, NegativeZeroAndNotANumberReadAsZero) {
  const r6m::WindowContext c;
  for (float x : {-0.0f, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::infinity()}) {
    r6app::WikiView::SheetRow row;
    r6app::SetChance(c, x, row, U"");
    EXPECT_EQ(row.chance, U"Muy raro · 0 %") << x;
    EXPECT_EQ(row.chanceTier, 3u);
  }
}

TEST(SheetTexts, CountedName) {
  EXPECT_EQ(r6app::CountedName(U"Lobo", 0), U"Lobo");
  EXPECT_EQ(r6app::CountedName(U"Lobo", 1), U"Lobo");
  EXPECT_EQ(r6app::CountedName(U"Lobo", 2), U"Lobo ×2");
}

// For a kingdom the villages of the others are left out, unless that would remove everything on a
// list made of villages only.
TEST(SheetTexts, PlacesTextByKingdom) {
  r6m::GameTables tables;
  tables.gameStrings.looked = true;
  tables.gameStrings.table["MAP_B1"] = "Pueblo azul";
  r6m::WindowContext c;
  c.tables = &tables;
  r6app::WikiSources w;
  // Names come from two places: MAP_A1 from the wiki's own map names and MAP_B1 from the game
  // strings. A key found in neither, such as bosque, is shown as it is.
  w.wikiMapNames["MAP_A1"] = U"Pueblo rojo";
  w.wikiMapNames["cueva!"] = U"Cueva";
  struct Case {
    int32_t kingdom;
    std::vector<std::string> maps;
    std::u32string want;
  };
  // In the first case kingdom 2 drops MAP_A1 and MAP_C1, leaving MAP_B1 and bosque: one name and
  // "1 más". Repeated keys count once, so three times bosque and one MAP_A1 also read as one name
  // and one more. The MAP_WL_ keys are never shown, yet they do count as non-village keys for the
  // filter.
  const Case cases[] = {
      {2, {"MAP_A1", "MAP_B1", "MAP_C1", "bosque"}, U"Pueblo azul y 1 más"},
      {2, {"MAP_A1", "MAP_C3"}, U"Pueblo rojo y 1 más"},  // no village of kingdom 2: all kept
      {0, {"MAP_A1", "bosque"}, U"bosque"},
      {0, {"MAP_A1", "MAP_C3"}, U"Pueblo rojo y 1 más"},
      {7, {"MAP_A1", "bosque"}, U"bosque"},  // no kingdom as 0
      {1, {"MAP_WL_01", "MAP_WL_02"}, U"\u2014"},
      {0, {"MAP_A1", "MAP_WL_01"}, U"\u2014"},  // a non-village key turns the filter on
      {1, {}, U"\u2014"},
      {1, {"bosque", "bosque", "MAP_A1", "bosque"}, U"bosque y 1 más"},
      {1, {"MAP_D1", "MAP_A2", "MAP_A1x"}, U"MAP_D1 y 2 más"},  // not village keys
      {1, {"cueva!"}, U"Cueva"},
      {1, {"cueva"}, U"Cueva"},  // the name of the key with "!"
      {1, {"MAP_B1!"}, U"Pueblo azul"},  // one "!" dropped before the game string
  };
  for (const Case& k : cases) {
    std::string maps;
    for (const std::string& m : k.maps) maps += m + ",";
    EXPECT_EQ(r6app::PlacesText(c, w, k.kingdom, k.maps), k.want) << k.kingdom << " " << maps;
  }
}

}  // namespace wiki_sheet_rows_test
