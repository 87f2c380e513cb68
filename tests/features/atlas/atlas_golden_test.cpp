// The atlas rendered by llvmpipe over Pillow-drawn art (atlas_art.py),
// compared with reviewed images (golden/): the classic look zoomed in with
// labels, a land flag, the waypoints, the player and a pick label; the touch
// look with its bar and the finder panel open.
// With R6M_SHOTS set the renders are also written there as PNG files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/atlas/atlas.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace atlas_golden_test {

using r6app::AtlasView;

class AtlasGolden : public r6test::GoldenTest {
 protected:
  AtlasGolden() {
    width = 560;
    height = 460;
  }
  void Art() {
    r6test::AddClassicArt(files);
    AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/atlas_art.py");
    Create();
    hud.uiScale = 1;
  }
  AtlasView Marked() {
    AtlasView v;
    v.open = true;
    v.pictureSize = {256, 192};
    v.picture.texture = r6m::CreateTexture(files["ui/atlas/vale.png"], nullptr, nullptr);
    v.title = U"Valle(Nv.10~30)";
    v.marks = {{60, 50, 0x7AE75D, U"Herrero", 0, 0, -1},
               {150, 70, 0x7AE75D, U"Guardia", 0, 0, -1},
               {200, 150, 0x88DAF1, U"Portal", 0, 0, -1},
               {170, 120, 0xFFD040, U"", 0, 0, 6}};
    v.targets = {{100, 140, 0xFFFFFF, U"Cueva", 0, 0, 1}, {230, 40, 0xFFFFFF, U"Lobo", 0, 0, 0}};
    v.playerPoint = {128, 96};
    v.playerAngle = 135;
    return v;
  }
};

TEST_F(AtlasGolden, ClassicZoomedWithLabels) {
  Art();
  r6m::gDesktopPoint = 1;
  AtlasView v = Marked();
  v.zoom = 2;
  v.pan = {60, 50};
  v.pickText = U"Herrero(6000, 5000)";
  v.pickColor = 0x7AE75D;
  v.pickAnchor = {60, 50};
  r6app::AtlasButtons b;
  r6app::DrawAtlas(hud, 0, shaders, width, height, v, b, 0.3);
  EXPECT_GT(b.mapBox.w, 0);
  const std::vector<uint8_t> rgba = Render();
  r6gfx::destroy(r6gfx::TextureHandle{v.picture.texture});
  CompareAndShoot("atlas_classic", rgba);
}

TEST_F(AtlasGolden, TouchWithTheFinderOpen) {
  Art();
  r6m::gDesktopPoint = 0;
  AtlasView v = Marked();
  v.finderOpen = true;
  v.finderTitle = U"Valle";
  v.finderMapName = U"Valle del norte";
  r6app::AtlasButtons b;
  r6app::DrawAtlas(hud, 0, shaders, width, height, v, b, 0.3);
  EXPECT_GT(b.zoomInButton.w, 0);
  EXPECT_GT(b.npcTabButton.w, 0);
  const std::vector<uint8_t> rgba = Render();
  r6gfx::destroy(r6gfx::TextureHandle{v.picture.texture});
  CompareAndShoot("atlas_touch", rgba);
}

}  // namespace atlas_golden_test
