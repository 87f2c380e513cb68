// The window table's entries against the fixed lists they feed: Escape's
// close order, the 13 desktop windows with their own corner, the 27 keyed
// windows, the windows a finger moves, the HUD rows, the dispatch and the
// game menu's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/application/command_router.h"
#include "app/application/hud_rows.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"

namespace {

using r6app::WindowEntry;
using r6app::WindowTable;
using R = r6m::PressRow;

// A list's rows by place, each the key of the built window that stands
// there or "" for a window not built yet.
std::map<int, std::string> Places(const std::vector<std::string>& keys) {
  std::map<int, std::string> places;
  for (size_t i = 0; i < keys.size(); ++i) places[int(i) + 1] = keys[i];
  return places;
}

// Escape's 30 rows in their order.
const std::vector<std::string> kEscapeRows = {
    "question", "question", "textinput", "refine",  "mallstorage", "safebox",  "exchange",
    "shop",     "cube",     "sash",      "fishgame", "musiclist",  "autoskill", "pet",
    "report",   "gamemenu", "calendar",  "missions", "guild",       "whisper",  "messenger",
    "chatlog",  "atlas",    "options",   "options", "character",   "character", "inventory",
    "inventory", "inventory"};
// The windows that keep their own corner.
const std::vector<std::string> kFixedRows = {
    "options", "inventory", "shop",       "character",  "messenger", "safebox", "exchange",
    "guild",   "whisper",   "soulrefine", "dragonsoul", "atlas",     "sash"};
// The keyed windows moved by the offset table.
const std::vector<std::string> kKeyedRows = {
    "missions",  "ranking", "zodiac",     "pet",       "gemshop",  "battlepass", "dungeons",
    "biologist", "wiki",    "calendar",   "switchbot", "shopsearch", "itemshop", "okey",
    "catchking", "autohunt", "battlepassex", "track",  "storage",  "refine",     "attr67",
    "botadmin",  "mercguild", "petinfo",  "petfeed",   "pethatch", "musiclist"};
// The windows a held finger moves by their title bar.
const std::vector<std::string> kFingerRows = {
    "inventory", "shop",    "character",  "messenger",  "safebox", "exchange",
    "guild",     "whisper", "dragonsoul", "soulrefine", "sash",    "atlas"};

// The right press's chain: the character window, the quick slots (a step
// of no window), the card game, the NPC shop, the shop search, the gem shop,
// the special storage, the bag with its worn cells.
const std::vector<std::string> kRightPressRows = {
    "character", "", "okey", "shop", "shopsearch", "gemshop", "storage", "inventory"};

// The 16 tooltip buttons' windows; the character window has two cards.
const std::vector<std::string> kTooltipRows = {
    "inventory", "shop",       "safebox", "storage", "exchange", "dragonsoul",
    "character", "guild",      "gemshop", "",        "itemshop", "shopsearch",
    "",          "",           "",        "character"};

// Each list's places against the entries: a built window stands exactly at
// its place, and every place the list gives a built window is taken by it.
TEST(WindowTable, EachListsOrderIsTheFixedOne) {
  struct List {
    const char* name;
    const std::vector<std::string>& keys;
    std::vector<std::pair<int, std::string>> (*placed)();
  };
  const List lists[] = {
      {"escape", kEscapeRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           for (const r6app::EscapeRow& row : e.escape) {
             if (row.order > 0) out.push_back({row.order, e.key});
           }
         }
         return out;
       }},
      {"fixed", kFixedRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           if (e.fixedOrder > 0) out.push_back({e.fixedOrder, e.key});
         }
         return out;
       }},
      {"keyed", kKeyedRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           if (e.keyedOrder > 0) out.push_back({e.keyedOrder, e.key});
         }
         return out;
       }},
      {"finger", kFingerRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           if (e.fingerOrder > 0) out.push_back({e.fingerOrder, e.key});
         }
         return out;
       }},
      {"tooltip", kTooltipRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           for (const r6app::TooltipRow& row : e.tooltips) {
             if (row.order > 0) out.push_back({row.order, e.key});
           }
         }
         return out;
       }},
      {"right press", kRightPressRows,
       [] {
         std::vector<std::pair<int, std::string>> out;
         for (const WindowEntry& e : WindowTable()) {
           if (e.rightPressOrder > 0) out.push_back({e.rightPressOrder, e.key});
         }
         return out;
       }},
  };
  std::set<std::string> built;
  for (const WindowEntry& e : WindowTable()) built.insert(e.key);
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    const std::map<int, std::string> places = Places(list.keys);
    std::set<int> taken;
    for (const auto& [place, key] : list.placed()) {
      ASSERT_TRUE(places.count(place)) << key << " at " << place;
      EXPECT_EQ(places.at(place), key) << "place " << place;
      EXPECT_TRUE(taken.insert(place).second) << "place " << place << " twice";
    }
    for (const auto& [place, key] : places) {
      if (built.count(key)) { EXPECT_TRUE(taken.count(place)) << key << " misses place " << place; }
    }
  }
}

