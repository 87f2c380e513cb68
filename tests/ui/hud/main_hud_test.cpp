// The main HUD's frame: its numbers against a Python reference, and its
// drawing on the recording renderer (what is drawn, in which layer, and
// which boxes a frame leaves pressable).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/hud/main_hud_oracle.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/death_screen.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/skill_bar.h"

namespace {

using r6m::Box;
using r6m::HudData;
using r6m::MainHud;
using r6m::MainHudFrame;
using r6m::SkillSlot;

// Cuts each code point to one char, which is right only for ASCII. The countdown texts hold just
// digits, a dot and "m".
std::string Narrow(const std::u32string& text) { return std::string(text.begin(), text.end()); }

// Each form rounds up. Below 3 s it shows tenths and never less than 0.1, so 2.96 gives "3.0";
// from 3 to 99 it shows whole seconds, so 3.01 gives "4"; 99.5 s is 1.66 minutes and gives "2m".
TEST(MainHudNumbers, CountdownFollowsTheReferenceAcrossItsThreeForms) {
  const struct {
    float seconds;
    const char* text;
  } edges[] = {{2.96f, "3.0"}, {0.01f, "0.1"}, {3, "3"}, {99, "99"}, {99.5f, "2m"},
               {3600, "60m"},  {0, "0.1"},     {2.999f, "3.0"}, {3.01f, "4"}};
  for (const auto& e : edges) EXPECT_EQ(Narrow(r6m::Countdown(e.seconds)), e.text) << e.seconds;

  std::vector<float> sweep;
  // Steps grow by 7 % plus 0.01, so the samples lie close together among the tenths and still
  // reach the minutes in few questions.
  for (float s = 0.003f; s < 200; s = s * 1.07f + 0.01f) sweep.push_back(s);
  std::string questions;
  for (float s : sweep) {
    char line[64];
    // Nine significant digits bring a float back exactly, so the reference rounds the very number
    // that Countdown gets. With fewer, a value next to a rounding edge could fall on the other
    // side.
    std::snprintf(line, sizeof line, "countdown %.9g\n", double(s));
    questions += line;
  }
  const std::vector<std::string> want = r6test::AskMainHudOracle(questions);
  // Stops the test on a short answer, since the loop below indexes want by the sweep's positions.
  ASSERT_EQ(want.size(), sweep.size());
  for (size_t i = 0; i < sweep.size(); ++i) {
    EXPECT_EQ(Narrow(r6m::Countdown(sweep[i])), want[i]) << sweep[i];
  }
}

TEST(MainHudNumbers, HeartbeatPeriodAndAlphaFollowTheReference) {
  // Strictly below 30 %: 29 % beats every 1.424 s, 5 % and less every 2 s.
  EXPECT_NEAR(r6m::HeartbeatAt(0.29f, 0).period, 1.424f, 1e-5f);
  // Both periods fit a line from 1.4 s at 30 % to 2 s at 5 %: 1.4 + 2.4 * (0.30 - 0.29) is 1.424.
  EXPECT_NEAR(r6m::HeartbeatAt(0.05f, 0).period, 2.0f, 1e-5f);
  EXPECT_NEAR(r6m::HeartbeatAt(0.0f, 1.9).alpha, 0.4f, 0.01f) << "lo at the end of the period";
  const float ratios[] = {0.30f, 0.29f, 0.2f, 0.05f, 0.0f};
  const double times[] = {0, 0.05, 0.12, 0.3, 0.45, 0.5, 1.0, 1.41, 2.7, 1234.567};
  std::string questions;
  for (float r : ratios) {
    for (double t : times) {
      questions += "beat " + std::to_string(r) + " " + std::to_string(t) + "\n";
    }
  }
  const std::vector<std::string> want = r6test::AskMainHudOracle(questions);
  ASSERT_EQ(want.size(), std::size(ratios) * std::size(times));
  size_t i = 0;
  for (float r : ratios) {
    for (double t : times) {
      double period = 0, alpha = 0;
      // Answers are taken in the order the questions were asked, so these two loops must nest as
      // the two above do.
      ASSERT_EQ(std::sscanf(want[i++].c_str(), "%lf %lf", &period, &alpha), 2);
      // The ratio passes through the same six-decimal text that the reference read, so both sides
      // start from one number.
      const r6m::Heartbeat got = r6m::HeartbeatAt(std::stof(std::to_string(r)), t);
      EXPECT_NEAR(got.period, period, 1e-5) << r << " at " << t;
      EXPECT_NEAR(got.alpha, alpha, 1e-4) << r << " at " << t;
    }
  }
}

// Low means strictly below 20 %: 19 of 100 is low, 20 is not. Hp 0 counts as dead only when a
// maximum is known, and a dead player is not also low on hp. Ratios are clamped to 0..1, so 150 of
// 100 gives 1 and -5 gives 0.
TEST(MainHudNumbers, PlayerStateFollowsHpAndSpOnly) {
  const struct {
    int32_t hp, maxHp, sp, maxSp;
    bool dead, hpLow, spLow;
    float hpRatio, spRatio;
  } cases[] = {
      {0, 0, 0, 0, false, true, true, 0, 0},            // nothing received yet
      {0, 100, 50, 100, true, false, false, 0, 0.5f},   // dead before the server says so
      {19, 100, 19, 100, false, true, true, 0.19f, 0.19f},
      {20, 100, 20, 100, false, false, false, 0.2f, 0.2f},
      {150, 100, -5, 100, false, false, true, 1, 0},    // clamped
  };
  for (const auto& c : cases) {
    HudData d;
    // The dead flag is left unset, so the expected deaths follow from the hp alone.
    d.hp = c.hp, d.maxHp = c.maxHp, d.sp = c.sp, d.maxSp = c.maxSp;
    const r6m::HudPlayerState s = r6m::HudPlayerStateOf(d);
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHp);
    EXPECT_EQ(s.dead, c.dead);
    EXPECT_EQ(s.hpLow, c.hpLow);
    EXPECT_EQ(s.spLow, c.spLow);
    EXPECT_FLOAT_EQ(s.hpRatio, c.hpRatio);
    EXPECT_FLOAT_EQ(s.spRatio, c.spRatio);
  }
}

