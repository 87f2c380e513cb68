// The wiki's frame logic: tab titles, the search mode, the page's scroll
// with the last drawing's counts, the search itself and the presses.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "tests/support/run_process.h"
#include "tests/support/counting_loader.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace wiki_frame_test {

using r6app::WikiState;
using r6app::WikiView;

// Each test runs on a new instance, so the files, the read counts and the name lookups start empty
// and nothing carries over. SetUp wires the fixture's maps into the wiki's inputs, and a test then
// fills those maps, sets the view and calls Update() as one frame or FillWikiSearch directly.
class WikiFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests add their files after this line, so the loader has to see later changes of the map;
    // `reads` then tells how often each path was loaded.
    tables.load = r6test::CountingLoader(files, reads);
    tables.gameStrings.looked = true;
    tables.itemTableLooked = true;
    c.tables = &tables;
    // The lambda reads `itemNames` at each call, so names added after SetUp count. An unknown
    // number gives an empty name, and find() keeps the lookup from adding an entry.
    in.itemName = [this](uint32_t vnum) {
      ++nameLookups;
      const auto it = itemNames.find(vnum);
      return it == itemNames.end() ? std::u32string() : it->second;
    };
    in.mobName = [this](uint32_t race) {
      const auto it = mobNames.find(race);
      return it == mobNames.end() ? std::u32string() : it->second;
    };
    // A closed wiki skips the whole update, so each test starts with it open; ClosedDoesNothing
    // turns this off again.
    s.view.open = true;
  }

  void Update() { r6app::UpdateWiki(s, hud.typing, c, in); }

  // A text page of `n` numbered lines as the page's file.
  void TextPage(int page, int n) {
    // Every line ends in LF, and the last LF adds no further line: n = 100 gives "linea 0" to
    // "linea 99" and a line count of 100.
    std::string file;
    for (int i = 0; i < n; ++i) file += "linea " + std::to_string(i) + "\n";
    files[std::string("text/wiki/") + r6app::kWikiPages[page].key + ".txt"] = file;
  }

  // An item needs both entries: the search takes its candidates and icons from the item table and
  // their names from the lookup.
  void AddItem(uint32_t vnum, const std::u32string& name) {
    tables.itemTable.items[vnum].icon = "icon/" + std::to_string(vnum) + ".tga";
    itemNames[vnum] = name;
  }

  r6m::GameTables tables;
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  std::map<uint32_t, std::u32string> itemNames, mobNames;
  // Calls of itemName only; mobName is not counted. With a single item in the table, one run of
  // the search adds exactly 1.
  int nameLookups = 0;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  r6m::HudState hud;
  WikiState s;
};

TEST_F(WikiFrame, TabTitlesFromGameStringsElseBuiltIn) {
  tables.gameStrings.table["WIKI_PAGE_GAMERULES"] = "Normas";
  tables.gameStrings.table["WIKI_PAGE_EVENTS"] = "WIKI_PAGE_EVENTS";
  Update();
  // An ASSERT, since the lines below index up to 11 and would read past a shorter list.
  ASSERT_EQ(s.view.tabTitles.size(), 12u);
  EXPECT_EQ(s.view.tabTitles[11], U"Normas");
  EXPECT_EQ(s.view.tabTitles[10], U"Eventos") << "a string equal to its key is none";
  EXPECT_EQ(s.view.tabTitles[7], U"Biólogo");
  EXPECT_EQ(s.view.tabIcons[11], "c_rules");
  EXPECT_EQ(s.view.trail, std::vector<std::u32string>{U"Inicio"});
  EXPECT_TRUE(s.view.homeShown);
  EXPECT_EQ(r6app::WikiTopicOf("events"), 10);
  // Keys match by exact case; an unknown or empty key gives 0, the same number as the home page.
  EXPECT_EQ(r6app::WikiTopicOf("Events"), 0);
  EXPECT_EQ(r6app::WikiTopicOf(""), 0);
}

TEST_F(WikiFrame, ClosedDoesNothing) {
  s.view.open = false;
  Update();
  EXPECT_TRUE(s.view.tabTitles.empty());
}

