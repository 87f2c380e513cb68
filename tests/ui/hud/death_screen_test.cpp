// The death screen: its countdown ring against a Python reference, and its
// three looks on the recording renderer (which pictures, where, and which
// restart boxes a frame leaves pressable).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/hud/death_screen.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/translation.h"

namespace {

using r6m::Box;
using r6m::HudData;

// All nine fractions go to the Python script in one run, one question line each, and the answers
// are read back in the same order: a point count, then four numbers for each point. The loops
// therefore have to walk the same array in the same order as the questions were written.
TEST(DeathRing, FanFollowsTheReference) {
  // Full, partial, the two-segment floor, and out-of-range fractions.
  const float fractions[] = {1, 0.999f, 0.5f, 0.3f, 0.05f, 0.01f, 0, -0.5f, 1.7f};
  std::string questions;
  for (float r : fractions) {
    char line[96];
    // Nine significant digits carry a float through text unchanged, so the script works on the
    // same fraction as the C++ call.
    std::snprintf(line, sizeof line, "640 %.9g %.9g %.9g\n", 182.0 * 1080 / 402,
                  32.0 * 1080 / 402, double(r));
    questions += line;
  }
  const r6test::ProcessResult run = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/death_ring_oracle.py", {}, questions);
  ASSERT_EQ(run.exitCode, 0);
  std::istringstream in(run.out);
  for (float r : fractions) {
    SCOPED_TRACE(r);
    const std::vector<std::array<float, 4>> fan =
        r6m::DeathRingFan(640, 182.0f * 1080 / 402, 32.0f * 1080 / 402, r);
    size_t count = 0;
    ASSERT_TRUE(in >> count);
    // A differing size ends the test here, because the inner loops take four numbers per fan point
    // from the stream and would read into the next fraction's answer.
    ASSERT_EQ(fan.size(), count);
    for (const std::array<float, 4>& p : fan) {
      for (float v : p) {
        double want = 0;
        ASSERT_TRUE(in >> want);
        EXPECT_NEAR(v, want, 2e-3);
      }
    }
  }
}

class DeathScreen : public r6test::HudTest {
 protected:
  static constexpr float kW = 800, kH = 600;

  // Draws one frame of a dead player and leaves it open: the caller has to close it with EndFrame
  // or Quads before drawing the next. The data is new on each call while m stays, so what m
  // remembers of the turn carries from one Draw to the next.
  void Draw(float hereWait, float townWait) {
    HudData d;
    d.maxHp = 100, d.dead = true;
    d.restartHereWait = hereWait, d.restartTownWait = townWait;
    r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, d, frame, 0);
  }
  std::vector<r6test::Quad> Quads() { return r6test::QuadsOf(EndFrame(), hud, shaders); }
  // The first quad with that picture, or null. The pointer leads into the caller's vector and is
  // good only as long as that vector lives.
  static const r6test::Quad* Find(const std::vector<r6test::Quad>& quads,
                                  const std::string& picture) {
    for (const r6test::Quad& q : quads) {
      if (q.picture == picture) return &q;
    }
    return nullptr;
  }
  // The rim points of the recorded ring fan; -1 when none was drawn.
  int RingPoints(const r6gfx::rec::Frame& f) {
    const uint16_t fill = hud.Icon("ui/hud/death_ring_fill").texture;
    for (const r6gfx::rec::Draw& d : f.draws) {
      if (d.program.idx == shaders.quadProgram.idx && d.texture(0)->texture.idx == fill) {
        // The fan is recorded as separate triangles, three vertices each, and neighbouring
        // triangles share a rim point: 144 vertices are 48 triangles and so 49 rim points.
        return int(d.numVertices / 3) + 1;
      }
    }
    return -1;
  }
  // Calls Create itself once the art is in place, so a test that needs further files has to add
  // them before calling this.
  void KitArt() {
    for (const char* name : {"death_vignette", "death_ring_track", "death_ring_fill",
                             "death_button", "death_button_pressed"}) {
      files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(8, 8);
    }
    Create(kH);
  }

  r6m::MainHud m;
  r6m::MainHudFrame frame;
};

