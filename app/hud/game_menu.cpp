/*
 * Builds the game menu from one fixed table of rows and carries out the row chosen. FillGameMenu
 * copies the rows on offer into `entries` and notes each one's table position in `indices`;
 * OpenMenuEntry expects that table position, not the place on screen. What a row does comes from
 * `menu.actions`, which should be listed before the fill, because the ready flag is worked out
 * there.
 */
#include "app/hud/game_menu.h"

#include <string_view>

#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6m {

// The order here is the order of the menu, and a row's position is the number OpenMenuEntry takes,
// so moving a row changes both.
const std::array<MenuRow, 23> kMenuEntries = {{
    {kMenuOfflineShop, U"Mi tienda"},
    {kMenuItemShop, U"Tienda de items"},
    {kMenuAlchemy, U"Alquimia"},
    {kMenuCalendar, U"Calendario"},
    {kMenuSwitchbot, U"Dopador"},
    {kMenuShopSearch, U"Buscador"},
    {kMenuGemShop, U"Tienda Gemas"},
    {kMenuStorage, U"Almacén especial"},
    {kMenuDungeon, U"Mazmorras"},
    {kMenuRanking, U"Ranking"},
    {kMenuBiologist, U"Biólogo"},
    {kMenuBattlePass, U"Battle Pass"},
    {kMenuZodiac, U"Zodiaco"},
    {kMenuWiki, U"Wiki"},
    {kMenuItemShopCatalog, U"Itemshop"},
    {kMenuPet, U"Mascota"},
    {kMenuOkey, U"Cartas Okey"},
    {kMenuCatchKing, U"Atrapa al Rey"},
    {kMenuAutoHunt, U"Autocaza"},
    {kMenuMissions, U"Misiones"},
    {kMenuSafebox, U"Almacén"},
    {kMenuTitles, U"Títulos"},
    {kMenuMercs, U"Mercenarios"},
}};

const std::array<int, 8> kSkillPlaces = {0, 1, 2, 3, 4, 5, 8, 11};

// Asked both when filling and when opening, so a row switched off here cannot be reached by its
// key either.
bool MenuKeyOn(const std::string& key) {
  for (std::string_view off : {kMenuDungeon, kMenuBattlePass, kMenuZodiac, kMenuWiki, kMenuGemShop}) {
    if (key == off) return false;
  }
  return true;
}

// The offline shop's row asks its server itself; a window's row is ready
// once the application lists the window as built, and until then says so
// in the chat instead of closing the menu on nothing.
bool MenuReady(const std::string& key) { return key == kMenuOfflineShop; }

// The pointer leads into `menu.actions` and holds only while that list is unchanged. The first
// action wins if a key is listed twice.
const MenuAction* FindAction(const GameMenu& menu, const std::string& key) {
  for (const MenuAction& action : menu.actions) {
    if (action.key == key) return &action;
  }
  return nullptr;
}

bool MenuReady(const GameMenu& menu, const std::string& key) {
  return MenuReady(key) || FindAction(menu, key) != nullptr;
}

void FillGameMenu(GameMenu& menu, const r6m::WindowContext& c, bool mercenaries) {
  // Filled once; ready flags do not follow later changes to the actions. To build it again, empty
  // `indices` together with `entries`, as both are only appended to.
  if (!menu.entries.empty()) return;
  auto shipped = [&](const char* name) { return c.hud && r6m::HasPicture(*c.hud, name); };
  for (size_t i = 0; i < kMenuEntries.size(); ++i) {
    const std::string key = kMenuEntries[i].key;
    // The titles list has its own way in.
    if (key == kMenuTitles || (key == kMenuMercs && !mercenaries) || !MenuKeyOn(key)) continue;
    std::string picture = "menu_" + key;
    if (key == kMenuSafebox && !shipped("ui/hud/menu_safebox")) picture = "menu_storage";
    if (key == kMenuMercs && !shipped("ui/hud/menu_mercs")) picture = "menu_ranking";
    // Skipped rows shift the places: the gem shop at table position 6 is off, so entry 6 is the
    // special storage and indices[6] holds 7.
    menu.indices.push_back(int64_t(i));
    menu.entries.push_back({picture, kMenuEntries[i].label, MenuReady(menu, key)});
  }
}

void CloseGameMenu(GameMenu& menu) { menu.open = 0; }

void FlipGameMenu(GameMenu& menu) { menu.open = menu.open ? 0 : 1; }

void OpenMenuEntry(GameMenu& menu, const r6m::WindowContext& c, size_t index, double now) {
  if (index >= kMenuEntries.size()) return;
  const MenuRow& row = kMenuEntries[index];
  const std::string key = row.key;
  if (!MenuKeyOn(key)) return;
  if (!MenuReady(menu, key)) {
    // A label is no piece the composer could find in the joined text.
    r6m::PushNotice(c, r6m::AppText(row.label) + r6m::AppText(U": próximamente."), kNoticeColour,
                    now);
    return;
  }
  menu.open = 0;
  if (key == kMenuOfflineShop) {
    if (c.network) c.network->OfflineShopRequest("BUTTON", 0);
    return;
  }
  // Not null here: the offline shop has returned above, and for the other keys MenuReady is true
  // only when FindAction found one. Keep that check ahead of this line.
  const MenuAction* action = FindAction(menu, key);
  // A request takes precedence and the command is then not sent; with both empty the menu just
  // closes.
  if (!action->request.empty()) return r6m::Request(c, action->request);
  if (!action->command.empty()) r6m::SendCommand(c, action->command);
}

// Looks in the whole table rather than in `entries`, so it also reaches the titles row, which the
// menu leaves out. An unknown key does nothing.
void OpenMenuByKey(GameMenu& menu, const r6m::WindowContext& c, const std::string& key,
                   double now) {
  for (size_t i = 0; i < kMenuEntries.size(); ++i) {
    if (key == kMenuEntries[i].key) OpenMenuEntry(menu, c, i, now);
  }
}

}  // namespace r6m
