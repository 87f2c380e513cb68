// The scene scale changed by the client's pick in the middle of a stay, through
// the real frame on the recording renderer: every frame renders the scene's
// views at the size of the buffer they fill and composites the buffer in
// use, and the pointer over a figure finds it before, across and after the
// change (the pointer is in window pixels whatever the scene's size).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/application/application.h"
#include "app/files/settings.h"
#include "app/hud/hud_state.h"
#include "app/screens/options_window.h"
#include "app/world/later_steps.h"
#include "app/world/world_frame.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"

namespace {

constexpr uint32_t kPlayerVid = 77, kNpcVid = 900;

class SceneScaleInTheWorld : public r6test::LoginFlow {
 protected:
  void Enter() {
    world.platform.desktopPoint = 1;
    world.platform.width = 1280;
    world.platform.height = 720;
    r6net::Entity player;
    player.vid = kPlayerVid;
    player.type = 6;
    player.level = 30;
    player.position = {5000, 5000, 0};
    EnterWorld(player, false);
    // The camera looks along -y: the figure stands ahead of the player.
    r6net::Entity npc;
    npc.vid = kNpcVid;
    npc.type = 1;
    npc.name = "Guardia";
    npc.position = {5080, 4200, 0};
    npc.moveStart = npc.moveTarget = {npc.position[0], npc.position[1]};
    app->network.world->entities[kNpcVid] = npc;
    Frames(3);
    ASSERT_TRUE(app->snapshot.inGame);
    ASSERT_TRUE(app->hudState.touchControls.desktop);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 0.05;
      app->Frame();
    }
  }

  // The figure's middle in window pixels, projected on its own from the
  // camera the last frame drew with.
  bool FigureOnScreen(float& x, float& y) {
    const r6app::WorldFrame& w = app->world;
    const r6net::Entity* npc = nullptr;
    for (const r6net::Entity& e : app->snapshot.entities) {
      if (e.vid == kNpcVid) npc = &e;
    }
    if (!npc) return false;
    float p[3] = {npc->position[0] - w.playerX,
                  r6app::FloorAt(w, npc->position[0], npc->position[1]) + 100,
                  npc->position[1] - w.playerY};
    const auto body = w.entities.pickBodies.find(kNpcVid);
    if (body != w.entities.pickBodies.end()) {
      p[0] = body->second.x;
      p[1] = body->second.base + body->second.height / 2;
      p[2] = body->second.z;
    }
    const float* m = w.camera.viewProjection;
    float clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
    if (!(clip[3] > 1)) return false;
    x = (clip[0] / clip[3] + 1) / 2 * float(app->gfx.windowWidth);
    y = (1 - clip[1] / clip[3]) / 2 * float(app->gfx.windowHeight);
    return x > 0 && y > 0 && x < float(app->gfx.windowWidth) && y < float(app->gfx.windowHeight);
  }

  // The recorded frame's scene views fill the buffer in use at its size,
  // and the composite reads that buffer.
  void ExpectSceneDrawnWhole(const std::string& when) {
    SCOPED_TRACE(when);
    const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
    ASSERT_NE(f, nullptr);
    const r6gfx::rec::TextureData* color = r6gfx::rec::texture(app->gfx.sceneColor);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->width, app->gfx.sceneWidth);
    EXPECT_EQ(color->height, app->gfx.sceneHeight);
    for (r6gfx::ViewId id : {r6app::kViewScene, r6app::kViewSceneBackdrop}) {
      const r6gfx::rec::View* v = f->findView(id);
      if (!v) continue;
      SCOPED_TRACE(int(id));
      EXPECT_EQ(v->frameBuffer.idx, app->gfx.sceneBuffer.idx);
      EXPECT_EQ(v->rect, (r6gfx::rec::Rect{0, 0, color->width, color->height}));
    }
    const auto composite = f->drawsIn(r6app::kViewComposite);
    ASSERT_EQ(composite.size(), 1u);
    const r6gfx::rec::TextureBinding* read = composite[0]->texture(0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->texture.idx, app->gfx.sceneColor.idx);
  }

  // The pointer rests on the figure for a frame.
  void PointAtFigure(const std::string& when) {
    SCOPED_TRACE(when);
    float x = 0, y = 0;
    ASSERT_TRUE(FigureOnScreen(x, y));
    app->hudState.pointer.lastPointer = {x, y};
    Frames(1);
    EXPECT_EQ(app->world.picking.hoverVid, kNpcVid) << "at " << x << "," << y;
    // Beside it, nothing.
    app->hudState.pointer.lastPointer = {x + 60, y};
    Frames(1);
    EXPECT_EQ(app->world.picking.hoverVid, 0u);
    app->hudState.pointer.lastPointer = {x, y};
  }

  // The client's pick as the start probe leaves it, `option` to be taken.
  void PickAhead(int option) {
    r6app::SceneScalePick& p = app->world.sceneScale;
    p = r6app::SceneScalePick();
    p.active = true;
    p.probed = option;
    p.option = app->settings.options.resolution;
    app->settings.pickedResolution = p.option;
  }

  // In the world with the software rasteriser's scene profile, the pick
  // drawing at 65 % after taking it from the whole scale.
  void EnterPickedAt65() {
    Enter();
    app->settings.options.antialias = 0;
    app->settings.options.new_graphics = false;
    app->settings.options.resolution = 3;
    app->RefreshSceneBuffer();
    PickAhead(1);
    Frames(2);
  }
};

