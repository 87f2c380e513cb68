// The wiki's text page files: the line rules case by case, and an
// independent Python reader over thousands of generated files.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "tests/features/wiki/oracle_files.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace wiki_page_file_test {

using Line = r6app::WikiView::Line;

// Stands in for the game's item names: the number itself is in the text, so the item case in
// LineRules can predict "Objeto 27001" without any item table.
std::u32string ItemName(uint32_t n) { return U"Objeto " + r6m::DecodeUtf8(std::to_string(n)); }

// Every case reads through here, so the notice is always the word NOTICE, which no case file
// contains; seeing it means the reader found no line to show.
std::vector<Line> Read(const std::string& file) {
  return r6app::ParseWikiPage(file, ItemName, U"NOTICE");
}

// One line as the oracle writes it.
std::string Dump(const Line& l) {
  // The text goes out in hexadecimal because the oracle's dump is split at line ends and its
  // fields at blanks, while a text may hold blanks or a CR. "uno" becomes 756e6f.
  std::string hex;
  // The bytes are taken as unsigned: a signed byte above 0x7F would widen to a negative int and
  // print as ffffffc3, of which the small buffer keeps only "ff".
  for (unsigned char ch : r6m::EncodeUtf8(l.text)) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", ch);
    hex += two;
  }
  char head[96];
  // One decimal is exact for the indents of the cases below, which are halves of whole numbers: a
  // padding of 7 gives 3.5.
  std::snprintf(head, sizeof head, "%06x %d %d %d %.1f ", l.colour, int(l.centred), int(l.heading),
                int(l.bigHeading), double(l.indent));
  // A dash fills an empty picture or text, so the number of fields stays the same on each line and
  // an empty one can be told apart.
  return head + (l.image.empty() ? std::string("-") : l.image) + " " + (hex.empty() ? "-" : hex);
}

// Joins a whole page into one string to compare. Each line ends with a bar, so a blank line shows
// as two bars in a row, as in "uno||dos|", and a picture shows as its name in angle brackets.
std::string Texts(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines) {
    out += (l.image.empty() ? r6m::EncodeUtf8(l.text) : "<" + l.image + ">") + "|";
  }
  return out;
}

