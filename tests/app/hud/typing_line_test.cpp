// The typing line: opening and closing it with its keyboards, the keys that
// edit it, and what Enter does for each purpose.
#include "app/hud/typing_line.h"

#include <gtest/gtest.h>

#include "base/input_events.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::LineOutcome;
using r6m::TypingLine;
using Physical = r6m::KeyEvent::Physical;

// Keeps every ask in order, hides as well as shows, so a test can compare the whole sequence at
// once.
class KeyboardPlatform : public r6test::AppPlatform {
 public:
  void ShowKeyboard(bool show) override { asks.push_back(show); }
  std::vector<bool> asks;
};

class TypingLineTest : public r6test::WindowRig {
 protected:
  // Builds a fresh context for each key, while `line`, `sending` and `commands` live in the
  // fixture and carry text, caret and histories from one key to the next. `k.window` points at a
  // local, so the context is good for this one call only. `taken` tells whether the line claimed
  // the key, which the outcome does not show.
  LineOutcome Key(const r6m::KeyEvent& event, bool* taken = nullptr) {
    const r6m::WindowContext c = Context();
    r6m::LineKeyContext k;
    k.window = &c;
    k.sending = &sending;
    k.commands = &commands;
    k.passwordLimit = passwordLimit;
    k.channels = {1, 2, 3};
    k.now = now;
    LineOutcome outcome;
    const bool took = r6m::TypeIntoLine(line, k, event, outcome);
    if (taken) *taken = took;
    return outcome;
  }
  // Sends key-downs only, each with a character and no special code.
  void Type(const std::u32string& text) {
    for (char32_t ch : text) Key({0, true, ch, Physical::None});
  }
  LineOutcome Special(int32_t special) { return Key({special, true, 0, Physical::None}); }

  TypingLine line;
  r6m::ChatSending sending;
  std::vector<std::u32string> commands;
  KeyboardPlatform keyboard;
  // Zero sets no limit of its own: a password may then be as long as a chat line, 200 characters.
  size_t passwordLimit = 0;
};

TEST_F(TypingLineTest, OpeningTakesTheKeptTextOrTheModeMark) {
  struct Case {
    int32_t mode;
    std::u32string kept;
    std::string target;
    // A plain chat takes the kept text and empties it, or starts with its mode's mark, "#" for
    // mode 1. With a target neither happens, and the kept text stays where it was.
    std::u32string text, keptAfter;
  } cases[] = {
      {1, U"", "", U"#", U""},
      {0, U"", "", U"", U""},
      {3, U"a medias", "", U"a medias", U""},
      {2, U"a medias", "Ana", U"", U"a medias"},
      {2, U"", r6m::Purpose("report"), U"", U""},
  };
  for (const Case& c : cases) {
    line = {};
    line.mode = c.mode;
    line.kept = c.kept;
    line.target = c.target;
    // Any value but 0 will do, to show that opening starts the recall over.
    sending.recall = 4;
    r6m::OpenChat(line, sending, &keyboard, true);
    EXPECT_TRUE(line.open);
    EXPECT_EQ(line.text, c.text) << c.mode;
    EXPECT_EQ(line.kept, c.keptAfter) << c.mode;
    EXPECT_EQ(sending.recall, 0u);
  }
  EXPECT_TRUE(keyboard.asks.empty()) << "a desktop never asks the platform";
  EXPECT_FALSE(line.keyboard.visible);
}

TEST_F(TypingLineTest, ClosingForgetsTheTargetTextAndLinks) {
  line.target = "Ana";
  line.kept = U"guardado";
  // The last argument is false for a touch screen, so the platform is asked here, unlike in the
  // desktop cases.
  r6m::OpenChat(line, sending, &keyboard, false);
  line.text = U"hola";
  sending.pendingLinks.push_back({U"[x]", "<x>"});
  r6m::CloseChat(line, sending, &keyboard, false);
  EXPECT_FALSE(line.open);
  EXPECT_TRUE(line.target.empty());
  EXPECT_TRUE(line.text.empty());
  EXPECT_TRUE(sending.pendingLinks.empty());
  EXPECT_EQ(line.kept, U"guardado");
  EXPECT_FALSE(line.keyboard.visible);
  // Neither opening nor closing asked for the system keyboard to show, since the line uses its own
  // unless told otherwise.
  EXPECT_EQ(keyboard.asks, (std::vector<bool>{false, false}));
}

