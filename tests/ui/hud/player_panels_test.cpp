// The player panel styles: their numbers against a Python reference, and
// what they draw on the recording renderer (strips, bar pieces, tints,
// boxes, the guild mark's quad, the card's width).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/hud/main_hud_oracle.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/player_panels.h"

namespace {

using r6m::Box;
using r6m::HudData;

// Turns each code point outside ASCII into one '?', so the panels' UTF-32 texts compare with plain
// literals. A no-break space or a typographic comma would show up as '?' and fail the match.
std::string NarrowText(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

// -100 has three digits and a sign, so a dot after the minus would mean the sign was counted as a
// digit. INT64_MIN has no positive counterpart in int64_t, so its digits cannot come from simply
// negating the value.
TEST(PanelNumbers, GroupedPutsADotBeforeEveryThreeDigits) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{0, "0"},           {999, "999"},         {1000, "1.000"},
               {-1234, "-1.234"},  {1234567, "1.234.567"}, {-100, "-100"},
               {INT64_MIN, "-9.223.372.036.854.775.808"}};
  for (const auto& c : cases) EXPECT_EQ(r6m::Grouped(c.value), c.text) << c.value;
}

// The percentage has one decimal and stops at 100,0 and what is left stops at 0, as 5000 of 1000
// shows. With no next level the second text is empty. One point of 3000000 still reads 0,0 %,
// while the rest is grouped as 2.999.999.
TEST(PanelNumbers, ExpTextsUseACommaAndTellWhatIsLeft) {
  const struct {
    int64_t exp, next;
    const char* percent;
    const char* left;
  } cases[] = {{453, 1000, "45,3 %", "faltan 547"},
               {1000, 1000, "100,0 %", "faltan 0"},
               {5000, 1000, "100,0 %", "faltan 0"},
               {10, 0, "0,0 %", ""},
               {1, 3000000, "0,0 %", "faltan 2.999.999"}};
  for (const auto& c : cases) {
    HudData d;
    d.exp = c.exp, d.nextExp = c.next;
    EXPECT_EQ(NarrowText(r6m::ExpPercentText(d)), c.percent) << c.exp << "/" << c.next;
    EXPECT_EQ(NarrowText(r6m::ExpLeftText(d)), c.left) << c.exp << "/" << c.next;
  }
}

// Each quarter is the part of the fraction that falls into its own fourth, held between 0 and 1:
// 0.6 * 4 = 2.4 gives 1, 1, 0.4 and 0. Exactly 0.25 fills the first and leaves the second empty.
TEST(PanelNumbers, ExpQuartersFollowTheReference) {
  const float edges[][5] = {{0.25f, 1, 0, 0, 0}, {0.6f, 1, 1, 0.4f, 0}, {0, 0, 0, 0, 0}};
  for (const auto& e : edges) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r6m::ExpQuarter(e[0], i), e[1 + i], 1e-6) << e[0];
  }
  // A next level of 0 must give 0 and not a division by zero.
  EXPECT_EQ(r6m::ExpFraction(50, 0), 0) << "no next level";
  std::vector<float> sweep;
  for (float g = 0; g <= 1.0f; g += 0.0371f) sweep.push_back(g);
  std::string questions;
  for (float g : sweep) questions += "orbs " + std::to_string(g) + "\n";
  const std::vector<std::string> want = r6test::AskMainHudOracle(questions);
  // Asserted before the loop, because want is indexed by the sweep's positions.
  ASSERT_EQ(want.size(), sweep.size());
  for (size_t k = 0; k < sweep.size(); ++k) {
    float q[4];
    ASSERT_EQ(std::sscanf(want[k].c_str(), "%f %f %f %f", &q[0], &q[1], &q[2], &q[3]), 4);
    // The question carried the fraction as text with six decimals, so the same rounded value is
    // read back here. Otherwise the two sides would work on slightly different inputs.
    const float g = std::stof(std::to_string(sweep[k]));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r6m::ExpQuarter(g, i), q[i], 1e-5) << g;
  }
}

