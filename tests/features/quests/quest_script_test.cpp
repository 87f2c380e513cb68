// The quest script: its reading (a table of cases, then thousands of generated
// scripts against quest_script_oracle.py, a reading written apart from the
// client) and the player's timelines on a fixed frame time.
#include "features/quests/quest_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace quest_script_test {

using r6app::ParseScript;
using r6app::QuestScript;
using r6app::ScriptStep;

// Each byte becomes two lower-case digits, zero bytes and line breaks included, so a script of any
// content fits on one line of the oracle's input. An empty script becomes an empty line.
std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  // The unsigned type matters: a signed "\xE9" would widen to a negative int and print as
  // ffffffe9, which the four-byte buffer cuts to "fff".
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

// The oracle's dump of parsed steps.
std::string Dump(const std::vector<ScriptStep>& steps) {
  // One space stands between steps, and the leading "t" or "g" tells text from a tag, so step
  // boundaries are compared too. For example "[T a;1]" gives "g54(61=31)".
  std::string out;
  for (const ScriptStep& s : steps) {
    if (!out.empty()) out += ' ';
    if (!s.isTag) {
      out += "t" + Hex(s.text);
      continue;
    }
    out += "g" + Hex(s.text);
    for (const auto& [k, v] : s.args) out += "(" + Hex(k) + "=" + Hex(v) + ")";
  }
  return out;
}

// A readable dump for the case table: text bytes as they are, tags in
// brackets with key=value pairs split by "|".
std::string Readable(const std::vector<ScriptStep>& steps) {
  // Neighbouring text steps run together here, so the case table doesn't check where text is
  // split; Dump does.
  std::string out;
  for (const ScriptStep& s : steps) {
    if (!s.isTag) {
      out += s.text;
      continue;
    }
    out += "<" + s.text;
    for (size_t i = 0; i < s.args.size(); ++i) {
      out += (i ? "|" : " ") + s.args[i].first + "=" + s.args[i].second;
    }
    out += ">";
  }
  return out;
}

