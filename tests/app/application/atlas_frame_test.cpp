// The atlas through the real frame: the M key opens it on the map the
// player stands on, a press on its zoom box reaches it, the wheel over its
// map zooms, a finger on its title bar moves it and a desktop press on its
// rim drags it.
#include <gtest/gtest.h>

#include <utility>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/finder.h"
#include "features/wiki/wiki_state.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

class AtlasThroughFrame : public r6test::PressStage {
 protected:
  void EnterOnAMap(bool desktop) {
    Enter(desktop);
    // One sector without GPU objects, and its picture's size.
    app->world.terrain.sectors.resize(1);
    app->world.terrain.sectorsX = app->world.terrain.sectorsY = 1;
    app->world.terrain.mapName = "frame_map";
    world.platform.packed["ui/atlas/atlas.txt"] = "frame_map 256 256";
  }
  r6m::TouchControls::Point ToInput(float x, float y) {
    const auto& g = app->gfx;
    return {x * float(g.windowWidth) / float(g.hudWidth),
            y * float(g.windowHeight) / float(g.hudHeight)};
  }
  r6app::AtlasWindow& Atlas() { return app->atlas.atlas; }
};

TEST_F(AtlasThroughFrame, TheKeyOpensItAndItsZoomPressAndWheelReachIt) {
  EnterOnAMap(true);
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  const r6m::Box zoom = Atlas().buttons.zoomInButton;
  ASSERT_GT(zoom.w, 0);
  const auto at = ToInput(zoom.x + zoom.w / 2, zoom.y + zoom.h / 2);
  app->hudState.touchControls.Click(at.x, at.y, now);
  DrawFrames(2);
  EXPECT_FLOAT_EQ(Atlas().view.zoom, 1.5f);
  const r6m::Box map = Atlas().buttons.mapBox;
  const auto over = ToInput(map.x + map.w / 2, map.y + map.h / 2);
  app->OnWheel(over.x, over.y, 1);
  EXPECT_FLOAT_EQ(Atlas().view.zoom, 2);
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(1);
  EXPECT_FALSE(Atlas().view.open);
}

// Without a picture for the map it closes at once.
TEST_F(AtlasThroughFrame, AMapWithoutAPictureClosesIt) {
  EnterOnAMap(true);
  world.platform.packed["ui/atlas/atlas.txt"] = "other_map 256 256";
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(1);
  EXPECT_FALSE(Atlas().view.open);
}

TEST_F(AtlasThroughFrame, AFingerOnTheTitleBarMovesIt) {
  EnterOnAMap(false);
  app->Route({"ToggleAtlas", ""});
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  const r6m::Box bar = Atlas().buttons.titleBar;
  const r6m::Box window = Atlas().buttons.window;
  ASSERT_GT(bar.w, 0);
  const auto from = ToInput(bar.x + 10, bar.y + bar.h / 2);
  const auto to = ToInput(bar.x + 10 - 30, bar.y + bar.h / 2 + 20);
  r6m::TouchEvent e;
  e.phase = 0;
  e.touches = {{1, from.x, from.y}};
  app->OnTouch(e);
  DrawFrames(1);
  e.phase = 2;
  e.touches = {{1, to.x, to.y}};
  app->OnTouch(e);
  DrawFrames(2);
  EXPECT_NEAR(Atlas().view.position.x, std::max(window.x - 30, 0.0f), 1);
  EXPECT_NEAR(Atlas().view.position.y, window.y + 20, 1);
  e.phase = 3;
  app->OnTouch(e);
  DrawFrames(1);
  EXPECT_TRUE(Atlas().view.open);
}

