#pragma once
// The game menu: the grid of feature shortcuts the player opens from the HUD,
// the table of its entries, the switches that hide or hold back an entry, and
// the one way every caller (menu, desktop keys, options window) opens a
// feature by its menu key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;

// Written by the drawing each frame; zero boxes and no entries while the
// menu is closed, so an earlier frame's boxes are never hit.
struct GameMenuButtons {
  Box window;
  Box close;
  std::vector<Box> entries;  // one per entry, in the entries' order
};

}  // namespace r6m

namespace r6m {

inline constexpr char kWindowGameMenu[] = "gamemenu";

// The rows' keys, each spelled once: a window whose key is its row's is
// keyed by the same constant.
inline constexpr char kMenuOfflineShop[] = "offlineshop";
inline constexpr char kMenuItemShop[] = "itemshop";
inline constexpr char kMenuAlchemy[] = "alchemy";
inline constexpr char kMenuCalendar[] = "calendar";
inline constexpr char kMenuSwitchbot[] = "switchbot";
inline constexpr char kMenuShopSearch[] = "shopsearch";
inline constexpr char kMenuGemShop[] = "gemshop";
inline constexpr char kMenuStorage[] = "storage";
inline constexpr char kMenuDungeon[] = "dungeon";
inline constexpr char kMenuRanking[] = "ranking";
inline constexpr char kMenuBiologist[] = "biologist";
inline constexpr char kMenuBattlePass[] = "battlepass";
inline constexpr char kMenuZodiac[] = "zodiac";
inline constexpr char kMenuWiki[] = "wiki";
inline constexpr char kMenuItemShopCatalog[] = "itemshop_catalog";
inline constexpr char kMenuPet[] = "pet";
inline constexpr char kMenuOkey[] = "okey";
inline constexpr char kMenuCatchKing[] = "catchking";
inline constexpr char kMenuAutoHunt[] = "autohunt";
inline constexpr char kMenuMissions[] = "missions";
inline constexpr char kMenuSafebox[] = "safebox";
inline constexpr char kMenuTitles[] = "titles";
inline constexpr char kMenuMercs[] = "mercs";

struct MenuRow {
  const char* key;
  std::u32string label;
};

// What a built window's row does: it posts the window's request (the
// application routes it to the window) or, for a window the server opens,
// sends the window's command.
struct MenuAction {
  std::string key;
  std::string request;
  std::string command;
};

// The rows in their fixed order: a row's number is the entry's index everywhere.
extern const std::array<MenuRow, 23> kMenuEntries;
// The skill bar's places.
extern const std::array<int, 8> kSkillPlaces;

struct GameMenu {
  int32_t open = 0;
  struct Entry {
    std::string picture;
    std::u32string label;
    bool ready = false;
  };
  std::vector<Entry> entries;
  std::vector<int64_t> indices;  // the row of kMenuEntries behind each entry
  r6m::GameMenuButtons buttons;
  // The rows of the windows the application has built, from its window table.
  std::vector<MenuAction> actions;
};

// False for the keys the menu never offers.
bool MenuKeyOn(const std::string& key);
// True for the row this folder runs itself (the offline shop's button).
bool MenuReady(const std::string& key);
// True when it is, or when the key's window is among the menu's built windows.
bool MenuReady(const GameMenu& menu, const std::string& key);

// Builds the entries once (the pictures present at that moment decide two of
// them); does nothing while the list is filled.
void FillGameMenu(GameMenu& menu, const r6m::WindowContext& c, bool mercenaries);
// The menu closes (a stay in the world ends).
void CloseGameMenu(GameMenu& menu);
// Opens the menu when closed, else closes it.
void FlipGameMenu(GameMenu& menu);
// Runs row `index` (below kMenuEntries.size()).
void OpenMenuEntry(GameMenu& menu, const r6m::WindowContext& c, size_t index, double now);
// Runs the row whose key is `key`; an unknown key does nothing.
void OpenMenuByKey(GameMenu& menu, const r6m::WindowContext& c, const std::string& key,
                   double now);

// The open menu: a grid of three rows centred on whole units, one icon
// button per entry; rewrites `b`.
void DrawGameMenu(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const GameMenu& menu, r6m::GameMenuButtons& b);
// A press on one of `menu.buttons`' boxes, told by its address.
void PressGameMenu(GameMenu& menu, const r6m::WindowContext& c, const r6m::Box& box, double now);
// The boxes that take presses while the menu is open: close, the entries,
// then the window, which swallows the rest.
std::vector<const r6m::Box*> GameMenuPressBoxes(const GameMenu& menu);

}  // namespace r6m
