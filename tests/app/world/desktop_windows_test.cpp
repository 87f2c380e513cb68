// The desktop's window drags, camera keys and world presses, frame by frame
// on plain records: which window a press picks, where its panel may go, how
// far a key turns the camera, and the records the picking gets.
#include "app/world/desktop_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "base/input_events.h"

namespace r6app {

// Found by argument lookup: the comparison and print of the records.
bool operator==(const SmartTap& a, const SmartTap& b) {
  return a.x == b.x && a.y == b.y && a.released == b.released && a.first == b.first;
}

std::ostream& operator<<(std::ostream& o, const SmartTap& s) {
  return o << "{" << s.x << "," << s.y << (s.released ? ",released" : "")
           << (s.first ? ",first" : "") << "}";
}

}  // namespace r6app

namespace {

using r6app::AppDragInputs;
using r6app::DesktopWindows;
using r6app::KeyedWindow;
using r6app::SmartTap;
using r6m::Box;
using Key = r6m::KeyEvent::Physical;
using Offsets = r6m::Hud::ByName<r6m::Hud::DragOffset>;

constexpr float kDesktopW = 1280, kDesktopH = 800;

// One keyed drag: a pointer held through `path` (the first point presses) on
// the windows given, interface scale `s`; the offset table afterwards.
struct KeyedDrag {
  DesktopWindows d;
  r6m::TouchControls t;
  Offsets offsets;
  AppDragInputs in;

