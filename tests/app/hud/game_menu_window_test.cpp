// The game menu window: where the grid and its boxes fall for any number of
// entries and any screen, and what a press on each kind of box does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/hud/game_menu.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6m::GameMenu;
using r6m::Box;

class GameMenuWindow : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // The kit look: its title bar gives the close box without any sprite.
    files["ui/hud/win_panel.png"] = r6test::SolidPng(4, 4);
    Create();
    // Every sound plays its file name, so the test hears which one it was.
    settings.options.sound = 1;
    using r6test::Bytes;
    tables.interfaceSounds.load = [](const std::string& p) { return Bytes(p.begin(), p.end()); };
    tables.interfaceSounds.decode = [](const Bytes& b) {
      return std::make_shared<const std::vector<int16_t>>(b.begin(), b.end());
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& s, float) {
      const std::string p(s->begin(), s->end());
      sounds.push_back(p.substr(10, p.size() - 14));  // "ui/sounds/" name ".mp3"
    };
  }

  // A menu of `n` entries, each naming its own row of the table.
  static GameMenu Menu(size_t n) {
    GameMenu menu;
    menu.open = 1;
    for (size_t i = 0; i < n; ++i) {
      menu.entries.push_back({"menu_" + std::string(r6m::kMenuEntries[i].key),
                              r6m::kMenuEntries[i].label, true});
      menu.indices.push_back(int64_t(i));
    }
    return menu;
  }

  void Draw(GameMenu& menu, float width, float height) {
    r6m::DrawGameMenu(hud, 2, shaders, width, height, menu, menu.buttons);
  }

  std::vector<std::string> sounds;
};

TEST_F(GameMenuWindow, ClosedLeavesZeroBoxesAndNoEntries) {
  GameMenu menu = Menu(5);
  Draw(menu, 1280, 720);
  ASSERT_EQ(menu.buttons.entries.size(), 5u);
  menu.open = 0;
  Draw(menu, 1280, 720);  // the open frame's boxes must not survive
  EXPECT_EQ(menu.buttons.window.w, 0);
  EXPECT_EQ(menu.buttons.window.h, 0);
  EXPECT_EQ(menu.buttons.close.w, 0);
  EXPECT_TRUE(menu.buttons.entries.empty());
  EXPECT_TRUE(r6m::GameMenuPressBoxes(menu).empty());
}