// The flash runs at 30 frames a second for ten frames: 0.07 s * 30 is 2.1, frame 2, and 0.34 s is
// frame 10. Frame 0 means no flash, both before the first frame and from 0.367 s on, where the
// count would reach 11.
TEST(MainHudNumbers, ReadyFlashFramesAndTheirAlpha) {
  const struct {
    float seconds;
    int frame;
  } cases[] = {{-1, 0}, {0.02f, 0}, {0.034f, 1}, {0.07f, 2}, {0.34f, 10}, {0.367f, 0}, {5, 0}};
  for (const auto& c : cases) EXPECT_EQ(r6m::FinishFlashFrame(c.seconds), c.frame) << c.seconds;
  EXPECT_FLOAT_EQ(r6m::kFinishFlash[1], 1.0f);
  EXPECT_FLOAT_EQ(r6m::kFinishFlash[10], 0.1f);
}

class MainHudDraw : public r6test::HudTest {
 protected:
  static constexpr float kW = 800, kH = 600;

  // Only records. The draws are collected by EndFrame, while the boxes left in m can be checked
  // straight after this call.
  void Draw(const HudData& data, double now = 0) {
    r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, data, frame, now);
  }
  // With hp 0 the result counts as dead, since the maximum is 100; the tests of the dead also set
  // the flag.
  static HudData Alive(int32_t hp = 100) {
    HudData d;
    d.hp = hp, d.maxHp = 100, d.sp = 50, d.maxSp = 100;
    return d;
  }
  // What each draw of the frame was: picture, shape or text.
  std::string Layers(const r6gfx::rec::Frame& f) const {
    std::string out;
    for (const r6gfx::rec::Draw& d : f.draws) {
      const char kind = d.program.idx == shaders.textProgram.idx     ? 't'
                        : d.program.idx == shaders.shapesProgram.idx ? 's'
                        : d.program.idx == shaders.quadProgram.idx   ? 'p'
                                                                     : '?';
      // Neighbouring draws of one kind become one letter: two pictures, a shape and two texts read
      // "pst". A picture drawn after a shape would show as a further "p", so the string tells the
      // layer order whatever the number of draws.
      if (out.empty() || out.back() != kind) out.push_back(kind);
    }
    return out;
  }

  MainHud m;
  MainHudFrame frame;
  std::vector<SkillSlot> slots;
};

// Create is deliberately not called. The values set beforehand must come through unchanged, which
// shows that the frame returns before it clears any box or records the screen height.
TEST_F(MainHudDraw, NothingHappensBeforeTheHudHasFonts) {
  m.doneBox = {1, 2, 3, 4};
  m.deathWaitMax = 7;
  Draw(Alive(10));
  EXPECT_EQ(m.screenHeight, 0);
  EXPECT_EQ(m.doneBox.w, 3);
  EXPECT_EQ(m.deathWaitMax, 7);
  EXPECT_TRUE(EndFrame().draws.empty());
}