// The text page: loaded once per change of page, its scroll clamped with the
// last drawing's count of lines, reset by a change of page and kept otherwise.
TEST_F(WikiFrame, TextPageScrollAndLoads) {
  TextPage(11, 100);
  TextPage(9, 5);
  s.view.page = 11;
  s.view.scroll = 50;
  Update();  // first frame: the record's default of 0 lines shown counts as 1
  EXPECT_EQ(s.view.scroll, 0) << "a change of page resets the scroll";
  EXPECT_EQ(s.view.lineCount, 100);
  // The view gets a window of at most 80 lines, while lineCount still tells the whole page's 100
  // for the clamp.
  EXPECT_EQ(s.view.lines.size(), 80u);
  EXPECT_EQ(s.view.trail, (std::vector<std::u32string>{U"Inicio", U"Reglas"}));
  struct Step {
    int32_t page, scroll, linesShown;
    int32_t wantScroll;
    bool up, down;
  };
  // The steps share one state, so their order matters: each row's page is compared with the row
  // before. The largest scroll is the line count less the lines shown, with at least 1 shown: 100
  // - 1 = 99, 100 - 20 = 80. At 80 of 80 canScrollDown is false. Page 9 has 5 lines for 20 places,
  // so neither direction is open.
  const Step steps[] = {
      {11, 50, 0, 50, true, true},    // the default count of 1: at most 99
      {11, 500, 0, 99, true, false},
      {11, 95, 20, 80, true, false},  // the last screen stays full
      {11, -4, 20, 0, false, true},
      {11, 7, 20, 7, true, true},     // the same page keeps its scroll
      {9, 3, 20, 0, false, false},    // another page starts at its top
      {11, 9, 20, 0, false, true},
  };
  for (const Step& step : steps) {
    s.view.page = step.page;
    s.view.scroll = step.scroll;
    // Stands in for the drawing, which reports how many lines fitted; the next update clamps with
    // it.
    s.buttons.linesShown = step.linesShown;
    Update();
    EXPECT_EQ(s.view.scroll, step.wantScroll) << step.page << " " << step.scroll;
    EXPECT_EQ(s.view.canScrollUp, step.up) << step.scroll;
    EXPECT_EQ(s.view.canScrollDown, step.down) << step.scroll;
  }
  // One load for the first frame and one for the return from page 9; the five steps in between
  // reuse the loaded page.
  EXPECT_EQ(reads["text/wiki/gamerules.txt"], 2) << "once per change of page";
  EXPECT_EQ(s.view.lines.front().text, U"linea 0");
}

TEST_F(WikiFrame, SpecialPagesResetTheirScrollOnAChangeOfPage) {
  struct Step {
    int32_t page, scroll, eventsMax;
    int32_t want;
  };
  // The events page clamps with the drawing's eventsMaxScroll, so 30 becomes 20. The maps page
  // takes its limit from its own list. The last row resets because the maps page came in between,
  // though page 10 was shown before.
  const Step steps[] = {
      {10, 5, 20, 0},  // to the events page: reset
      {10, 5, 20, 5},  // the same page keeps it
      {10, 30, 20, 20},
      {4, 5, 20, 0},   // to the maps: reset
      {4, 5, 20, 5},
      {10, 5, 20, 0},  // and back
  };
  // Enough maps for the list to scroll five rows.
  for (int i = 0; i < 20; ++i) s.wikiMaps.emplace_back().name = r6m::DecodeUtf8(std::to_string(i));
  for (const Step& step : steps) {
    s.view.page = step.page;
    s.view.scroll = step.scroll;
    s.buttons.eventsMaxScroll = step.eventsMax;
    Update();
    EXPECT_EQ(s.view.scroll, step.want) << step.page;
  }
  // The last step ended on the events page, so the flag set by the maps steps must be cleared
  // again.
  EXPECT_TRUE(s.view.mapsShown == false && s.view.eventsShown);
}

