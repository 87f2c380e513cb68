// The inventory's menu shortcuts: those whose key the menu never offers
// disappear, other texts stay.
#include "features/items/menu_shortcuts.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuShortcuts, SwitchedOffShortcutsDisappear) {
  std::array<std::string, 4> shortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                          "menu_wiki"};
  r6app::ClearSwitchedOffShortcuts(shortcuts);
  EXPECT_EQ(shortcuts, (std::array<std::string, 4>{"menu_storage", "menu_switchbot",
                                                   "menu_safebox", ""}));
  // Not a menu key's text: left alone.
  shortcuts = {"menu", "wiki", "Menu_wiki", "menu_gemshop"};
  r6app::ClearSwitchedOffShortcuts(shortcuts);
  EXPECT_EQ(shortcuts, (std::array<std::string, 4>{"menu", "wiki", "Menu_wiki", ""}));
}

}  // namespace
