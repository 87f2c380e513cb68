// The texts of character deletion and the empire descriptions: waiting
// times, escaped line ends, the description's pages and their typing.
#include <gtest/gtest.h>

#include <string>

#include "app/screens/delete_texts.h"
#include "app/screens/empire_text.h"

namespace {

using r6m::EmpirePage;

// Checks the text helpers behind the deletion notices and the empire descriptions as plain
// functions, with no screen or renderer. For deletion, a result code selects a table key and a
// fallback, escaped line ends become blanks, and the waiting time fills the first %s. For empires,
// a tagged file is parsed into pages of lines, and a page is then revealed up to a running
// character count. The tables hold the boundary values, so a changed rounding or comparison shows
// up as one failing row.
TEST(DeleteTexts, WaitingTimesRoundMinutesUpAndCarryIntoTheHour) {
  // Below an hour the minutes do not carry, so 3599 gives 60 min, while 7199 leaves 3599 s after
  // the first hour and becomes 2 h 0 min. Zero still shows 1 min. The largest value is 1193046 h
  // with 1695 s left, rounded up to 29 min.
  const struct {
    uint32_t seconds;
    std::u32string shown;
  } cases[] = {
      {0, U"1 min"},        {1, U"1 min"},        {59, U"1 min"},          {60, U"1 min"},
      {61, U"2 min"},       {3540, U"59 min"},    {3599, U"60 min"},       {3600, U"1 h 0 min"},
      {3601, U"1 h 1 min"}, {3661, U"1 h 2 min"}, {7199, U"2 h 0 min"},    {7200, U"2 h 0 min"},
      {86400, U"24 h 0 min"}, {4294967295u, U"1193046 h 29 min"},
  };
  for (const auto& c : cases) EXPECT_EQ(r6m::DeleteWaitText(c.seconds), c.shown) << c.seconds;
}

TEST(DeleteTexts, ResultKeysByCode) {
  // Codes 2 and 3 share one key, and -1 is the success; 0, -2 and 11 have no key of their own and
  // get the general refusal.
  const struct {
    int32_t code;
    std::string key;
  } cases[] = {
      {-1, "SELECT_DELETED"},
      {1, "SELECT_CAN_NOT_DELETE_PRIVATE_CODE_ERROR"},
      {2, "SELECT_CAN_NOT_DELETE_LIMITE_LEVEL"},
      {3, "SELECT_CAN_NOT_DELETE_LIMITE_LEVEL"},
      {4, "SELECT_CAN_NOT_DELETE_REMAIN_TIME"},
      {5, "SELECT_CAN_NOT_DELETE_GUILD_MEMBER"},
      {6, "SELECT_CAN_NOT_DELETE_MARRIAGE"},
      {7, "SELECT_CAN_NOT_DELETE_LAST_CHAR_SAFEBOX"},
      {8, "SELECT_CAN_NOT_DELETE_ATTR67"},
      {9, "SELECT_CAN_NOT_DELETE_PREMIUM_PRIVATE_SHOP"},
      {10, "SELECT_CAN_NOT_DELETE_HAVE_SEALED_ITEM"},
      {0, "SELECT_CAN_NOT_DELETE"},
      {-2, "SELECT_CAN_NOT_DELETE"},
      {11, "SELECT_CAN_NOT_DELETE"},
  };
  for (const auto& c : cases) EXPECT_EQ(r6m::DeleteResultText(c.code).key, c.key) << c.code;
  EXPECT_EQ(std::u32string(r6m::DeleteResultText(-2).fallback), U"No puedes borrar este personaje.");
}

TEST(DeleteTexts, EscapedLineEndsAndTheWaitingPlace) {
  // In these literals a doubled backslash is one character, so the input holds a backslash
  // followed by n, not a real line end. Real line ends stay, as the third case shows.
  EXPECT_EQ(r6m::BlankEscapedLineEnds(U"uno\\ndos\\n"), U"uno dos ");
  EXPECT_EQ(r6m::BlankEscapedLineEnds(U"a\\\\nb"), U"a\\ b");  // the second backslash and n
  EXPECT_EQ(r6m::BlankEscapedLineEnds(U"a\\b\nc"), U"a\\b\nc");
  EXPECT_EQ(r6m::FillFirstPlace(U"Espera: %s (%s)", U"5 min"), U"Espera: 5 min (%s)");
  EXPECT_EQ(r6m::FillFirstPlace(U"Sin lugar", U"5 min"), U"Sin lugar");
}

TEST(EmpireText, DescriptionPagesAndLines) {
  // [ENTER] ends a line and [WAIT] ends a page, but only finished lines stay on that page: in
  // a[ENTER]b[WAIT]c[ENTER] the open b moves on and joins c. Raw line ends in the file are
  // dropped, and text left open at the end still becomes a line.
  const struct {
    const char* what;
    std::string file;
    std::vector<EmpirePage> pages;
  } cases[] = {
      {"no [ENTER]: one line", "Un reino\r\n del norte", {{U"Un reino del norte"}}},
      {"lines and pages", "a[ENTER]b[ENTER][WAIT]c[ENTER]", {{U"a", U"b"}, {U"c"}}},
      {"[WAIT][WAIT] adds no empty page", "a[ENTER][WAIT][WAIT]b", {{U"a"}, {U"b"}}},
      {"leading [WAIT]", "[WAIT]a", {{U"a"}}},
      {"an open line goes on over [WAIT]", "a[ENTER]b[WAIT]c[ENTER]", {{U"a"}, {U"bc"}}},
      {"other tags dropped", "[COLOR=red]a[b][ENTER]", {{U"a"}}},
      {"lower case is no tag", "a[enter]b", {{U"ab"}}},
      {"unclosed [ drops the rest", "a[ENTER]b[ENTER c[ENTER]", {{U"a", U"b"}}},
      {"empty lines are lines", "[ENTER][ENTER]", {{U"", U""}}},
      {"UTF-8 decoded", "Reino de \xC3\x81guila[ENTER]\xE2\x9C\x93", {{U"Reino de Águila", U"✓"}}},
      {"nothing", "", {}},
      {"only tags", "[WAIT][X]", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(r6m::ParseEmpireDescription(c.file), c.pages) << c.what;
}

TEST(EmpireText, RevealCountsALineEndAsOneCharacter) {
  // This page costs 3 + 1 + 2 + 1 = 7 characters, counting both line ends. Completion needs more
  // than 7, so 7 is still incomplete and 7.5 is complete. A line appears only once the count
  // passes its start, hence nothing at 0 but an empty line at 0.5.
  const EmpirePage page = {U"abc", U"de"};
  const struct {
    float revealed;
    EmpirePage shown;
    bool complete;
  } cases[] = {
      {0, {}, false},
      {0.5f, {U""}, false},
      {2, {U"ab"}, false},
      {3, {U"abc"}, false},
      {4, {U"abc"}, false},  // the line end typed, the next line not begun
      {5, {U"abc", U"d"}, false},
      {6, {U"abc", U"de"}, false},  // the last line end is still to come
      {7, {U"abc", U"de"}, false},
      {7.5f, {U"abc", U"de"}, true},
      {1000000, {U"abc", U"de"}, true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
    // fails.
    bool complete = !c.complete;
    EXPECT_EQ(r6m::RevealPage(page, c.revealed, complete), c.shown) << c.revealed;
    EXPECT_EQ(complete, c.complete) << c.revealed;
  }
}

}  // namespace
