// The on-screen keyboard: its layout against a Python reference, its drawing
// on the recording renderer, and key timelines on an injected clock typed
// into the real typing line, with the press dispatch's calling order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/typing_line.h"
#include "base/input_events.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/keyboard.h"

namespace {

using r6m::Box;
using r6m::KeyboardButtons;

TEST(KeyboardLayout, BoxesFollowTheReference) {
  const struct {
    float w, h;
    int page;
    float desktop;
  } screens[] = {{1920, 1080, 0, 0}, {1920, 1080, 1, 0}, {1920, 1080, 2, 0}, {1920, 1080, 7, 0},
                 {800, 480, 0, 0},   {480, 800, 1, 0},   {1280, 720, 0, 1.5f}, {640, 360, 0, 0.5f}};
  std::string questions;
  for (const auto& s : screens) {
    char line[96];
    std::snprintf(line, sizeof line, "%g %g %d %g\n", double(s.w), double(s.h), s.page,
                  double(s.desktop));
    questions += line;
  }
  const r6test::ProcessResult run = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/keyboard_oracle.py", {}, questions);
  ASSERT_EQ(run.exitCode, 0);
  std::istringstream in(run.out);
  const float saved = r6m::gDesktopPoint;
  for (const auto& s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " page " << s.page);
    r6m::gDesktopPoint = s.desktop;
    Box panel;
    std::vector<Box> keys;
    std::vector<int32_t> codes;
    r6m::LayKeyboard(s.page, s.w, s.h, panel, keys, codes);
    Box want;
    ASSERT_TRUE(in >> want.x >> want.y >> want.w >> want.h);
    EXPECT_TRUE(r6test::BoxNear(panel, want));
    size_t count = 0;
    ASSERT_TRUE(in >> count);
    ASSERT_EQ(keys.size(), count);
    for (size_t i = 0; i < count; ++i) {
      int32_t code = 0;
      ASSERT_TRUE(in >> want.x >> want.y >> want.w >> want.h >> code);
      EXPECT_EQ(codes[i], code) << i;
      EXPECT_NEAR(keys[i].x, want.x, 2e-3) << i;
      EXPECT_NEAR(keys[i].y, want.y, 2e-3) << i;
      EXPECT_NEAR(keys[i].w, want.w, 2e-3) << i;
      EXPECT_NEAR(keys[i].h, want.h, 2e-3) << i;
    }
  }
  r6m::gDesktopPoint = saved;
}

class Keyboard : public r6test::HudTest {
 protected:
  static constexpr float kW = 800, kH = 480;

  void SetUp() override {
    HudTest::SetUp();
    line.open = true;
    k.visible = true;
  }
  r6m::KeyboardEntry Entry(float fingerX = 0) {
    r6m::KeyboardEntry e;
    e.key = [this](const r6m::KeyEvent& event) {
      ++keyEvents;
      EXPECT_TRUE(event.down) << "the keyboard sends no key-up";
      if (event.special == r6m::KeyEvent::kEnter) return;  // Enter's purposes are elsewhere
      r6m::LineKeyContext context;
      r6m::LineOutcome outcome;
      r6m::TypeIntoLine(line, context, event, outcome);
    };
    e.systemKeyboard = [this] { ++systemAsks; };
    e.click = [this] { ++clicks; };
    e.goldTarget = gold;
    e.fingerX = fingerX;
    return e;
  }
  // One frame as the HUD frame runs it: the drawing, the update with the
  // held key, then the presses that ended, each typed unless just released.
  void Frame(double now, int32_t held, std::vector<int32_t> ended = {}, float fingerX = 0) {
    r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
    EndFrame();
    r6m::UpdateKeyboard(k, buttons, Entry(fingerX), held, now);
    for (int32_t i : ended) {
      if (i == k.releasedKey) continue;
      k.backspaceRepeated = false;
      k.accents.clear();
      r6m::ReleaseKey(k, buttons, Entry(fingerX), i, now);
    }
  }
  // The index of the key with this code on the page last drawn.
  int32_t Index(int32_t code) {
    r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
    EndFrame();
    const auto at = std::find(buttons.codes.begin(), buttons.codes.end(), code);
    return at == buttons.codes.end() ? -1 : int32_t(at - buttons.codes.begin());
  }
  // A press that begins and ends between two frames.
  void Tap(int32_t code, double now) { Frame(now, -1, {Index(code)}); }
  // Held from `from` to `to` in 60 Hz frames, then lifted.
  void Hold(int32_t code, double from, double to, float fingerX = 0) {
    const int32_t i = Index(code);
    int frame = 0;
    for (double t = from; t <= to + 1e-9; t = from + ++frame / 60.0) Frame(t, i, {}, fingerX);
    Frame(to + 1 / 60.0, -1, {i}, fingerX);
  }

