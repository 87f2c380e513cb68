// Held presses in the application: slider drags through real touches and the
// frame loop, the long press on a stack, the quick-slot hold, desktop
// quick-slot drags, an item drag let go over the world and the target
// board's drop list dragged by a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "app/hud/press.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "base/local_file.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"
#include "ui/hud/main_hud_state.h"
#include "ui/hud/target_board.h"

namespace {

using r6m::Box;

class HeldPressesInTheWorld : public r6test::LoginFlow {
 protected:
  // An application in the world (no pre-game screen, in the game) with the
  // options window's kit art; a touch screen unless `desktopPoint` > 0.
  void Enter(float desktopPoint = 0) {
    world.platform.desktopPoint = desktopPoint;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    EnterWorld(player, true);
  }

  // The quick slots the server was asked to remove since the last call.
  std::vector<int> Removed() {
    std::vector<int> slots;
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (const auto& c : app->network.commands) {
      if (c.kind == r6m::ClientCommand::kRemoveQuickSlot) slots.push_back(int(c.a));
    }
    app->network.commands.clear();
    return slots;
  }

  // A touch at a HUD point, in the window's pixels where touches arrive.
  void Touch(int phase, float hudX, float hudY) {
    r6m::TouchEvent e;
    e.phase = phase;
    const float sx = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
    const float sy = float(app->gfx.windowHeight) / float(app->gfx.hudHeight);
    e.touches = {{1, hudX * sx, hudY * sy}};
    app->OnTouch(e);
  }

  int IndexOf(const Box& box) {
    const auto& boxes = app->screens.optionPressBoxes;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (r6m::SameBox(boxes[i], box)) return int(i);
    }
    return -1;
  }

  // Holds press `h` at a drawable point (frames with scale 1).
  void Hold(int32_t h, float x, float y) {
    r6m::TouchControls& t = app->hudState.touchControls;
    if (h != t.pressIndex) t.pressStart = {x, y};  // a new press goes down here
    t.pressFinger = h >= 0 ? 1 : -1;
    t.pressIndex = h;
    t.pressPoint = {x, y};
  }

  r6net::Entity player;
};

// Every slider dragged past both ends stores 0 and 1, and each drag writes
// "settings.txt" once, on release, whether it is let go on the slider (its
// release press reaches the window too) or off it.
TEST_F(HeldPressesInTheWorld, SliderEndsAndOneWritePerDrag) {
  Enter();
  r6app::Application& a = *app;
  r6app::OptionsView& o = a.settings.options;
  o.page = 2;
  o.tab = 0;
  a.Frame();
  const r6m::OptionsButtons& b = a.screens.optionsButtons;
  struct Case {
    const char* name;
    const Box& box;
    const float& value;
    float to;          // where the drag goes, in slider widths
    bool offTheSlider;  // let go below the window
  };
  const std::vector<Case> cases = {
      {"sound, left", b.sound, o.sound, -1.0f, false},
      {"sound, right", b.sound, o.sound, 2.0f, true},
      {"music, right", b.music, o.music, 3.0f, false},
      {"music, left", b.music, o.music, -3.0f, true},
      {"camera angle, right", b.camera_angle, o.camera_angle, 2.0f, false},
  };
  for (const Case& c : cases) {
    // The tab of the slider is shown: each slider is on its own page.
    for (int tab = 0; tab < 8 && c.box.w <= 0; ++tab) {
      o.tab = tab;
      o.page = tab <= 3 ? 2 : 3;
      a.Frame();
    }
    ASSERT_GT(c.box.w, 0) << c.name;
    const Box box = c.box;
    ASSERT_GE(IndexOf(box), 0) << c.name;
    const uint32_t saves = a.screens.settingsSaves;
    Touch(0, box.x + box.w / 2, box.y + box.h / 2);
    a.Frame();
    const float x = box.x + c.to * box.w;
    Touch(2, x, box.y + box.h / 2);
    a.Frame();
    const float end = c.to < 0 ? 0.0f : 1.0f;
    EXPECT_FLOAT_EQ(c.value, end) << c.name;
    a.Frame();
    EXPECT_EQ(a.screens.settingsSaves, saves) << c.name << ": written while held";
    const float upY = c.offTheSlider ? float(a.gfx.hudHeight) - 2 : box.y + box.h / 2;
    Touch(2, c.offTheSlider ? x : box.x + end * (box.w - 1), upY);
    Touch(3, c.offTheSlider ? x : box.x + end * (box.w - 1), upY);
    a.Frame();
    a.Frame();
    EXPECT_EQ(a.screens.settingsSaves, saves + 1) << c.name;
    EXPECT_FALSE(a.screens.settingsDirty) << c.name;
    // The file holds the end, read back.
    r6app::Settings loaded;
    std::string text;
    r6m::ReadSmallFile(a.settingsPath, text);
    ASSERT_FALSE(text.empty()) << c.name;
    r6app::LoadSettings(a.settingsPath, loaded);
    const float stored = &c.value == &o.sound   ? loaded.options.sound
                         : &c.value == &o.music ? loaded.options.music
                                                : loaded.options.camera_angle;
    EXPECT_FLOAT_EQ(stored, end) << c.name;
    if (&c.value == &o.music) {
      // The track's gain is 1: the player plays at half the slider.
      EXPECT_FLOAT_EQ(a.music.volume.load(), end * 0.5f) << c.name;
    }
  }
}

