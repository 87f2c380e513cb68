// Every entry of the window table walked through the real frame on the
// recording renderer: opened by each opener it has, drawn that frame by its
// own HUD row, a press on it taken by its own press row,
// closed by Escape where Escape's list holds it (else Escape goes on to the
// next row), moved on the desktop by its panel or title strip and on a
// touch screen by a finger on its title bar. A window added to the table is
// walked here without a new test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/window_requests.h"
#include "base/input_events.h"
#include "features/items/dragon_soul.h"
#include "net/world.h"
#include "ui/hud/target_board.h"
#include "tests/support/png_bytes.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "app/application/hud_frame_state.h"
#include "app/world/world_frame.h"

namespace {

using r6app::WindowEntry;
using r6app::WindowGrip;

class WindowWalk : public r6test::LoginFlow {
 protected:
  void Enter(bool desktop) {
    world.platform.desktopPoint = desktop ? 1 : 0;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    player.guild = 9;
    EnterWorld(player, true);
    Frames(1);
    ASSERT_TRUE(app->InWorld());
    // What the windows need to open: a guild, the dragon-soul qualification,
    // a server with offline shops (else the game menu stays shut) and the
    // calendar's board picture.
    app->network.world->guild.loaded = true;
    app->network.world->timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
    app->tables.inventoryLayout.offlineShops = true;
    const r6test::Bytes board = r6test::SolidPng(4, 4);
    world.platform.packed["ui/cal/board.png"] = std::string(board.begin(), board.end());
    app->hud.classicSprites["game/event_calendar/board"] = {"cal/board.png", 0, 0, 1, 1, 16, 16};
    // The atlas shows the map the player stands on: one sector without GPU
    // objects, and its picture's size.
    app->world.terrain.sectors.resize(1);
    app->world.terrain.sectorsX = app->world.terrain.sectorsY = 1;
    app->world.terrain.mapName = "walk_map";
    world.platform.packed["ui/atlas/atlas.txt"] = "walk_map 256 256";
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 0.05;
      app->Frame();
    }
  }

  // Opens the window by its own opener, else by the request that opens it
  // (a whisper opens on a partner's name); false when it has neither.
  bool Open(const WindowEntry& e) {
    if (e.open) {
      e.open(*app);
      return true;
    }
    if (std::string(e.key) == "whisper") {
      app->Route({r6m::kRequestOpenWhisper, "Ana"});
      return true;
    }
    return false;
  }

  // Every window of the table closed, the options too, and a frame drawn.
  void CloseAll() {
    for (const WindowEntry& e : r6app::WindowTable()) {
      if (e.isOpen(*app)) e.close(*app);
    }
    app->settings.options.page = 0;
    Frames(2);
  }

  // A box of the window's press row drawn this frame.
  bool Drawn(const WindowEntry& e) {
    const r6m::PressGroup& g = app->presses.groups[size_t(e.pressRow)];
    for (const r6m::Box* box : g.boxes) {
      if (box && box->w > 0) return true;
    }
    return false;
  }

  // The boxes of its press row zeroed just before its HUD row runs: true
  // when its own row draws them again.
  bool DrawnOnItsRow(const WindowEntry& e) {
    bool drawn = false;
    app->hudFrame.rowSeen = [&](int row) {
      std::vector<const r6m::Box*> boxes;
      r6app::CollectRow(*app, e.pressRow, boxes);
      for (const r6m::Box* box : boxes) {
        if (row == e.hudRow - 1) *const_cast<r6m::Box*>(box) = r6m::Box{};
        if (row == e.hudRow) drawn = drawn || box->w > 0;
      }
    };
    Frames(1);
    app->hudFrame.rowSeen = nullptr;
    return drawn;
  }

  // A press on the first drawn box of its press row, recorded as the touch
  // overlay records one: the press rows whose step took it.
  std::vector<r6m::PressRow> PressItsRow(const WindowEntry& e) {
    std::vector<r6m::PressRow> taken;
    const r6m::PressGroup& g = app->presses.groups[size_t(e.pressRow)];
    r6m::TouchControls& t = app->hudState.touchControls;
    for (size_t k = 0; k < g.boxes.size(); ++k) {
      if (!g.boxes[k] || !(g.boxes[k]->w > 0) || g.start + k >= t.buttons.size()) continue;
      app->hudFrame.pressSeen = [&](r6m::PressRow row) { taken.push_back(row); };
      t.presses.push_back(int32_t(g.start + k));
      t.pressRects.push_back(t.buttons[g.start + k]);
      Frames(1);
      app->hudFrame.pressSeen = nullptr;
      break;
    }
    return taken;
  }