// One entry per key; each drags as a list needs it to, and the finger
// list and the Escape list are read in their order.
TEST(WindowTable, EntriesAreWholeAndListsComeInOrder) {
  std::set<std::string> keys;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    EXPECT_TRUE(keys.insert(e.key).second) << "two entries";
    EXPECT_TRUE(e.isOpen);
    EXPECT_TRUE(e.close);
    EXPECT_EQ(r6app::FindWindow(e.key), &e);
    if (e.fixedOrder > 0 || e.keyedOrder > 0) { EXPECT_TRUE(e.grip); }
    if (e.fingerOrder > 0) { EXPECT_TRUE(e.grip || e.fingerDrag); }
    EXPECT_EQ(e.rightPressOrder > 0, e.rightPress != nullptr);
    for (const r6app::TooltipRow& row : e.tooltips) {
      if (row.order > 0) {
        EXPECT_TRUE(row.name && row.box && row.close) << row.order;
      }
    }
  }
  EXPECT_EQ(r6app::FindWindow("no such window"), nullptr);
  int last = 0;
  for (const WindowEntry* e : r6app::FingerDragList()) {
    EXPECT_GT(e->fingerOrder, last) << e->key;
    last = e->fingerOrder;
  }
}

// The chain's own steps fall in among the windows' at their places.
TEST(WindowTable, RightPressStepsOfNoWindowTakeTheirPlace) {
  const r6app::RightPressMatcher own = [](r6app::Application&, const r6app::RightPoint&) {
    return false;
  };
  const std::vector<r6app::RightPressStep> chain = r6app::RightPressList({{2, own}});
  std::vector<int> orders;
  for (const r6app::RightPressStep& step : chain) orders.push_back(step.order);
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
  ASSERT_GE(chain.size(), 2u);
  EXPECT_EQ(chain[1].match, own) << "after the character window, before the shops";
  EXPECT_EQ(chain[0].match, r6app::FindWindow("character")->rightPress);
  EXPECT_EQ(chain.back().match, r6app::FindWindow("inventory")->rightPress);
}

// A window's server words stand once in the router's table, at their row's
// number, with their handler; a word of the router's own rows is no window's.
TEST(WindowTable, WindowWordsStandInTheRoutersTableOnce) {
  const std::vector<r6app::CommandRow>& rows = r6app::CommandTable();
  size_t windowWords = 0;
  for (const WindowEntry& e : WindowTable()) {
    for (const r6app::WindowWord& w : e.words) {
      SCOPED_TRACE(std::string(e.key) + " " + std::string(w.word));
      ++windowWords;
      EXPECT_NE(w.handler, nullptr);
      int found = 0;
      for (const r6app::CommandRow& row : rows) {
        if (row.word != w.word) continue;
        ++found;
        EXPECT_EQ(row.number, w.number);
        EXPECT_EQ(row.branch, w.handler);
        EXPECT_EQ(row.prefix, w.prefix);
      }
      EXPECT_EQ(found, 1);
    }
  }
  EXPECT_GT(windowWords, 0u);
}

// An entry's HUD row is a row that runs, and a menu key is a row of the
// game menu's table.
TEST(WindowTable, HudRowsAndMenuKeysExist) {
  std::map<int, const r6app::HudRow*> rows;
  for (const r6app::HudRow& row : r6app::kHudRows) rows[row.number] = &row;
  std::set<std::string> menuKeys;
  for (const r6m::MenuRow& row : r6m::kMenuEntries) menuKeys.insert(row.key);
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    ASSERT_TRUE(rows.count(e.hudRow)) << e.hudRow;
    EXPECT_NE(rows.at(e.hudRow)->run, nullptr) << rows.at(e.hudRow)->name;
    if (e.menuKey) { EXPECT_TRUE(menuKeys.count(e.menuKey)) << e.menuKey; }
  }
  for (const r6m::MenuAction& row : r6app::MenuActions()) {
    EXPECT_TRUE(menuKeys.count(row.key)) << row.key;
  }
}

