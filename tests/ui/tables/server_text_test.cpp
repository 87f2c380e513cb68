/*
 * Checks how messages from the server become readable text. A message is split into words, the
 * words are typed as numbers or as references to names, and the result fills the places of a
 * template found in one of two tables. The first tests take these steps one at a time through the
 * static functions. The fixture tests then run them chained through LcText, QuestTags and Quest on
 * tables loaded from literals, and the last tests cover how the tables are read and how names are
 * resolved. Names come from a callback, so a test supplies its own small set or none.
 */
#include "ui/tables/server_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/tables/server_text_names.h"

namespace {

using r6m::ServerText;
using Words = std::vector<std::u32string>;
using Table = std::map<std::u32string, std::u32string>;

// Items 27 and 100 and monster 101 have names; everything else is unknown.
ServerText::Names TestNames() {
  r6m::ServerTextNameSources sources;
  sources.item = [](int64_t vnum) -> std::u32string {
    if (vnum == 27) return U"Espada";
    if (vnum == 100) return U"Arco";
    return U"";
  };
  sources.monster = [](int64_t race) -> std::u32string { return race == 101 ? U"Lobo" : U""; };
  // An empty name stands for an unknown one, so with this source a skill reference turns into
  // "None".
  sources.skill = [](int64_t) { return std::u32string(); };
  // Only the last digit is written, which is enough to see that the amount arrived: 1234 gives
  // "$4" and 100 gives "$0". The amount must not be negative, since the remainder would then be
  // negative too and the character would fall below '0'.
  sources.money = [](int64_t amount) { return U"$" + std::u32string(1, U'0' + amount % 10); };
  return r6m::ServerTextNames(sources);
}

// A plain word. The number fields keep their defaults, so %d refuses the argument while %s and %c
// read its text.
ServerText::Argument Text(const std::u32string& t) {
  ServerText::Argument a;
  a.text = t;
  return a;
}

// The text is "n" rather than the digits, so the output shows which field a conversion read:
// Number(7) gives "n" through %s and 7 through %d. Both integer and real are set because %d and %f
// take different fields.
ServerText::Argument Number(int64_t v) {
  ServerText::Argument a;
  a.text = U"n";
  a.numeric = true;
  a.integer = v;
  a.real = static_cast<double>(v);
  return a;
}

// A text with n spaces gives n + 1 words, so leading, trailing and doubled spaces leave empty
// words behind, and an empty text is one empty word. Arguments drops empty words later; LcText
// needs the first one to see that " 7" has no number.
TEST(ServerTextSplit, OnlySpacesSeparate) {
  const struct {
    std::u32string text;
    Words words;
  } cases[] = {
      {U"", {U""}},
      {U" ", {U"", U""}},
      {U"a  b", {U"a", U"", U"b"}},
      {U" a b ", {U"", U"a", U"b", U""}},
      {U"a\tb c", {U"a\tb", U"c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ServerText::Split(c.text), c.words);
}

// In "aabb" the match stands at index 1. Removing it leaves "ab", but the search goes on from
// index 1 and no longer sees the new match at index 0. An empty pattern must leave the text alone.
TEST(ServerTextErase, RemovesEveryOccurrenceResumingInPlace) {
  const struct {
    std::u32string text, pattern, want;
  } cases[] = {
      {U"a*^b*^", U"*^", U"ab"},
      {U"aabb", U"ab", U"ab"},  // the search goes on where the match stood
      {U"xyz", U"", U"xyz"},
      {U"^^^", U"^", U""},
  };
  // The case is taken by value because Erase edits its first argument in place and the table is
  // const.
  for (auto c : cases) {
    ServerText::Erase(c.text, c.pattern);
    EXPECT_EQ(c.text, c.want);
  }
}

TEST(ServerTextArguments, TypesEachWord) {
  const ServerText::Names names = TestNames();
  const Words words = {U"skip", U"42", U"", U"50%", U"%", U"1.5", U"I27", U"xP5", U"P7", U"M0",
                       U"M101", U"'2", U"Y1234", U"P1", U"S9", U"hola", U"-3"};
  // Of the 17 words two give no argument, so indexes shift: a[0] is words[1], and from a[1] on,
  // a[i] is words[i + 2].
  const std::vector<ServerText::Argument> a = ServerText::Arguments(words, 1, names);
  ASSERT_EQ(a.size(), 15u);  // "skip" is before `first`, the empty word is skipped

  EXPECT_TRUE(a[0].numeric);
  EXPECT_FALSE(a[0].decimal);
  EXPECT_EQ(a[0].integer, 42);
  EXPECT_EQ(a[0].real, 42.0);

  // A trailing percent sign is left out of the number but kept in the text, so "50%" can fill both
  // a %d and a %s place. The sign alone has no digits and stays a word.
  EXPECT_TRUE(a[1].numeric);
  EXPECT_EQ(a[1].integer, 50);
  EXPECT_EQ(a[1].text, U"50%");

  EXPECT_FALSE(a[2].numeric);
  EXPECT_EQ(a[2].text, U"%");

  // The integer of a decimal is cut toward zero, so 1.5 can still fill a %d place, as 1.
  EXPECT_TRUE(a[3].decimal);
  EXPECT_EQ(a[3].integer, 1);
  EXPECT_EQ(a[3].real, 1.5);

  EXPECT_EQ(a[4].text, U"Espada");
  EXPECT_FALSE(a[4].numeric);
  EXPECT_EQ(a[5].text, U"xP5");   // P counts only as the first letter
  EXPECT_EQ(a[6].text, U"P7");    // no privilege 7, no other letter fits
  EXPECT_EQ(a[7].text, U"None");  // monster without a name
  EXPECT_EQ(a[8].text, U"Lobo");
  EXPECT_EQ(a[9].text, U"Derrin");
  EXPECT_EQ(a[10].text, U"$4");
  EXPECT_EQ(a[11].text, U"Drop de objetos");
  EXPECT_EQ(a[12].text, U"None");  // skill without a name
  EXPECT_EQ(a[13].text, U"hola");
  // The sign is enough to make "-3" a decimal, unlike "42", though its integer still holds the
  // exact value.
  EXPECT_TRUE(a[14].decimal);
  EXPECT_EQ(a[14].integer, -3);
}

TEST(ServerTextArguments, WithoutNamesOnlyItemsMonstersAndSkillsBecomeNone) {
  const Words words = {U"I5", U"M5", U"S5", U"'1", U"Y5", U"P2"};
  // With no callback, I, M and S references still become "None", while the kingdom, money and
  // privilege forms keep the word as it was written.
  const std::vector<ServerText::Argument> a = ServerText::Arguments(words, 0, {});
  const Words want = {U"None", U"None", U"None", U"'1", U"Y5", U"P2"};
  ASSERT_EQ(a.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(a[i].text, want[i]);
}

TEST(ServerTextArguments, FirstLetterOccurrenceDecides) {
  // "I" first appears in "IxI5" followed by non-digits, so no item reference.
  const std::vector<ServerText::Argument> a = ServerText::Arguments({U"IxI5"}, 0, TestNames());
  EXPECT_EQ(a[0].text, U"IxI5");
}

// Converting a double outside the range of int64_t is undefined in C++, so the integer has to be
// clamped: too large gives INT64_MAX, minus infinity gives INT64_MIN and NaN gives 0.
TEST(ServerTextArguments, HostileNumbersStayDefined) {
  // Three hundred nines still fit a double, whose limit is near 1.8e308, but lie far beyond
  // int64_t. "1e400" passes the double limit as well and becomes infinity.
  const std::u32string longRun(300, U'9');
  const Words words = {longRun, longRun + U"%", U"nan", U"-inf", U"1e400", U"I" + longRun, U"1e-400"};
  const std::vector<ServerText::Argument> a = ServerText::Arguments(words, 0, TestNames());
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0].integer, INT64_MAX);
  EXPECT_EQ(a[1].integer, INT64_MAX);
  EXPECT_TRUE(a[2].decimal);
  EXPECT_TRUE(std::isnan(a[2].real));
  EXPECT_EQ(a[2].integer, 0);
  EXPECT_EQ(a[3].integer, INT64_MIN);
  EXPECT_EQ(a[4].integer, INT64_MAX);
  EXPECT_TRUE(std::isinf(a[4].real));
  EXPECT_EQ(a[5].text, U"None");
  EXPECT_EQ(a[6].integer, 0);

  std::u32string out;
  // The same NaN argument is given twice to show both fields: %d prints its integer 0 and %f its
  // real. The %x place must print 64 bits, or the clamped value would lose its upper half.
  EXPECT_TRUE(ServerText::Format(U"%d %f %d %x", {a[2], a[2], a[3], a[4]}, out));
  EXPECT_EQ(out, U"0 nan -9223372036854775808 7fffffffffffffff");
}

// Format succeeds only when the places and the arguments match in number and kind. On failure it
// stops and leaves what it had written: "%s y %s" with one argument gives "a y ". An argument left
// over also fails, although the text is complete by then. An empty text under %c prints a space.
TEST(ServerTextFormat, RendersAndCountsArguments) {
  const struct {
    const char* name;
    std::u32string pattern;
    std::vector<ServerText::Argument> arguments;
    bool ok;
    std::u32string out;
  } cases[] = {
      {"empty with none", U"", {}, true, U""},
      {"empty with one", U"", {Number(1)}, false, U""},
      {"percent", U"100%%", {}, true, U"100%"},
      {"real width", U"[%5.1f]", {Number(2)}, true, U"[  2.0]"},
      {"number for reference", U"%d", {Text(U"Espada")}, false, U""},
      {"two places one argument", U"%s y %s", {Text(U"a")}, false, U"a y "},
      {"one place two arguments", U"<%s>", {Text(U"a"), Text(U"b")}, false, U"<a>"},
      {"lone percent at end", U"50%", {Number(1)}, false, U"50"},
      {"flags then end", U"a%-5", {Number(1)}, false, U"a"},
      {"modifiers", U"%lld|%hd|%ld", {Number(1), Number(2), Number(3)}, true, U"1|2|3"},
      {"char from number", U"%c%c", {Number(0x41), Number(0x1F600)}, true, U"A\U0001F600"},
      {"char from text", U"%c|%c", {Text(U"xyz"), Text(U"")}, true, U"x| "},
      {"text of number", U"%s %r", {Number(7), Text(U"r")}, true, U"n r"},
      {"unknown conversion", U"%n", {Number(1)}, false, U""},
      {"pointer refused", U"%p", {Number(1)}, false, U""},
      {"flags do not make a percent", U"%-%", {Number(1)}, false, U""},
      {"width ignored for text", U"[%10s]", {Text(U"ab")}, true, U"[ab]"},
  };
  for (const auto& c : cases) {
    // The old content must be gone after each call, including the failing ones and the empty
    // pattern.
    std::u32string out = U"stale";
    EXPECT_EQ(ServerText::Format(c.pattern, c.arguments, out), c.ok) << c.name;
    EXPECT_EQ(out, c.out) << c.name;
  }
}

// Gives each test freshly loaded tables. The first text passed to Load holds templates found by
// number, the second those found by quest key.
class ServerTextTables : public ::testing::Test {
 protected:
  void SetUp() override {
    texts.Load(U"7\tHola\r\n"
               U"42\tTienes %s.\n"
               U"43\t%d%% de %s\n"
               U"44\t%d %d\n",
               U"greet\tHola %s\n"
               U"plain\tsin nada\n"
               U"two\t%s y %s\n");
  }
  ServerText texts;
  ServerText::Names names = TestNames();
};

// The first word picks the template and the rest become its arguments. For "43 50 I100" the
// template is "%d%% de %s", the arguments are 50 and "Arco", and the result is "50% de Arco". When
// the lookup or the formatting fails, the message comes back unchanged, never half rendered.
TEST_F(ServerTextTables, LcTextRendersNumberedTexts) {
  const struct {
    std::u32string text, want;
  } cases[] = {
      {U"7", U"Hola"},
      {U"44", U"%d %d"},                     // one word: the template as it is
      {U"0042 Y100", U"Tienes $0."},         // leading zeros, money reference
      {U"42 I27", U"Tienes Espada."},
      {U"43 50 I100", U"50% de Arco"},
      {U"12a I27", U"12a I27"},              // not a number
      {U"99 x", U"99 x"},                    // no entry
      {U"44 1", U"44 1"},                    // too few arguments
      {U"42 a b", U"42 a b"},                // too many
      {U"", U""},
      {U" 7", U" 7"},                        // first word empty
      {U"7 ", U"Hola"},                      // trailing space, no argument
      {std::u32string(50, U'9') + U" x", std::u32string(50, U'9') + U" x"},
  };
  for (const auto& c : cases) EXPECT_EQ(texts.LcText(c.text, names), c.want) << std::string(c.text.begin(), c.text.end());
}

// A tag runs from "^" to the next "*^" and holds a key and its arguments. The first tag that can't
// be expanded ends the work: earlier expansions stay and the rest is left as written. In the
// nested case the first close ends the body "greet ^plain", which gives "Hola ^plain" and leaves
// "*^" behind it; together they form a new tag for the next round.
TEST_F(ServerTextTables, QuestTagsExpandFirstToLast) {
  const struct {
    std::u32string text, want;
  } cases[] = {
      {U"Mira: ^greet I27*^!", U"Mira: Hola Espada!"},
      {U"^plain*^ y ^greet M101*^", U"sin nada y Hola Lobo"},
      {U"sin etiquetas", U"sin etiquetas"},
      {U"^nadie x*^ ^plain*^", U"^nadie x*^ ^plain*^"},       // unknown key stops everything
      {U"^plain*^ ^nadie*^ ^plain*^", U"sin nada ^nadie*^ ^plain*^"},
      {U"^two a*^ ^plain*^", U"^two a*^ ^plain*^"},             // formatting fails: stop
      {U"*^ ^plain*^", U"*^ ^plain*^"},                         // close before open: stop
      {U"^greet ^plain*^*^", U"Hola sin nada"},  // "greet ^plain" first, then the "^plain*^" it left
  };
  for (const auto& c : cases) EXPECT_EQ(texts.QuestTags(c.text, names), c.want);
}

TEST_F(ServerTextTables, ExpansionIsBoundedByTheTagsOfTheInput) {
  // A template that writes a new tag does not make the expansion run on.
  ServerText loop;
  loop.Load(U"", U"a\t^a*^\n");
  // Each expansion puts back the very tag it replaced, so the text looks untouched after any
  // number of rounds. What matters here is that the call returns.
  EXPECT_EQ(loop.QuestTags(U"^a*^ ^a*^", {}), U"^a*^ ^a*^");
}

// The erasing comes after the expansion, so tags that worked are already text and only the marks
// of the failed ones are removed; their words stay.
TEST_F(ServerTextTables, QuestErasesMarksOnRequest) {
  EXPECT_EQ(texts.Quest(U"^nadie x*^ hola", names, false), U"^nadie x*^ hola");
  EXPECT_EQ(texts.Quest(U"^nadie x*^ hola", names, true), U"nadie x hola");
  EXPECT_EQ(texts.Quest(U"^plain*^ ^nadie*^", names, true), U"sin nada nadie");
}

// The first tab ends the key and later tabs belong to the value. Lines without a tab are skipped,
// an empty key is kept, and the later of two equal keys wins. One carriage return before the line
// feed is dropped, so "\r\r\n" leaves one in the value. The last line needs no line feed.
TEST(ServerTextFiles, ParseFollowsTheFileRules) {
  Table table;
  ServerText::Parse(U"12\tA\tB\r\n"
                    U"\tempty key\n"
                    U"no tab here\n"
                    U"#1\tcomment-like\n"
                    U"5\tfirst\n"
                    U"5\tsecond\n"
                    U"6\tcr\rinside\r\r\n"
                    U"7\tlast",
                    table);
  const Table want = {{U"12", U"A\tB"},       {U"", U"empty key"}, {U"#1", U"comment-like"},
                      {U"5", U"first"},       {U"6", U"cr\rinside\r"}, {U"7", U"last"}};
  EXPECT_EQ(table, want);
}

TEST(ServerTextFiles, CrLfAndLfGiveTheSameEntries) {
  Table lf, crlf;
  ServerText::Parse(U"1\ta\n2\tb\n", lf);
  ServerText::Parse(U"1\ta\r\n2\tb\r\n", crlf);
  EXPECT_EQ(lf, crlf);
}

TEST(ServerTextFiles, LoadReplacesBothTables) {
  ServerText texts;
  texts.Load(U"1\ta\n", U"q\tb\n");
  texts.Load(U"2\tc\n", U"");
  EXPECT_EQ(texts.strings, (Table{{U"2", U"c"}}));
  EXPECT_TRUE(texts.quests.empty());
}

TEST(ServerTextFiles, LoadServerTextsReadsBothFilesAsUtf8) {
  std::vector<std::string> asked;
  auto load = [&asked](const std::string& path) {
    asked.push_back(path);
    // Other paths get no bytes, which is how this loader reports a missing file.
    const std::string file = path == "text/locale_string.txt" ? "1\tA\xC3\xB1o %d\r\n" : "";
    return std::vector<uint8_t>(file.begin(), file.end());
  };
  ServerText texts;
  // Filled beforehand so that the missing quest file has an entry to clear.
  texts.Load(U"", U"old\tgone\n");
  r6m::LoadServerTexts(texts, load);
  EXPECT_EQ(texts.strings, (Table{{U"1", U"Año %d"}}));
  EXPECT_TRUE(texts.quests.empty());  // a missing file empties its table
  EXPECT_EQ(asked, (std::vector<std::string>{"text/locale_string.txt", "text/locale_quest.txt"}));
}

// Kingdoms 0 to 3 and privileges 1 to 4 are built in and work with no source set; numbers on
// either side give an empty name. An unset source must be checked before use, because calling an
// empty std::function throws.
TEST(ServerTextNamesCallback, ResolvesKingdomsAndPrivilegesInRange) {
  const ServerText::Names names = r6m::ServerTextNames({});
  const struct {
    char32_t letter;
    int64_t number;
    std::u32string want;
  } cases[] = {
      {U'\'', 0, U"Todos los reinos"}, {U'\'', 3, U"Ortel"}, {U'\'', 4, U""}, {U'\'', -1, U""},
      {U'P', 0, U""},  {U'P', 1, U"Drop de objetos"}, {U'P', 4, U"Experiencia"}, {U'P', 5, U""},
      {U'I', 1, U""},  // unset source
      {U'Q', 1, U""},
  };
  for (const auto& c : cases) EXPECT_EQ(names(c.letter, c.number), c.want) << char(c.letter) << c.number;
}

}  // namespace
