#pragma once
// The world entered through the real frame loop on the recording renderer,
// for the tests that walk a window through the press stage: the rows the
// gathering builds, presses recorded on drawn boxes, the chat shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/press.h"
#include "app/hud/question_box.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_requests.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "ui/hud/main_hud_state.h"

namespace r6test {

// The first stretch: the chat button, 8 action buttons, 75 fixed buttons.
inline constexpr size_t kFirstStretch = 84;

class PressStage : public LoginFlow {
 protected:
  void Enter(bool desktop = true) {
    world.platform.desktopPoint = desktop ? 1 : 0;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    EnterWorld(player, true);
    app->Frame();
    ASSERT_TRUE(app->InWorld());
    Sent();
  }

  const r6m::PressGroup& Group(r6m::PressRow row) { return app->presses.groups[size_t(row)]; }

  // `n` frames drawn: a window the server opened shows its boxes after two.
  void DrawFrames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }

  // Changes the network's world under its lock, as the network thread does.
  template <class Change>
  void ChangeWorld(Change change) {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    change(*app->network.world);
  }

  // `count` of item `vnum` in the world's bag cell `cell`.
  void GiveBagItem(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    ChangeWorld([&](r6net::World& w) {
      w.inventory[cell].vnum = vnum;
      w.inventory[cell].count = count;
    });
  }

  // A one-cell weapon `vnum` in the item table and in the world's bag cell `cell`.
  void GiveBagWeapon(int32_t cell, uint32_t vnum) {
    app->tables.itemTable.items[vnum].type = "ITEM_WEAPON";
    app->tables.itemTable.items[vnum].size = 1;
    GiveBagItem(cell, vnum);
  }

  // Item 27001 as the windows' tips show it: the "potion" picture, "Poción".
  void NamePotion() {
    app->tables.itemTable.items[27001].icon = "potion";
    app->nameTags.itemNames[27001] = U"Poción";
  }

  // Forgets the commands queued for the server so far.
  void ClearCommands() {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    app->network.commands.clear();
  }

  // How many of the commands queued for the server `match` holds for.
  template <class Match>
  int CountCommands(Match match) {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    int n = 0;
    for (const r6m::ClientCommand& command : app->network.commands) n += match(command) ? 1 : 0;
    return n;
  }

  // What `pick` reads from each queued command of `kind`, in the order sent.
  template <class Pick>
  auto CommandsOf(r6m::ClientCommand::Kind kind, Pick pick) {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    std::vector<decltype(pick(app->network.commands.front()))> out;
    for (const r6m::ClientCommand& command : app->network.commands) {
      if (command.kind == kind) out.push_back(pick(command));
    }
    return out;
  }

  // The same, and the queue forgotten: the next call sees only what follows.
  template <class Pick>
  auto TakeCommands(r6m::ClientCommand::Kind kind, Pick pick) {
    auto out = CommandsOf(kind, pick);
    ClearCommands();
    return out;
  }

  // A window the server opens: `open` changes the world as its packets do,
  // the commands queued so far are forgotten and `frames` frames drawn, so
  // the window (and the bag, where it opens beside it) shows its boxes.
  template <class Open>
  void ServerOpens(Open open, int frames = 2) {
    ChangeWorld(open);
    ClearCommands();
    DrawFrames(frames);
  }

  // The picked item's card with its action buttons as a touch screen shows
  // them: the inventory open, `cell` selected, one frame drawn.
  void PickOnTouch(int32_t cell) {
    if (!app->items.inventory.view.open) app->Route({r6m::kRequestToggleInventory, ""});
    app->items.inventory.view.selected = cell;
    app->Frame();
  }

