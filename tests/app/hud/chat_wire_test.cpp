// Typed lines and desktop keys through the real network client to a scripted
// game server: the bytes that arrive are compared with Python's own codecs.
#include <gtest/gtest.h>

#include <memory>

#include "app/hud/desktop_keys.h"
#include "app/hud/typing_line.h"
#include "base/input_events.h"
#include "tests/app/hud/window_wire.h"
#include "tests/support/run_process.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Key = r6m::KeyEvent::Physical;

// The text in `codec` as Python writes it.
std::string PythonBytes(const std::string& utf8, const std::string& codec) {
  // The text and the codec travel as program arguments, so no quoting is needed inside the script,
  // and the expected bytes do not depend on the encoder under test.
  const r6test::ProcessResult py = r6test::RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys; sys.stdout.buffer.write(sys.argv[1].encode(sys.argv[2]))", utf8, codec});
  EXPECT_EQ(py.exitCode, 0) << "the Python oracle failed";
  return py.out;
}

// Drives the typing line and the world keys against a scripted server and reads back the packets
// it received. SetUp puts an entity with the main vid into the snapshot, so the player's own
// character exists when a key is pressed. The clock is moved by hand through now, which lets the
// tests step in and out of the limiter's window without sleeping.
class ChatWireTest : public r6test::WindowWire {
 protected:
  void SetUp() override {
    WindowWire::SetUp();
    snapshot.mainVid = 500;
    snapshot.entities.push_back({});
    snapshot.entities.back().vid = 500;
  }
  // The contexts are built anew for every key, so a change a test makes to the clock or the
  // snapshot counts from the next stroke on.
  void Stroke(const r6m::KeyEvent& event) {
    const r6m::WindowContext c = Wired();
    r6m::LineKeyContext k;
    k.window = &c;
    k.sending = &sending;
    k.commands = &commands;
    k.channels = {1, 2, 3};
    k.now = now;
    r6m::LineOutcome outcome;
    r6m::TypeIntoLine(line, k, event, outcome);
  }
  // Return opens the line, the text is typed a character at a time, Enter sends.
  void TypeLine(const std::u32string& text) {
    // A refused line stays open with its text, and another call would then type behind it. That is
    // why the tests press Escape after a refusal.
    if (!line.open) r6m::OpenChat(line, sending, &platform, true);
    for (char32_t ch : text) Stroke({0, true, ch, Key::None});
    Stroke({r6m::KeyEvent::kEnter, true, 0, Key::None});
  }
  void Press(Key key, bool down) {
    r6m::KeyEvent event;
    event.physical = key;
    event.down = down;
    r6m::OnWorldKey(keys, line, sending, Wired(), event, now);
  }
  // The chat packets that arrived: type byte and text, after `count` packets in all.
  std::vector<std::pair<int, std::string>> Arrived(size_t count) {
    // The count covers packets of every kind, not just chat, so a caller must add any others it
    // causes.
    EXPECT_TRUE(game->line.WaitFor(count)) << game->line.Count() << " of " << count;
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& p : game->line.Packets()) {
      // The text lies between byte 4 and the closing byte. Five bytes are therefore the least, an
      // empty text, and with fewer the range would run backwards.
      if (p.name != "HEADER_CG_CHAT" || p.bytes.size() < 5) continue;
      lines.push_back({p.bytes[3], std::string(p.bytes.begin() + 4, p.bytes.end() - 1)});
    }
    return lines;
  }

  r6m::TypingLine line;
  r6m::ChatSending sending;
  r6m::DesktopKeys keys;
  std::vector<std::u32string> commands;
};