TEST_F(TypingLineTest, AWhisperOpensTheLineToItsPartnerAndANamelessOneNothing) {
  line.kept = U"a medias";
  r6m::OpenWhisper(line, sending, &keyboard, true, "");
  EXPECT_FALSE(line.open);
  r6m::OpenWhisper(line, sending, &keyboard, true, "Ana");
  EXPECT_TRUE(line.open);
  EXPECT_EQ(line.target, "Ana");
  EXPECT_TRUE(r6m::HasWhisperPartner(line));
  EXPECT_TRUE(line.text.empty());
  EXPECT_EQ(line.kept, U"a medias");  // the unsent chat line waits for the next chat
  // Another partner while the line is open takes it over.
  r6m::OpenWhisper(line, sending, &keyboard, true, "Bea");
  EXPECT_EQ(line.target, "Bea");
}

TEST_F(TypingLineTest, TheOnScreenKeyboardOpensOnDigitsForGoldAndKeepsItsState) {
  line.target = r6m::Purpose("gold");
  // Page 1 holds the digits. Only the first showing picks the page; the second call below finds
  // the keyboard already visible and must leave page and accents alone.
  r6m::SoftKeyboard(line, &keyboard, false, true);
  EXPECT_TRUE(line.keyboard.visible);
  EXPECT_EQ(line.keyboard.page, 1);
  line.keyboard.page = 0;  // the player turned to the letters
  line.keyboard.accents = U"k";
  r6m::SoftKeyboard(line, &keyboard, false, true);
  EXPECT_EQ(line.keyboard.page, 0);
  EXPECT_EQ(line.keyboard.accents, U"k");
  // The system keyboard, once chosen, is the one asked for.
  line.keyboard.useSystemKeyboard = true;
  r6m::SoftKeyboard(line, &keyboard, false, true);
  r6m::SoftKeyboard(line, &keyboard, false, false);
  // Hiding drops the choice of the system keyboard, so the next opening begins with the line's
  // own.
  EXPECT_FALSE(line.keyboard.useSystemKeyboard);
  // One ask for each of the four calls: false twice while the line's own keyboard shows, true for
  // the system one, false on hiding.
  EXPECT_EQ(keyboard.asks, (std::vector<bool>{false, false, true, false}));
}

TEST_F(TypingLineTest, KeysEditWithinEachPurposesLimit) {
  struct Case {
    std::string target;
    size_t passwordLimit;
    size_t most;
  } cases[] = {
      {r6m::Purpose("wiki"), 0, 40},     {r6m::Purpose("report"), 0, 600},
      {"", 0, 200},                        {r6m::Purpose("password"), 6, 6},
      {r6m::Purpose("password"), 0, 200}, {"Ana", 0, 200},
  };
  for (const Case& c : cases) {
    line = {};
    line.target = c.target;
    line.open = true;
    passwordLimit = c.passwordLimit;
    // 700 is above the largest limit, 600, so every row is cut by its own limit and not by the end
    // of the input.
    Type(std::u32string(700, U'a'));
    EXPECT_EQ(line.text.size(), c.most) << c.target;
  }
  line = {};
  line.open = true;
  // Tab, 0x01 and 0x1F are dropped while 0x7F and é stay, so the two backspaces below leave "ab".
  Type(U"a\tb\x01\x1f\x7f\u00e9");
  EXPECT_EQ(line.text, U"ab\x7f\u00e9") << "control characters never enter";
  Special(r6m::KeyEvent::kBackspace);
  Special(r6m::KeyEvent::kBackspace);
  EXPECT_EQ(line.text, U"ab");
  // A text changed elsewhere moves the caret to its end before the next key.
  line.text = U"#grupo";
  // The caret last stood at 2, after "ab"; left there, the key would give "#g!rupo".
  Type(U"!");
  EXPECT_EQ(line.text, U"#grupo!");
  bool taken = false;
  // An open line claims the release too, though the text does not change.
  Key({0, false, U'x', Physical::None}, &taken);
  EXPECT_TRUE(taken);
  EXPECT_EQ(line.text, U"#grupo!") << "a key-up adds nothing";
  line.open = false;
  Key({0, true, U'x', Physical::None}, &taken);
  EXPECT_FALSE(taken) << "a closed line takes no key";
}

