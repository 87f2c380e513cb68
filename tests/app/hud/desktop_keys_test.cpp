// The desktop keys in the world: movement, the typing line's history keys,
// the shortcuts (asked of their owners by name or sent as commands) and the
// emotion commands.
#include "app/hud/desktop_keys.h"
#include "app/hud/emoticons.h"

#include <gtest/gtest.h>

#include "base/input_events.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace {

using Key = r6m::KeyEvent::Physical;

// Feeds physical keys to the world key handler with no server behind it. A key's effect shows up
// in one of three places: the key state itself, the named requests to other windows, or the
// commands sent. SetUp adds the player's own character, since shortcuts do not run without it.
class DesktopKeysTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    snapshot.mainVid = 500;
    AddEntity(500, 6, 1, "Alda");
    // Two of the keys the application lists from its window table.
    keys.windowKeys = {{Key::H, "wiki"}, {Key::F5, "dungeon"}};
  }
  void AddEntity(uint32_t vid, uint8_t type, uint8_t empire, const std::string& name) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.empire = empire;
    e.name = name;
    snapshot.entities.push_back(e);
  }
  // The result is the handler's own answer, whether it took the key.
  bool Press(Key key, bool down = true) {
    r6m::KeyEvent event;
    event.physical = key;
    event.down = down;
    return r6m::OnWorldKey(keys, line, sending, Context(), event, now);
  }
  void Tap(Key key) {
    Press(key, true);
    Press(key, false);
  }
  // Joins each request's name and argument with a blank and empties the list, so the next call
  // reports only what came after.
  std::vector<std::string> Requests() {
    std::vector<std::string> names;
    for (const auto& r : requests) {
      names.push_back(r.name + (r.argument.empty() ? "" : " ") + r.argument);
    }
    requests.clear();
    return names;
  }

  r6m::DesktopKeys keys;
  r6m::TypingLine line;
  r6m::ChatSending sending;
};

TEST_F(DesktopKeysTest, MovementKeysGiveTheDirectionAndOppositesCancel) {
  struct Case {
    std::vector<Key> held;
    // The y axis points down: W and Up give -1, S and Down give 1. Each axis is a sum, so A with D
    // gives -1 + 1 = 0.
    float x, y;
  } cases[] = {
      {{Key::A, Key::D}, 0, 0},    {{Key::W, Key::S}, 0, 0},    {{Key::D}, 1, 0},
      {{Key::Left, Key::W}, -1, -1}, {{Key::Down, Key::Right}, 1, 1},
  };
  for (const Case& c : cases) {
    // Starts every case with no key held. This also drops the window keys listed in SetUp, which
    // movement does not need.
    keys = {};
    for (Key k : c.held) EXPECT_TRUE(Press(k));
    EXPECT_EQ(keys.moveX, c.x);
    EXPECT_EQ(keys.moveY, c.y);
    for (Key k : c.held) Press(k, false);
    EXPECT_EQ(keys.moveX, 0);
    EXPECT_EQ(keys.moveY, 0);
  }
}

TEST_F(DesktopKeysTest, ShortcutsRunOnKeyDownWithTheirModifiers) {
  struct Case {
    std::vector<Key> held;  // modifiers, held through the tap
    Key key;
    std::vector<std::string> requests, sent;
  } cases[] = {
      {{}, Key::I, {"ToggleInventory"}, {}},
      {{}, Key::V, {"ToggleCharacterWindow 1"}, {}},
      {{Key::Control}, Key::B, {}, {"/user_horse_back"}},
      {{}, Key::B, {"ToggleCharacterWindow 2"}, {}},
      {{Key::Control}, Key::G, {"PrepareDismount"}, {"/ride"}},
      {{Key::Control}, Key::H, {"PrepareDismount"}, {"/user_horse_ride"}},
      {{}, Key::H, {"OpenMenuByKey wiki"}, {}},
      {{Key::Control}, Key::F, {}, {"/user_horse_feed"}},
      {{}, Key::F, {}, {}},
      {{}, Key::Digit3, {"UseQuickSlot 2"}, {}},
      {{Key::Shift}, Key::Digit3, {}, {}},
      {{}, Key::Digit7, {}, {}},
      {{}, Key::F2, {"UseQuickSlot 5"}, {}},
      {{}, Key::F10, {}, {"/botadmin"}},
      {{}, Key::F5, {"OpenMenuByKey dungeon"}, {}},
      {{}, Key::Return, {"OpenChat"}, {}},
      {{}, Key::Escape, {"CloseDesktopWindow"}, {}},
      {{Key::Control}, Key::J, {"MountKey"}, {}},
      {{}, Key::J, {}, {}},
      {{Key::Control}, Key::Q, {"ToggleQuestLetterIcons"}, {}},
      {{}, Key::Q, {}, {}},
      {{Key::Option}, Key::G, {"ToggleGuildLandView"}, {}},
      {{Key::Control, Key::Option}, Key::G, {"PrepareDismount"}, {"/ride"}},
      {{}, Key::G, {}, {}},
      {{}, Key::KeypadPlus, {"ZoomMinimap in"}, {}},
      {{}, Key::KeypadMinus, {"ZoomMinimap out"}, {}},
      {{}, Key::E, {}, {}},
  };
  for (const Case& c : cases) {
    // Modifiers go down before the tap and up after it, so that none is still held when the next
    // case begins.
    for (Key k : c.held) Press(k);
    Tap(c.key);
    for (Key k : c.held) Press(k, false);
    EXPECT_EQ(Requests(), c.requests) << int(c.key);
    EXPECT_EQ(Sent(), c.sent) << int(c.key);
  }
  EXPECT_EQ(keys.quickPage, 2) << "Shift+3 turns to page 2";
  // Without the own character nothing runs, yet the keys still move.
  snapshot.entities.clear();
  Tap(Key::I);
  Press(Key::D);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(keys.moveX, 1);
}