  void Escape() {
    r6m::KeyEvent k;
    k.physical = r6m::KeyEvent::Physical::Escape;
    k.down = true;
    app->OnKey(k);
  }

  // Drawable pixels to the units touches and the pointer arrive in.
  r6m::TouchControls::Point ToInput(float x, float y) {
    const auto& g = app->gfx;
    return {x * float(g.windowWidth) / float(g.hudWidth),
            y * float(g.windowHeight) / float(g.hudHeight)};
  }

  std::vector<std::u32string> Shown() {
    std::vector<std::u32string> texts;
    for (const auto& line : app->chatLog.lines) texts.push_back(line.second.text);
    return texts;
  }

  r6net::Entity player;
};

// How far a drag moves a window: towards the middle of the screen, so that
// no drawing holds it at an edge.
r6m::TouchControls::Point Move(const r6m::Box& panel, float width, float height) {
  return {panel.x + panel.w / 2 < width / 2 ? 30.0f : -30.0f,
          panel.y + panel.h / 2 < height / 2 ? 10.0f : -10.0f};
}

// Opened, drawn, closed by Escape or passed over by it, and moved on the
// desktop.
TEST_F(WindowWalk, EveryWindowOnTheDesktop) {
  Enter(true);
  r6app::Application& a = *app;
  int walked = 0, escaped = 0;
  for (const WindowEntry& e : r6app::WindowTable()) {
    SCOPED_TRACE(e.key);
    CloseAll();
    if (!Open(e)) continue;
    ++walked;
    Frames(2);
    ASSERT_TRUE(e.isOpen(a));
    EXPECT_TRUE(Drawn(e)) << "drawn in the frame after it opened";

    // Escape: its close box where the list holds it, else the next row.
    // A close box whose picture is missing is not drawn, and not clicked.
    bool listed = false;
    for (const r6app::EscapeRow& row : e.escape) {
      listed = listed || (row.order > 0 && row.box(a)->w > 0);
    }
    Escape();
    Frames(2);
    if (listed) {
      ++escaped;
      EXPECT_FALSE(e.isOpen(a)) << "Escape clicks its close box";
    } else if (std::string(e.key) == "storage" || std::string(e.key) == "dragonsoul") {
      EXPECT_FALSE(e.isOpen(a)) << "closed after the list, before the options";
    } else {
      EXPECT_TRUE(e.isOpen(a)) << "Escape goes past it";
    }

    // The desktop drags: a fixed window by its panel, a keyed one by its
    // title strip.
    // The options' corner is read by their desktop look, whose art this rig
    // lacks; their own tests move them.
    if ((e.fixedOrder == 0 && e.keyedOrder == 0) || std::string(e.key) == "options") continue;
    CloseAll();
    Open(e);
    Frames(2);
    const r6m::Box before = e.grip(a).panel;
    ASSERT_GT(before.w, 0);
    const auto [kMoveX, kMoveY] = Move(before, float(a.gfx.hudWidth), float(a.gfx.hudHeight));
    r6m::TouchControls& t = a.hudState.touchControls;
    const float gx = before.x + 10, gy = before.y + 10;
    if (e.fixedOrder > 0) {
      t.windowFinger = 5;
      t.windowStart = t.windowPoint = ToInput(gx, gy);
      Frames(1);
      t.windowPoint = ToInput(gx + kMoveX, gy + kMoveY);
      Frames(1);
      t.windowFinger = -1;
    } else {
      a.hudState.pointer.lastPointer = ToInput(gx, gy);
      t.windowFinger = 5;
      Frames(1);
      a.hudState.pointer.lastPointer = ToInput(gx + kMoveX, gy + kMoveY);
      Frames(1);
      t.windowFinger = -1;
    }
    Frames(2);
    const r6m::Box after = e.grip(a).panel;
    EXPECT_NEAR(after.x, std::max(before.x + kMoveX, 0.0f), 1.5f) << "moved by its drag";
    EXPECT_NEAR(after.y, std::max(before.y + kMoveY, 0.0f), 1.5f);
  }
  EXPECT_GT(walked, 0);
  EXPECT_GT(escaped, 0);
}