// Before any drawing the clamps read a fresh record's counts: 6 picker rows,
// and no extra rows for the search.
TEST_F(WikiFrame, FirstFrameClampsUseTheFreshRecordsDefaults) {
  s.bestiaryLoaded = true;
  for (int i = 0; i < 20; ++i) s.bestiaryMaps.emplace_back("MAP_" + std::to_string(i), U"Mapa");
  s.view.page = 3;
  // Marks page 3 as the one already loaded. Otherwise the update would see a change of page and
  // reset the scroll to 0 before the clamp could be tested.
  s.wikiPageLoaded = 3;
  s.view.mapPickerOpen = true;
  s.view.scroll = 9;
  Update();
  // The 20 maps and one further choice make 11 rows of two; 11 - 6 shown leaves 5 as the largest
  // scroll, so 9 becomes 5.
  EXPECT_EQ(s.view.scroll, 5) << "21 names in rows of two, 6 rows shown";
  // Five rows of two are scrolled past, so 21 - 10 = 11 names remain for the 12 places of the six
  // rows.
  EXPECT_EQ(s.view.pickerNames.size(), 11u);
  EXPECT_EQ(s.view.pickerNames.front(), U"Mapa");

  r6app::WikiState fresh;
  fresh.view.open = true;
  fresh.view.searchShown = true;
  fresh.view.searchText = U"lobo";
  fresh.view.scroll = 9;
  r6app::UpdateWiki(fresh, hud.typing, c, in);
  // The search text is set, so the search mode stays; with a default of no extra rows the scroll
  // of 9 falls to 0.
  EXPECT_EQ(fresh.view.scroll, 0);
}

TEST_F(WikiFrame, SearchModeFollowsTheTypingLine) {
  TextPage(11, 3);
  s.view.page = 11;
  s.view.searchShown = true;
  Update();
  EXPECT_FALSE(s.view.searchShown) << "an empty search with the line closed falls back";
  // The page is filled in the same update that leaves the search, so no empty frame lies between.
  EXPECT_EQ(s.view.lineCount, 3);

  s.view.searchShown = true;
  hud.typing.open = true;
  // The typing line is shared by the HUD; the target tells the wiki that this text is meant for
  // its search.
  hud.typing.target = r6app::WikiSearchTarget();
  hud.typing.text = U"es";
  s.view.scroll = 9;
  s.buttons.searchMaxScroll = 4;
  Update();
  EXPECT_TRUE(s.view.searchShown);
  EXPECT_TRUE(s.view.searchTyping);
  EXPECT_EQ(s.view.searchText, U"es");
  // The search clamps with its own count from the last drawing, 4, and not with the page's three
  // lines.
  EXPECT_EQ(s.view.scroll, 4);
  EXPECT_EQ(s.view.trail, (std::vector<std::u32string>{U"Inicio", U"Búsqueda"}));

  hud.typing.open = false;
  Update();
  EXPECT_TRUE(s.view.searchShown) << "typed text keeps the search";
  EXPECT_FALSE(s.view.searchTyping);
  // The text was copied into the view while typing, so it outlives the closed line.
  EXPECT_EQ(s.view.searchText, U"es");
}

TEST_F(WikiFrame, FoldingMatchesPythonsTable) {
  const r6test::ProcessResult py =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/fold_oracle.py", {});
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream lines(py.out);
  std::u32string from, want;
  unsigned a = 0, b = 0;
  // The script prints pairs of hex code points, a character and its folded form. The loop ends at
  // the end of the output or at the first token that is not hex.
  while (lines >> std::hex >> a >> b) {
    from.push_back(char32_t(a));
    want.push_back(char32_t(b));
  }
  // Two empty strings would compare equal, so a short output must fail here.
  ASSERT_GT(from.size(), 9000u);
  // All characters are folded as one string, which also shows that folding maps one character to
  // one and keeps positions.
  EXPECT_EQ(r6app::FoldWikiText(from), want);
}

