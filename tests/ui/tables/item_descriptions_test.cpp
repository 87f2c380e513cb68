// Item descriptions: the file read once into the cache, and the splitter's
// line rule.
#include "ui/tables/item_descriptions.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::u32string>;

TEST(ItemDescriptions, TheFileIsReadOnceAndLaterLinesWin) {
  int reads = 0;
  const std::string file =
      "10\tprimero\tsegundo\n"
      "11\tsolo uno\n"                         // one TAB: skipped
      "  12abc\tcon\tcola\tcon tabulador\r\n"  // atoi reads 12; the rest of the line is the second
      "x\tsin n\xC3\xBAmero\t\n"               // no digits: number 0
      "10\tnuevo\tm\xC3\xA1s\n"
      "-1\tnegativo\t\n"
      "99999999999\tenorme\t\n";
  r6m::ItemDescriptions cache;
  cache.load = [&](const std::string& path) {
    ++reads;
    EXPECT_EQ(path, "text/item_desc.txt");
    return std::vector<uint8_t>(file.begin(), file.end());
  };
  using Texts = r6m::ItemDescriptionTexts;
  EXPECT_EQ(r6m::ItemDescription(cache, 10), (Texts{U"nuevo", U"m\u00e1s"}));
  EXPECT_EQ(r6m::ItemDescription(cache, 11), Texts());
  EXPECT_EQ(r6m::ItemDescription(cache, 12), (Texts{U"con", U"cola\tcon tabulador\r"}));
  EXPECT_EQ(r6m::ItemDescription(cache, 0), Texts()) << "vnum 0 is set empty after reading";
  EXPECT_EQ(r6m::ItemDescription(cache, 4294967295u), (Texts{U"negativo", U""}));
  EXPECT_EQ(r6m::ItemDescription(cache, 2147483647u), (Texts{U"enorme", U""}));
  EXPECT_EQ(reads, 1);

  r6m::ItemDescriptions missing;
  missing.load = [&](const std::string&) {
    ++reads;
    return std::vector<uint8_t>();
  };
  EXPECT_EQ(r6m::ItemDescription(missing, 10), Texts());
  EXPECT_EQ(r6m::ItemDescription(missing, 10), Texts());
  EXPECT_EQ(reads, 2) << "a missing file is asked for once";
}

TEST(ItemDescriptions, SplittingKeepsLinesUnder36Characters) {
  const std::u32string forty(40, U'w');
  struct Case {
    std::u32string text;
    Lines lines;
  };
  const Case cases[] = {
      {U"", {}},
      {U" \t ", {}},
      {forty, {forty}},  // one long word: one line, no empty one before it
      {U"a|b c", {U"a", U"b c"}},
      {U"a|b|c d", {U"a", U"b|c d"}},  // only the first bar of a word breaks
      {U"|x", {U"", U"x"}},
      {U"x|", {U"x", U""}},
      {U"uno  dos\ttres", {U"uno dos tres"}},
      {U"fin\r", {U"fin\r"}},  // a CR belongs to its word
      {U"l\u00ednea\nnueva", {U"l\u00ednea\nnueva"}},
      // 35 characters with their spaces fit; the 36th starts a line.
      {U"aaaaaaaaa bbbbbbbbb ccccccccc dddd e", {U"aaaaaaaaa bbbbbbbbb ccccccccc dddd", U"e"}},
      {U"aaaaaaaaa bbbbbbbbb ccccccccc ddd e", {U"aaaaaaaaa bbbbbbbbb ccccccccc ddd e"}},
      {U"ab " + forty + U" cd", {U"ab", forty, U"cd"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6m::SplitDescription(c.text), c.lines) << c.text.size();
  }
}

}  // namespace
