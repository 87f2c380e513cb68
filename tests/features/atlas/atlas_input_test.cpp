// What the player does to the atlas: the press table, the wheel's targets in
// their order, the finger's drag, pinch, tap and double tap on the map, the
// hover label, and the window and panel drags that stop at the screen's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"

namespace atlas_input_test {

using r6app::AtlasFingers;
using r6app::AtlasWindow;
using r6m::Box;

class AtlasInput : public ::testing::Test {
 protected:
  void SetUp() override {
    w.view.open = true;
    w.view.pictureSize = {400, 200};
    w.buttons.mapBox = Box{100, 50, 800, 400};  // 2 pixels a picture unit at zoom 1
    c.request = [this](const r6m::WindowRequest& r) { requests.push_back(r.name + ":" + r.argument); };
  }
  // One frame of the finger at (x, y) pixels, or released.
  void Finger(bool down, float x, float y, double now, bool two = false, float x2 = 0,
              float y2 = 0) {
    AtlasFingers f;
    f.down = down;
    f.now = now;
    f.first = {x, y};
    f.two = two;
    f.second = {x2, y2};
    r6app::TouchAtlas(w, f);
  }
  void Hover(bool on, float x, float y) {
    AtlasFingers f;
    f.hover = on;
    f.hoverX = x;
    f.hoverY = y;
    r6app::TouchAtlas(w, f);
  }

