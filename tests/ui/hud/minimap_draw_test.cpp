// The minimap's drawing on the recording renderer: the look chosen by the
// design frame picture, the boxes of both looks where the design puts them,
// empty boxes for missing art, and pictures before marks before texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minimap_art.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/minimap.h"
#include "ui/kit/hud_shaders.h"

namespace {

using r6m::Box;
using r6m::MinimapView;
using r6test::BoxNear;

constexpr float kW = 1280, kH = 804;  // design unit 2 for the kit look

class MinimapDraw : public r6test::HudTest {
 protected:
  void Draw() {
    r6m::DrawMinimap(hud, 0, shaders, kW, kH, v, b, look, side);
  }
  // A view with something of everything: a tile, marks of each kind, quest
  // targets inside and outside, three channels and the frame rate.
  void Fill() {
    v.tiles.push_back({hud.Icon("ui/hud/sector"), {-40, -40}, {20, 20}});
    for (int kind = 0; kind <= 6; ++kind)
      v.marks.push_back({-30 + 10 * float(kind), 10, 0x10FF00u + uint32_t(kind), kind});
    v.questMarks = {{20, -20, 0xFFFFFF, -1}, {90, 0, 0, 1}};
    v.channels = {U"CH1", U"CH2", U"CH3"};
    v.channelIndex = 1;
    v.connectionName = U"Server CH2";
    v.fpsText = U"60 FPS";
    v.pingText = U"42 MS";
    v.clockText = U"12:00:00 - (1, 2)";
    v.serverTimeLabel = U"Hora";
  }
  void SetUp() override {
    HudTest::SetUp();
    files["ui/hud/sector.png"] = r6test::SectorArt(64).Png();
  }

