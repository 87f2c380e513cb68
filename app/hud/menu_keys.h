#pragma once
// The game menu's row keys, apart from the menu so that a window keyed by its
// row (and every button that asks for a row) names the one constant without
// pulling in the menu.

namespace r6m {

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

}  // namespace r6m
