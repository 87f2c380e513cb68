// The zodiac window on the recording renderer: the status panel's two boxes
// and texts, the board's grid boxes only where a box can be completed, the
// count colours, the gold button, the scale's cap, the floor line and the
// board's opening by the server's word.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "features/progression/zodiac.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/minimap.h"

namespace zodiac_test {

using r6app::ZodiacView;
using r6m::Box;

class Zodiac : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddKitArt(files);
    for (const char* name : {"btn_gold_down", "btn_gold_default", "btn_yellow_inactive",
                             "reward_check_green", "reward_clear_yellow", "bg_check"}) {
      files[std::string("ui/hud/12zi/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
  }
  void Draw(const ZodiacView& v, float h = 720) {
    r6test::Recording::EndFrame();
    r6app::DrawZodiac(hud, 2, shaders, 1280, h, v, b);
    const r6gfx::rec::Frame& frame = r6test::Recording::EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 2);
  }
  const r6test::TextRun* Text(const std::u32string& t) const {
    for (const r6test::TextRun& run : texts) {
      if (run.text == t) return &run;
    }
    return nullptr;
  }

  r6app::ZodiacButtons b;
  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
};

TEST_F(Zodiac, StatusPanelOutsideTheBoard) {
  ZodiacView v;
  v.open = true;
  Draw(v);
  const float S = hud.uiScale;
  EXPECT_TRUE(r6test::BoxNear(b.panel, Box{S * std::round((1280 / S - 420) / 2),
                                          S * std::round((720 / S - 150) / 2), 420 * S, 150 * S}));
  EXPECT_GT(b.close.w, 0);
  for (const Box* box : {&b.yellow, &b.green, &b.gold}) EXPECT_TRUE(r6test::BoxNear(*box, Box{}));
  EXPECT_TRUE(Text(U"Templo: No est\u00e1s dentro del templo."));
  EXPECT_TRUE(Text(U"Velquiras: -"));
  v.floor = U"Piso 3";
  Draw(v);
  EXPECT_TRUE(Text(U"Templo: Piso 3"));
  v.open = false;
  Draw(v);
  EXPECT_TRUE(r6test::BoxNear(b.panel, Box{}));
}

TEST_F(Zodiac, BoardGridCountsAndRewards) {
  ZodiacView v;
  v.open = v.board = true;
  v.counts[0] = 49;
  v.counts[1] = 50;
  v.counts[12] = 50;
  // A green box that can be completed, a completed yellow one, a locked one
  // and a place without a box whatever its state.
  v.cells[1 * 10 + 2] = {1, 7, 1};
  v.cells[2 * 10 + 4] = {0, 8, 2};
  v.cells[4 * 10 + 0] = {0, 9, 0};
  v.cells[5 * 10 + 5] = {-1, 0, 1};
  Draw(v);
  const float S = b.panel.w / 500;
  size_t boxes = 0;
  for (const Box& cell : b.cells) boxes += cell.w > 0 ? 1 : 0;
  EXPECT_EQ(boxes, 1u);
  EXPECT_TRUE(r6test::BoxNear(b.cells[12], Box{b.panel.x + (153 + 28) * S,
                                              b.panel.y + (147 + 56) * S, 25 * S, 25 * S}));
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/12zi/reward_check_green").size(), 1u);
  EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/12zi/reward_clear_yellow").size(), 1u);
  // 49 is white, 50 green, in the columns and the rows alike.
  size_t green = 0, white49 = 0;
  for (const r6test::TextRun& t : texts) {
    if (t.text == U"50" && t.colour == 0x7CFC7C) ++green;
    if (t.text == U"49" && t.colour == 0xFFFFFF) ++white49;
  }
  EXPECT_EQ(green, 2u);
  EXPECT_EQ(white49, 1u);
  // Gold not ready: its pressed picture at half alpha, its box still written.
  const auto gold = r6test::QuadsWith(quads, "ui/hud/12zi/btn_gold_down");
  ASSERT_EQ(gold.size(), 1u);
  EXPECT_FLOAT_EQ(gold[0].alpha, 0.5f);
  EXPECT_TRUE(r6test::BoxNear(b.gold, Box{b.panel.x + 391 * S, b.panel.y + 430 * S, 96 * S, 27 * S}));
  // A tall screen stops at 1.2 units; a short one shrinks.
  Draw(v, 4000);
  EXPECT_NEAR(b.panel.w, 500 * hud.uiScale * 1.2f, 1e-3);
  Draw(v, 300);
  EXPECT_NEAR(b.panel.h, 467 * hud.uiScale * (300 / hud.uiScale - 6) / 467, 1e-2);
}

TEST_F(Zodiac, FloorLineAndTheServersOpening) {
  r6m::TempleState t;
  EXPECT_EQ(r6app::ZodiacFloorLine(t, 0), U"");
  t.floor = 4;
  t.nextFloor = 5;
  t.endTime = 100 + 125.5;
  EXPECT_EQ(r6app::ZodiacFloorLine(t, 100), U"Piso 4  \u00b7  siguiente 5  \u00b7  02:06");
  t.nextFloor = 0;
  EXPECT_EQ(r6app::ZodiacFloorLine(t, 400), U"Piso 4  \u00b7  00:00");
  r6app::ProgressionState p;
  std::istringstream in("4294967295 3 1 2");
  r6app::ProgressionCommand(p, Context(), "OpenUI12zi", in);
  EXPECT_TRUE(p.zodiac.view.open);
  EXPECT_TRUE(p.zodiac.view.board);
  t.beads = 12;
  snapshot.inventory[0].vnum = 33022;
  snapshot.inventory[0].count = 60;
  r6app::UpdateZodiac(p.zodiac, Context(), t);
  EXPECT_EQ(p.zodiac.view.spheres, U"12");
  EXPECT_EQ(p.zodiac.view.counts[21], 60);
  r6app::DrawZodiac(hud, 2, shaders, 1280, 720, p.zodiac.view, p.zodiac.buttons);
  r6app::PressZodiac(p.zodiac, Context(), p.zodiac.buttons.gold);
  EXPECT_TRUE(Sent().empty()) << "no reward is ready: nothing is claimed";
  r6app::PressZodiac(p.zodiac, Context(), p.zodiac.buttons.close);
  EXPECT_FALSE(p.zodiac.view.open);
}

}  // namespace zodiac_test