TEST_F(DesktopKeysTest, AnOpenLineTakesLettersAndBrowsesItsHistory) {
  // The history is kept oldest first, so the first Up shows the last element.
  sending.sentences = {U"uno", U"dos", U"tres"};
  line.open = true;
  line.mode = 1;
  Press(Key::D);
  EXPECT_EQ(keys.moveX, 0) << "typing a d does not walk";
  EXPECT_TRUE(Press(Key::I));
  Press(Key::Space);
  EXPECT_FALSE(keys.attackHeld);
  EXPECT_TRUE(Requests().empty());
  // A key swallowed by the line must not be recorded as held either.
  EXPECT_EQ(keys.held[size_t(Key::I)], 0);
  std::vector<std::u32string> shown;
  for (Key k : {Key::Up, Key::Up, Key::Up, Key::Up, Key::Down, Key::Down, Key::Down, Key::Down}) {
    Tap(k);
    shown.push_back(line.text);
  }
  // Four steps up over three sentences stop at the oldest, which is shown twice. Going down past
  // the newest leaves the bare prefix that belongs to the line's mode, and one more step changes
  // nothing.
  EXPECT_EQ(shown, (std::vector<std::u32string>{U"tres", U"dos", U"uno", U"uno", U"dos", U"tres",
                                                 U"#", U"#"}));
  // Return and Escape still go on to their shortcuts (the line's own keys come as specials).
  Tap(Key::Escape);
  EXPECT_EQ(Requests(), (std::vector<std::string>{"CloseDesktopWindow"}));
}

TEST_F(DesktopKeysTest, EmoticonsShareTheChatLimiter) {
  Press(Key::Control);
  for (int k = 0; k < 4; ++k) Tap(Key(int(Key::Digit1) + k));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], r6m::kEmoticons[0]);
  // All four taps fall at the same moment, so the whole window of 5.3 seconds is still to run and
  // rounds up to 6.
  EXPECT_EQ(r6m::EncodeCp1252(chatLog.records.back().text),
            "Espera 6 segundos para enviar otro emoticono.");
}

// Code 1 and code 18 work without a target. From 51 on the target must be found, be a player and
// share the empire. The failing cases break one condition each: no target, empire 2, type 2
// instead of 6, and a vid that is in no entity.
TEST_F(DesktopKeysTest, EmotionsAbove50NeedAPlayerOfTheOwnEmpire) {
  AddEntity(600, 6, 1, "Bo");
  AddEntity(601, 6, 2, "Cid");
  AddEntity(602, 2, 1, "lobo");
  tables.gameStrings.table["EMOTION_CHOOSE_ONE"] = "Elige a alguien.";
  struct Case {
    int code;
    uint32_t target;
    std::string sent;  // empty: nothing goes, the notice shows
  } cases[] = {
      {1, 0, "/clap"},      {18, 0, "/dance6"},    {51, 600, "/kiss Bo"},
      {53, 600, "/slap Bo"}, {51, 0, ""},           {52, 601, ""},
      {51, 602, ""},         {51, 999, ""},
  };
  for (const Case& c : cases) {
    // Taken before the press, so that a refusal can be checked to add exactly one notice.
    const size_t notices = chatLog.records.size();
    r6m::PressEmotion(Context(), c.code, c.target);
    const auto sent = Sent();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty()) << c.code << " " << c.target;
      ASSERT_EQ(chatLog.records.size(), notices + 1) << c.code << " " << c.target;
      EXPECT_EQ(r6m::EncodeCp1252(chatLog.records.back().text), "Elige a alguien.");
    } else {
      EXPECT_EQ(sent, (std::vector<std::string>{c.sent}));
    }
  }
  // These codes lie between the two groups, 19 just after the last plain one tried and 50 just
  // before the first that needs a target.
  r6m::PressEmotion(Context(), 19, 0);
  r6m::PressEmotion(Context(), 50, 0);
  EXPECT_TRUE(Sent().empty()) << "codes without a command";
}

}  // namespace