// The reach is (current + recovery) / max, cut at 1: 50 + 20 of 100 gives 0.7, and 90 + 20 gives
// 1. Without a max or without recovery it is 0, not the current share. The INT_MAX row would
// overflow a 32-bit sum, and -5 + 10 gives 0.05, so a negative current value is added as it is.
TEST(PanelNumbers, RecoveryReachStopsAtTheMaxAndNeverOverflows) {
  const struct {
    int32_t current, recovery, max;
    float reach;
  } cases[] = {{50, 20, 100, 0.7f},         {90, 20, 100, 1},  {50, 20, 0, 0}, {50, 0, 100, 0},
               {INT_MAX - 1, INT_MAX, INT_MAX, 1}, {-5, 10, 100, 0.05f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(r6m::RecoveryReach(c.current, c.recovery, c.max), c.reach)
        << c.current << " + " << c.recovery << " of " << c.max;
  }
}

TEST(PanelNumbers, GaugeStripColoursFollowTheReference) {
  const uint32_t rows[3][3] = {{0xFF7866, 0xDB211F, 0x8C0A0D},
                               {0x80C7FF, 0x2973EB, 0x12389E},
                               {0xFFE685, 0xEDA821, 0x9E6608}};
  // The heights include one that rounds to no strip at all (0.4) and fractional ones: 11 * 800 /
  // 540 is about 16.3, which makes 16 strips.
  const float heights[] = {0.4f, 6, 11, 11 * 800 / 540.0f, 22, 6 * 2.5f};
  std::string questions;
  for (const auto& r : rows) {
    for (float h : heights) {
      char line[96];
      std::snprintf(line, sizeof line, "strips %06X %06X %06X %.6f\n", r[0], r[1], r[2],
                    double(h));
      questions += line;
    }
  }
  const std::vector<std::string> want = r6test::AskMainHudOracle(questions);
  ASSERT_EQ(want.size(), std::size(rows) * std::size(heights));
  size_t k = 0;
  for (const auto& r : rows) {
    for (float h : heights) {
      // The question holds only the height, so the strip count is worked out here and must agree
      // with the reference's: nearest whole number, at least one. A different count changes the
      // length of the joined string and fails the comparison.
      const int n = std::max(1, int(std::lround(h)));
      std::string got;
      for (int j = 0; j < n; ++j) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", r6m::GaugeStripColour(r[0], r[1], r[2], j, n));
        got += (j ? " " : "") + std::string(hex);
      }
      EXPECT_EQ(got, want[k++]) << std::hex << r[0] << " at height " << h;
    }
  }
}

// Most tests here call one style function directly and look at what it leaves queued in the hud.
// Cases in a loop therefore have to clear the shape vertices, flush the texts and end the frame,
// or the next case would measure the last one's output too.
class PanelDraw : public r6test::HudTest {
 protected:
  static constexpr float kW = 960, kH = 540;

  // Builds the player state from the same data the style gets, so the two cannot disagree. The
  // pass refers to locals of this call, which is enough because the style runs before it returns.
  void Pass(void (*style)(const r6m::PanelPass&), const HudData& d, double now = 0) {
    const r6m::HudPlayerState st = r6m::HudPlayerStateOf(d);
    style(r6m::PanelPass{m, hud, 0, shaders, kW, kH, d, st, now});
  }
  // The triangles of the first shape batch in one paint.
  size_t TrianglesIn(r6m::Paint paint) const {
    // Vertices come in plain threes, so the first one of each triple decides the triangle's
    // colour. The paint is packed first, so colour and alpha both have to match.
    const uint32_t abgr = r6m::PackPaint(paint);
    size_t n = 0;
    for (size_t i = 0; i + 2 < hud.shapes.vertices.size(); i += 3) {
      n += hud.shapes.vertices[i].abgr == abgr;
    }
    return n;
  }
  // Returns -1 when no vertex has the paint, the same value the case tables use for "none".
  float RightmostIn(r6m::Paint paint) const {
    const uint32_t abgr = r6m::PackPaint(paint);
    float x = -1;
    for (const auto& v : hud.shapes.vertices) {
      if (v.abgr == abgr) x = std::max(x, v.x);
    }
    return x;
  }
  // The tests lean on these numbers: EXP at 60 % lights two quarters and 0.4 of the third, HP at
  // 60 % is above the pulse limit, and no recovery is set, so no recovery bar is expected unless a
  // case adds it.
  static HudData Player() {
    HudData d;
    d.name = U"Ayla", d.level = 42;
    d.hp = 60, d.maxHp = 100, d.sp = 30, d.maxSp = 100;
    d.stamina = 50, d.maxStamina = 100, d.exp = 60, d.nextExp = 100, d.gold = 1234;
    return d;
  }

  // One object for the whole test: boxes recorded by one draw are still there at the next, so a
  // style that records none has to reset them.
  r6m::MainHud m;
};