// A menu row does one thing, and a request it posts is one its entry or
// its folder routes; each menu row, desktop key and fixed button belongs to one entry.
TEST(WindowTable, MenuRowsKeysAndButtonsHaveOneOpenerEach) {
  std::set<std::string> rows;
  std::set<int> keys, buttons;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    if (e.menuKey) {
      EXPECT_TRUE(rows.insert(e.menuKey).second) << e.menuKey << " twice";
      EXPECT_NE(e.menuRequest == nullptr, e.menuCommand == nullptr) << "one action";
      if (e.menuRequest) {
        bool routed = false;
        for (const r6app::FolderRequests* folder :
             {&r6app::ItemsRequests(), &r6app::SocialRequests(), &r6app::AtlasRequests()}) {
          for (const r6app::RequestRoute& r : folder->routes) routed |= r.name == e.menuRequest;
        }
        for (const r6app::RequestRoute& r : e.requests) routed |= r.name == e.menuRequest;
        EXPECT_TRUE(routed) << e.menuRequest;
      }
    } else {
      EXPECT_FALSE(e.menuRequest || e.menuCommand) << "an action without its row";
    }
    if (e.desktopKey) { EXPECT_TRUE(keys.insert(int(*e.desktopKey)).second); }
    if (e.fixedButton) { EXPECT_TRUE(buttons.insert(int(*e.fixedButton)).second); }
  }
}

// The desktop keys that ask for a window's menu row, as the keyboard has them.
TEST(WindowTable, DesktopKeysAskForTheirRows) {
  using K = r6m::KeyEvent::Physical;
  const std::map<K, std::string> want = {
      {K::P, "pet"},       {K::F5, "dungeon"},   {K::F6, "battlepass"}, {K::F7, "biologist"},
      {K::F8, "calendar"}, {K::F9, "switchbot"}, {K::F11, "missions"},  {K::H, "wiki"}};
  EXPECT_EQ(r6app::DesktopWindowKeys(), want);
}

// The windows' HUD rows as the frame's row list gives them, built or not.
const std::map<std::string, int> kWindowRows = {
    {"atlas", 14},       {"messenger", 17},  {"refine", 18},      {"safebox", 19},
    {"mallstorage", 19}, {"party", 21},      {"exchange", 22},    {"guild", 23},
    {"markpicker", 24},  {"build", 25},      {"whisper", 29},     {"character", 30},
    {"inventory", 32},   {"shop", 33},       {"calendar", 38},    {"missions", 39},
    {"battlepassex", 40}, {"track", 41},     {"wiki", 42},        {"zodiac", 43},
    {"ranking", 44},     {"battlepass", 45}, {"biologist", 46},   {"dungeons", 47},
    {"dailyreward", 48}, {"botadmin", 49},   {"mercguild", 50},   {"petofficial", 51},
    {"gemshop", 52},     {"shopsearch", 53}, {"storage", 54},     {"switchbot", 55},
    {"cube", 57},        {"sash", 58},       {"crafting", 59},    {"attr67", 60},
    {"dragonsoul", 61},  {"soulrefine", 62}, {"gamemenu", 65},    {"options", 66},
    {"musiclist", 67},   {"autoskill", 68},  {"chatlog", 69},     {"questdialog", 70},
    {"targetboard", 72}, {"pet", 73},        {"itemshop", 74},    {"textinput", 77},
    {"report", 78},      {"guildwar", 79},   {"okey", 81},        {"catchking", 82},
    {"autohunt", 83},    {"mercmenu", 84},   {"question", 85},    {"beltpouch", 31},
    {"bagsort", 80},     {"itempreview", 76}, {"draggeditem", 87}, {"chat", 69},
    {"chatlink", 71},    {"buildplacer", 26}, {"help", 90},      {"questnotices", 7},
    {"fishgame", 80},    {"petinfo", 51},    {"petfeed", 51},     {"pethatch", 51}};