TEST(WikiPageFile, LineRules) {
  // The sizes come from the cut at 74 characters: 74 + 74 + 52 makes the word of 200. In the early
  // blank case the first line is 20 + 1 + 53 = 74 and 27 are left over.
  const std::string a74(74, 'a'), b74(74, 'b'), c52(52, 'c');
  struct Case {
    const char* what;
    std::string file;
    std::string texts;
  };
  const Case cases[] = {
      {"a centred group alone is a blank line after text only, folded",
       "[CENTER_ALIGN]\nuno\n[CENTER_ALIGN]\n[CENTER_ALIGN]\ndos", "uno||dos|"},
      {"an IMG group alone leaves no trace", "uno\n[IMG=pic.png]\ndos", "uno|dos|"},
      {"an IMG group with text is a text line", "[IMG=pic.png]texto", "texto|"},
      {"divider without text; with text it is text", "uno\n[IMG=a_divider_b]\n[IMG=divider]hola",
       "uno|<divider>|hola|"},
      {"an unknown banner stem gives nothing", "uno\n[BANNER_IMG=ui/wiki/other.png]", "uno|"},
      {"a banner by its lower-cased stem; text after it ignored",
       "[BANNER_IMG=ui/wiki/Rules.v2.png]ignorado\ntexto", "<rules>|texto|"},
      {"blank lines at the top, after a banner and after a divider disappear",
       "\n\n[BANNER_IMG=drops]\n\n[IMG=divider]\n\nfin", "<drops>|<divider>|fin|"},
      {"an item line ignores its text", "[ITEM=27001]cualquier cosa", "\u2022 Objeto 27001|"},
      {"an item without digits is no item", "[ITEM=abc]texto", "texto|"},
      {"a 200-character word: 74, 74, 52", a74 + b74 + c52, a74 + "|" + b74 + "|" + c52 + "|"},
      {"a blank before position 37 is not a cut",
       std::string(20, 'x') + " " + std::string(80, 'y'),
       std::string(20, 'x') + " " + std::string(53, 'y') + "|" + std::string(27, 'y') + "|"},
      {"a late blank cuts and is dropped", std::string(50, 'x') + " " + std::string(40, 'y'),
       std::string(50, 'x') + "|" + std::string(40, 'y') + "|"},
      {"a CR stays, trailing blanks and tabs go", "uno\r\ndos \t", "uno\r|dos|"},
      {"no closing bracket: the whole line is text", "[IMG=x texto", "[IMG=x texto|"},
      {"a blank between groups ends them", "[CENTER_ALIGN] [IMG=x]texto", " [IMG=x]texto|"},
      {"a last LF ends the last line", "uno\n", "uno|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(Read(c.file)), c.texts) << c.what;
}

TEST(WikiPageFile, AttributesAndColours) {
  struct Case {
    const char* file;
    uint32_t colour;
    bool heading, big, centred;
    float indent;
  };
  // Sizes from 16 make a heading and 24 a big one, both gold unless COLOR is given. A colour keeps
  // its low 24 bits. The indent is half the padding, at most 60, and a huge negative number stops
  // at -2147483648, halved here. CENTER_ALIGN counts by being there, whatever its value, but only
  // in capitals.
  const Case cases[] = {
      {"[FONT_SIZE=16]Titulo", 0xFFC700, true, false, false, 0},
      {"[FONT_SIZE=24]Titulo", 0xFFC700, true, true, false, 0},
      {"[FONT_SIZE=15]texto", 0xFFF1D6, false, false, false, 0},
      {"[FONT_SIZE=30;COLOR=0x00FF00]Titulo", 0x00FF00, true, true, false, 0},
      {"[COLOR=12345678]t", 0x345678, false, false, false, 0},
      {"[COLOR=zz]t", 0x000000, false, false, false, 0},
      {"[COLOR=0xFFFFFFFFFFFFFFFFFFFFFF]t", 0xFFFFFF, false, false, false, 0},
      {"[ITEM=5;COLOR=FF0000]t", 0x8FD7FF, false, false, false, 0},
      {"[X_PADDING=200]t", 0xFFF1D6, false, false, false, 60},
      {"[X_PADDING=7]t", 0xFFF1D6, false, false, false, 3.5f},
      {"[X_PADDING=-9]t", 0xFFF1D6, false, false, false, -4.5f},
      {"[X_PADDING=-99999999999999999999999]t", 0xFFF1D6, false, false, false, -1073741824.0f},
      {"[FONT_SIZE=99999999999999999999]t", 0xFFC700, true, true, false, 0},
      {"[ CENTER_ALIGN = no ; FONT_SIZE = 18 ]t", 0xFFC700, true, false, true, 0},
      {"[center_align]t", 0xFFF1D6, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<Line> lines = Read(c.file);
    // Stops this case before lines[0] is read, as an empty result has no first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, c.colour);
    EXPECT_EQ(lines[0].heading, c.heading);
    EXPECT_EQ(lines[0].bigHeading, c.big);
    EXPECT_EQ(lines[0].centred, c.centred);
    EXPECT_FLOAT_EQ(lines[0].indent, c.indent);
  }
}

TEST(WikiPageFile, EmptyOrMissingGivesOneGreyNotice) {
  // Three ways to end with nothing to show: no bytes, only blank lines, and a picture group that
  // leaves no trace.
  for (const char* file : {"", "\n\n  \n", "[IMG=x]"}) {
    const std::vector<Line> lines = Read(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, U"NOTICE");
    EXPECT_EQ(lines[0].colour, 0x9A9A9Au);
    EXPECT_TRUE(lines[0].centred);
    EXPECT_FALSE(lines[0].heading || lines[0].bigHeading);
  }
}

// Thousands of generated files against the Python reader, dump for dump.
TEST(WikiPageFile, MatchesThePythonReader) {
  // The 3000 passed to the script and the 3000u expected back go together; if only one changes,
  // the count at the end of ExpectLikeOracle fails.
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/page_file_oracle.py", {"3000", "83"},
                           3000u, [](const std::string& file) {
                             // The lines must come in the reader's order, since the two dumps are
                             // compared element by element.
                             std::vector<std::string> got;
                             for (const Line& l : Read(file)) got.push_back(Dump(l));
                             return got;
                           });
}

}  // namespace wiki_page_file_test