TEST_F(TypingLineTest, EnterActsForThePurposeAndKeepsDialogTextOutOfTheHistories) {
  struct Case {
    std::string target;
    int32_t mode;
    std::u32string typed;
    LineOutcome::Kind outcome;
    bool open;
    std::u32string after;
  } cases[] = {
      {r6m::Purpose("password"), 0, U"1234", LineOutcome::kPassword, true, U"1234"},
      {r6m::Purpose("report"), 0, U"roto", LineOutcome::kReport, false, U""},
      {r6m::Purpose("wiki"), 0, U"lobo", LineOutcome::kWiki, false, U""},
      {r6m::Purpose("gold"), 0, U"12", LineOutcome::kNone, false, U""},
      {"", 1, U"vamos", LineOutcome::kNone, true, U"#"},  // the party talk goes on
      {"", 1, U"", LineOutcome::kNone, false, U""},       // the bare mark
      {"", 0, U"/quit", LineOutcome::kNone, false, U""},
      {"", 0, U"#", LineOutcome::kNone, true, U""},
  };
  // `sending` and `commands` are not reset between rows, so the rows with a target must come
  // first: after a chat row the checks that both histories are empty would fail.
  for (const Case& c : cases) {
    line = {};
    line.mode = c.mode;
    line.target = c.target;
    // A desktop asks no platform for a keyboard, so null will do here.
    r6m::OpenChat(line, sending, nullptr, true);
    line.target = c.target;
    Type(c.typed);
    const LineOutcome outcome = Special(r6m::KeyEvent::kEnter);
    EXPECT_EQ(outcome.kind, c.outcome) << r6m::EncodeCp1252(c.typed);
    if (c.outcome != LineOutcome::kNone) {
      EXPECT_EQ(outcome.text, c.typed);
    }
    EXPECT_EQ(line.open, c.open) << r6m::EncodeCp1252(c.typed);
    EXPECT_EQ(line.text, c.after) << r6m::EncodeCp1252(c.typed);
    if (!c.target.empty()) {
      EXPECT_TRUE(sending.sentences.empty()) << c.target;
      EXPECT_TRUE(commands.empty()) << c.target;
    }
  }
  // "#vamos" appears in neither list: it is no command, and the rig's context has no network
  // client to carry it.
  EXPECT_EQ(commands, (std::vector<std::u32string>{U"/quit"}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/quit"})) << "prefixed lines need the client";
}

TEST_F(TypingLineTest, ARefusedLineStaysTypedAndEscapeHandsOverTheSearch) {
  r6m::OpenChat(line, sending, nullptr, true);
  // `now` stands still, so all the lines fall in the same instant. Three go out and each leaves
  // the line open and empty for the next; the fourth is refused although its text is new.
  for (int i = 0; i < 3; ++i) {
    Type(U"hola");
    Special(r6m::KeyEvent::kEnter);
  }
  Type(U"otra");
  Special(r6m::KeyEvent::kEnter);
  EXPECT_TRUE(line.open);
  EXPECT_EQ(line.text, U"otra");
  EXPECT_EQ(sending.sentences.back(), U"otra") << "remembered though refused";

  line = {};
  line.target = r6m::Purpose("wiki");
  r6m::OpenChat(line, sending, nullptr, true);
  Type(U"lobo");
  // Escape on a wiki search closes the line but still returns the typed text, with the same
  // outcome as Enter.
  const LineOutcome out = Special(r6m::KeyEvent::kEscape);
  EXPECT_EQ(out.kind, LineOutcome::kWiki);
  EXPECT_EQ(out.text, U"lobo");
  EXPECT_FALSE(line.open);
}

// Characters other than digits are skipped, so "1.500 oro" reads as 1500, then the money held caps
// it: 900 when only 900 is there. 18446744073709551616 is one above the 64-bit maximum and would
// wrap to 0; it must stay at the maximum instead.
TEST(GoldAmount, DigitsSaturateThenTheMoneyCaps) {
  struct Case {
    std::u32string text;
    uint64_t money, amount;
  } cases[] = {
      {U"1.500 oro", 100000, 1500},
      {U"1.500 oro", 900, 900},
      {U"000", 50, 0},
      {U"123456789012345678901234567890", 7000000000ULL, 7000000000ULL},
      {U"18446744073709551616", UINT64_MAX, UINT64_MAX},
      {U"18446744073709551615", UINT64_MAX, UINT64_MAX},
      {U"", 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6m::GoldAmount(c.text, c.money), c.amount) << r6m::EncodeCp1252(c.text);
  }
}

}  // namespace