// Rows 4 to 91 each once, each named; a window stands on its row and its
// entry's step is what that row runs, unless another entry's step draws it
// there too (the two chests).
TEST(WindowTable, EachWindowDrawsOnItsHudRow) {
  ASSERT_EQ(r6app::kHudRows.size(), 88u);
  for (size_t i = 0; i < r6app::kHudRows.size(); ++i) {
    EXPECT_EQ(r6app::kHudRows[i].number, int(i) + 4);
    EXPECT_STRNE(r6app::kHudRows[i].name, "") << "row " << i + 4;
  }
  std::map<int, int> drawers;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    ASSERT_TRUE(kWindowRows.count(e.key));
    EXPECT_EQ(e.hudRow, kWindowRows.at(e.key));
    const r6app::HudRow& row = r6app::kHudRows[size_t(e.hudRow - 4)];
    if (!e.draw.run) continue;
    ++drawers[e.hudRow];
    EXPECT_EQ(row.run, e.draw.run);
    EXPECT_STREQ(row.name, e.draw.name);
  }
  for (const auto& [row, count] : drawers) EXPECT_EQ(count, 1) << "row " << row;
  for (const WindowEntry& e : WindowTable()) {
    EXPECT_TRUE(drawers.count(e.hudRow)) << e.key << " drawn by no entry's step";
  }
}

// The dispatch after the item mall, group by group, as the press routing
// lists them.
const std::vector<r6m::PressRow> kDispatchRows = {
    R::kCalendar,   R::kMissions,      R::kBattlePassEx,   R::kTrack,      R::kWiki,
    R::kPet,        R::kRanking,       R::kZodiac,         R::kBattlePass, R::kBiologist,
    R::kDungeons,   R::kBotAdmin,      R::kMercGuild,      R::kPetOfficial, R::kMercMenu,
    R::kDailyReward, R::kGemShop,      R::kShopSearch,     R::kSpecialStorage, R::kSwitchbot,
    R::kGameMenu,   R::kShop,          R::kQuestDialog,    R::kAlertIcons, R::kQuestNotices,
    R::kTargetBoard, R::kOptions,      R::kGuildWar,       R::kItemActions, R::kInventory,
    R::kCharacter,  R::kMinimap,       R::kStorageGroup,   R::kParty,      R::kExchange,
    R::kBuildPlacer, R::kBuild,        R::kMarkPicker,     R::kGuild,      R::kWhisper,
    R::kMessenger,  R::kChat,          R::kChatLog,        R::kCube,       R::kSash,
    R::kCubeRenewal, R::kAttr67,       R::kDragonSoul,     R::kSoulRefine, R::kAutoSkill,
    R::kMusicList,  R::kAffectIcons,   R::kShopSigns,      R::kAtlas};

// The dispatch tries the rows in that order, each once; a window that takes
// presses stands at its row's place, and a row gathers from one entry at most.
TEST(WindowTable, TheDispatchFollowsItsFixedOrder) {
  EXPECT_EQ(r6app::DispatchOrder(), kDispatchRows);
  std::map<R, std::string> gatherers;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    if (e.gather) {
      EXPECT_TRUE(gatherers.insert({e.pressRow, e.key}).second)
          << "row shared with " << gatherers[e.pressRow];
    }
    if (!e.press) {
      EXPECT_EQ(e.routeOrder, 0);
      continue;
    }
    EXPECT_TRUE(e.gather) << "its presses come from its own boxes";
    ASSERT_GE(e.routeOrder, 1);
    ASSERT_LE(size_t(e.routeOrder), kDispatchRows.size());
    EXPECT_EQ(kDispatchRows[size_t(e.routeOrder - 1)], e.pressRow);
  }
}

// The steps ahead of that dispatch: the question box, the five windows
// over every other, the tooltip buttons, the password box and the item mall.
const std::vector<r6m::PressRow> kLeadRows = {
    R::kQuestion, R::kFishGame,       R::kOkey,         R::kCatchKing, R::kAutoHunt,
    R::kBeltPouch, R::kTooltipButtons, R::kStorageGroup, R::kItemShop};

// They are tried in that order, each once; a window's lead press stands at
// its row's place, and only a row's leading boxes are taken while open.
TEST(WindowTable, ThePressesAheadOfTheDispatchKeepTheirOrder) {
  EXPECT_EQ(r6app::LeadOrder(), kLeadRows);
  size_t leads = 0;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    if (e.lead.order == 0) {
      EXPECT_EQ(e.lead.press, nullptr);
      continue;
    }
    ++leads;
    EXPECT_NE(e.lead.press, nullptr);
    ASSERT_GE(e.lead.order, 1);
    ASSERT_LE(size_t(e.lead.order), kLeadRows.size());
    EXPECT_EQ(kLeadRows[size_t(e.lead.order - 1)], e.pressRow);
  }
  EXPECT_GT(leads, 0u);
}

