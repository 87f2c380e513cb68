// The game menu: which rows it offers under its switches and with which
// pictures, and what opening each row does (a server command, the
// "próximamente" line, or nothing), also when asked for by key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/game_menu.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6m::GameMenu;
using r6m::kMenuEntries;

class GameMenuTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
  }

  std::vector<std::string> Keys(const GameMenu& menu) {
    std::vector<std::string> keys;
    for (int64_t i : menu.indices) keys.push_back(kMenuEntries[size_t(i)].key);
    return keys;
  }

  // The chat lines pushed since the start, as UTF-32 text.
  std::vector<std::u32string> ChatLines() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }
};

TEST_F(GameMenuTest, SixteenEntriesAndTheMercenariesWhenOn) {
  const std::vector<std::string> sixteen = {
      "offlineshop", "itemshop", "alchemy",          "calendar", "switchbot", "shopsearch",
      "storage",     "ranking",  "biologist",        "itemshop_catalog",      "pet",
      "okey",        "catchking", "autohunt",        "missions", "safebox"};
  for (bool mercenaries : {false, true}) {
    SCOPED_TRACE(mercenaries);
    GameMenu menu;
    FillGameMenu(menu, Context(), mercenaries);
    std::vector<std::string> want = sixteen;
    if (mercenaries) want.push_back("mercs");
    EXPECT_EQ(Keys(menu), want);
    ASSERT_EQ(menu.entries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const auto& row = kMenuEntries[size_t(menu.indices[i])];
      EXPECT_EQ(menu.entries[i].label, row.label);
      EXPECT_EQ(menu.entries[i].ready, r6m::MenuReady(row.key)) << row.key;
    }
  }
}

// A window's entry is ready once the menu lists the window as built; the
// offline shop's always is.
TEST_F(GameMenuTest, WindowEntriesAreReadyOnceTheirWindowIsBuilt) {
  GameMenu bare;
  FillGameMenu(bare, Context(), false);
  GameMenu built;
  built.actions = {{"calendar", "OpenCalendar", ""}, {"itemshop", "", "/click_mall"}};
  FillGameMenu(built, Context(), false);
  ASSERT_EQ(bare.entries.size(), built.entries.size());
  for (size_t i = 0; i < bare.entries.size(); ++i) {
    const std::string key = kMenuEntries[size_t(bare.indices[i])].key;
    SCOPED_TRACE(key);
    EXPECT_EQ(bare.entries[i].ready, key == "offlineshop");
    EXPECT_EQ(built.entries[i].ready,
              key == "offlineshop" || key == "calendar" || key == "itemshop");
  }
}