// The cases sit around the point where two end caps no longer fit. With caps of 4 on 146, 0.03 is
// 4.38 wide and too short for both, while 0.0548 is 8.0008 and just enough. At width 292 the
// design width of 146 doubles the scale. Fractions of 1.7, 0 and -1 lie at or beyond the ends.
TEST_F(PanelDraw, FillBarPiecesFollowTheReference) {
  files["ui/hud/bar.png"] = r6test::SolidPng(16, 4);
  Create();
  const r6m::ScreenImage& bar = hud.Icon("ui/hud/bar");
  const struct {
    float x, w, fraction, cap, design;
  } cases[] = {{10, 146, 0.5f, 4, 146}, {10, 146, 0.03f, 4, 146}, {5, 292, 0.05f, 4, 146},
               {0, 120, 1, 6, 120},     {3, 146, 1.7f, 4, 146},   {3, 146, 0.0548f, 4, 146},
               {3, 146, 0, 4, 146},     {3, 146, -1, 4, 146}};
  std::string questions;
  for (const auto& c : cases) {
    char line[128];
    std::snprintf(line, sizeof line, "fillbar %.6f %.6f %.6f %.6f %.6f\n", double(c.x),
                  double(c.w), double(c.fraction), double(c.cap), double(c.design));
    questions += line;
  }
  const std::vector<std::string> want = r6test::AskMainHudOracle(questions);
  size_t k = 0;
  for (const auto& c : cases) {
    // Ending the frame after each bar keeps its quads apart from the next one's. The alpha of 0.5
    // is there to be found again on every piece.
    hud.FillBar(0, shaders, bar, Box{c.x, 20, c.w, 8}, c.fraction, c.cap, c.design, 0.5f);
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    SCOPED_TRACE(testing::Message() << c.w << " at " << c.fraction);
    size_t piece = 0;
    // The reference answers one line per piece and then "end", so k runs on through the whole
    // answer while piece restarts for each bar. A bar that draws nothing has just the "end" line.
    for (; k < want.size() && want[k] != "end"; ++k, ++piece) {
      float x = 0, w = 0, u0 = 0, u1 = 0;
      ASSERT_EQ(std::sscanf(want[k].c_str(), "%f %f %f %f", &x, &w, &u0, &u1), 4);
      ASSERT_LT(piece, quads.size());
      EXPECT_TRUE(r6test::BoxNear(quads[piece].box, Box{x, 20, w, 8}));
      EXPECT_NEAR(quads[piece].uv[0], u0, 1e-4);
      EXPECT_NEAR(quads[piece].uv[2], u1, 1e-4);
      EXPECT_FLOAT_EQ(quads[piece].alpha, 0.5f);
    }
    // Steps over this bar's "end" line; without it every later bar would compare against no
    // pieces.
    ++k;
    EXPECT_EQ(quads.size(), piece);
  }
  hud.FillBar(0, shaders, hud.Icon("ui/hud/missing"), Box{0, 0, 100, 8}, 1, 4, 146, 1);
  EXPECT_TRUE(EndFrame().draws.empty()) << "missing art draws nothing";
}

TEST_F(PanelDraw, GaugeRowsRecoveryAndDeath) {
  Create();
  // At a height of 540 s is 1 and c is 5.5, so the HP row starts at x0 = 79.5 and is 95 wide. HP
  // 60 with recovery 20 reaches 79.5 + 76 = 155.5, and recovery 80 stops at 174.5.
  const float s = kH / 540, c = kH * 11 / 1080, x0 = c + 74 * s;
  // The top strip's colour stands for the whole HP fill: if triangles in it exist, the strips were
  // drawn.
  const r6m::Paint hpTop{r6m::GaugeStripColour(0xFF7866, 0xDB211F, 0x8C0A0D, 0, 11), 1};
  const r6m::Paint recovery{0xFF0000, 1.0f / 3};
  const struct {
    int32_t hp, maxHp, recovery;
    bool hpStrips;
    float recoveryRight;  // -1: none
  } cases[] = {
      {60, 100, 20, true, x0 + 95 * s * 0.8f},
      {60, 100, 80, true, x0 + 95 * s},  // stops at the max
      {60, 0, 80, false, -1},            // no max: no bar at all
      {0, 100, 0, false, -1},            // dead: no strips
  };
  for (const auto& k : cases) {
    HudData d = Player();
    d.hp = k.hp, d.maxHp = k.maxHp, d.hpRecovery = k.recovery;
    Pass(r6m::DrawGaugePanel, d);
    SCOPED_TRACE(testing::Message() << k.hp << "/" << k.maxHp << " +" << k.recovery);
    EXPECT_EQ(TrianglesIn(hpTop) > 0, k.hpStrips);
    EXPECT_NEAR(RightmostIn(recovery), k.recoveryRight, 1e-3);
    // The ring colour is chosen from the same state the panel was given, so the row with no max HP
    // needs no guess about whether it counts as dead.
    const r6m::Paint ring{r6m::HudPlayerStateOf(d).dead ? 0x5A4A36u : 0xC79A52u, 1};
    EXPECT_GT(TrianglesIn(ring), 0u) << "the EXP rings in the living or the dead colour";
    EXPECT_EQ(TrianglesIn({0x0000FF, 1.0f / 3}), 0u) << "SP has no recovery here";
    EXPECT_TRUE(r6test::BoxNear(m.portraitBox, Box{c + 3.1f * s, c + 3.1f * s, 69.8f * s,
                                                   69.8f * s}));
    // Empties what this case queued; leftover vertices would be counted by TrianglesIn and
    // RightmostIn in the next one.
    hud.shapes.vertices.clear();
    hud.FlushText(0, shaders);
    EndFrame();
  }
}