// On the desktop a press on its rim drags it as a fixed window: dragged far
// past the left and top edges it stops there, where the drawing puts it, and
// does not jump to the middle (its start, a negative corner, is centred).
TEST_F(AtlasThroughFrame, DraggedByItsRimPastTheTopLeftItStopsAtTheEdges) {
  EnterOnAMap(true);
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  const r6m::Box window = Atlas().buttons.window;
  ASSERT_GT(window.w, 0);
  const r6m::TouchControls& t = app->hudState.touchControls;
  // A point of the rim that no button claims, input units.
  r6m::TouchControls::Point rim{-1, -1};
  for (float f = 0.02f; f < 1 && rim.x < 0; f += 0.02f) {
    for (const auto& [fx, fy] : {std::pair{f, 0.99f}, std::pair{0.005f, f}}) {
      const auto at = ToInput(window.x + window.w * fx, window.y + window.h * fy);
      if (t.OnWindow(at.x, at.y) && t.ButtonAt(at.x, at.y) < 0) {
        rim = at;
        break;
      }
    }
  }
  ASSERT_GE(rim.x, 0) << "no free point on the rim";
  const auto far = ToInput(-4000, -3000);
  r6m::TouchEvent e;
  e.phase = 0;
  e.touches = {{1, rim.x, rim.y}};
  app->OnTouch(e);
  ASSERT_GE(t.windowFinger, 0) << "the rim drags";
  DrawFrames(1);
  e.phase = 2;
  e.touches = {{1, rim.x + far.x, rim.y + far.y}};
  app->OnTouch(e);
  DrawFrames(2);
  EXPECT_EQ(Atlas().view.position.x, 0);
  EXPECT_EQ(Atlas().view.position.y, 0);
  EXPECT_NEAR(Atlas().buttons.window.x, 0, 0.5f) << "drawn at the edge, not centred";
  EXPECT_NEAR(Atlas().buttons.window.y, 0, 0.5f);
  e.phase = 3;
  app->OnTouch(e);
  DrawFrames(1);
  EXPECT_NEAR(Atlas().buttons.window.x, 0, 0.5f) << "it stays";
  EXPECT_NEAR(Atlas().buttons.window.y, 0, 0.5f);
}

// The desktop finder through the frame: its button opens the panel beside
// the atlas (the atlas stays), an NPC's warp box asks with the price and
// yes queues exactly the warp command; the server's refusal lands in the chat.
TEST_F(AtlasThroughFrame, TheFinderWarpsAfterYes) {
  EnterOnAMap(true);
  world.platform.packed["text/npc_finder.txt"] =
      "FRAME_MAP 1 20355 300 -40 1\r\nmap_b1 1 20354 512 -40 2\r\n";
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  RecordOn(r6m::PressRow::kAtlas, Atlas().buttons.finderButton);
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  ASSERT_TRUE(Atlas().view.finderOpen);
  ASSERT_EQ(Atlas().buttons.warpButtons.size(), 1u);
  ClearCommands();
  RecordOn(r6m::PressRow::kAtlas, Atlas().buttons.warpButtons[0]);
  app->Frame();
  ASSERT_TRUE(app->hudState.question.view.open);
  EXPECT_NE(app->hudState.question.view.text.find(U" 1 "), std::u32string::npos)
      << "one stone: the same map in another letter case";
  EXPECT_TRUE(CommandsOf(r6m::ClientCommand::Kind::kChat, [](const r6m::ClientCommand& c) {
                return c.text;
              }).empty());
  AnswerYes();
  EXPECT_EQ(CommandsOf(r6m::ClientCommand::Kind::kChat,
                       [](const r6m::ClientCommand& c) { return c.text; }),
            (std::vector<std::string>{"/npc_warp FRAME_MAP 20355 300 -40"}));
}

// The finder's requests carry its own decimal numbers; anything else is
// refused without a question or a page, and never throws.
TEST_F(AtlasThroughFrame, MalformedFinderRequestsDoNothing) {
  EnterOnAMap(true);
  world.platform.packed["text/npc_finder.txt"] = "FRAME_MAP 1 20355 300 -40 1\r\n";
  Key(r6m::KeyEvent::Physical::M);
  DrawFrames(2);
  ASSERT_TRUE(Atlas().view.open);
  RecordOn(r6m::PressRow::kAtlas, Atlas().buttons.finderButton);
  DrawFrames(2);
  ASSERT_EQ(Atlas().finderTables.finderNpcs.size(), 1u);
  for (const char* bad : {"", "x", "-1", "1", " 0", "0x", "99999999999999999999999"}) {
    app->Route({r6app::kRequestNpcWarp, bad});
    EXPECT_FALSE(app->hudState.question.view.open) << '"' << bad << '"';
    app->Route({r6app::kRequestOpenBestiary, bad});
    EXPECT_FALSE(app->wiki.view.open) << '"' << bad << '"';
  }
  app->Route({r6app::kRequestNpcWarp, "0"});
  EXPECT_TRUE(app->hudState.question.view.open);
}

}  // namespace