TEST_F(GameMenuTest, MissingArtBorrowsAPictureAndTheListIsBuiltOnce) {
  struct Case {
    bool art;
    std::string safebox, mercs;
  };
  const Case cases[] = {
      {false, "menu_storage", "menu_ranking"},
      {true, "menu_safebox", "menu_mercs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    hud.Destroy();
    files.erase("ui/hud/menu_safebox.png");
    files.erase("ui/hud/menu_mercs.png");
    if (c.art) {
      files["ui/hud/menu_safebox.png"] = r6test::SolidPng(8, 8);
      files["ui/hud/menu_mercs.png"] = r6test::SolidPng(8, 8);
    }
    Create();
    GameMenu menu;
    FillGameMenu(menu, Context(), true);
    ASSERT_EQ(menu.entries.size(), 17u);
    EXPECT_EQ(menu.entries[15].picture, c.safebox);
    EXPECT_EQ(menu.entries[16].picture, c.mercs);
    EXPECT_EQ(menu.entries[0].picture, "menu_offlineshop");
    // Later frames keep the list as built, also with the switch turned off.
    FillGameMenu(menu, Context(), false);
    EXPECT_EQ(menu.entries.size(), 17u);
  }
}

// Every row by index and by key: the request posted, the lines sent, the
// chat line, and whether the menu closed.
TEST_F(GameMenuTest, EachRowsAction) {
  struct Case {
    std::string key;
    std::string request;  // the request posted, or none
    std::vector<std::string> sent;
    std::u32string chat;  // the one line pushed, or none
    bool closes;
  };
  const std::vector<Case> cases = {
      {"offlineshop", "", {}, U"", true},  // a typed request, not a line: no client in this rig
      {"itemshop", "", {"/click_mall"}, U"", true},
      {"alchemy", "ToggleDragonSoul", {}, U"", true},
      {"calendar", "OpenCalendar", {}, U"", true},
      {"switchbot", "OpenSwitchbot", {}, U"", true},
      {"shopsearch", "OpenShopSearch", {}, U"", true},
      {"gemshop", "", {}, U"", false},
      {"storage", "OpenSpecialStorage", {}, U"", true},
      {"dungeon", "", {}, U"", false},
      {"ranking", "", {}, U"Ranking: próximamente.", false},
      {"biologist", "", {}, U"Biólogo: próximamente.", false},
      {"battlepass", "", {}, U"", false},
      {"zodiac", "", {}, U"", false},
      {"wiki", "", {}, U"", false},
      {"itemshop_catalog", "OpenItemMall", {}, U"", true},
      {"pet", "", {}, U"Mascota: próximamente.", false},
      {"okey", "", {}, U"Cartas Okey: próximamente.", false},
      {"catchking", "", {}, U"Atrapa al Rey: próximamente.", false},
      {"autohunt", "", {}, U"Autocaza: próximamente.", false},
      {"missions", "OpenMissions", {}, U"", true},
      {"safebox", "", {"/click_safebox"}, U"", true},
      {"titles", "", {}, U"Títulos: próximamente.", false},
      {"mercs", "", {"/merc abrir"}, U"", true},
  };
  ASSERT_EQ(cases.size(), kMenuEntries.size());
  // The rows of windows built above this folder, as the application lists
  // them (a switched-off key's row among them: it still does nothing).
  const std::vector<r6m::MenuAction> kBuilt = {
      {"alchemy", "ToggleDragonSoul", ""},   {"calendar", "OpenCalendar", ""},
      {"switchbot", "OpenSwitchbot", ""},    {"shopsearch", "OpenShopSearch", ""},
      {"storage", "OpenSpecialStorage", ""}, {"itemshop_catalog", "OpenItemMall", ""},
      {"missions", "OpenMissions", ""},      {"zodiac", "OpenZodiac", ""},
      {"itemshop", "", "/click_mall"},       {"safebox", "", "/click_safebox"},
      {"mercs", "", "/merc abrir"}};
  for (bool byKey : {false, true}) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.key + (byKey ? " by key" : " by index"));
      ASSERT_EQ(std::string(kMenuEntries[i].key), c.key);
      GameMenu menu;
      menu.open = 1;
      menu.actions = kBuilt;
      chatLog = {};
      Sent();
      requests.clear();
      if (byKey) {
        OpenMenuByKey(menu, Context(), c.key, now);
      } else {
        OpenMenuEntry(menu, Context(), i, now);
      }
      EXPECT_EQ(Sent(), c.sent);
      const std::vector<std::u32string> chat = ChatLines();
      if (c.chat.empty()) {
        EXPECT_TRUE(chat.empty());
      } else {
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0], c.chat);
        EXPECT_EQ(chatLog.lines[0].second.colour, 0xFFC8C8u);
      }
      EXPECT_EQ(menu.open, c.closes ? 0 : 1);
      EXPECT_EQ(requests.empty() ? "" : requests.back().name, c.request);
      EXPECT_LE(requests.size(), 1u);
    }
  }
}

// Keys are matched whole: a prefix, a longer text or another case is no key.
TEST_F(GameMenuTest, UnknownKeysDoNothing) {
  for (const std::string key : {"", "item", "itemshop_", "ItemShop", "pets", "menu_pet"}) {
    SCOPED_TRACE(key);
    GameMenu menu;
    menu.open = 1;
    chatLog = {};
    OpenMenuByKey(menu, Context(), key, now);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ChatLines().empty());
    EXPECT_EQ(menu.open, 1);
  }
}

}  // namespace