  AtlasWindow w;
  r6m::WindowContext c;
  std::vector<std::string> requests;
};

// Each box by identity: close, zooms about the view's centre, my location,
// lands, drop info by layout; the title bar, the map and empty boxes do nothing.
TEST_F(AtlasInput, PressTable) {
  r6app::AtlasButtons& b = w.buttons;
  for (Box* box : {&b.closeButton, &b.zoomInButton, &b.zoomOutButton, &b.myLocationButton,
                   &b.guildLandButton, &b.dropInfoButton, &b.titleBar}) {
    *box = Box{1, 1, 10, 10};  // the same place: only identity tells them apart
  }
  r6app::AtlasView& v = w.view;
  r6app::PressAtlas(w, c, b.zoomInButton, "map_a1", true);
  EXPECT_FLOAT_EQ(v.zoom, 1.5f);
  EXPECT_FLOAT_EQ(v.pan.x + 400 / 1.5f / 2, 200);  // about the centre
  r6app::PressAtlas(w, c, b.zoomInButton, "map_a1", true);
  r6app::PressAtlas(w, c, b.zoomInButton, "map_a1", true);
  r6app::PressAtlas(w, c, b.zoomInButton, "map_a1", true);
  EXPECT_FLOAT_EQ(v.zoom, 2.5f);
  v.playerPoint = {390, 10};
  r6app::PressAtlas(w, c, b.myLocationButton, "map_a1", true);
  EXPECT_FLOAT_EQ(v.pan.x, 240);  // the far edge: size - size / zoom
  EXPECT_FLOAT_EQ(v.pan.y, 0);
  r6app::PressAtlas(w, c, b.zoomOutButton, "map_a1", true);
  EXPECT_FLOAT_EQ(v.zoom, 2);
  r6app::PressAtlas(w, c, b.guildLandButton, "map_a1", true);
  EXPECT_FALSE(v.showLands);
  r6app::PressAtlas(w, c, b.dropInfoButton, "map_a1", true);
  EXPECT_TRUE(v.dropInfoOpen);
  EXPECT_TRUE(requests.empty());
  w.atlasAreaKey = "AREA_VALLEY";
  r6app::PressAtlas(w, c, b.dropInfoButton, "map_a1", false);
  EXPECT_EQ(requests, std::vector<std::string>{"OpenWikiMap:AREA_VALLEY"});
  w.atlasAreaKey.clear();
  r6app::PressAtlas(w, c, b.dropInfoButton, "map_a1", false);
  EXPECT_EQ(requests.size(), 1u);
  // Browsing: my location goes back to the player's map.
  w.browsedMap = "map_b2";
  w.finder.regionBrowsing = true;
  r6app::PressAtlas(w, c, b.myLocationButton, "map_a1", true);
  EXPECT_TRUE(w.browsedMap.empty());
  EXPECT_FALSE(w.finder.regionBrowsing);
  EXPECT_EQ(v.zoom, 1);
  // The title bar and the map do nothing; neither does a box not drawn.
  const r6app::AtlasView before = v;
  r6app::PressAtlas(w, c, b.titleBar, "map_a1", true);
  r6app::PressAtlas(w, c, b.mapBox, "map_a1", true);
  b.closeButton.w = 0;
  r6app::PressAtlas(w, c, b.closeButton, "map_a1", true);
  EXPECT_TRUE(v.open);
  EXPECT_EQ(v.zoom, before.zoom);
  b.closeButton.w = 10;
  r6app::PressAtlas(w, c, b.closeButton, "map_a1", true);
  EXPECT_FALSE(v.open);
}

// The press row's order: drop-down entries first, the title bar and the map
// last; the finder rows after the warp buttons on the desktop, before the
// title bar on touch; the window and the wheel-only areas never.
TEST_F(AtlasInput, PressListOrder) {
  r6app::AtlasButtons& b = w.buttons;
  b.dropDownButtons = {Box{}, Box{}};
  b.rowButtons = {Box{}};
  b.warpButtons = {Box{}};
  for (const bool desktop : {true, false}) {
    const std::vector<const Box*> list = r6app::AtlasPressList(b, desktop);
    EXPECT_EQ(list.size(), 2u + 5 + 5 + 1 + 1 + 2 + 17 + 2);
    EXPECT_EQ(list[0], &b.dropDownButtons[0]);
    EXPECT_EQ(list[2], &b.monsterPanelCloseButton);
    EXPECT_EQ(list[list.size() - 2], &b.titleBar);
    EXPECT_EQ(list.back(), &b.mapBox);
    const auto at = [&](const Box* box) { return std::find(list.begin(), list.end(), box) - list.begin(); };
    EXPECT_EQ(at(&b.rowButtons[0]), desktop ? at(&b.warpButtons[0]) + 1 : at(&b.titleBar) - 1);
    EXPECT_LT(at(&b.closeButton), at(&b.zoomInButton));
    EXPECT_LT(at(&b.finderButton), at(&b.closeButton));
    EXPECT_LT(at(&b.compactLookButton), at(&b.closeButton));
    for (const Box* never : {&b.window, &b.npcListBox, &b.dropDownList, &b.monsterListBox,
                             &b.lootListBox}) {
      EXPECT_EQ(at(never), std::ptrdiff_t(list.size()));
    }
  }
}

// The first area under the pointer takes the wheel, in order; lists scroll by
// one, never below 0; the map zooms about the view's centre; elsewhere it falls through.
TEST_F(AtlasInput, WheelTargetsInOrder) {
  r6app::AtlasButtons& b = w.buttons;
  b.mapBox = Box{0, 0, 100, 100};
  b.finderPanel = Box{10, 0, 90, 100};
  b.npcListBox = Box{20, 0, 80, 100};
  b.monsterPanel = Box{30, 0, 70, 100};
  b.lootListBox = Box{40, 0, 60, 100};
  b.monsterListBox = Box{50, 0, 50, 100};
  b.dropDownList = Box{60, 0, 40, 100};
  r6app::FinderSelection& f = w.finder;
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, delta;
    int32_t drop, monster, loot, npc;
    float zoom;
  };
  const Case cases[] = {
      {65, -1, 1, 0, 0, 0, 1}, {65, 1, 0, 0, 0, 0, 1}, {65, 1, 0, 0, 0, 0, 1},
      {55, -1, 0, 1, 0, 0, 1}, {45, -1, 0, 1, 1, 0, 1}, {35, -1, 0, 1, 1, 0, 1},
      {25, -1, 0, 1, 1, 1, 1}, {15, -1, 0, 1, 1, 1, 1}, {5, 1, 0, 1, 1, 1, 1.5f},
      {5, 0, 0, 1, 1, 1, 1},
      // A turn that is no number is taken and moves nothing.
      {65, kNaN, 0, 1, 1, 1, 1}, {25, kNaN, 0, 1, 1, 1, 1}, {5, kNaN, 0, 1, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.delta);
    EXPECT_TRUE(r6app::WheelAtlas(w, k.x, 50, k.delta));
    EXPECT_EQ(w.view.dropDownScroll, k.drop);
    EXPECT_EQ(f.monsterScrollWanted, k.monster);
    EXPECT_EQ(f.lootScrollWanted, k.loot);
    EXPECT_EQ(f.finderScrollWanted, k.npc);
    EXPECT_FLOAT_EQ(w.view.zoom, k.zoom);
  }
  EXPECT_FALSE(r6app::WheelAtlas(w, 150, 50, 1));
}