TEST_F(MainHudDraw, VignetteBeatsOnlyStrictlyBelowThirtyPercent) {
  files["ui/hud/death_lowhp_vignette.png"] = r6test::SolidPng(4, 4, 0xFF0000FF);
  Create();
  const struct {
    int32_t hp, maxHp;
    bool shown;
  } cases[] = {{30, 100, false}, {29, 100, true}, {5, 100, true}, {0, 100, false}, {0, 0, false}};
  for (const auto& c : cases) {
    HudData d = Alive(c.hp);
    d.maxHp = c.maxHp;
    Draw(d, 0.2);
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    // The vignette is the only picture supplied, so the number of quads tells whether it was
    // drawn. Hp 0 shows none, either as a dead player (0 of 100) or with no maximum known yet (0
    // of 0).
    SCOPED_TRACE(c.hp);
    ASSERT_EQ(quads.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_TRUE(r6test::BoxNear(quads[0].box, Box{0, 0, kW, kH}));
    EXPECT_NEAR(quads[0].alpha, r6m::HeartbeatAt(float(c.hp) / 100, 0.2).alpha, 1e-5);
  }
}

TEST_F(MainHudDraw, PicturesLieUnderShapesAndShapesUnderTexts) {
  files["ui/hud/btn_chat_normal.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/btn_chat_badge.png"] = r6test::SolidPng(8, 8);
  Create();
  m.chatBox = {10, 400, 56, 56};
  // The unread count calls for the badge picture and a number, and the slot below adds a cooldown
  // shape and its seconds. Two widgets thus feed several layers, and drawing them one after the
  // other would break "pst".
  m.chatUnread = 25;
  SkillSlot s;
  s.x = 300, s.y = 300, s.radius = 30, s.cooldown = 0.5f, s.cooldownSeconds = 4;
  slots = {s};
  frame.skillSlots = &slots;
  Draw(Alive());
  EXPECT_EQ(Layers(EndFrame()), "pst");
}

TEST_F(MainHudDraw, SkillIconsGoOutOneDrawPerRunOfEqualTextures) {
  files["icons/a.png"] = r6test::SolidPng(4, 4, 0xFF0000FF);
  files["icons/b.png"] = r6test::SolidPng(4, 4, 0x00FF00FF);
  Create();
  // The run check tells icons apart by handle, so it needs two different textures here.
  const uint16_t a = hud.Icon("a").texture, b = hud.Icon("b").texture;
  const uint16_t textures[] = {a, a, b, a};
  for (size_t i = 0; i < std::size(textures); ++i) {
    SkillSlot s;
    s.x = 50 + 70 * float(i), s.y = 300, s.radius = 30, s.texture = textures[i];
    slots.push_back(s);
  }
  slots[3].hidden = true;  // a hidden slot adds no quad
  frame.skillSlots = &slots;
  Draw(Alive());
  std::vector<std::pair<uint16_t, uint32_t>> runs;
  for (const r6gfx::rec::Draw& d : EndFrame().draws) {
    if (d.program.idx != shaders.quadProgram.idx) continue;
    runs.push_back({d.texture(0)->texture.idx, d.numVertices});
  }
  // A quad is six vertices: the two leading slots share one draw of 12 and b follows with 6. Were
  // the hidden fourth slot drawn, a third run of a with 6 would follow.
  const std::vector<std::pair<uint16_t, uint32_t>> want = {{a, 12}, {b, 6}};
  EXPECT_EQ(runs, want);
}

TEST_F(MainHudDraw, ADeadPlayerGetsNoSkillBarChatOrArrangement) {
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/win_button_main.png"] = r6test::SolidPng(8, 8);
  Create();
  HudData dead = Alive(0);
  dead.dead = true;
  // The player panel and the death screen alone, as the frame draws them for the dead.
  Draw(dead);
  // The reference frame, taken before any slot, chat box or arrangement is set up. The second dead
  // frame has to match it.
  const r6gfx::rec::Frame panel = EndFrame();
  SkillSlot s;
  s.x = 300, s.y = 300, s.radius = 30;
  slots = {s};
  frame.skillSlots = &slots;
  m.chatBox = {10, 400, 56, 56};
  m.editingSkills = true;
  Draw(dead);
  EXPECT_EQ(m.doneBox.w, 0);
  const r6gfx::rec::Frame f = EndFrame();
  ASSERT_EQ(f.draws.size(), panel.draws.size()) << "no slot, chat button or panel drawn";
  // Equal draw counts alone would miss a widget whose quads were added to an existing draw; the
  // vertex counts catch that.
  for (size_t i = 0; i < f.draws.size(); ++i) {
    EXPECT_EQ(f.draws[i].numVertices, panel.draws[i].numVertices) << i;
  }

  // Leftovers of a death screen. The next frame with a living player has to reset them, or its
  // restart buttons could still be pressed.
  m.deathWaitMax = 9;
  m.restartHereBox = {1, 1, 1, 1};
  m.restartTownBox = {2, 2, 2, 2};
  Draw(Alive());
  EXPECT_EQ(m.deathWaitMax, 0);
  EXPECT_EQ(m.restartHereBox.w, 0);
  EXPECT_EQ(m.restartTownBox.w, 0);
  const float k = kH / 402;
  // Arrangement is still on, so the living player gets the panel and its button at once. With k
  // about 1.4925 the box starts near (301.5, 409.0) and measures about 107.5 by 59.7.
  EXPECT_TRUE(r6test::BoxNear(m.doneBox, Box{kW - 500 * k + 250 * k - 84 * k, 262 * k + 12 * k,
                                             72 * k, 40 * k}));
  EXPECT_FALSE(EndFrame().draws.empty());
}

TEST_F(MainHudDraw, EveryFrameClearsTheBoxesItDoesNotDraw) {
  Create();
  m.panelStyle = r6m::kPanelCentral;  // a style that records no box of its own
  // Stale boxes of width 1 stand for those of an earlier frame. Zero width afterwards means that
  // there is nothing to press.
  m.portraitBox = m.antiExpBox = {1, 1, 1, 1};
  m.taskbar.systemButtonBox = m.taskbar.quickSlotBoxes[3] = {1, 1, 1, 1};
  m.doneBox = {1, 1, 1, 1};
  m.taskbarHeight = 50;
  Draw(Alive());
  EXPECT_EQ(m.portraitBox.w, 0);
  EXPECT_EQ(m.antiExpBox.w, 0);
  EXPECT_EQ(m.doneBox.w, 0);
  EXPECT_EQ(m.taskbarHeight, 0);
  for (const Box& b : r6m::FixedHudBoxes(m)) EXPECT_EQ(b.w, 0);
  EXPECT_EQ(m.screenHeight, kH);
}

TEST_F(MainHudDraw, TheTaskbarStyleHasItsHeightAndNoChatButton) {
  Create();
  m.panelStyle = r6m::kPanelTaskbar;
  m.chatBox = {10, 400, 56, 56};
  frame.switches.quickPage = 2;
  Draw(Alive());
  // The height is set even though nothing is drawn: it comes from the style and the scale, not
  // from the art.
  EXPECT_FLOAT_EQ(m.taskbarHeight, 37 * hud.uiScale);
  EXPECT_TRUE(EndFrame().draws.empty()) << "no art: no bar, and no classic chat button either";
  // With page 2 chosen, the rows show the other pages and never repeat it.
  const std::array<int32_t, 3> rows = {1, 0, 3};
  EXPECT_EQ(m.quickRowPages, rows);
}

// A kit slot with both a sprite and a texture shows the sprite only; the
// active-effect frames stop while the player is dead.
TEST_F(MainHudDraw, SpritesWinOverTexturesAndDeathStopsTheActiveFrames) {
  files["icons/a.png"] = r6test::SolidPng(4, 4);
  files["ui/hud/fire.png"] = r6test::SolidPng(4, 4);
  files["ui/client/kit.png"] = r6test::SolidPng(8, 8);
  // The sheet holds frame 00 alone, so the test draws at 0.01 s, while the first frame is the one
  // showing.
  files["ui/pc/sprites.txt"] = r6test::Text("public/slotactiveeffect/00 kit.png 0 0 8 8 8 8\n");
  Create();
  SkillSlot s;
  s.x = 100, s.y = 100, s.radius = 20, s.iconSprite = "ui/hud/fire", s.texture = hud.Icon("a").texture;
  SkillSlot on;
  on.x = 200, on.y = 100, on.radius = 20, on.active = true;
  slots = {s, on};
  frame.skillSlots = &slots;
  // Ends the recorded frame on each call, so it can be called only once per Draw.
  const auto pictures = [&] {
    std::vector<std::string> names;
    for (const r6test::Quad& q : r6test::QuadsOf(EndFrame(), hud, shaders)) {
      names.push_back(q.picture);
    }
    return names;
  };
  Draw(Alive(), 0.01);
  EXPECT_EQ(pictures(), (std::vector<std::string>{"ui/hud/fire", "kit.png"}))
      << "the sprite, then the active slot's first frame; no texture quad";
  HudData dead = Alive(0);
  dead.dead = true;
  Draw(dead, 0.01);
  // Not only the effect frame is gone: the first slot's sprite is missing too, as the dead get no
  // skill bar.
  EXPECT_TRUE(pictures().empty());
}

}  // namespace