// The tint of every textured quad, by picture.
std::vector<std::pair<std::string, std::array<float, 4>>> Tints(const r6gfx::rec::Frame& f,
                                                                const r6m::Hud& hud,
                                                                const r6m::HudShaders& sh) {
  std::vector<std::pair<std::string, std::array<float, 4>>> out;
  for (const r6gfx::rec::Draw& d : f.draws) {
    // Shape and text draws are skipped, since u_tint and the picture at stage 0 are read from quad
    // draws.
    if (d.program.idx != sh.quadProgram.idx) continue;
    const float* t = d.uniform("u_tint")->data;
    out.push_back({r6test::PictureName(hud, d.texture(0)->texture.idx), {t[0], t[1], t[2], t[3]}});
  }
  return out;
}

TEST_F(PanelDraw, DesignGaugeGreysTheLitOrbsWhileExpIsBlocked) {
  for (const char* name : {"exp_orb_empty", "exp_orb_glow", "exp_orb_full", "hp_fill", "sp_fill",
                           "anti_exp_on", "anti_exp_off", "hp_frame"}) {
    files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(8, 8);
  }
  Create();
  // The design gauge is laid out for a height of 402, so every expected box below is a design
  // position times k, about 1.343 here.
  const float k = kH / 402;
  for (bool blocked : {false, true}) {
    HudData d = Player();
    d.antiExp = blocked;
    Pass(r6m::DrawDesignGauge, d);
    const r6gfx::rec::Frame f = EndFrame();
    SCOPED_TRACE(blocked);
    // Blocked EXP darkens the two lit orb pictures to 0.408; the empty orb, bars, frames and
    // switch keep a tint of 1, and alpha stays 1 throughout.
    const float want = blocked ? 0.408f : 1.0f;
    int glow = 0, full = 0;
    for (const auto& [picture, tint] : Tints(f, hud, shaders)) {
      const bool lit = picture == "ui/hud/exp_orb_glow" || picture == "ui/hud/exp_orb_full";
      glow += picture == "ui/hud/exp_orb_glow", full += picture == "ui/hud/exp_orb_full";
      EXPECT_FLOAT_EQ(tint[0], lit ? want : 1.0f) << picture;
      EXPECT_FLOAT_EQ(tint[3], 1.0f) << picture;
    }
    EXPECT_EQ(glow, 2) << "60 %: two full quarters";
    EXPECT_EQ(full, 1) << "and one partly filled";
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(f, hud, shaders);
    const std::vector<r6test::Quad> part = r6test::QuadsWith(quads, "ui/hud/exp_orb_full");
    ASSERT_EQ(part.size(), 1u);
    // The third orb fills from the bottom: at 0.4 its top moves down by 12 * 0.6 = 7.2 and 4.8 of
    // its height remains. The texture is cut at the same place, hence v = 0.6, so the picture is
    // cropped and not squeezed.
    EXPECT_TRUE(r6test::BoxNear(part[0].box, Box{179.75f * k, (69 + 12 * 0.6f) * k, 12 * k,
                                                 12 * 0.4f * k}));
    EXPECT_NEAR(part[0].uv[1], 0.6f, 1e-5);
    EXPECT_EQ(r6test::QuadsWith(quads, blocked ? "ui/hud/anti_exp_on" : "ui/hud/anti_exp_off")
                  .size(),
              1u);
    // HP at 60 %: its three pieces at full alpha; no recovery, so no faint ones.
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/hp_fill").size(), 3u);
    EXPECT_TRUE(r6test::BoxNear(m.antiExpBox, Box{250 * k, 56 * k, 36 * k, 36 * k}));
    EXPECT_TRUE(r6test::BoxNear(m.portraitBox, Box{16 * k, 16 * k, 64 * k, 64 * k}));
    hud.FlushText(0, shaders);
    EndFrame();
  }
}