TEST_F(GameMenuWindow, GridColumnsWindowPlaceAndCells) {
  struct Case {
    const char* name;
    size_t entries;
    float scale, width, height;
    size_t columns;
    float left, top;  // in pixels
  };
  const Case cases[] = {
      {"empty: one column", 0, 1, 1280, 720, 1, 585, 196},
      {"one entry", 1, 1, 1280, 720, 1, 585, 196},
      {"three in one column", 3, 1, 1280, 720, 1, 585, 196},
      {"four in two", 4, 1, 1280, 720, 2, 542, 196},
      {"seventeen in six", 17, 1, 1280, 720, 6, 370, 196},
      // (1280/1.5 - 540) / 2 = 156.67 -> 157 units; (720/1.5 - 328) / 2 = 76.
      {"scaled, whole units", 17, 1.5f, 1280, 720, 6, 235.5f, 114},
      // (1001 - 110) / 2 = 445.5 rounds away from zero.
      {"half a unit rounds up", 0, 1, 1001, 720, 1, 446, 196},
      {"short screen: top held at 0", 17, 1, 1280, 300, 6, 370, 0},
      // (400 - 540) / 2 = -70; (301 - 328) / 2 = -13.5 -> -14, held at 0.
      {"narrow screen: left below 0", 17, 1, 400, 301, 6, -70, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    hud.uiScale = k.scale;
    r6m::gNewLook = true;
    const float s = k.scale;
    GameMenu menu = Menu(k.entries);
    Draw(menu, k.width, k.height);
    const r6m::GameMenuButtons& b = menu.buttons;
    const float W = 24 + 86 * float(k.columns);
    EXPECT_FLOAT_EQ(b.window.x, k.left);
    EXPECT_FLOAT_EQ(b.window.y, k.top);
    EXPECT_FLOAT_EQ(b.window.w, W * s);
    EXPECT_FLOAT_EQ(b.window.h, 328 * s);
    // The kit's close box of a title bar W - 15 wide at 8, 8 ends on the
    // window's top right corner.
    EXPECT_FLOAT_EQ(b.close.x, k.left + (W - 42) * s);
    EXPECT_FLOAT_EQ(b.close.y, k.top);
    EXPECT_FLOAT_EQ(b.close.w, 42 * s);
    EXPECT_FLOAT_EQ(b.close.h, 40 * s);
    ASSERT_EQ(b.entries.size(), k.entries);
    for (size_t i = 0; i < k.entries; ++i) {
      SCOPED_TRACE(i);
      const size_t column = i % k.columns, row = i / k.columns;
      ASSERT_LT(row, 3u);
      EXPECT_FLOAT_EQ(b.entries[i].x, k.left + (12 + 86 * float(column)) * s);
      EXPECT_FLOAT_EQ(b.entries[i].y, k.top + (40 + 92 * float(row)) * s);
      EXPECT_FLOAT_EQ(b.entries[i].w, 86 * s);
      EXPECT_FLOAT_EQ(b.entries[i].h, 90 * s);
    }
  }
}

// Seventeen entries: the last row holds five and leaves the sixth cell empty.
TEST_F(GameMenuWindow, SeventeenEntriesLeaveOneEmptyCell) {
  GameMenu menu = Menu(17);
  Draw(menu, 1280, 720);
  const std::vector<Box>& e = menu.buttons.entries;
  ASSERT_EQ(e.size(), 17u);
  EXPECT_FLOAT_EQ(e[12].y, e[16].y);
  EXPECT_FLOAT_EQ(e[16].x, e[12].x + 4 * 86);
  EXPECT_LT(e[16].x + e[16].w + 86, menu.buttons.window.x + menu.buttons.window.w);
}

TEST_F(GameMenuWindow, PressesClickCloseAndRunTheRowBehindTheEntry) {
  // Entries 0..3 name rows 1 (item mall: a line), 2 (alchemy: a notice),
  // 20 (safebox: a line) and a fourth without its row.
  struct Case {
    const char* name;
    int box;  // -2 window, -1 close, k entry k, 9 a box of no record
    std::vector<std::string> sounds, sent;
    size_t notices;
    int32_t open;
  };
  const Case cases[] = {
      {"window: silent, nothing", -2, {}, {}, 0, 1},
      {"close", -1, {"click"}, {}, 0, 0},
      {"ready entry runs its row and closes", 0, {"click"}, {"/click_mall"}, 0, 0},
      {"later ready entry", 2, {"click"}, {"/click_safebox"}, 0, 0},
      {"entry not ready: a notice, stays open", 1, {"click"}, {}, 1, 1},
      {"entry beyond the indices only clicks", 3, {"click"}, {}, 0, 1},
      {"a copy of a box is no box", 9, {"click"}, {}, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameMenu menu;
    menu.open = 1;
    // The two chests' rows as the application lists them.
    menu.actions = {{"itemshop", "", "/click_mall"}, {"safebox", "", "/click_safebox"}};
    for (size_t row : {1, 2, 20, 3}) {
      menu.entries.push_back({"menu_x", r6m::kMenuEntries[row].label, true});
      menu.indices.push_back(int64_t(row));
    }
    menu.indices.pop_back();
    Draw(menu, 1280, 720);
    sounds.clear();
    chatLog = {};
    Sent();
    const Box copy = menu.buttons.entries[0];
    const Box& box = k.box == -2  ? menu.buttons.window
                     : k.box == -1 ? menu.buttons.close
                     : k.box == 9  ? copy
                                   : menu.buttons.entries[size_t(k.box)];
    r6m::PressGameMenu(menu, Context(), box, now);
    EXPECT_EQ(sounds, k.sounds);
    EXPECT_EQ(Sent(), k.sent);
    EXPECT_EQ(chatLog.lines.size(), k.notices);
    EXPECT_EQ(menu.open, k.open);
  }
}

// The close box and the cells win over the window that holds them.
TEST_F(GameMenuWindow, PressBoxesPutTheWindowLast) {
  GameMenu menu = Menu(4);
  Draw(menu, 1280, 720);
  const std::vector<const Box*> boxes = r6m::GameMenuPressBoxes(menu);
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes.front(), &menu.buttons.close);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(boxes[1 + i], &menu.buttons.entries[i]);
  EXPECT_EQ(boxes.back(), &menu.buttons.window);
}

}  // namespace