  explicit KeyedDrag(float s = 1) {
    t.desktop = true;
    in.width = kDesktopW;
    in.height = kDesktopH;
    in.scale = s;
  }
  void Frame(const std::vector<KeyedWindow>& windows, float x, float y, bool down) {
    t.dragFinger = down ? 0 : -1;
    in.pointer = {x, y};
    r6app::DragAppWindow(d, t, {1, 1}, windows, in, offsets);
  }
};

// Title strips: 40 s high, the right 44 s left to the close box; of two
// strips under the point the later window in the table wins.
TEST(DesktopWindows, KeyedDragPicksTheLaterWindowOnItsTitleStrip) {
  const std::vector<KeyedWindow> windows = {{"missions", {100, 100, 300, 200}},
                                            {"ranking", {200, 110, 300, 200}}};
  struct Case {
    const char* what;
    float s, x, y;
    std::string picked;
  };
  const Case cases[] = {
      {"on both strips: the later one", 1, 250, 120, "ranking"},
      {"only the first's strip", 1, 150, 105, "missions"},
      {"the first's close box, under the second's strip", 1, 370, 120, "ranking"},
      {"the second's close box", 1, 470, 120, ""},
      {"just left of the second's close box", 1, 455.9f, 120, "ranking"},
      {"below the strips", 1, 250, 150.5f, ""},
      {"strip bottom is open", 1, 150, 140, ""},
      {"scale 2: the strip is 80 high", 2, 150, 170, "missions"},
      {"scale 2: the close box is 88 wide", 2, 320, 105, ""},
  };
  for (const Case& c : cases) {
    KeyedDrag drag(c.s);
    drag.Frame(windows, c.x, c.y, true);
    EXPECT_EQ(drag.d.appDragKey, c.picked) << c.what;
    if (!c.picked.empty()) {
      EXPECT_TRUE(drag.offsets.count(c.picked)) << c.what << ": an entry is made at once";
    }
  }
}

// The panel follows the pointer, its corner held within the drawable area;
// a panel larger than the screen stays at 0. The earlier offset is kept.
TEST(DesktopWindows, KeyedDragClampsThePanelToTheScreen) {
  struct Case {
    const char* what;
    Box panel;
    float toX, toY;
    float dx, dy;  // the entry afterwards, from an earlier (10, 20)
  };
  const Case cases[] = {
      {"free move", {100, 100, 300, 200}, 150, 130, 10 + 50, 20 + 30},
      {"past the left and top", {100, 100, 300, 200}, -400, -400, 10 - 100, 20 - 100},
      {"past the right and bottom", {100, 100, 300, 200}, 5000, 5000, 10 + 880, 20 + 500},
      {"larger than the screen", {100, 100, 2000, 1000}, 5000, 5000, 10 - 100, 20 - 100},
  };
  for (const Case& c : cases) {
    KeyedDrag drag;
    drag.offsets["pet"] = {10, 20};
    const std::vector<KeyedWindow> windows = {{"pet", c.panel}};
    drag.Frame(windows, 110, 110, true);
    ASSERT_EQ(drag.d.appDragKey, "pet") << c.what;
    drag.Frame(windows, 110 + (c.toX - 100), 110 + (c.toY - 100), true);
    EXPECT_FLOAT_EQ(drag.offsets["pet"].dx, c.dx) << c.what;
    EXPECT_FLOAT_EQ(drag.offsets["pet"].dy, c.dy) << c.what;
  }
}

// Only the first frame of a press picks; a press that starts beside the strip
// and moves onto it drags nothing; a cell drag or desktop drag blocks it; the
// release ends the drag.
TEST(DesktopWindows, KeyedDragStartsOnlyInThePressFirstFrame) {
  const std::vector<KeyedWindow> windows = {{"wiki", {100, 100, 300, 200}}};
  KeyedDrag drag;
  drag.Frame(windows, 50, 50, true);
  drag.Frame(windows, 150, 110, true);
  EXPECT_EQ(drag.d.appDragKey, "");
  EXPECT_TRUE(drag.offsets.empty());
  drag.Frame(windows, 150, 110, false);
  drag.Frame(windows, 150, 110, true);
  EXPECT_EQ(drag.d.appDragKey, "wiki");
  drag.Frame(windows, 160, 110, false);
  EXPECT_EQ(drag.d.appDragKey, "");
  EXPECT_FLOAT_EQ(drag.offsets["wiki"].dx, 0) << "the release frame does not move it";

  for (int blocker = 0; blocker < 2; ++blocker) {
    KeyedDrag blocked;
    blocked.in.cellDragSource = blocker == 0 ? 3 : -1;
    blocked.in.desktopDragStarted = blocker == 1;
    blocked.Frame(windows, 150, 110, true);
    EXPECT_EQ(blocked.d.appDragKey, "") << blocker;
  }
  // A held button press or a window press counts as pressing too.
  KeyedDrag button;
  button.t.pressFinger = 1;
  button.t.pressIndex = 4;
  button.in.pointer = {150, 110};
  r6app::DragAppWindow(button.d, button.t, {1, 1}, windows, button.in, button.offsets);
  EXPECT_EQ(button.d.appDragKey, "wiki");
}

// A fixed window follows the window finger, keeping the grab distance of
// its first frame, with its corner at 0 or more (a negative one would centre
// it) and no bound on the right or below; the first panel of the list under
// the start wins.
TEST(DesktopWindows, FixedWindowFollowsTheFingerWithItsCornerAtZeroOrMore) {
  float ax = 100, ay = 100, bx = 120, by = 120;
  const std::vector<r6app::FixedWindow> windows = {{{ax, ay, 200, 150}, &ax, &ay},
                                                   {{bx, by, 200, 150}, &bx, &by}};
  DesktopWindows d;
  r6m::TouchControls t;
  t.windowFinger = 2;
  t.windowStart = t.windowPoint = {150, 130};
  r6app::DragDesktopWindow(d, t, {1, 1}, windows);
  EXPECT_EQ(d.draggedWindow, 0);
  EXPECT_FLOAT_EQ(ax, 100);
  t.windowPoint = {-500, 5000};
  r6app::DragDesktopWindow(d, t, {1, 1}, windows);
  EXPECT_FLOAT_EQ(ax, 0);
  EXPECT_FLOAT_EQ(ay, 4970);
  EXPECT_FLOAT_EQ(bx, 120) << "the other window stays";
  t.windowPoint = {5000, -500};
  r6app::DragDesktopWindow(d, t, {1, 1}, windows);
  EXPECT_FLOAT_EQ(ax, 4950);
  EXPECT_FLOAT_EQ(ay, 0);
  t.windowPoint = {70, 60};
  r6app::DragDesktopWindow(d, t, {1, 1}, windows);
  EXPECT_FLOAT_EQ(ax, 20) << "the grab distance kept after the edge";
  EXPECT_FLOAT_EQ(ay, 30);
  t.windowFinger = -1;
  r6app::DragDesktopWindow(d, t, {1, 1}, windows);
  EXPECT_EQ(d.draggedWindow, -1);
  // Input units differ from drawable pixels: the start is scaled first.
  t.windowFinger = 3;
  t.windowStart = t.windowPoint = {10, 10};
  r6app::DragDesktopWindow(d, t, {2, 2}, {{{0, 0, 30, 30}, &bx, &by}});
  EXPECT_EQ(d.draggedWindow, 0);
  EXPECT_FLOAT_EQ(d.dragGrab.x, 20);
}

// Keys turn, tilt and zoom the camera at a rate the sensitivity scales;
// Control keeps Q, F and G for shortcuts and Alt keeps G.
TEST(DesktopWindows, CameraKeys) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int h, v, z;
  };
  const Case cases[] = {
      {"E turns right", {Key::E}, 1, 0, 0},
      {"Q turns left", {Key::Q}, -1, 0, 0},
      {"Q with Control does not turn", {Key::Q, Key::Control}, 0, 0, 0},
      {"E with Control still turns", {Key::E, Key::Control}, 1, 0, 0},
      {"E and Q cancel", {Key::E, Key::Q}, 0, 0, 0},
      {"G tilts", {Key::G}, 0, 1, 0},
      {"G with Alt does not tilt", {Key::G, Key::Option}, 0, 0, 0},
      {"G with Control does not tilt", {Key::G, Key::Control}, 0, 0, 0},
      {"T tilts back", {Key::T}, 0, -1, 0},
      {"F moves away", {Key::F}, 0, 0, 1},
      {"F with Control does not zoom", {Key::F, Key::Control}, 0, 0, 0},
      {"PageDown moves away", {Key::PageDown}, 0, 0, 1},
      {"R comes closer", {Key::R}, 0, 0, -1},
      {"PageUp comes closer", {Key::PageUp}, 0, 0, -1},
      {"F and PageDown add up", {Key::F, Key::PageDown}, 0, 0, 2},
  };
  const float dt = 0.05f;
  for (float sens : {0.0f, 0.4f, 1.0f, 7.0f, -3.0f}) {
    const double c = std::clamp(double(sens), 0.0, 1.0) * 2.75 + 0.25;
    for (const Case& k : cases) {
      r6m::TouchControls t;
      t.dragDelta = {3, 4};
      t.zoom = 1.5f;
      std::array<uint8_t, r6m::kHeldKeyCodes> held{};
      for (Key key : k.keys) held[size_t(key)] = 1;
      r6app::TurnCameraByKeys(t, held, sens, dt);
      const double quarter = 3.14159265358979 / 2;
      EXPECT_NEAR(t.dragDelta.x, 3 + k.h * dt * quarter / (0.006 * c), 1e-2) << k.what << sens;
      EXPECT_NEAR(t.dragDelta.y, 4 + k.v * dt * quarter / (0.004 * c), 1e-2) << k.what << sens;
      EXPECT_NEAR(t.zoom, 1.5 * std::pow(0.4, -k.z * dt), 1e-5) << k.what;
    }
  }
}