// A frame with the inventory's row over 90 bag boxes of 40 pixels.
struct Bag {
  std::array<Box, 90> boxes{};
  int32_t page = 0, selected = -1;
  r6m::PressFrame frame;

  Bag() {
    for (size_t i = 0; i < boxes.size(); ++i) {
      boxes[i] = {float(i % 5) * 40, float(i / 5) * 40, 40, 40};
    }
    std::vector<const Box*> list;
    for (const Box& box : boxes) list.push_back(&box);
    r6m::AppendGroup(frame, r6m::PressRow::kInventory, list);
  }
  void Hand(r6m::HeldCells& cells) {
    cells.bag = boxes.data();
    cells.page = &page;
    cells.selected = &selected;
    cells.bagCells = 90;
  }
};

TEST_F(HeldPressesInTheWorld, TheSplitDialogOpensOncePerHold) {
  Enter();
  r6app::Application& a = *app;
  Bag bag;
  bag.Hand(a.hudState.held.cells);
  a.snapshot.inventory[6] = {};
  a.snapshot.inventory[6].vnum = 27001;
  a.snapshot.inventory[6].count = 2;
  a.snapshot.inventory[7] = a.snapshot.inventory[6];
  a.snapshot.inventory[7].count = 1;
  const r6m::PasswordView& dialog = a.hudState.textInput.view;
  const auto hold = [&](int32_t h, double from, double to) {
    int opens = 0;
    for (double t = from; t <= to; t += 0.05) {
      Hold(h, 60, 60);
      const bool was = dialog.open;
      a.HoldPresses(bag.frame, player, t);
      if (dialog.open && !was) ++opens;
      // The player closes it at once: a second opening would show.
      if (dialog.open) r6m::CancelInput(a.hudState, a.Context(r6app::kViewHud, t));
    }
    return opens;
  };
  const int32_t stackOfTwo = int32_t(bag.frame.groups[size_t(r6m::PressRow::kInventory)].start) + 6;
  EXPECT_EQ(hold(stackOfTwo + 1, 0, 2), 0);  // a stack of 1 opens nothing
  hold(-1, 2.05, 2.1);
  bag.selected = 6;
  EXPECT_EQ(hold(stackOfTwo, 3, 5.5), 1);
  EXPECT_EQ(bag.selected, -1);
  hold(-1, 5.55, 5.6);
  EXPECT_EQ(hold(stackOfTwo, 6, 6.9), 0);  // under a second
  hold(-1, 7, 7.1);
  Hold(stackOfTwo, 60, 60);
  a.HoldPresses(bag.frame, player, 8);
  a.HoldPresses(bag.frame, player, 9.2);
  ASSERT_TRUE(dialog.open);
  EXPECT_EQ(dialog.title, r6m::GameString(a.Context(r6app::kViewHud, 9.2), "PICK_ITEM_TITLE", 0));
}