  // The press index of `box` in `row`'s range of the last frame; -1 when absent.
  int IndexIn(r6m::PressRow row, const r6m::Box& box) {
    const r6m::PressGroup& g = Group(row);
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == &box) return int(g.start + i);
    }
    return -1;
  }

  // Records a press on index `i` as the overlay would, touching its rectangle.
  void Record(size_t i) {
    auto& t = app->hudState.touchControls;
    ASSERT_LT(i, t.buttons.size());
    t.presses.push_back(int32_t(i));
    t.pressRects.push_back(t.buttons[i]);
  }

  // The open question's boxes drawn, its yes pressed and the press taken.
  void AnswerYes() {
    app->Frame();
    RecordOn(r6m::PressRow::kQuestion, app->hudState.question.buttons.yes);
    app->Frame();
  }

  // A window's close box pressed: `open` is down after the frame that takes
  // the press, and its press row is empty after the next.
  void ExpectClosesBy(r6m::PressRow row, const r6m::Box& close, const bool& open) {
    RecordOn(row, close);
    app->Frame();
    EXPECT_FALSE(open);
    app->Frame();
    EXPECT_EQ(Group(row).count, 0u);
  }

  // The desktop pointer moved to the middle of `box` (HUD pixels), one frame drawn.
  void PointAt(const r6m::Box& box) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kMoved;
    e.x = (box.x + box.w / 2) * float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
    e.y = (box.y + box.h / 2) * float(app->gfx.windowHeight) / float(app->gfx.hudHeight);
    app->OnPointer(e);
    app->Frame();
  }

  // Records a press on `box` at its place in `row`'s range of the last frame.
  void RecordOn(r6m::PressRow row, const r6m::Box& box) { Record(size_t(IndexIn(row, box))); }

  // The game menu opened (the offline shops on, else it stays closed), one
  // frame drawn; the place of entry `key` among its entries, or the entry
  // count when the menu does not show it.
  size_t OpenGameMenuAt(const std::string& key) {
    r6m::GameMenu& menu = app->hudState.gameMenu;
    app->tables.inventoryLayout.offlineShops = true;
    menu.open = 1;
    app->Frame();
    for (size_t k = 0; k < menu.indices.size(); ++k) {
      if (r6m::kMenuEntries[size_t(menu.indices[k])].key == key) return k;
    }
    return menu.indices.size();
  }

  // The death screen shown with its two restart buttons, or hidden; one
  // frame drawn.
  void ShowDeathScreen(bool shown) {
    r6m::DeathScreen& death = app->mainHud.death;
    death.shown = shown;
    death.restartHere = {10, 10, 50, 20};
    death.restartTown = {10, 40, 50, 20};
    app->Frame();
  }

  void OpenOptionsMenu() {
    app->settings.options.page = 1;
    app->Frame();
    ASSERT_GT(app->screens.optionsButtons.system_options.w, 0);
  }

  // The chat lines shown since the start, text only.
  std::vector<std::u32string> Shown() {
    std::vector<std::u32string> texts;
    for (const auto& line : app->chatLog.lines) texts.push_back(line.second.text);
    return texts;
  }

  r6net::Entity player;
};

// A point of `box` (input units) that the touch overlay gives to no button:
// the free part of a window's panel. {-1, -1} when there is none.
inline r6m::TouchControls::Point FreePointOf(const r6app::Application& a, const r6m::Box& box) {
  const r6m::TouchControls& t = a.hudState.touchControls;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  for (float fy = 0.05f; fy < 1; fy += 0.05f) {
    for (float fx = 0.05f; fx < 1; fx += 0.05f) {
      const float px = (box.x + box.w * fx) * sx, py = (box.y + box.h * fy) * sy;
      if (t.OnWindow(px, py) && t.ButtonAt(px, py) < 0) return {px, py};
    }
  }
  return {-1, -1};
}

// One finger (the left button on the desktop) down at a point, moved by
// (dx, dy) over two frames, then lifted; points in HUD pixels.
inline void DragBy(r6app::Application& a, r6m::TouchControls::Point at, float dx, float dy,
                   bool inputUnits = false) {
  const float sx = inputUnits ? 1 : float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = inputUnits ? 1 : float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  // The pointer moves with the button, as the desktop reports both.
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::PointerEvent moved;
    moved.kind = r6m::PointerEvent::kMoved;
    moved.x = tx;
    moved.y = ty;
    a.OnPointer(moved);
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  const float x = at.x * sx, y = at.y * sy;
  touch(0, x, y);
  a.Frame();
  touch(2, x + dx * sx, y + dy * sy);
  a.Frame();
  a.Frame();
  touch(3, x + dx * sx, y + dy * sy);
  a.Frame();
}

}  // namespace r6test