// One world press frame after another: the records the picking gets.
struct PressScript {
  DesktopWindows d;
  r6m::TouchControls t;
  r6m::Pointer pointer;
  r6app::WorldPressInputs in;
  std::vector<SmartTap> got;
  r6app::WorldPressResult last;

  void Left(bool down, float x = 0, float y = 0) {
    t.dragFinger = down ? 0 : -1;
    t.dragLast = {x, y};
    last = r6app::QueueWorldPress(d, got, t, pointer, in);
  }
  void Right(bool down, float x = 0, float y = 0) {
    pointer.rightDragActive = pointer.rightHold = down;
    pointer.lastPointer = {x, y};
    last = r6app::QueueWorldPress(d, got, t, pointer, in);
  }
};

TEST(DesktopWindows, WorldPressRecords) {
  // A left press: first, held, then one released record at its last point.
  PressScript p;
  p.in.mouseLeft = 1;
  p.Left(true, 10, 20);
  EXPECT_TRUE(p.last.setAutoAttack && p.last.autoAttack) << "mouse_left 1 attacks by itself";
  p.Left(true, 11, 21);
  p.Left(false);
  p.Left(false);
  EXPECT_EQ(p.got, (std::vector<SmartTap>{{10, 20, false, true}, {11, 21, false, false},
                                          {11, 21, true, false}}));

  // Carrying an item: nothing is queued while held, but the release still is.
  PressScript carried;
  carried.in.carrying = true;
  carried.Left(true, 5, 6);
  carried.Left(true, 7, 8);
  carried.in.carrying = false;
  carried.Left(true, 9, 9);
  carried.Left(false);
  EXPECT_EQ(carried.got, (std::vector<SmartTap>{{9, 9, false, false}, {9, 9, true, false}}))
      << "the press had begun while carrying: its later records are not first";

  // A keyed window drag or a cell drag withholds the records as well.
  PressScript dragging;
  dragging.d.appDragKey = "wiki";
  dragging.Left(true, 1, 1);
  dragging.d.appDragKey.clear();
  dragging.in.cellDragSource = 2;
  dragging.Left(true, 2, 2);
  dragging.Left(false);
  EXPECT_EQ(dragging.got, (std::vector<SmartTap>{{2, 2, true, false}}));

  // The left button on the camera queues nothing; the right button held on
  // open ground does, never attacking by itself.
  PressScript camera;
  camera.in.mouseLeft = 2;
  camera.Left(true, 3, 3);
  EXPECT_TRUE(camera.got.empty());
  EXPECT_FALSE(camera.last.setAutoAttack);
  camera.Left(false);
  camera.Right(true, 40, 50);
  EXPECT_TRUE(camera.last.setAutoAttack);
  EXPECT_FALSE(camera.last.autoAttack);
  camera.Right(false);
  EXPECT_EQ(camera.got, (std::vector<SmartTap>{{40, 50, false, true}, {40, 50, true, false}}));
  // A right drag without the hold (turning the camera) queues nothing.
  camera.got.clear();
  camera.pointer.rightDragActive = true;
  camera.pointer.rightHold = false;
  r6app::QueueWorldPress(camera.d, camera.got, camera.t, camera.pointer, camera.in);
  EXPECT_TRUE(camera.got.empty());
}