TEST_F(WikiFrame, SearchFindsAcrossCaseAndAccents) {
  AddItem(10, U"Espada+0");
  // Numbers 11 to 19 are named "Espada+1" to "Espada+9" and must not be found: only the +0 stands
  // for the series. "Espada+" and "Espada+X" have no such digit after the plus, so they stay in
  // the results.
  for (uint32_t g = 1; g <= 9; ++g) AddItem(10 + g, U"Espada+" + r6m::DecodeUtf8(std::to_string(g)));
  AddItem(30, U"Espada de fuego");
  AddItem(31, U"Espada+");
  AddItem(32, U"Espada+X");
  AddItem(33, U"Straße");
  AddItem(34, U"Escudo");
  s.view.searchShown = true;
  s.view.tabTitles = {U"Inicio", U"Espadas y más"};
  for (const std::u32string text : {U"ESPADA", U"espada", U"Espadá"}) {
    s.view.searchText = text;
    r6app::FillWikiSearch(s, c, in);
    SCOPED_TRACE(r6m::EncodeUtf8(text));
    // Results come in order of item number, and foundItems runs parallel to this list with pairs
    // of icon and name.
    EXPECT_EQ(s.view.foundItemVnums, (std::vector<int32_t>{10, 30, 31, 32}));
    EXPECT_EQ(s.view.foundItems.front().second, U"Espada+0");
    EXPECT_EQ(s.view.foundItems.front().first, "icon/10.tga");
    EXPECT_EQ(s.view.itemTotal, 4);
    EXPECT_EQ(s.view.foundPages, std::vector<std::u32string>{U"Espadas y más"});
  }
  s.view.searchText = U"straße";
  r6app::FillWikiSearch(s, c, in);
  EXPECT_EQ(s.view.foundItemVnums, std::vector<int32_t>{33});
  s.view.searchText = U"strasse";
  r6app::FillWikiSearch(s, c, in);
  EXPECT_TRUE(s.view.foundItemVnums.empty()) << "ß is not folded";
  // "e" occurs in most of the names, so the empty result comes from the length of the text and not
  // from a lack of matches.
  s.view.searchText = U"e";
  r6app::FillWikiSearch(s, c, in);
  EXPECT_TRUE(s.view.foundItems.empty() && s.view.foundPages.empty()) << "one letter finds nothing";
}

TEST_F(WikiFrame, SearchListsAreCappedAndTotalsCountAll) {
  for (uint32_t i = 0; i < 20; ++i) {
    s.bestiaryMobs.emplace_back().vnum = 100 + i;
    // The number and the place in the list differ on purpose: index 3 below is the monster 103,
    // since a result carries its place in bestiaryMobs.
    mobNames[100 + i] = U"Lobo " + r6m::DecodeUtf8(std::to_string(i));
    AddItem(1000 + i * 10, U"Lobo colmillo " + r6m::DecodeUtf8(std::to_string(i)));
  }
  for (int i = 0; i < 10; ++i) {
    s.wikiMaps.emplace_back().name = U"Valle del lobo " + r6m::DecodeUtf8(std::to_string(i));
  }
  s.view.searchText = U"lobo";
  r6app::FillWikiSearch(s, c, in);
  // Each list has its own cap, 14 monsters, 12 items and 8 maps, but the totals go on counting
  // past it: 20, 20 and 10.
  EXPECT_EQ(s.view.foundMonsters.size(), 14u);
  EXPECT_EQ(s.view.monsterTotal, 20);
  EXPECT_EQ(s.view.foundMonsters[3].index, 3);
  EXPECT_EQ(s.view.foundItems.size(), 12u);
  EXPECT_EQ(s.view.itemTotal, 20);
  EXPECT_EQ(s.view.foundMaps.size(), 8u);
  EXPECT_EQ(s.view.mapTotal, 10);
}

// One computation per change of the text; a forgotten search runs again.
TEST_F(WikiFrame, SearchComputesOncePerTextChange) {
  AddItem(10, U"Espada");
  s.view.searchText = U"";
  r6app::FillWikiSearch(s, c, in);
  EXPECT_EQ(nameLookups, 0) << "an empty text at the start equals the last computation";
  s.view.searchText = U"esp";
  for (int frame = 0; frame < 5; ++frame) r6app::FillWikiSearch(s, c, in);
  EXPECT_EQ(nameLookups, 1);
  // The empty text has to pass through FillWikiSearch to be noticed as a change. It looks up no
  // names itself, and only the last text is remembered, so "esp" is computed anew.
  s.view.searchText = U"";
  r6app::FillWikiSearch(s, c, in);
  s.view.searchText = U"esp";
  r6app::FillWikiSearch(s, c, in);
  EXPECT_EQ(nameLookups, 2) << "the same text again after a change searches again";
  r6app::ForgetWikiSearch(s);
  r6app::FillWikiSearch(s, c, in);
  EXPECT_EQ(nameLookups, 3);
  // The remembered text lives in the WikiState, so a second state with the same text does its own
  // lookup.
  WikiState other;  // another application's search starts afresh
  other.view.searchText = U"esp";
  r6app::FillWikiSearch(other, c, in);
  EXPECT_EQ(nameLookups, 4);
}

}  // namespace wiki_frame_test