TEST_F(SceneScaleInTheWorld, EachFrameDrawsTheSceneWholeAndThePointerFindsTheFigureAcrossAChange) {
  Enter();
  ASSERT_FALSE(app->gfx.sceneDirect);
  const uint32_t startWidth = app->gfx.sceneWidth;
  PointAtFigure("at the start");
  ExpectSceneDrawnWhole("at the start");
  struct Change {
    int option;
    uint32_t width, height;
  };
  for (const Change& change : {Change{0, 640, 360}, Change{2, 1024, 576}}) {
    const std::string when = "to option " + std::to_string(change.option);
    PickAhead(change.option);
    // The frame that decides, the one that takes it, and one after: each
    // drawn whole with the pointer resting on the figure.
    for (int frame = 0; frame < 3; ++frame) {
      Frames(1);
      ExpectSceneDrawnWhole(when + ", frame " + std::to_string(frame));
      EXPECT_EQ(app->world.picking.hoverVid, kNpcVid) << when << ", frame " << frame;
    }
    EXPECT_EQ(app->settings.options.resolution, change.option);
    EXPECT_EQ(app->gfx.sceneWidth, change.width);
    EXPECT_EQ(app->gfx.sceneHeight, change.height);
    PointAtFigure(when);
  }
  EXPECT_NE(app->gfx.sceneWidth, startWidth);
}

// Out of the world the picked scale is laid aside: character selection draws
// its scene whole and the settings file does not take the whole scale for the
// player's; back in the world the pick's last scale returns before the first
// frame draws. A scale the player sets at selection ends the pick.
TEST_F(SceneScaleInTheWorld, SelectionDrawsWholeAndTheWorldTakesItsPickedScaleBack) {
  EnterPickedAt65();
  ASSERT_EQ(app->settings.options.resolution, 1);
  ASSERT_EQ(app->gfx.sceneWidth, 832u);
  const uint32_t worldHeight = app->gfx.sceneHeight;
  auto toSelection = [&] {
    app->screens.leaving_to_select = true;
    app->network.published.inGame = false;
    app->network.published.atSelect = true;
    Frames(1);
    ASSERT_TRUE(app->screens.selectScreen);
    Frames(1);
  };
  auto backInTheWorld = [&] {
    app->screens.selectScreen = app->screens.empireScreen = false;
    app->network.published.atSelect = false;
    app->network.published.inGame = true;
    Frames(1);
  };
  auto savedLines = [&] {
    const std::string path = world.dir / "settings.txt";
    EXPECT_TRUE(r6app::SaveSettings(path, app->settings));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };

  toSelection();
  EXPECT_EQ(app->settings.options.resolution, 3);
  EXPECT_TRUE(app->gfx.sceneDirect);
  EXPECT_EQ(app->gfx.sceneWidth, 1280u);
  EXPECT_EQ(app->gfx.sceneHeight, 720u);
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->drawsIn(r6app::kViewComposite).empty()) << "drawn straight, no upscale";
  EXPECT_EQ(savedLines().find("resolution "), std::string::npos) << "not the player's choice";

  backInTheWorld();
  EXPECT_EQ(app->settings.options.resolution, 1);
  EXPECT_EQ(app->gfx.sceneWidth, 832u);
  EXPECT_EQ(app->gfx.sceneHeight, worldHeight);
  ExpectSceneDrawnWhole("the first frame back");
  PointAtFigure("back in the world");
  EXPECT_TRUE(app->world.sceneScale.active);
  EXPECT_EQ(savedLines().find("resolution "), std::string::npos);

  // The player's 80 % at selection stays in the world and is saved.
  toSelection();
  app->settings.options.resolution = 2;
  app->RefreshSceneBuffer();
  Frames(1);
  backInTheWorld();
  Frames(1);
  EXPECT_FALSE(app->world.sceneScale.active);
  EXPECT_EQ(app->settings.options.resolution, 2);
  EXPECT_EQ(app->gfx.sceneWidth, 1024u);
  ExpectSceneDrawnWhole("the player's scale");
  EXPECT_NE(savedLines().find("resolution 2"), std::string::npos);
}

// The player pressing the scale the pick is drawing at changes nothing on
// screen but makes it theirs: the pick no longer moves it however slow the
// frames, and the settings save it.
TEST_F(SceneScaleInTheWorld, ThePlayersPressOfTheScaleInUseEndsThePick) {
  EnterPickedAt65();
  ASSERT_EQ(app->settings.options.resolution, 1);
  ASSERT_TRUE(app->world.sceneScale.active);
  app->screens.optionsButtons = r6test::NumberedOptionBoxes();
  r6net::Entity player;
  player.vid = kPlayerVid;
  r6m::PressOption(app->screens, app->Context(r6app::kViewHud, now),
                   app->screens.optionsButtons.resolution[1], player);
  Frames(1);
  EXPECT_FALSE(app->world.sceneScale.active);
  EXPECT_EQ(app->settings.pickedResolution, -1);
  // Frames far over the budget would step a pick down.
  app->world.sceneScale.budgetMs = 0.001;
  Frames(int((r6app::kScaleSettleSeconds + r6app::kScaleHoldSeconds +
              2 * r6app::kScaleWindowSeconds) / 0.05));
  EXPECT_EQ(app->settings.options.resolution, 1);
  const std::string path = world.dir / "settings.txt";
  ASSERT_TRUE(r6app::SaveSettings(path, app->settings));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("resolution 1"), std::string::npos);
}

}  // namespace
