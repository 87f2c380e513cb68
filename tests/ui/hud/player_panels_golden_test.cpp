// The player panel styles drawn by OpenGL on llvmpipe with generated art,
// compared with reviewed pictures under golden/: the gauge, the design gauge
// (grey orbs while EXP is blocked, the HP pulse, bars with end caps), the
// central style with a guild mark, the rings and the portrait card of a
// dead player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/kit/golden_fixture.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"

namespace {

using r6test::Bytes;

// A picture in one colour with a darker frame, and darker end caps `cap`
// pixels wide, so the caps show where FillBar keeps them.
Bytes PanelArtPng(int w, int h, uint32_t rgb, int cap = 0) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool capped = x < cap || x >= w - cap;
      const uint32_t c = edge ? (rgb >> 1) & 0x7F7F7F : capped ? (rgb >> 2) & 0x3F3F3F : rgb;
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
    }
  }
  return r6test::Png(w, h, rgba);
}

class PanelGolden : public r6test::GoldenTest {
 protected:
  void Prepare() {
    files["text/jobs.txt"] = r6test::Text("Guerrero\nNinja\nSura\nCham\xC3\xA1n\n");
    Create();
    data.name = U"Ayla", data.job = 2, data.level = 42;
    data.hp = 60, data.maxHp = 100, data.hpRecovery = 25;
    data.sp = 30, data.maxSp = 100, data.spRecovery = 10;
    data.stamina = 70, data.maxStamina = 100;
    data.exp = 60, data.nextExp = 100, data.gold = 1234567;
  }
  // screenHeight sets the gauges' unit apart from the canvas.
  void Draw(int32_t style, float screenWidth, float screenHeight, double now = 0.3) {
    m.panelStyle = style;
    r6m::DrawMainHud(m, hud, 0, shaders, screenWidth, screenHeight, data, frame, now);
  }
  r6m::MainHud m;
  r6m::MainHudFrame frame;
  r6m::HudData data;
};

class GaugeGolden : public PanelGolden {
 protected:
  GaugeGolden() { width = 360, height = 160; }
};

TEST_F(GaugeGolden, VectorGaugeWithFaceRecoveryAndExpRing) {
  files["ui/mobile/gauge_frame.png"] = PanelArtPng(105, 34, 0x5A4A36);
  files["ui/mobile/face_sura_m.png"] = PanelArtPng(43, 43, 0x6080A0);
  Prepare();
  data.face = "ui/mobile/face_sura_m";
  Draw(r6m::kPanelGauge, 360, 1080);  // s = 2
  Compare("panel_gauge", Render());
}

class DesignGaugeGolden : public PanelGolden {
 protected:
  DesignGaugeGolden() { width = 370, height = 130; }
};

TEST_F(DesignGaugeGolden, LowHpPulseGreyOrbsAndCappedBars) {
  const struct {
    const char* name;
    int w, h;
    uint32_t rgb;
    int cap;
  } art[] = {{"portrait_frame", 64, 64, 0x8A6A3A, 0}, {"level_badge", 22, 22, 0x403020, 0},
             {"exp_shelf", 170, 18, 0x302418, 0},     {"exp_orb_empty", 12, 12, 0x202020, 0},
             {"exp_orb_glow", 12, 12, 0xF0C040, 0},   {"exp_orb_full", 12, 12, 0xE0A020, 0},
             {"anti_exp_on", 24, 24, 0xC04040, 0},    {"anti_exp_off", 24, 24, 0x40C040, 0},
             {"hp_pulse", 170, 22, 0xFF2020, 0},      {"hp_frame", 170, 22, 0x4A3A26, 0},
             {"sp_frame", 170, 22, 0x4A3A26, 0},      {"stamina_frame", 166, 16, 0x4A3A26, 0},
             {"hp_fill", 146, 8, 0xD02020, 4},        {"hp_fill_low", 146, 8, 0xFF6040, 4},
             {"sp_fill", 146, 8, 0x2060E0, 4},        {"stamina_fill", 147, 3, 0xE0B020, 1}};
  for (const auto& a : art) {
    files[std::string("ui/hud/") + a.name + ".png"] = PanelArtPng(a.w, a.h, a.rgb, a.cap);
  }
  files["ui/mobile/face_sura_m.png"] = PanelArtPng(50, 50, 0x6080A0);
  Prepare();
  data.face = "ui/mobile/face_sura_m";
  data.hp = 15, data.hpRecovery = 30, data.antiExp = true;
  Draw(r6m::kPanelGauge, 370, 402 * 1.25f);  // k = 1.25
  Compare("panel_design_gauge", Render());
}

class CentralGolden : public PanelGolden {
 protected:
  CentralGolden() { width = 800, height = 100; }
};

TEST_F(CentralGolden, LowHpGlowGuildMarkAndStaminaRing) {
  files["ui/marks.png"] = PanelArtPng(16, 16, 0x30C0A0);
  Prepare();
  data.hp = 15, data.guildId = 9, data.guildName = U"Lobos";
  frame.markTexture = hud.Icon("ui/marks").texture;
  frame.guildMark = true;
  frame.markUv = {0, 0, 1, 1};
  Draw(r6m::kPanelCentral, 800, 402);
  Compare("panel_central", Render());
}

class RingsGolden : public PanelGolden {
 protected:
  RingsGolden() { width = 800, height = 130; }
};

TEST_F(RingsGolden, ArcsStripAndInfoPanelWithLowSp) {
  Prepare();
  data.sp = 12, data.exp = 453, data.nextExp = 1000;
  Draw(r6m::kPanelRings, 800, 402);
  Compare("panel_rings", Render());
}

class PortraitGolden : public PanelGolden {
 protected:
  PortraitGolden() { width = 380, height = 140; }
};

TEST_F(PortraitGolden, DeadPlayerWithGuildAndBadge) {
  Prepare();
  data.hp = 0, data.guildName = U"Lobos", data.guildId = 9;
  Draw(1, 380, 402);
  Compare("panel_portrait_dead", Render());
}

}  // namespace