TEST_F(ChatWireTest, TypedLinesArriveInCodePage1252WithinTheirLimits) {
  TypeLine(U"hola \u00f1and\u00fa \u20ac");
  now += 10;
  TypeLine(U"!grito");
  TypeLine(U"!grito");  // within the shout pause: refused, the text stays
  Stroke({r6m::KeyEvent::kEscape, true, 0, Key::None});
  now += 20;
  for (int i = 0; i < 4; ++i) {
    TypeLine(U"l" + std::u32string(1, U'0' + i));  // the fourth within 5.3 s is refused
    now += 0.5;
  }
  Stroke({r6m::KeyEvent::kEscape, true, 0, Key::None});
  now += 10;
  TypeLine(std::u32string(201, U'x'));
  // Six lines get through: the greeting, one shout, l0 to l2 and the long line cut from 201 to 200
  // characters.
  const auto lines = Arrived(6);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].second, PythonBytes("hola ñandú €", "cp1252"));
  EXPECT_EQ(lines[0].first, 0);
  // The shout goes out with the third of the channel numbers that Stroke sets, and without its
  // prefix.
  EXPECT_EQ(lines[1], (std::pair<int, std::string>{3, "grito"}));
  EXPECT_EQ(lines[2].second, "l0");
  EXPECT_EQ(lines[4].second, "l2");
  EXPECT_EQ(lines[5].second, std::string(200, 'x'));
}

TEST_F(ChatWireTest, ControlDigitsSendTheNineEmoticonsAndF10TheBotCommand) {
  const char* texts[] = {"(황당)", "(돈)", "(기쁨)", "(좋아)", "(사랑)",
                         "(분노)", "(아하)", "(우울)", "(죄송)"};
  Press(Key::Control, true);
  for (int k = 0; k < 9; ++k) {
    // Counting up from Digit1 needs the nine digit keys to stand in a row in the enum.
    Press(Key(int(Key::Digit1) + k), true);
    Press(Key(int(Key::Digit1) + k), false);
    now += 2;  // three emoticons in any 5.3 s: every one goes at this pace
  }
  Press(Key::Control, false);
  Press(Key::F10, true);
  const auto lines = Arrived(10);
  ASSERT_EQ(lines.size(), 10u);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(lines[size_t(k)].second, PythonBytes(texts[k], "cp949"));
  EXPECT_EQ(lines[9].second, "/botadmin");
}

TEST_F(ChatWireTest, AGoldLineOffersAtMostTheMoneyNeverAWrappedAmount) {
  snapshot.gold = 2000;
  snapshot.exchange.open = true;
  // The first amount exceeds any 64-bit number and must end at the 2000 owned. The second keeps
  // only its digits, 1500. The third is zero and sends no offer, though its line closes like the
  // others.
  for (const char32_t* typed : {U"123456789012345678901234567890", U"1a5b0c0", U"000"}) {
    line.target = r6m::Purpose("gold");
    r6m::OpenChat(line, sending, &platform, true);
    line.target = r6m::Purpose("gold");
    for (const char32_t* ch = typed; *ch; ++ch) Stroke({0, true, *ch, Key::None});
    Stroke({r6m::KeyEvent::kEnter, true, 0, Key::None});
    EXPECT_FALSE(line.open);
  }
  ASSERT_TRUE(game->line.WaitFor(2));
  std::vector<Bytes> offers;
  for (const auto& p : game->line.Packets()) {
    if (p.name == "HEADER_CG_EXCHANGE") offers.push_back(Bytes(p.bytes.begin() + 1, p.bytes.end()));
  }
  ASSERT_EQ(offers.size(), 2u) << "\"000\" offers nothing";
  // The amount is stored low byte first: D0 07 is 0x07D0, or 2000, and DC 05 below is 0x05DC, or
  // 1500. The packet's first byte was already left out when the offers were collected.
  EXPECT_EQ(offers[0], (Bytes{3, 0xD0, 0x07, 0, 0, 0, 1, 0, 0})) << "the money: 2000";
  EXPECT_EQ(offers[1], (Bytes{3, 0xDC, 0x05, 0, 0, 0, 1, 0, 0})) << "the digits: 1500";
}

}  // namespace
