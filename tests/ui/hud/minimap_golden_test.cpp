// The minimap's looks drawn by OpenGL on llvmpipe with generated art,
// compared with reviewed pictures under golden/: the classic disc with a
// tile cut at the circle, marks, the channel list and the frame-rate line;
// the design look's map and its temple dial; both folded looks.
#include <gtest/gtest.h>

#include "minimap_art.h"
#include "tests/ui/kit/golden_fixture.h"
#include "ui/hud/minimap.h"

namespace {

using r6m::MinimapView;

class MinimapGolden : public r6test::GoldenTest {
 protected:
  MinimapGolden() {
    width = 260;
    height = 300;
  }
  void Prepare() {
    files["ui/hud/sector.png"] = r6test::SectorArt(64).Png();
    r6test::AddMinimapClassicArt(files);
    Create();
    // Two sector pictures meeting left of the centre, one reaching past the disc.
    v.tiles.push_back({hud.Icon("ui/hud/sector"), {-90, -90}, {-10, 70}});
    v.tiles.push_back({hud.Icon("ui/hud/sector"), {-10, -50}, {70, 30}});
    v.marks = {{-30, 10, 0xEB1609, 4}, {25, -20, 0x7AE75D, 2}, {10, 30, 0x88DAF1, 3},
               {-15, -35, 0x6699CC, 1}, {40, 20, 0xFFFFFF, 0}, {-40, -10, 0xEB1609, 5},
               {30, 40, 0xFFD040, 6}};
    v.questMarks = {{-20, 35, 0xFFFFFF, -1}, {90, -30, 0, 1}};
    v.playerHeading = 45;
    v.cameraAngle = -30;
    v.channels = {U"CH1", U"CH2", U"CH3"};
    v.channelIndex = 1;
    v.connectionName = U"Norte CH2";
    v.fpsText = U"60 FPS";
    v.pingText = U"42 MS";
    v.pingColour = 0xA0FFA0;
    v.clockText = U"12:34:56 - (512, 700)";
    v.serverTimeLabel = U"Hora";
    v.dailyState = 1;
    look.now = 0.5;
  }
  void Draw(float screenHeight) {
    r6m::DrawMinimap(hud, 0, shaders, float(width), screenHeight, v, b, look, side);
  }
  MinimapView v;
  r6m::MinimapButtons b;
  r6m::MinimapLook look;
  r6m::MinimapSide side;
};

TEST_F(MinimapGolden, ClassicOpenWithChannelList) {
  Prepare();
  v.channelListOpen = true;
  Draw(float(height));
  Compare("minimap_classic", Render());
}

TEST_F(MinimapGolden, DesignMap) {
  r6test::AddMinimapDesignArt(files);
  Prepare();
  v.attentionPulse = 0.8f;
  Draw(402);
  Compare("minimap_design", Render());
}

TEST_F(MinimapGolden, DesignTempleDialUrgent) {
  r6test::AddMinimapDesignArt(files);
  Prepare();
  MinimapView::TempleDial& d = v.dial;
  d.shown = d.expanded = d.urgent = true;
  d.signIndex = 2;
  d.timeLeft = 0.3f;
  d.floorText = U"Piso 3", d.floorShort = U"3";
  d.timeText = U"00:42";
  d.nextText = U"Sig. 4", d.nextShort = U"4";
  d.beadText = U"7";
  d.taskText = U"Destruye los Sarnu";
  look.onOwnLand = true;
  Draw(402);
  Compare("minimap_design_dial", Render());
}

TEST_F(MinimapGolden, BothFoldedLooks) {
  r6test::AddMinimapDesignArt(files);
  Prepare();
  v.open = false;
  look.onOwnLand = true;
  Draw(402);  // the design look in the top right corner
  files.erase("ui/hud/map_frame.png");
  look.panelStyle = 1;  // the classic look left of it
  r6m::MinimapButtons classic;
  r6m::MinimapSide classicSide;
  hud.uiScale = 1;
  r6m::DrawClassicMinimap(hud, 0, shaders, 100, v, classic, look, classicSide);
  Compare("minimap_folded", Render());
}

}  // namespace