TEST_F(PanelDraw, CentralStylePutsTheGuildMarkOnlyWhenTheGuildHasOne) {
  Create();
  const struct {
    uint32_t guild;
    bool mark;
    size_t floats;
  } cases[] = {{0, true, 0}, {7, false, 0}, {7, true, 30}};
  // The mark needs both a guild id and a mark in the frame; either one alone leaves the vertex
  // list empty.
  for (const auto& c : cases) {
    HudData d = Player();
    d.guildId = c.guild, d.guildName = U"Lobos";
    r6m::MainHudFrame frame;
    frame.guildMark = c.mark;
    frame.markUv = {0.25f, 0.5f, 0.3125f, 0.5625f};
    std::vector<float> quad;
    const r6m::HudPlayerState st = r6m::HudPlayerStateOf(d);
    // Pass does not fit here, because this style also takes the frame and a list into which it
    // writes the mark's vertices.
    r6m::DrawCentralPanel(r6m::PanelPass{m, hud, 0, shaders, kW, kH, d, st, 0}, frame, quad);
    SCOPED_TRACE(testing::Message() << c.guild << " " << c.mark);
    ASSERT_EQ(quad.size(), c.floats);
    if (c.floats) {
      // Thirty floats are six vertices of five, with the texture coordinates at offsets 3 and 4.
      // quad[5 * 2] is therefore the x of the third vertex, on the right side.
      EXPECT_FLOAT_EQ(quad[3], 0.25f);
      EXPECT_FLOAT_EQ(quad[4], 0.5f);
      EXPECT_NEAR(quad[5 * 2] - quad[0], 11 * hud.uiScale, 1e-4) << "11 s wide";
      EXPECT_LT(quad[5 * 2], kW / 2 + 214 * hud.uiScale) << "left of the guild name";
    }
    EXPECT_EQ(m.portraitBox.w, 0) << "the central style has no hit box";
    hud.shapes.vertices.clear();
    hud.FlushText(0, shaders);
    EndFrame();
  }
}

TEST_F(PanelDraw, PortraitCardGrowsWithALargeGoldAmount) {
  Create();
  const float s = hud.uiScale;
  const r6m::Paint card{0x0E0B08, 0.74f};
  float widths[2] = {};
  // The second amount is 19 characters once grouped, too wide for the least card, so the card has
  // to widen.
  const int64_t golds[2] = {5, 999999999999999};
  for (int i = 0; i < 2; ++i) {
    HudData d = Player();
    d.gold = golds[i];
    Pass(r6m::DrawPortraitPanel, d);
    widths[i] = RightmostIn(card);
    hud.shapes.vertices.clear();
    hud.FlushText(0, shaders);
    EndFrame();
  }
  // The fill stops inside the card's border.
  EXPECT_NEAR(widths[0], 28 * s + (278 + 22) * s - s, 0.01) << "the least card";
  EXPECT_GT(widths[1], widths[0] + 40 * s);
}

TEST_F(PanelDraw, OnlyTheGaugeStylesRecordBoxes) {
  Create();
  // The gauge comes first and leaves a portrait box in m, so the styles after it pass only if they
  // clear it. Style 7 has no constant here and must still draw something.
  const int32_t styles[] = {r6m::kPanelGauge, r6m::kPanelCentral, r6m::kPanelRings, 1, 7};
  for (int32_t style : styles) {
    m.panelStyle = style;
    r6m::MainHudFrame frame;
    r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, Player(), frame, 0);
    SCOPED_TRACE(style);
    EXPECT_EQ(m.portraitBox.w > 0, style == r6m::kPanelGauge);
    EXPECT_EQ(m.antiExpBox.w, 0) << "the design gauge's switch needs its art";
    EXPECT_FALSE(EndFrame().draws.empty()) << "every style draws without art";
  }
}