// A finger at zoom 1.01 or below never pans: it moves the pick point; above
// it, past 3 % of the map's height, it drags the picture with the finger.
TEST_F(AtlasInput, DragThresholdAndPan) {
  r6app::AtlasView& v = w.view;
  v.zoom = 1.01f;
  Finger(true, 500, 250, 0);
  Finger(true, 540, 250, 0.1);
  EXPECT_TRUE(v.pickRequested);
  EXPECT_NEAR(v.pickPoint.x, 220 / 1.01f, 1e-3);  // (540 - 100) / 2 / 1.01
  EXPECT_EQ(v.pan.x, 0);
  Finger(false, 0, 0, 0.2);

  v.zoom = 2;
  v.pan = {100, 50};
  v.pickText = U"label";
  Finger(true, 500, 250, 1);
  Finger(true, 511, 250, 1.1);  // 11 px: below 3 % of 400
  EXPECT_EQ(v.pan.x, 100);
  EXPECT_EQ(v.pickText, U"label");
  Finger(true, 513, 250, 1.2);  // 13 px: a drag from here on
  EXPECT_TRUE(v.pickText.empty());
  EXPECT_FLOAT_EQ(v.pan.x, 100 - 2 * 0.25f);  // since the last point, 4 pixels a unit
  Finger(true, 113, 50, 1.3);
  EXPECT_FLOAT_EQ(v.pan.x, 199.5f);
  EXPECT_FLOAT_EQ(v.pan.y, 100);  // held at the far edge
  Finger(false, 0, 0, 1.4);
  EXPECT_DOUBLE_EQ(w.atlasTouch.lastTap, 0.2);  // a drag is no tap
}

// Two fingers zoom by their spread about their middle, within 1 ... 2.5.
TEST_F(AtlasInput, Pinch) {
  r6app::AtlasView& v = w.view;
  v.pickText = U"x";
  Finger(true, 400, 250, 0, true, 600, 250);  // middle (500, 250): picture (200, 100)
  EXPECT_TRUE(v.pickText.empty());
  Finger(true, 350, 250, 0.1, true, 650, 250);
  EXPECT_FLOAT_EQ(v.zoom, 1.5f);
  // The middle keeps its picture point.
  EXPECT_NEAR(v.pan.x + (500 - 100) / 800.0f * 400 / v.zoom, 200, 1e-3);
  Finger(true, 0, 250, 0.2, true, 1000, 250);
  EXPECT_FLOAT_EQ(v.zoom, 2.5f);
  Finger(true, 499, 250, 0.3, true, 501, 250);
  EXPECT_FLOAT_EQ(v.zoom, 1);
  EXPECT_EQ(v.pan.x, 0);
  Finger(false, 0, 0, 0.4);
  EXPECT_FALSE(w.atlasTouch.active);
}