// An item dragged out of the bag: let go over the world it is a tap there;
// let go on another button that button is pressed; inside a window nothing.
TEST_F(HeldPressesInTheWorld, AnItemLetGoOutsideBecomesATap) {
  struct Case {
    const char* name;
    int32_t under;
    bool window;
    std::vector<int> taken;
    size_t taps;
  };
  Enter();
  r6app::Application& a = *app;
  for (const Case& c : std::vector<Case>{{"over the world", -1, false, {}, 1},
                                         {"on another button", 3, false, {3}, 0},
                                         {"inside a window", -1, true, {}, 0}}) {
    Bag bag;
    bag.Hand(a.hudState.held.cells);
    a.snapshot.inventory[6] = {};
    a.snapshot.inventory[6].vnum = 27001;
    a.snapshot.inventory[6].count = 1;
    r6m::TouchControls& t = a.hudState.touchControls;
    t.taps.clear();
    t.windows.clear();
    t.buttons.clear();
    if (c.window) t.windows.push_back({400, 400, 100, 100});
    const int32_t h = int32_t(bag.frame.groups[size_t(r6m::PressRow::kInventory)].start) + 6;
    Hold(h, 60, 60);
    a.HoldPresses(bag.frame, player, 20);
    a.HoldPresses(bag.frame, player, 20.4);  // armed
    Hold(h, 300, 420);
    a.HoldPresses(bag.frame, player, 20.5);
    ASSERT_EQ(a.hudState.held.cellDragSource, 6) << c.name;
    EXPECT_FLOAT_EQ(a.hudState.held.dragPoint.x, 300) << c.name;
    // Let go: the overlay records the release and its press.
    Hold(-1, 0, 0);
    t.releases.push_back({h, c.under, 450, 450});
    std::vector<int> taken{h};
    a.HoldPresses(bag.frame, player, 20.6);
    a.EndDrags(bag.frame, taken, 20.6);
    EXPECT_EQ(taken, c.taken) << c.name;
    ASSERT_EQ(t.taps.size(), c.taps) << c.name;
    if (c.taps) {
      EXPECT_EQ(t.taps[0].x, 450);
      EXPECT_EQ(t.taps[0].y, 450);
    }
    EXPECT_EQ(a.hudState.held.cellDragSource, -1) << c.name;
    EXPECT_TRUE(t.releases.empty());
  }
}

// Held 0.59 s a quick slot is used on release; held 0.61 s it is removed once
// and the release is swallowed (the flag the dispatch reads).
TEST_F(HeldPressesInTheWorld, AQuickSlotHeldIsRemovedAfterSixTenths) {
  Enter();
  r6app::Application& a = *app;
  r6m::PressFrame frame;
  frame.rects.resize(75);
  a.hudState.held.fixedStart = 0;
  a.hudState.desktopKeys.quickPage = 1;
  a.snapshot.quickSlots[11].type = 1;  // page 1, button 3
  struct Case {
    int32_t button;
    double held;
    std::vector<int> removed;
  };
  for (const Case& c : std::vector<Case>{{3, 0.59, {}}, {3, 0.61, {11}}, {4, 2.0, {}}}) {
    a.hudState.held.quickSlotHold = {};
    Removed();
    for (double t = 0; t < c.held; t += 0.1) {
      Hold(c.button, 0, 0);
      a.HoldPresses(frame, player, 30 + t);
    }
    a.HoldPresses(frame, player, 30 + c.held);
    EXPECT_EQ(Removed(), c.removed) << c.held;
    EXPECT_EQ(a.hudState.held.quickSlotHold.removed, !c.removed.empty()) << c.held;
    if (!c.removed.empty()) {
      a.HoldPresses(frame, player, 31.5);  // still held: not again
      EXPECT_TRUE(Removed().empty());
    }
    Hold(-1, 0, 0);
    a.HoldPresses(frame, player, 40);
  }
}