// The less obvious rules in the table: "=" separates nothing, so "value=5" is a key with an empty
// value; further ";" in an argument are dropped, so "a;b;c" reads a=bc; an argument with an empty
// key is left out. A "[" inside a tag is part of its word, the first "]" closes it, and a tag
// still open at the end of the script counts as a step.
TEST(QuestScriptParse, CasesOfTheGrammar) {
  const struct {
    const char* script;
    const char* steps;
  } cases[] = {
      {"AB[ENTER]C", "AB<ENTER>C"},
      {"one\r\ntwo", "onetwo"},
      {"[QUESTBUTTON idx;3|name;Lost ring]", "<QUESTBUTTON idx=3|name=Lost ring>"},
      {"[DELAY value=5]", "<DELAY value=5=>"},
      {"[QUESTION 1;Yes|2;No]", "<QUESTION 1=Yes|2=No>"},
      {"[QUESTION ;Yes]", "<QUESTION>"},
      {"[T a;b;c|d]", "<T a=bc|d=>"},
      {"[T  \tk\r\n ; v \r| |x;]", "<T k=v|x=>"},
      {"a]b", "a]b"},
      {"[A[B]c]", "<A[B>c]"},
      {"x[COLOR r;1", "x<COLOR r=1>"},
      {"x[", "x<>"},
      {"[]", "<>"},
      {"[ENTER\r\v]", "<ENTER>"},
      {"[\n ENTER \v]", "< ENTER=>"},  // the word ends at the first space
      {"[enter]", "<enter>"},
      {"\xE1[Q k;\xF1]", "\xE1<Q k=\xF1>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Readable(ParseScript(c.script)), c.steps) << c.script;
  }
  // With a repeated key Arg gives the first value. A key with an empty value gives a pointer to
  // "", while an absent key, or one in another case, gives null, so callers can tell the two
  // apart.
  const std::vector<ScriptStep> steps = ParseScript("[T a;1|a;2|b;]");
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_NE(steps[0].Arg("a"), nullptr);
  EXPECT_EQ(*steps[0].Arg("a"), "1");
  EXPECT_EQ(*steps[0].Arg("b"), "");
  EXPECT_EQ(steps[0].Arg("A"), nullptr);
}

std::string RandomScript(std::mt19937& rng) {
  // Delimiters listed twice are drawn twice as often, which makes nested, unclosed and empty tags
  // common. The zero byte needs the counted constructor, as a plain "\0" literal would make an
  // empty piece.
  static const std::vector<std::string> pieces = {
      "[", "[", "]", "]", ";", ";", "|", "|", " ", " ", "\t", "\r", "\n", "\r\n", "\v", "\f",
      "a", "Z", "=", "ENTER", "idx", "name", "DELAY", "value", "1", "-2.5", "\x80", "\xE9",
      "\xFF", std::string(1, '\0'), "[COLOR r;1|g;0|b;0]", "[QUESTION 1;S\xED|2;No]"};
  std::string s;
  // Plain remainders are used because the standard fixes mt19937's numbers but not those of its
  // distributions, so seed 81 gives the same scripts with every library. The length is 0 to 29
  // pieces, so empty scripts occur.
  const int n = int(rng() % 30);
  for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
  return s;
}

TEST(QuestScriptParse, GeneratedScriptsMatchTheIndependentReading) {
  std::mt19937 rng(81);
  std::vector<std::string> scripts;
  for (int i = 0; i < 5000; ++i) scripts.push_back(RandomScript(rng));
  std::string input;
  // All scripts go to one oracle process, a line each, and its answers are matched by line
  // position.
  for (const std::string& s : scripts) input += Hex(s) + "\n";
  const r6test::ProcessResult r = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/quest_script_oracle.py", {}, input);
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream in(r.out);
  std::vector<std::string> dumps;
  for (std::string line; std::getline(in, line);) dumps.push_back(line);
  // The loop below indexes both lists together, so a missing or extra line has to stop the test
  // here.
  ASSERT_EQ(dumps.size(), scripts.size());
  int failures = 0;
  // Ten mismatches are enough to show a pattern without flooding the log.
  for (size_t i = 0; i < scripts.size() && failures < 10; ++i) {
    const std::string mine = Dump(ParseScript(scripts[i]));
    if (mine != dumps[i]) {
      ++failures;
      ADD_FAILURE() << "script " << Hex(scripts[i]) << "\n mine   " << mine << "\n oracle " << dumps[i];
    }
  }
}

// The lines as text: segments as "text@RRGGBB", lines split by "/".
std::string Shown(const QuestScript& q) {
  std::string out;
  // An empty line adds only its separator, so "//" in an expected string means a blank line.
  for (size_t i = 0; i < q.lines.size(); ++i) {
    if (i) out += "/";
    for (const auto& seg : q.lines[i]) {
      char colour[16];
      std::snprintf(colour, sizeof colour, "@%06X", unsigned(seg.colour));
      out += r6m::EncodeUtf8(seg.text) + colour;
    }
  }
  return out;
}

// The made-up name carries the number the player asked for, which lets a case show clamping: value
// 1e30 comes out as item4294967295.
QuestScript::Names ItemNames() {
  return [](uint32_t v) { return U"item" + r6m::DecimalText(v); };
}

QuestScript Played(const std::string& script) {
  QuestScript q;
  q.Start(1, script, ItemNames(), [](uint32_t v) { return U"mob" + r6m::DecimalText(v); });
  // One enormous frame types everything up to the first halt or the end of the script.
  q.Update(1e9f);
  return q;
}

// The stop codes seen here are 0 for a script that ran out, 1 for NEXT, 2 for DONE, 3 for
// CONFIRM_WAIT and 4 for QUESTION; text after a halt stays hidden. Colour channels are clamped and
// rounded: 0.5 of 255 is 127.5 and gives 80, 0.002 gives 01, and "abc" counts as 0. A missing or
// nan channel is full.
TEST(QuestScriptPlayer, PagesOnceShown) {
  const struct {
    const char* script;
    const char* shown;
    int stop;
  } cases[] = {
      {"AB[ENTER]C", "AB@FFFFFF/C@FFFFFF", 0},
      {"one\r\n two", "one two@FFFFFF", 0},
      {"[COLOR r;1|g;0|b;0]Hi[/COLOR]!", "Hi@FF0000!@FFFFFF", 0},
      {"[COLOR256 r;200]a[COLOR]b[COLOR256]c", "a@C8FFFFbc@FFFFFF", 0},
      {"[COLOR r;nan|g;1e30|b;-4]x", "x@FFFF00", 0},
      {"[COLOR r;0.5|g;abc|b;0.002]x", "x@800001", 0},
      {"a[DONE]b", "a@FFFFFF", 2},
      {"a[NEXT]b", "a@FFFFFF", 1},
      {"a[UNKNOWN x;1][SOUND file;x.wav][enter]b", "ab@FFFFFF", 0},
      {"ab[c", "ab@FFFFFF", 0},
      {"x[ITEM value;19] [MOB value;-3] [ITEM]", "xitem19 mob0 item0@FFFFFF", 0},
      {"x[ITEM value;1e30]", "xitem4294967295@FFFFFF", 0},
      {"old[ENTER]text[CLEAR]new", "new@FFFFFF", 0},
      {"q[QUESTION 1;Yes|2;No]after", "q@FFFFFF", 4},
      {"t[INSERT_IMAGE image_type;item|idx;0]", "t@FFFFFF", 0},
      {"t[INSERT_IMAGE image_type;Item|idx;19]", "t@FFFFFF", 0},
      {"t[INSERT_IMAGE image_type;item|idx;19]x", "t@FFFFFF//item19@FFE6BA//x@FFFFFF", 0},
      {"[INSERT_IMAGE image_type;item|idx;19|title;Ring  ]x", "Ring@FFE6BA//x@FFFFFF", 0},
      {"a[CONFIRM_WAIT timeout;5]", "a@FFFFFF/@ 5@FFFFFF/", 3},
  };
  for (const auto& c : cases) {
    QuestScript q;
    q.countdownText = U"@";
    q.Start(1, c.script, ItemNames(), [](uint32_t v) { return U"mob" + r6m::DecimalText(v); });
    q.Update(1e9f);
    q.Update(0);  // the countdown writes its line on the frame after it began
    EXPECT_EQ(Shown(q), c.shown) << c.script;
    EXPECT_EQ(q.stop, c.stop) << c.script;
  }
}

TEST(QuestScriptPlayer, LettersPerFrameFollowTheDelay) {
  const std::string text(100, 'x');
  const struct {
    const char* head;
    std::vector<size_t> lettersAfterFrame;  // at 10 ms frames
  } cases[] = {
      {"", {1, 2, 3, 4}},                        // 10 ms a letter
      {"[DELAY value;50]", {0, 0, 0, 0, 1, 1}},  // 20 a second
      {"[DELAY value;0]", {100}},
      {"[DELAY value=5]", {1, 2, 3}},   // no argument "value": the default
      {"[DELAY value;inf]", {1, 2, 3}},  // not finite: the default
      {"[DELAY value;-20]", {100}},
      {"[DELAY value;50][/DELAY]", {1, 2}},
  };
  for (const auto& c : cases) {
    QuestScript q;
    q.Start(1, c.head + text, nullptr, nullptr);
    for (size_t f = 0; f < c.lettersAfterFrame.size(); ++f) {
      // Slightly over 10 ms, so float rounding can't leave a letter just short of due. At 50 ms a
      // letter, five frames add up to 0.0500005 s and the first letter appears on the fifth.
      q.Update(0.0100001f);
      size_t n = 0;
      for (const auto& line : q.lines) {
        for (const auto& seg : line) n += seg.text.size();
      }
      EXPECT_EQ(n, c.lettersAfterFrame[f]) << c.head << " frame " << f;
    }
  }
  // A hostile delay is capped: a page of 1e9 ms letters still moves.
  QuestScript slow;
  slow.Start(1, "[DELAY value;1e12]ab", nullptr, nullptr);
  // A frame of no time still runs the leading tag, so the delay can be checked before the two
  // letters use up one capped delay each.
  slow.Update(0);
  EXPECT_FLOAT_EQ(slow.letterDelay, r6app::kMaxLetterDelay);
  for (int f = 0; f < 2 && slow.next < slow.steps.size(); ++f) slow.Update(r6app::kMaxLetterDelay);
  EXPECT_EQ(slow.next, slow.steps.size());
}

TEST(QuestScriptPlayer, SixtyLettersMakeALine) {
  QuestScript q = Played(std::string(61, 'a') + "[ITEM value;7]");
  ASSERT_EQ(q.lines.size(), 2u);
  EXPECT_EQ(q.lines[0][0].text.size(), 60u);
  EXPECT_EQ(q.lines[1][0].text, U"aitem7");
  // A name that crosses the 60th letter breaks after it, not inside it.
  q = Played(std::string(58, 'a') + "[ITEM value;7]b");
  // The first line holds 58 letters and the five of "item7", 63 in all; only the next letter moves
  // down.
  ASSERT_EQ(q.lines.size(), 2u);
  EXPECT_EQ(q.lines[1][0].text, U"b");
}

TEST(QuestScriptPlayer, WaitAndTwoSkips) {
  QuestScript q;
  q.Start(1, "ab[WAIT]cd[NEXT]ef", nullptr, nullptr);
  q.Update(1);
  EXPECT_EQ(Shown(q), "ab@FFFFFF");
  EXPECT_TRUE(q.waiting);
  q.Skip();  // releases the wait, shows nothing yet
  EXPECT_FALSE(q.waiting);
  EXPECT_EQ(Shown(q), "ab@FFFFFF");
  q.Update(0.0100001f);
  EXPECT_EQ(Shown(q), "abc@FFFFFF");
  q.Skip();  // the rest of the page at once
  EXPECT_EQ(Shown(q), "abcd@FFFFFF");
  EXPECT_EQ(q.stop, 1);
  // If time added up during a halt, the letters after it would all appear in a burst.
  q.Update(1);
  EXPECT_EQ(q.timer, 0.0f);  // no time banked while halted
}

// The number replaces "%d", or follows the text after a space when there is none. Seconds are
// rounded up: 1.5 s into 10 leaves 8.5, shown as 9. A huge timeout is cut to 86400 and one that is
// not a number becomes 30.
TEST(QuestScriptPlayer, ConfirmWaitCountsDown) {
  const struct {
    const char* script;
    const char32_t* templ;
    const char* at0, *at15, *atEnd;
  } cases[] = {
      {"q[CONFIRM_WAIT timeout;10]", U"%d s left", "10 s left", "9 s left", "0 s left"},
      {"[CONFIRM_WAIT timeout;10]", U"Left:", "Left: 10", "Left: 9", "Left: 0"},
      {"[CONFIRM_WAIT timeout;1e30]", U"%d", "86400", "86399", "0"},
      {"[CONFIRM_WAIT timeout;nan]", U"%d", "30", "29", "0"},
  };
  for (const auto& c : cases) {
    QuestScript q;
    q.countdownText = c.templ;
    q.Start(1, c.script, nullptr, nullptr);
    q.Update(1e9f);  // to the tag; the countdown starts with the next frame
    q.Update(0);
    const auto line = [&] { return r6m::EncodeUtf8(q.lines[q.countdownLine][0].text); };
    EXPECT_EQ(line(), c.at0) << c.script;
    EXPECT_EQ(q.stop, 3);
    // The countdown has a line of its own with an empty one after it.
    EXPECT_EQ(q.lines.size(), q.countdownLine + 2);
    q.Update(1.5f);
    EXPECT_EQ(line(), c.at15) << c.script;
    // Skipping ends the countdown at once, and later frames must not take it below zero.
    q.Skip();
    EXPECT_EQ(line(), c.atEnd) << c.script;
    q.Update(1);
    EXPECT_EQ(line(), c.atEnd) << c.script;
  }
}

TEST(QuestScriptPlayer, PicturesAndRequests) {
  QuestScript q = Played(
      "[BGIMAGE src;Boards/Big.TGA][IMAGE src;D:/ui/board.tga|x;10|y;20]"
      "[IMAGE src;Board.TGA|x;10|y;20][IMAGE src;a][IMAGE src;.tga|x;inf][IMAGE]x");
  // The background's name is lower-cased and loses its ending but keeps its folder. Of the five
  // IMAGE tags two leave a picture; the one-letter name and the missing one add none.
  EXPECT_EQ(q.background, "boards/big");
  ASSERT_EQ(q.pictures.size(), 2u);
  EXPECT_EQ(q.pictures[0].src, "board");
  EXPECT_EQ(q.pictures[0].x, 10);
  EXPECT_EQ(q.pictures[0].y, 20);
  EXPECT_EQ(q.pictures[1].src, ".tga");  // four bytes: nothing to cut
  EXPECT_EQ(q.pictures[1].x, 0);         // not finite: the default
  EXPECT_EQ(r6app::QuestPictureName(".tga"), ".tga");
  EXPECT_EQ(r6app::QuestPictureName("x.tga"), "x");

  // INPUT and SELECT_ITEM halt with the same code as DONE, so only the two flags tell what the
  // page is asking for.
  q = Played("a[INPUT]b");
  EXPECT_TRUE(q.wantsInput);
  EXPECT_EQ(q.stop, 2);
  q = Played("[SELECT_ITEM]");
  EXPECT_TRUE(q.wantsItem);
  EXPECT_EQ(q.stop, 2);
  q = Played("[END_CONFIRM_WAIT]");
  EXPECT_FALSE(q.open);
  // The only answer has no key and is dropped, yet the page still halts as a question, with
  // nothing to choose.
  q = Played("[QUESTION ;Yes]");
  EXPECT_TRUE(q.answers.empty());
  EXPECT_EQ(q.stop, 4);
}

TEST(QuestScriptPlayer, LettersOnlyScriptPlaysInStart) {
  QuestScript q;
  q.letters.push_back({1, U"kept"});
  // With skin 0 no Update is needed: Start runs the script itself despite the two-second delay,
  // but still halts at WAIT, so quest 8's letter is not there yet. An idx of -1 becomes quest 0.
  q.Start(0, "[DELAY value;2000]slow text[QUESTBUTTON idx;7|name;A]"
             "[QUESTBUTTON idx;-1][QUESTBUTTON_CLOSE idx;9][WAIT][QUESTBUTTON idx;8]",
          nullptr, nullptr);
  EXPECT_TRUE(q.waiting);
  ASSERT_EQ(q.letters.size(), 3u);
  EXPECT_EQ(q.letters[0].name, U"kept");  // Start keeps what the dialog has not collected
  EXPECT_EQ(q.letters[1].quest, 7u);
  EXPECT_EQ(q.letters[1].name, U"A");
  EXPECT_EQ(q.letters[2].quest, 0u);
  EXPECT_EQ(q.closedLetters, std::vector<int32_t>{9});
}

TEST(QuestScriptPlayer, ServerCodePageDecodesLettersAndAnswers) {
  r6m::SetServerCodePage("pl");
  QuestScript q = Played("\x8A\x8D\x8F\x9D[QUESTION 1;\xB3]");
  // The code page is shared by the whole process, so it is put back before the checks: a failing
  // ASSERT returns early and would leave the Polish page to later tests. The texts were already
  // decoded while the script played.
  r6m::SetServerCodePage("es");
  // Python: b"\x8a\x8d\x8f\x9d\xb3".decode("cp1250") == "ŠŤŹťł"
  EXPECT_EQ(q.lines[0][0].text, U"\u0160\u0164\u0179\u0165");
  ASSERT_EQ(q.answers.size(), 1u);
  EXPECT_EQ(q.answers[0], U"\u0142");
}

}  // namespace quest_script_test