TEST_F(DeathScreen, KitRingEmptiesOverTheLongerWaitAsEachButtonTurnsAvailable) {
  KitArt();
  const float k = kH / 402;
  // The rows are successive moments of one death and depend on their order. The first sets the
  // longest wait to 10, against which the later ones are measured: 6.5 / 10 of 48 segments is
  // 31.2, cut to 31 segments or 32 points, and 2.2 / 10 gives 10.56, cut to 10 segments or 11
  // points.
  const struct {
    float here, town;
    int rimPoints;  // -1: no ring
    float hereAlpha, townAlpha;
  } frames[] = {
      {3, 10, 49, 0.6f, 0.6f},       // at death the ring is full and shows 10
      {-0.5f, 6.5f, 32, 1, 0.6f},    // here available, the ring still counts the town wait
      {-4, 2.2f, 11, 1, 0.6f},       // 2.2 / 10 of the turn
      {-5, 0, -1, 1, 1},             // both over: no ring
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.town);
    Draw(f.here, f.town);
    // The frame is kept because both the ring count and the quads are read from it, and EndFrame
    // closes it once.
    const r6gfx::rec::Frame recorded = EndFrame();
    EXPECT_EQ(m.deathWaitMax, 10);
    EXPECT_EQ(RingPoints(recorded), f.rimPoints);
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(recorded, hud, shaders);
    ASSERT_NE(Find(quads, "ui/hud/death_vignette"), nullptr);
    EXPECT_EQ(Find(quads, "ui/hud/death_ring_track") != nullptr, f.rimPoints > 0);
    // The boxes are expected in every row, waiting or not; only the alpha tells the two states
    // apart. With k about 1.49 the left button spans 59.7 to 388.1 and the right one starts at
    // 411.9, leaving 8 * k on each side of the middle.
    const Box here{kW / 2 - 228 * k, 300 * k, 220 * k, 56 * k};
    const Box town{kW / 2 + 8 * k, 300 * k, 220 * k, 56 * k};
    EXPECT_TRUE(r6test::BoxNear(m.restartHereBox, here));
    EXPECT_TRUE(r6test::BoxNear(m.restartTownBox, town));
    for (const r6test::Quad& q : quads) {
      if (r6test::BoxNear(q.box, here)) {
        EXPECT_FLOAT_EQ(q.alpha, f.hereAlpha);
      }
      if (r6test::BoxNear(q.box, town)) {
        EXPECT_FLOAT_EQ(q.alpha, f.townAlpha);
      }
    }
  }
  // A living player drawn through the same m has to clear both the remembered wait and the boxes,
  // or a press could still hit a button of the last death.
  HudData alive;
  alive.hp = alive.maxHp = 100;
  r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, alive, frame, 0);
  EndFrame();
  EXPECT_EQ(m.deathWaitMax, 0) << "the next death starts its ring afresh";
  EXPECT_EQ(m.restartHereBox.w, 0);
}

TEST_F(DeathScreen, ClassicPanelKeepsBothBoxesWhileWaiting) {
  Create(kH);
  const float s = hud.uiScale;
  Draw(2.2f, 5);
  // The panel's top lies 60 * s above the middle of the screen and the buttons 58 * s below that
  // top, with 9 * s between each button and the centre line.
  EXPECT_TRUE(r6test::BoxNear(m.restartHereBox,
                              Box{kW / 2 - 149 * s, kH / 2 - 60 * s + 58 * s, 140 * s, 44 * s}));
  EXPECT_TRUE(r6test::BoxNear(m.restartTownBox,
                              Box{kW / 2 + 9 * s, kH / 2 - 60 * s + 58 * s, 140 * s, 44 * s}));
  const r6gfx::rec::Frame f = EndFrame();
  bool shapes = false, texts = false;
  for (const r6gfx::rec::Draw& d : f.draws) {
    shapes |= d.program.idx == shaders.shapesProgram.idx;
    texts |= d.program.idx == shaders.textProgram.idx;
  }
  EXPECT_TRUE(shapes);
  EXPECT_TRUE(texts);
}