  MinimapView v;
  r6m::MinimapButtons b;
  r6m::MinimapLook look;
  r6m::MinimapSide side;
};

// Index of the first draw made with a program, or of the first textured quad
// showing a picture; the frame's size when there is none.
size_t FirstDraw(const r6gfx::rec::Frame& f, r6gfx::ProgramHandle program) {
  for (size_t i = 0; i < f.draws.size(); ++i)
    if (f.draws[i].program.idx == program.idx) return i;
  return f.draws.size();
}

TEST_F(MinimapDraw, ClassicLookBoxesAndLayerOrder) {
  r6test::AddMinimapClassicArt(files);
  Create(420);
  ASSERT_EQ(hud.uiScale, 1);
  Fill();
  v.channelListOpen = true;
  Draw();
  const float left = kW - 136;
  EXPECT_TRUE(BoxNear(b.zoomIn, {left + 101, 116, 14, 14}));
  EXPECT_TRUE(BoxNear(b.zoomOut, {left + 115, 103, 14, 14}));
  EXPECT_TRUE(BoxNear(b.close, {left + 111, 6, 14, 14}));
  EXPECT_TRUE(BoxNear(b.atlas, {left + 12, 12, 18, 18}));
  EXPECT_TRUE(BoxNear(b.biologist, {left + 15, 105, 26, 26}));
  EXPECT_TRUE(BoxNear(b.channelArea, {left + 6, 138, 128, 18}));
  EXPECT_EQ(b.channels[0].x, left + 39);
  EXPECT_EQ(b.channels[0].y, 222);  // below the shortcut art
  EXPECT_EQ(b.channels[2].y, 222 + 44);
  EXPECT_EQ(b.channels[3].w, 0);
  EXPECT_EQ(b.frame.h, 222 + 66);
  EXPECT_TRUE(BoxNear(side.system, {left - 13, 28, 30, 30}));
  EXPECT_TRUE(BoxNear(side.character, {left - 16, 59, 30, 30}));
  EXPECT_TRUE(BoxNear(side.community, {left - 6, 90, 30, 30}));
  EXPECT_EQ(b.daily.w, 0);  // dailyState 0: no button
  EXPECT_EQ(b.open.w, 0);
  EXPECT_FALSE(b.dialDrawn);

  const r6gfx::rec::Frame& f = EndFrame();
  const size_t dots = FirstDraw(f, shaders.dotsProgram);
  const size_t text = FirstDraw(f, shaders.textProgram);
  size_t tile = f.draws.size();
  for (size_t i = 0; i < f.draws.size(); ++i) {
    const auto* t = f.draws[i].texture(0);
    if (t && t->texture.idx == hud.Icon("ui/hud/sector").texture) tile = std::min(tile, i);
  }
  EXPECT_LT(tile, dots);
  EXPECT_LT(dots, text);
  EXPECT_LT(text, f.draws.size());
  // Every mark but the land flag is one point: its rounded square of side 4
  // and corner radius 2 is the disc of diameter 4 about its place.
  ASSERT_LT(dots, f.draws.size());
  const r6gfx::rec::Draw& d = f.draws[dots];
  EXPECT_EQ(d.state & r6gfx::kStatePrimitiveMask, r6gfx::kStatePtPoints);
  ASSERT_EQ(d.numVertices, 6u);
  const float cx = left + 68, cy = 69;
  for (uint32_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(d.attribute(k, r6gfx::Attrib::Position, 0), cx - 30 + 10 * float(k));
    EXPECT_FLOAT_EQ(d.attribute(k, r6gfx::Attrib::Position, 1), cy + 10);
    EXPECT_FLOAT_EQ(d.attribute(k, r6gfx::Attrib::Position, 2), 4);
    EXPECT_FLOAT_EQ(d.attribute(k, r6gfx::Attrib::Color0, 2), float(k) / 255);  // blue byte
  }
}

TEST_F(MinimapDraw, MissingArtLeavesEveryBoxEmpty) {
  Create(420);
  Fill();
  v.channelListOpen = true;
  b.zoomIn = {1, 1, 1, 1};  // last frame's boxes go
  Draw();
  for (const Box& box : {b.zoomIn, b.zoomOut, b.close, b.atlas, b.biologist, b.daily, b.dial,
                         side.system, side.character, side.community, side.build})
    EXPECT_EQ(box.w, 0);
  EXPECT_GT(b.frame.w, 0);  // the area itself is still the minimap's
  v.open = false;
  Draw();
  EXPECT_EQ(b.open.w, 0);
  EXPECT_TRUE(BoxNear(b.frame, {kW - 132, 0, 132, 48}));
}

TEST_F(MinimapDraw, DailyButtonMovesBelowTheChannelListAndTheObserverLine) {
  r6test::AddMinimapClassicArt(files);
  Create(420);
  Fill();
  v.dailyState = 1;
  const float left = kW - 136;
  struct Case {
    bool listOpen;
    bool observer;
    float y;
  };
  for (const Case& k : {Case{false, false, 236}, Case{true, false, 236 + 72},
                        Case{true, true, 252 + 72}, Case{false, true, 252}}) {
    v.channelListOpen = k.listOpen;
    v.observerText = k.observer ? U"3" : U"";
    Draw();
    EXPECT_TRUE(BoxNear(b.daily, {left + 47, k.y, 46, 46})) << k.listOpen << k.observer;
    EXPECT_FLOAT_EQ(side.dailyY, k.y + 58);
  }
  // Without the shortcut art there is no daily button at all.
  files.erase("ui/client/sprites.txt");
  r6test::AddMinimapClassicArt(files, false);
  v.tiles.clear();  // their texture goes with the HUD made again
  Create(420);
  Draw();
  EXPECT_EQ(b.daily.w, 0);
  EXPECT_EQ(b.biologist.w, 0);
}

TEST_F(MinimapDraw, DesignLookWithTheMapFrameUnlessThePanelStyleIsClassic) {
  r6test::AddMinimapClassicArt(files);
  r6test::AddMinimapDesignArt(files);
  Create(420);
  Fill();
  const float u = 2, L = kW / u - 208;
  auto at = [&](float x, float y, float w, float h) {
    return Box{(L + x) * u, y * u, w * u, h * u};
  };
  Draw();
  EXPECT_TRUE(BoxNear(b.frame, at(52, 0, 156, 184)));
  EXPECT_TRUE(BoxNear(b.close, at(175.8f - 22, 32.2f - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(b.atlas, at(175.8f - 22, 119.8f - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(b.zoomIn, at(78.3f - 22, 45 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(b.zoomOut, at(78.3f - 22, 107 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(b.channelArea, at(72, 136, 120, 26)));
  EXPECT_TRUE(BoxNear(side.system, at(105.79768f - 18, 19.808916f - 18, 36, 36)));
  EXPECT_EQ(side.build.w, 0);
  EXPECT_EQ(b.dial.w, 0);

  // The channel list: rows of 24 below the plate; the frame reaches down to them.
  v.channelListOpen = true;
  Draw();
  EXPECT_TRUE(BoxNear(b.channels[2], at(80, 162 + 48, 104, 22)));
  EXPECT_FLOAT_EQ(b.frame.h, (162 + 72) * u);

  // On the own guild's land the frame widens and the build button shows.
  look.onOwnLand = true;
  Draw();
  EXPECT_TRUE(BoxNear(b.frame, at(0, 0, 208, 234)));
  EXPECT_TRUE(BoxNear(side.build, at(34 - 22, 34 - 22, 44, 44)));

  look.panelStyle = 1;
  Draw();
  EXPECT_TRUE(BoxNear(b.zoomIn, {kW - 136 + 101, 116, 14, 14}));  // the classic look
  EXPECT_EQ(side.system.w, 0);  // no classic side buttons outside panel style 0
}

TEST_F(MinimapDraw, DesignFoldedGridAndTheTempleDial) {
  r6test::AddMinimapDesignArt(files);
  Create(420);
  Fill();
  const float u = 2, L = kW / u - 208;
  auto at = [&](float x, float y, float w, float h) {
    return Box{(L + x) * u, y * u, w * u, h * u};
  };
  v.open = false;
  look.onOwnLand = true;
  Draw();
  EXPECT_TRUE(BoxNear(b.frame, at(104, 0, 104, 80)));
  EXPECT_TRUE(BoxNear(b.open, at(172 - 22, 36 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(side.system, at(126 - 22, 34 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(side.character, at(82 - 22, 34 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(side.community, at(126 - 22, 78 - 22, 44, 44)));
  EXPECT_TRUE(BoxNear(side.build, at(82 - 22, 78 - 22, 44, 44)));
  EXPECT_EQ(b.zoomIn.w, 0);

  // The unfolded dial takes the map's place: no atlas or zoom buttons.
  v.open = true;
  look.onOwnLand = false;
  v.dial.shown = v.dial.expanded = true;
  v.dial.timeLeft = 0.5f;
  v.dial.signIndex = 3;
  Draw();
  EXPECT_TRUE(b.dialDrawn);
  EXPECT_TRUE(BoxNear(b.dial, at(102, 46, 60, 60)));
  EXPECT_EQ(b.atlas.w, 0);
  EXPECT_EQ(b.zoomIn.w, 0);
  EXPECT_GT(b.close.w, 0);
  // Folded by the player: the map again, the dial's box still folds it open.
  v.dial.expanded = false;
  Draw();
  EXPECT_FALSE(b.dialDrawn);
  EXPECT_GT(b.dial.w, 0);
  EXPECT_GT(b.atlas.w, 0);
}

}  // namespace