// Two taps within 0.35 s and 8 % of the map's height zoom to 2 about the
// tapped point, or back to 1 above 1.25; farther apart they are single taps.
TEST_F(AtlasInput, DoubleTap) {
  r6app::AtlasView& v = w.view;
  struct Tap {
    double at;
    float x;
    float zoom;  // after the release
  };
  const Tap taps[] = {{0, 300, 1},   {0.2, 310, 2},  // the second within both limits
                      {1, 300, 2},   {1.36, 300, 2},  // 0.36 s apart: two singles
                      {2, 300, 2},   {2.1, 333, 2},   // 33 px apart (8 % is 32)
                      {3, 300, 2},   {3.1, 300, 1}};
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.at);
    Finger(true, t.x, 250, t.at);
    Finger(false, 0, 0, t.at + 0.01);
    EXPECT_FLOAT_EQ(v.zoom, t.zoom);
    ASSERT_TRUE(std::isfinite(v.pan.x) && std::isfinite(v.pan.y));
  }
  // The first double tap kept the tapped point (100, 100) where it was.
  v.zoom = 1;
  v.pan = {};
  Finger(true, 300, 250, 10);
  Finger(false, 0, 0, 10.01);
  Finger(true, 300, 250, 10.1);
  Finger(false, 0, 0, 10.11);
  EXPECT_FLOAT_EQ(v.zoom, 2);
  EXPECT_FLOAT_EQ(v.pan.x, 50);
  EXPECT_FLOAT_EQ(v.pan.y, 50);
  // A window closed under the second tap leaves no map box: no zoom, no NaN.
  Finger(true, 300, 250, 20);
  Finger(false, 0, 0, 20.01);
  Finger(true, 300, 250, 20.1);
  w.buttons.mapBox = Box{};
  Finger(false, 0, 0, 20.11);
  EXPECT_FLOAT_EQ(v.zoom, 2);
  EXPECT_TRUE(std::isfinite(v.pan.x) && std::isfinite(v.pan.y));
}

// The pointer over the map asks for a pick there; leaving clears its label,
// but not a label a finger made.
TEST_F(AtlasInput, HoverLabel) {
  r6app::AtlasView& v = w.view;
  Hover(true, 300, 250);
  EXPECT_TRUE(v.pickRequested);
  EXPECT_FLOAT_EQ(v.pickPoint.x, 100);
  EXPECT_FLOAT_EQ(v.pickPoint.y, 100);
  EXPECT_TRUE(w.atlasHoverPick);
  v.pickRequested = false;
  v.pickText = U"Herrero(1, 2)";
  Hover(false, 0, 0);
  EXPECT_TRUE(v.pickText.empty());
  EXPECT_FALSE(w.atlasHoverPick);
  v.pickText = U"tap";
  Hover(false, 0, 0);
  EXPECT_EQ(v.pickText, U"tap");
}

// A title bar held moves its window or panel by the grab offset; never below 0.
TEST_F(AtlasInput, TitleBarsDragTheirWindows) {
  r6app::AtlasButtons& b = w.buttons;
  b.window = Box{200, 100, 400, 400};
  b.titleBar = Box{210, 110, 300, 20};
  b.finderPanel = Box{700, 100, 200, 300};
  b.finderTitleBar = Box{700, 100, 200, 20};
  b.monsterPanel = Box{700, 500, 200, 100};
  b.monsterPanelTitleBar = Box{700, 500, 200, 20};
  struct Case {
    Box* handle;
    r6app::AtlasPoint* corner;
  };
  r6app::AtlasView& v = w.view;
  for (const Case& k : {Case{&b.titleBar, &v.position}, Case{&b.finderTitleBar, &v.finderPanelPos},
                        Case{&b.monsterPanelTitleBar, &v.monsterPanelPos}}) {
    r6m::WindowDrag d;
    const r6m::HeldPoint start{k.handle->x + 50, k.handle->y + 5};
    ASSERT_TRUE(r6app::DragAtlasPart(w, d, k.handle, 3, {start.x + 30, start.y + 40}, start));
    const r6m::Box panel = k.handle == &b.titleBar ? b.window
                           : k.handle == &b.finderTitleBar ? b.finderPanel : b.monsterPanel;
    EXPECT_FLOAT_EQ(k.corner->x, panel.x + 30);
    EXPECT_FLOAT_EQ(k.corner->y, panel.y + 40);
    ASSERT_TRUE(r6app::DragAtlasPart(w, d, k.handle, 3, {5, 2}, start));
    EXPECT_EQ(k.corner->x, 0);
    EXPECT_EQ(k.corner->y, 0);
  }
  r6m::WindowDrag d;
  EXPECT_FALSE(r6app::DragAtlasPart(w, d, &b.mapBox, 3, {5, 5}, {5, 5}));
  b.titleBar = Box{};
  EXPECT_FALSE(r6app::DragAtlasPart(w, d, &b.titleBar, 3, {5, 5}, {5, 5}));
}

}  // namespace atlas_input_test