TEST_F(DeathScreen, ClassicWaitingLabelsAreTranslatedBeforeTheirSecondsJoin) {
  // "Revivir aquí (3)" is no table text: the label must be translated alone.
  const struct {
    const char* language;
    // Seconds are rounded up, so 2.2 shows as 3 while a whole 5 stays 5.
    std::u32string here, town;
  } cases[] = {
      {"es", U"Revivir aquí (3)", U"Ir a la ciudad (5)"},
      {"en", U"Revive here (3)", U"Go to town (5)"},
      {"de", U"Hier wiederbeleben (3)", U"Zur Stadt (5)"},
  };
  Create(kH);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    r6m::SetAppLanguage(c.language);
    Draw(2.2f, 5);
    const std::vector<r6test::TextRun> texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    EXPECT_NE(r6test::FindText(texts, c.here), nullptr);
    EXPECT_NE(r6test::FindText(texts, c.town), nullptr);
  }
  // The language outlives the fixture, so it is put back for the tests that run after this one.
  r6m::SetAppLanguage("es");
}

TEST_F(DeathScreen, DesktopButtonsFollowTheirSpritesAndTheirWaits) {
  r6m::gDesktopPoint = 1;
  const struct {
    bool readySprite, waitingSprite;
    float here, town;
    // A wait of 0 calls for the available sprite and a positive one for the waiting sprite, each
    // button on its own. In the last row both wait, so the missing available sprite does no harm.
    bool hereDrawn, townDrawn;
  } cases[] = {
      {true, true, 0, 4, true, true},
      {true, false, 0, 4, true, false},   // a waiting button without its sprite: no box
      {false, true, 0, 4, false, true},   // the missing available sprite leaves it unpressable
      {false, true, 3, 4, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.readySprite << c.waitingSprite << c.here);
    // Each case has its own sprite sheet, so the HUD is torn down and created again from the
    // changed files.
    hud.Destroy();
    std::vector<r6test::SpriteSize> sprites;
    if (c.readySprite) sprites.push_back({"public/xlarge_button_01", 180, 25});
    if (c.waitingSprite) sprites.push_back({"public/xlarge_button_03", 180, 25});
    files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(sprites));
    files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
    Create(kH);
    m.partyListRight = 120;
    Draw(c.here, c.town);
    EndFrame();
    // The board starts 10 * s right of the party list but no further left than 50 * s, and the
    // buttons sit 10 * s inside it. At a scale of 1 that is max(50, 130) + 10 = 140.
    const float s = hud.uiScale, x = std::max(50 * s, 120 + 10 * s) + 10 * s;
    EXPECT_TRUE(r6test::BoxNear(m.restartHereBox,
                                c.hereDrawn ? Box{x, 67 * s, 180 * s, 25 * s} : Box{}));
    // The town button keeps its place 30 * s below the first even when that one is not drawn.
    EXPECT_TRUE(r6test::BoxNear(m.restartTownBox,
                                c.townDrawn ? Box{x, 97 * s, 180 * s, 25 * s} : Box{}));
  }
}

TEST_F(DeathScreen, ADesktopScreenKeepsItsBoardWhereTheKitArtExists) {
  r6m::gDesktopPoint = 1;
  files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(
      {{"public/xlarge_button_01", 180, 25}, {"public/xlarge_button_03", 180, 25}}));
  files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
  KitArt();
  Draw(0, 4);
  const std::vector<r6test::Quad> quads = Quads();
  EXPECT_EQ(Find(quads, "ui/hud/death_vignette"), nullptr);
  EXPECT_EQ(Find(quads, "ui/hud/death_button"), nullptr);
  const float s = hud.uiScale;
  // With no party list set the 50 * s minimum applies, and the 10 * s inset makes it 60 * s.
  EXPECT_TRUE(r6test::BoxNear(m.restartHereBox, Box{60 * s, 67 * s, 180 * s, 25 * s}));
  EXPECT_TRUE(r6test::BoxNear(m.restartTownBox, Box{60 * s, 97 * s, 180 * s, 25 * s}));
}

}  // namespace
