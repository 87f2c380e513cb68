// The scene scale changed by the client's pick in the middle of a stay, through
// the real frame on the recording renderer: every frame renders the scene's
// views at the size of the buffer they fill and composites the buffer in
// use, and the pointer over a figure finds it before, across and after the
// change (the pointer is in window pixels whatever the scene's size).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/world/later_steps.h"
#include "app/world/world_frame.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"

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

}  // namespace