// The lists a held finger scrolls move in their ids' order, each once; a
// built window's list comes from its entry, moved by its scroll or its own
// drag, not both.
TEST(WindowTable, ListDragsKeepTheirOrder) {
  using L = r6m::DragListId;
  std::vector<L> all;
  for (size_t i = 0; i < r6m::kDragLists; ++i) all.push_back(L(i));
  EXPECT_EQ(r6app::DragListOrder(), all);
  std::set<L> lists;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    if (e.list.id == L::kCount) {
      EXPECT_FALSE(e.list.scroll || e.list.drag);
      continue;
    }
    EXPECT_TRUE(lists.insert(e.list.id).second) << "a list of two windows";
    EXPECT_FALSE(e.list.scroll && e.list.drag);
  }
  EXPECT_EQ(lists, (std::set<L>{L::kMusicList, L::kCraftingRecipes, L::kBattlePassEx, L::kWikiPage,
                                L::kTargetDrops, L::kCalendar, L::kMissions, L::kItemShop,
                                L::kTracker, L::kRanking}));
}

// The storage group is one press row of several windows: the password box
// leads it, the refine window and the chests follow, each its share; a
// shared row gathers from no single entry.
TEST(WindowTable, TheStorageGroupIsSharedInItsOrder) {
  std::vector<std::string> keys;
  for (const WindowEntry* e : r6app::RowShares(R::kStorageGroup)) keys.push_back(e->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"textinput", "report", "refine", "safebox"}));
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    if (e.share.order == 0) continue;
    EXPECT_TRUE(e.share.gather);
    EXPECT_FALSE(e.gather) << "a shared row's boxes come from its shares";
    const auto& shares = r6app::RowShares(e.pressRow);
    EXPECT_NE(std::find(shares.begin(), shares.end(), &e), shares.end());
  }
  EXPECT_TRUE(r6app::RowShares(R::kCount).empty());
}

// The 74 window-area candidates by place: the key of the window whose box
// stands there, "" for the HUD's own boxes.
const std::vector<std::string> kAreaRows = {
    "options",    "inventory",  "inventory",  "inventory",   "inventory",  "character",
    "character",  "character",  "",           "questdialog", "shop",       "question",
    "targetboard", "targetboard", "atlas",    "inventory",   "",           "",
    "",           "",           "",           "chatlink",    "shop",       "character",
    "messenger",  "whisper",    "guild",      "exchange",    "exchange",   "safebox",
    "mallstorage", "textinput", "refine",     "textinput",   "guild",      "markpicker",
    "build",      "buildplacer", "musiclist", "autoskill",   "cube",       "sash",
    "crafting",   "attr67",     "chatlog",    "chat",        "dragonsoul", "soulrefine",
    "soulrefine", "guildwar",   "gamemenu",   "calendar",    "missions",   "switchbot",
    "storage",    "storage",    "shopsearch", "shopsearch",  "gemshop",    "gemshop",
    "itemshop",   "dungeons",   "biologist",  "battlepass",  "battlepass", "zodiac",
    "ranking",    "pet",        "wiki",       "track",       "battlepassex", "battlepassex",
    "dailyreward", "dailyreward"};

// The window areas are read in their 74 places, each once; a built window's
// boxes stand at the places the list gives it, and only there.
TEST(WindowTable, WindowAreasStandInTheirPlaces) {
  ASSERT_EQ(kAreaRows.size(), 74u);
  std::vector<int> all;
  for (int i = 1; i <= 74; ++i) all.push_back(i);
  EXPECT_EQ(r6app::AreaOrders(), all);
  std::set<int> taken;
  for (const WindowEntry& e : WindowTable()) {
    SCOPED_TRACE(e.key);
    for (const r6app::AreaRow& row : e.areas) {
      if (row.order == 0) continue;
      ASSERT_GE(row.order, 1);
      ASSERT_LE(row.order, 74);
      EXPECT_EQ(kAreaRows[size_t(row.order - 1)], e.key) << "place " << row.order;
      EXPECT_TRUE(row.box);
      EXPECT_TRUE(taken.insert(row.order).second) << "place " << row.order << " twice";
    }
  }
  for (size_t i = 0; i < kAreaRows.size(); ++i) {
    if (!kAreaRows[i].empty()) {
      EXPECT_TRUE(taken.count(int(i) + 1)) << kAreaRows[i] << " " << i + 1;
    }
  }
}

}  // namespace