// What each draw of a frame was: picture, shape or text, runs merged.
std::string Layers(const r6gfx::rec::Frame& f, const r6m::HudShaders& sh) {
  std::string out;
  for (const r6gfx::rec::Draw& d : f.draws) {
    const char kind = d.program.idx == sh.textProgram.idx     ? 't'
                      : d.program.idx == sh.shapesProgram.idx ? 's'
                      : d.program.idx == sh.quadProgram.idx   ? 'p'
                                                              : '?';
    // A program other than the three known ones shows as '?' and breaks the expected string
    // instead of going unnoticed.
    if (out.empty() || out.back() != kind) out.push_back(kind);
  }
  return out;
}

TEST_F(PanelDraw, PicturesLieUnderShapesUnderTextsAndAHiddenSwitchCannotBePressed) {
  files["ui/mobile/gauge_frame.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/exp_orb_empty.png"] = r6test::SolidPng(8, 8);
  Create();
  const r6m::MainHudFrame frame;
  m.panelStyle = r6m::kPanelGauge;
  // DrawMainHud sends its own shapes and texts, unlike the single style functions, so the frame
  // can be ended at once and shows the order of the layers.
  r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, Player(), frame, 0);
  EXPECT_EQ(Layers(EndFrame(), shaders), "pst") << "the gauge";
  for (int32_t style : {int32_t(r6m::kPanelCentral), int32_t(r6m::kPanelRings), 1}) {
    m.panelStyle = style;
    r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, Player(), frame, 0);
    EXPECT_EQ(Layers(EndFrame(), shaders), "st") << style;
  }

  // The design gauge without its switch pictures: nothing there to press.
  files["ui/hud/hp_frame.png"] = r6test::SolidPng(8, 8);
  // Created again so that the hud takes in the picture just added. With hp_frame there the same
  // panel style now draws the design gauge; exp_orb_empty, present from the start, did not bring
  // that about.
  Create();
  m.panelStyle = r6m::kPanelGauge;
  // Starts from a box that is not empty, so the check below proves that drawing resets it and does
  // not just find it untouched.
  m.antiExpBox = {1, 1, 1, 1};
  r6m::DrawMainHud(m, hud, 0, shaders, kW, kH, Player(), frame, 0);
  EXPECT_EQ(Layers(EndFrame(), shaders), "pt") << "pictures and texts only";
  EXPECT_EQ(m.antiExpBox.w, 0);
  EXPECT_GT(m.portraitBox.w, 0);
}

// The pulse is a sine with a period of 1.1 s between 0.15 and 1: 0.575 at the start, 1 after a
// quarter (0.275), 0.15 after three quarters (0.825) and 0.575 again at 1.1. HP 20 of 100 is
// exactly a fifth and does not pulse; HP 0 shows neither pulse nor fill.
TEST_F(PanelDraw, DesignGaugePulsesBelowAFifthOnItsPeriod) {
  for (const char* name : {"hp_frame", "hp_pulse", "hp_fill", "hp_fill_low"}) {
    files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(8, 8);
  }
  Create();
  const struct {
    int32_t hp;
    double now;
    float pulse;  // -1: none
    const char* fill;
  } cases[] = {{15, 0, 0.575f, "ui/hud/hp_fill_low"},   {15, 0.275, 1, "ui/hud/hp_fill_low"},
               {15, 0.825, 0.15f, "ui/hud/hp_fill_low"}, {15, 1.1, 0.575f, "ui/hud/hp_fill_low"},
               {20, 0.275, -1, "ui/hud/hp_fill"},        {0, 0.275, -1, ""}};
  for (const auto& c : cases) {
    HudData d = Player();
    d.hp = c.hp;
    Pass(r6m::DrawDesignGauge, d, c.now);
    const std::vector<r6test::Quad> quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    SCOPED_TRACE(testing::Message() << c.hp << " at " << c.now);
    const std::vector<r6test::Quad> pulse = r6test::QuadsWith(quads, "ui/hud/hp_pulse");
    ASSERT_EQ(pulse.size(), c.pulse < 0 ? 0u : 1u);
    if (c.pulse >= 0) {
      EXPECT_NEAR(pulse[0].alpha, c.pulse, 1e-4);
    }
    // The low fill replaces the normal one, so at most one of them has its three pieces; an empty
    // name in the table means neither is drawn.
    const bool low = std::string(c.fill) == "ui/hud/hp_fill_low";
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/hp_fill_low").size(), low ? 3u : 0u);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/hp_fill").size(), c.fill[0] && !low ? 3u : 0u);
    hud.FlushText(0, shaders);
    EndFrame();
  }
}

}  // namespace