  r6m::OnScreenKeyboard k;
  KeyboardButtons buttons;
  r6m::TypingLine line;
  bool gold = false;
  int keyEvents = 0, systemAsks = 0, clicks = 0;
};

TEST_F(Keyboard, BackspaceRepeatsAfterALongPressAndDeletesOnceOnATap) {
  Create(kH);
  line.text = U"abcdefghij";
  // Held 0.6 s: the frames after 0.45 s and 0.45 s + 0.07 s delete; lifting adds nothing.
  Hold(r6m::kKeyBackspace, 10, 10.6);
  EXPECT_EQ(line.text, U"abcdefgh");
  EXPECT_EQ(k.heldKey, -1);
  EXPECT_EQ(k.highlight, -1);
  // Held 0.3 s: one deletion, on release.
  Hold(r6m::kKeyBackspace, 20, 20.3);
  EXPECT_EQ(line.text, U"abcdefg");
  Tap(r6m::kKeyBackspace, 30);
  EXPECT_EQ(line.text, U"abcdef");
  EXPECT_EQ(clicks, 2) << "a key held over frames clicks once when it goes down";
}

TEST_F(Keyboard, ATapBetweenFramesAndANormalPressEachTypeOnce) {
  Create(kH);
  Tap(U'q', 1);
  Hold(U'w', 2, 2.1);
  EXPECT_EQ(line.text, U"qw");
  EXPECT_EQ(keyEvents, 2);
}

TEST_F(Keyboard, ALongPressOffersAccentsAndTheFingerPicksOne) {
  Create(kH);
  const int32_t e = Index(U'e');
  for (int f = 0; f <= 30; ++f) Frame(5 + f / 60.0, e);
  EXPECT_EQ(k.accents, U"eéèëê");
  EXPECT_EQ(k.accentSel, 0);
  Frame(5.52, e);  // the popup is drawn and its cells recorded
  ASSERT_EQ(buttons.accentCells.size(), 5u);
  const Box third = buttons.accentCells[2];
  Frame(5.54, e, {}, third.x + third.w / 2);
  EXPECT_EQ(k.accentSel, 2);
  Frame(5.56, -1, {e});
  EXPECT_EQ(line.text, U"è");
  // Lifted without moving: the plain letter.
  Hold(U'e', 7, 7.5);
  EXPECT_EQ(line.text, U"èe");
  // No variants for ñ or digits.
  Hold(U'ñ', 9, 9.6);
  EXPECT_EQ(line.text, U"èeñ");
  EXPECT_TRUE(k.accents.empty());
}

TEST_F(Keyboard, ShiftTurnsOffAfterALetterAndCapsLockStays) {
  Create(kH);
  Tap(r6m::kKeyShift, 1);
  EXPECT_EQ(k.shift, 1);
  Tap(U'A', 2);
  EXPECT_EQ(line.text, U"A");
  EXPECT_EQ(k.shift, 0);
  // Two taps 0.2 s apart leave shift off.
  Tap(r6m::kKeyShift, 3);
  Tap(r6m::kKeyShift, 3.2);
  EXPECT_EQ(k.shift, 0);
  // Shift, a letter and shift again within 0.35 s: caps lock, kept after typing.
  Tap(r6m::kKeyShift, 5);
  Tap(U'B', 5.1);
  Tap(r6m::kKeyShift, 5.2);
  EXPECT_EQ(k.shift, 2);
  Tap(U'C', 6);
  Tap(U'D', 7);
  EXPECT_EQ(line.text, U"ABCD");
  EXPECT_EQ(k.shift, 2);
  // The popup of a capital is upper case too.
  const int32_t a = Index(U'A');
  for (int f = 0; f <= 30; ++f) Frame(8 + f / 60.0, a);
  EXPECT_EQ(k.accents, U"AÁÀÄÂ");
  Frame(8.6, -1, {a});
  EXPECT_EQ(line.text, U"ABCDA");
  Tap(r6m::kKeyShift, 9);
  EXPECT_EQ(k.shift, 0);
}