// On a desktop a filled quick slot dragged off every window is removed; an
// empty one never starts a drag, however far the mouse goes.
TEST_F(HeldPressesInTheWorld, DesktopQuickSlotDrags) {
  Enter(1);
  r6app::Application& a = *app;
  ASSERT_TRUE(a.hudState.touchControls.desktop);
  r6m::PressFrame frame;
  frame.rects.resize(75);
  a.hudState.held.fixedStart = 0;
  a.snapshot.quickSlots[2].type = 1;
  r6m::TouchControls& t = a.hudState.touchControls;
  const auto drag = [&](int32_t button, float far, double at) {
    a.hudState.pointer.lastPointer = {100, 100};
    Hold(button, 100, 100);
    a.HoldPresses(frame, player, at);
    a.hudState.pointer.lastPointer = {100 + far, 100};
    a.HoldPresses(frame, player, at + 0.1);
  };
  drag(5, 400, 50);  // empty
  EXPECT_FALSE(a.hudState.held.desktopDrag.started);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, -1);
  drag(2, 2, 51);  // filled, not far enough
  EXPECT_FALSE(a.hudState.held.desktopDrag.started);
  a.hudState.pointer.lastPointer = {300, 100};
  a.HoldPresses(frame, player, 51.2);
  EXPECT_TRUE(a.hudState.held.desktopDrag.started);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, 2);
  // Let go over the world: removed, the press is not dispatched.
  Hold(-1, 0, 0);
  t.windows.clear();
  t.buttons.clear();
  t.releases.push_back({2, -1, 300, 100});
  std::vector<int> taken{2};
  a.HoldPresses(frame, player, 51.3);
  Removed();
  a.EndDrags(frame, taken, 51.3);
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(Removed(), std::vector<int>{2});
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, -1);
  // Dropped on another button: that button takes a press, the slot is carried to it.
  drag(2, 300, 60);
  Hold(-1, 0, 0);
  t.releases.push_back({2, 6, 300, 100});
  taken = {2};
  a.HoldPresses(frame, player, 60.3);
  a.EndDrags(frame, taken, 60.3);
  EXPECT_EQ(taken, std::vector<int>{6});
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, 2);
  EXPECT_TRUE(Removed().empty());
}

// The target board's drop list follows a finger held on it: past 0.3 of a
// row it moves by whole rows of nine items, and never above the first.
TEST_F(HeldPressesInTheWorld, TheTargetBoardsDropsFollowAHeldFinger) {
  Enter();
  r6app::Application& a = *app;
  r6net::Entity monster;
  monster.vid = 90;
  monster.type = 0;
  monster.race = 101;
  monster.hpPercent = 100;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->entities[monster.vid] = monster;
  }
  a.Frame();
  a.world.targetVid = monster.vid;
  a.Frame();
  r6m::TargetBoard& board = a.targetBoard;
  const r6m::TargetBoardButtons& b = board.buttons;
  ASSERT_TRUE(board.view.canDetail);
  // The details open by their button, which asks the server for the drops.
  const auto tap = [&](const Box& box) {
    Touch(0, box.x + box.w / 2, box.y + box.h / 2);
    Touch(3, box.x + box.w / 2, box.y + box.h / 2);
    a.Frame();
  };
  tap(b.details);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    // The answer: 90 different items, ten rows of nine.
    for (uint32_t k = 0; k < 90; ++k) {
      r6net::TargetDrop drop;
      const uint32_t fields[4] = {monster.vid, monster.race, 1001 + k, 1};
      for (size_t f = 0; f < 4; ++f) {
        for (size_t k8 = 0; k8 < 4; ++k8) drop.bytes[f * 4 + k8] = uint8_t(fields[f] >> (8 * k8));
      }
      w.targetDrops.push_back(drop);
    }
  }
  a.Frame();
  a.Frame();
  ASSERT_TRUE(board.view.detailsOpen);
  ASSERT_EQ(board.view.drops.size(), 90u);
  ASSERT_EQ(b.columns, 9);
  ASSERT_GT(b.cellPitch, 0);
  ASSERT_LT(b.visibleCells, 90) << "the list scrolls";
  const float row = b.cellPitch;
  const float x = b.grid.x + b.grid.w / 2, y = b.grid.y + b.grid.h - row / 2;
  const auto finger = [&](int phase, float rows) {
    Touch(phase, x, y - rows * row);
    a.Frame();
    return board.firstDrop;
  };
  EXPECT_EQ(finger(0, 0), 0);
  EXPECT_EQ(finger(2, 0.25f), 0) << "within 0.3 of a row";
  EXPECT_EQ(finger(2, 2.2f), 18) << "two rows up: two rows of nine on";
  EXPECT_EQ(finger(2, 1.4f), 9);
  EXPECT_EQ(finger(2, -1.2f), 0) << "never above the first";
  EXPECT_EQ(finger(2, 1.0f), 9);
  Touch(3, x, y - row);
  a.Frame();
  EXPECT_EQ(board.firstDrop, 9) << "let go, the list stays";
  EXPECT_EQ(board.view.firstDrop, 9);
}

}  // namespace