// Each window drawn by its own HUD row; a press on it reaches the dispatch
// at its own press row and nowhere else.
TEST_F(WindowWalk, EachWindowDrawsOnItsRowAndTakesItsPresses) {
  Enter(true);
  int pressed = 0;
  for (const WindowEntry& e : r6app::WindowTable()) {
    SCOPED_TRACE(e.key);
    CloseAll();
    if (!Open(e)) continue;
    Frames(2);
    EXPECT_TRUE(DrawnOnItsRow(e)) << "drawn by HUD row " << e.hudRow;
    if (!e.press) continue;
    EXPECT_EQ(PressItsRow(e), std::vector<r6m::PressRow>{e.pressRow});
    ++pressed;
    // What the press opened (the options' first box shows the help) closes.
    app->screens.help_open = false;
  }
  EXPECT_GT(pressed, 0);
}

// A menu entry whose window is built opens it and never says it is coming.
TEST_F(WindowWalk, MenuEntriesOfBuiltWindowsOpenThem) {
  Enter(true);
  r6app::Application& a = *app;
  for (const WindowEntry& e : r6app::WindowTable()) {
    if (!e.menuKey) continue;
    SCOPED_TRACE(e.key);
    CloseAll();
    a.chatLog = {};
    a.hudState.gameMenu.open = 1;
    a.Route({r6m::kRequestOpenMenuByKey, e.menuKey});
    Frames(2);
    // A key the menu switches off opens only a window of that key with an
    // opener: the battle pass key opens nothing while it is off.
    const WindowEntry* byKey = r6app::FindWindow(e.menuKey);
    if (!r6m::MenuKeyOn(e.menuKey) && !(byKey && byKey->open)) {
      EXPECT_FALSE(e.isOpen(a));
      EXPECT_FALSE(byKey && byKey->isOpen(a));
      continue;
    }
    EXPECT_TRUE(e.isOpen(a));
    EXPECT_EQ(a.hudState.gameMenu.open, 0);
    for (const std::u32string& line : Shown()) {
      EXPECT_EQ(line.find(U"próximamente"), std::u32string::npos);
    }
    EXPECT_TRUE(Drawn(e));
  }
  // The game menu lists each of them as ready.
  for (size_t i = 0; i < a.hudState.gameMenu.entries.size(); ++i) {
    const std::string key = r6m::kMenuEntries[size_t(a.hudState.gameMenu.indices[i])].key;
    for (const char* built : r6app::BuiltMenuKeys()) {
      if (key == built) {
        EXPECT_TRUE(a.hudState.gameMenu.entries[i].ready) << key;
      }
    }
  }
}

// On a touch screen a held finger on a window's title bar moves it.
TEST_F(WindowWalk, AHeldFingerMovesEveryWindowThatHasATitleBar) {
  Enter(false);
  r6app::Application& a = *app;
  int moved = 0;
  for (const WindowEntry* e : r6app::FingerDragList()) {
    if (!e->grip) continue;
    SCOPED_TRACE(e->key);
    CloseAll();
    if (!Open(*e)) continue;
    Frames(2);
    const WindowGrip grip = e->grip(a);
    if (!grip.handle) continue;
    ASSERT_GT(grip.handle->w, 0);
    const r6m::PressGroup& g = a.presses.groups[size_t(e->pressRow)];
    int index = -1;
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == grip.handle) index = int(g.start + i);
    }
    ASSERT_GE(index, 0) << "its title bar takes presses";
    const r6m::Box before = grip.panel;
    // Across only: a window typing on a touch screen keeps above its keyboard.
    const float kMoveX = Move(before, float(a.gfx.hudWidth), float(a.gfx.hudHeight)).x;
    const float kMoveY = 0;
    const float hx = grip.handle->x + grip.handle->w / 2, hy = grip.handle->y + grip.handle->h / 2;
    r6m::TouchControls& t = a.hudState.touchControls;
    t.pressFinger = 3;
    t.pressIndex = index;
    t.pressStart = t.pressPoint = ToInput(hx, hy);
    Frames(1);
    t.pressPoint = ToInput(hx + kMoveX, hy + kMoveY);
    Frames(1);
    t.pressFinger = -1;
    t.pressIndex = -1;
    Frames(2);
    const r6m::Box after = e->grip(a).panel;
    EXPECT_NEAR(after.x, std::max(before.x + kMoveX, 0.0f), 1.5f);
    EXPECT_NEAR(after.y, std::max(before.y + kMoveY, 0.0f), 1.5f);
    ++moved;
  }
  EXPECT_GT(moved, 0);
}

}  // namespace