TEST_F(Keyboard, PagesSwitchAndASpaceReturnsToLettersButForGold) {
  Create(kH);
  const struct {
    bool gold;
    int32_t pageAfterSpace;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    gold = c.gold;
    k.page = 0;
    Tap(r6m::kKeyLetters, 1);
    EXPECT_EQ(k.page, 1);
    Tap(r6m::kKeySymbols, 2);
    EXPECT_EQ(k.page, 2);
    Tap(r6m::kKeySymbols, 3);
    EXPECT_EQ(k.page, 1);
    Tap(U'7', 4);
    Tap(U' ', 5);
    EXPECT_EQ(k.page, c.pageAfterSpace) << c.gold;
  }
  EXPECT_EQ(line.text, U"7 7 ");
  k.page = 2;
  Tap(r6m::kKeyLetters, 6);
  EXPECT_EQ(k.page, 0) << "from the more symbols straight to letters";
  Tap(r6m::kKeyGlobe, 7);
  EXPECT_TRUE(k.useSystemKeyboard);
  EXPECT_EQ(systemAsks, 1);
  Tap(r6m::kKeyEnter, 8);
  EXPECT_EQ(keyEvents, 5);
}

TEST_F(Keyboard, AHiddenKeyboardHasNoBoxesAndTakesNoKey) {
  Create(kH);
  buttons.panel = {1, 1, 1, 1};
  buttons.keys.assign(3, Box{1, 1, 1, 1});
  k.visible = false;
  r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
  EXPECT_TRUE(EndFrame().draws.empty());
  EXPECT_EQ(buttons.panel.w, 0);
  EXPECT_TRUE(buttons.keys.empty());
  r6m::UpdateKeyboard(k, buttons, Entry(), 0, 1);
  r6m::ReleaseKey(k, buttons, Entry(), 5, 1);
  EXPECT_EQ(keyEvents, 0);
}

TEST_F(Keyboard, WithoutItsArtTheKeysAreWindowButtonsOverThePlainPanel) {
  files["ui/hud/win_button.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/win_button_pressed.png"] = r6test::SolidPng(8, 8, 0xFF0000FF);
  files["ui/hud/win_button_main.png"] = r6test::SolidPng(8, 8, 0x00FF00FF);
  Create(kH);
  k.highlight = 3;  // r
  r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
  const r6gfx::rec::Frame f = EndFrame();
  ASSERT_FALSE(f.draws.empty());
  EXPECT_EQ(f.draws.front().program.idx, shaders.shapesProgram.idx) << "the panel lies under";
  std::vector<std::string> pressed;
  for (const r6test::Quad& q : r6test::QuadsOf(f, hud, shaders)) {
    if (q.picture == "ui/hud/win_button_pressed") pressed.push_back(q.picture);
    if (q.picture != "ui/hud/win_button_main") continue;
    EXPECT_GE(q.box.x, buttons.keys.back().x - 1e-3f) << "the main button is Enter's";
  }
  EXPECT_FALSE(pressed.empty());
  EXPECT_EQ(buttons.keys.size(), 35u);
  // The pressed pieces stay inside the highlighted key.
  for (const r6test::Quad& q : r6test::QuadsOf(f, hud, shaders)) {
    if (q.picture != "ui/hud/win_button_pressed") continue;
    EXPECT_GE(q.box.x, buttons.keys[3].x - 1e-3f);
    EXPECT_LE(q.box.x + q.box.w, buttons.keys[3].x + buttons.keys[3].w + 1e-3f);
  }
}

TEST_F(Keyboard, TheAccentPopupStaysOnScreen) {
  Create(kH);
  const float u = kH / 402;
  k.highlight = 9;  // p, at the right end of the first row
  k.accents = U"oóòöô";
  k.accentSel = 1;
  r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
  EndFrame();
  ASSERT_EQ(buttons.accentCells.size(), 5u);
  EXPECT_NEAR(buttons.accentCells[0].x, kW - 200 * u - 4 * u, 1e-3);
  EXPECT_NEAR(buttons.accentCells[4].x + 40 * u, kW - 4 * u, 1e-3);
  EXPECT_NEAR(buttons.accentCells[0].y, buttons.keys[9].y - 52 * u, 1e-3);
  k.highlight = 0;  // q: the popup starts at the key
  r6m::DrawKeyboard(hud, 0, shaders, kW, kH, k, buttons);
  EndFrame();
  EXPECT_NEAR(buttons.accentCells[0].x, buttons.keys[0].x, 1e-3);
}

}  // namespace
