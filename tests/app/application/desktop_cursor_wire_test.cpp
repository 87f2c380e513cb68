// The desktop cursor through the real frame loop: what the platform hears
// before the world and in it, only on change, and the pixels it is given
// from the packaged cursor sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "features/social/social_state.h"
#include "tests/app/screens/login_flow_fixture.h"

namespace {

class DesktopCursorWire : public r6test::LoginFlow {
 protected:
  void SetUp() override {
    world.platform.desktopPoint = 1;
    // A 2 x 1 sheet: the cursor is its right pixel, drawn 4 x 2.
    const r6test::Bytes sheet = r6test::Png(2, 1, {0, 0, 0, 255, 10, 200, 30, 255});
    world.platform.packed["ui/cursor/c.png"] = std::string(sheet.begin(), sheet.end());
    world.platform.packed["ui/pc/sprites.txt"] =
        "official/cursor/cursor cursor/c.png 1 0 2 1 2 1\n"
        "official/cursor/cursor_camera_rotate cursor/c.png 0 0 1 1 2 1\n"
        "official/cursor/cursor_vsize cursor/c.png 0 0 1 1 2 1\n";
  }
  void FrameAt(float x, float y) {
    app->hudState.pointer.lastPointer = {x, y};
    now += 0.05;
    app->Frame();
  }
  void Turning(float travel) {
    r6m::Pointer& p = app->hudState.pointer;
    p.rightDragActive = true;
    p.rightDragDistance = travel;
  }
  std::vector<std::string>& Offered() { return world.platform.cursorsOffered; }
};

TEST_F(DesktopCursorWire, BeforeTheWorldThePlainCursorIsOfferedOnce) {
  Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
  ASSERT_TRUE(app->hudState.touchControls.desktop);
  world.platform.makesCursorImages = true;
  Turning(50);  // would turn the camera in the world
  FrameAt(-1, 100);
  EXPECT_TRUE(Offered().empty()) << "a pointer outside the window says nothing";
  EXPECT_TRUE(world.platform.systemCursor.empty());
  for (int i = 0; i < 3; ++i) FrameAt(100, 100);
  EXPECT_EQ(Offered(), std::vector<std::string>{"cursor"});
  EXPECT_EQ(world.platform.systemCursor, std::vector<bool>{true});
  // The pixels come from the packed sprite, at its size, hot spot at the corner.
  EXPECT_EQ(world.platform.cursorWidth, 1);
  EXPECT_EQ(world.platform.cursorHeight, 1);
  EXPECT_EQ(world.platform.cursorPixels, (std::vector<uint8_t>{10, 200, 30, 255}));
  EXPECT_EQ(world.platform.cursorHotX, 0);
}

TEST_F(DesktopCursorWire, InTheWorldTheRightButtonTurnsTheCursorOnlyOnTheCameraSetting) {
  r6net::Entity player;
  player.vid = 77;
  player.type = 6;
  EnterWorld(player, false);
  FrameAt(100, 100);
  ASSERT_TRUE(app->InWorld());
  struct Case {
    int setting;
    float travel;
    const char* cursor;
  };
  const Case cases[] = {{2, 6, "cursor_camera_rotate"}, {2, 5, "cursor"},
                        {0, 40, "cursor"},              {1, 40, "cursor"},
                        {2, 40, "cursor_camera_rotate"}};
  for (const Case& c : cases) {
    app->settings.mouse_right = c.setting;
    Turning(c.travel);
    FrameAt(100, 100);
    EXPECT_EQ(Offered().back(), c.cursor) << c.setting << " after " << c.travel << " px";
  }
  // Refused images, both sprites present: the system cursor was hidden at the
  // first frame and never shown since.
  EXPECT_EQ(world.platform.systemCursor, std::vector<bool>{false});
  // Offered on changes only: the first frame and three changes.
  EXPECT_EQ(Offered().size(), 4u);
}

// The chat panel's drag bar: the sizing cursor over it, and while it is held
// though the pointer ran off it.
TEST_F(DesktopCursorWire, TheChatDragBarShowsTheSizingCursor) {
  r6net::Entity player;
  player.vid = 77;
  player.type = 6;
  EnterWorld(player, false);
  app->OpenChat();
  FrameAt(5, 5);
  FrameAt(5, 5);
  const r6m::Box bar = app->social.chatPanel.buttons.dragBar;
  ASSERT_GT(bar.w, 0);
  const float sx = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
  const float sy = float(app->gfx.windowHeight) / float(app->gfx.hudHeight);
  const float x = (bar.x + 30) * sx, y = (bar.y + bar.h / 2) * sy;
  FrameAt(x, y);
  EXPECT_EQ(Offered().back(), "cursor_vsize");
  FrameAt(5, 5);
  EXPECT_EQ(Offered().back(), "cursor");
  r6m::TouchEvent down;
  down.touches = {{1, x, y}};
  app->OnTouch(down);
  FrameAt(x, y);
  FrameAt(x, y - 200);
  EXPECT_EQ(Offered().back(), "cursor_vsize") << "held, the bar keeps its cursor";
}

}  // namespace