// The plain chat line gives way to the first frame of a left press on the
// world, not to later frames nor to a line typing for a window.
TEST(DesktopWindows, WorldPressClosesThePlainChatLine) {
  PressScript p;
  p.in.chatOpen = true;
  p.Left(true, 1, 1);
  EXPECT_TRUE(p.last.closeChat);
  p.Left(true, 1, 1);
  EXPECT_FALSE(p.last.closeChat);
  p.Left(false);
  p.in.chatTargetEmpty = false;
  p.Left(true, 1, 1);
  EXPECT_FALSE(p.last.closeChat);
  // With mouse_left 2 the press still closes it.
  PressScript camera;
  camera.in.chatOpen = true;
  camera.in.mouseLeft = 2;
  camera.Left(true, 1, 1);
  EXPECT_TRUE(camera.last.closeChat);
}

}  // namespace

namespace {

// The mouse's left button as the shell delivers it to real touch controls,
// several button events between two frames (a slow frame).
struct SlowFrames {
  PressScript p;
  SlowFrames() {
    p.t.Layout(1000, 500);
    p.t.desktop = true;
  }
  void Button(bool down, float x, float y) {
    r6m::TouchEvent e;
    e.phase = down ? 0 : 3;
    e.touches.push_back({0, x, y});
    p.t.OnEvent(e, 0);
  }
  void Frame() { p.last = r6app::QueueWorldPress(p.d, p.got, p.t, p.pointer, p.in); }
};

}  // namespace

// A press and its release between two frames still reach the picking, as
// does a press begun right after the held one ended.
TEST(DesktopWindows, WorldPressesBetweenTwoFrames) {
  struct Case {
    const char* name;
    bool carrying;
    int mouseLeft;
    std::vector<std::vector<std::pair<bool, float>>> frames;  // button events, x = y
    std::vector<SmartTap> want;
  };
  const std::vector<Case> cases = {
      {"down and up in one frame", false, 1, {{{true, 10}, {false, 10}}},
       {{10, 10, false, true}, {10, 10, true, false}}},
      {"up and down again in one frame", false, 1,
       {{{true, 10}}, {{false, 10}, {true, 20}}, {{false, 20}}},
       {{10, 10, false, true}, {10, 10, true, false}, {20, 20, false, true},
        {20, 20, true, false}}},
      {"a held press, then a whole click in one frame", false, 1,
       {{{true, 10}}, {{false, 10}, {true, 30}, {false, 30}}},
       {{10, 10, false, true}, {10, 10, true, false}, {30, 30, false, true},
        {30, 30, true, false}}},
      {"carrying: only the release", true, 1, {{{true, 10}, {false, 10}}},
       {{10, 10, true, false}}},
      {"the left button on the camera: nothing", false, 2, {{{true, 10}, {false, 10}}}, {}},
  };
  for (const Case& c : cases) {
    SlowFrames s;
    s.p.in.carrying = c.carrying;
    s.p.in.mouseLeft = c.mouseLeft;
    for (const auto& frame : c.frames) {
      for (const auto& [down, at] : frame) s.Button(down, at, at);
      s.Frame();
    }
    s.Frame();
    EXPECT_EQ(s.p.got, c.want) << c.name;
  }
  // A click on a screen without the world is not a world press once it shows.
  SlowFrames s;
  s.p.in.mouseLeft = 1;
  s.Button(true, 10, 10);
  s.Button(false, 10, 10);
  r6app::SkipWorldPresses(s.p.d, s.p.t);
  s.Frame();
  EXPECT_TRUE(s.p.got.empty());
}
