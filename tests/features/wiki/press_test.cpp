// The wiki's presses over hand-filled buttons records: what each box
// changes, the sheet over the page, the back button's ladder, the search
// field and the boxes that must act on nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "ui/tables/game_tables.h"
#include "tests/app/hud/hostile_wheel.h"

namespace wiki_press_test {

using r6app::WikiButtons;
using r6app::WikiState;
using r6m::Box;

class WikiPress : public ::testing::Test {
 protected:
  void SetUp() override {
    s.view.open = true;
    s.buttons.drawing = 7;
    s.buttons.window = {0, 0, 800, 400};
  }
  void Press(const Box& box) { r6app::PressWiki(s, r6m::Typing(hud), c, box, s.buttons.drawing); }

  r6m::WindowContext c;
  r6m::HudState hud;
  WikiState s;
};

TEST_F(WikiPress, SheetHistoryAndModality) {
  WikiButtons& b = s.buttons;
  b.sheetRows.resize(3);
  b.close = {1, 1, 10, 10};
  r6app::OpenWikiSheet(s, 100);  // A
  s.view.sheet.shown = true;
  s.view.sheet.vnum = 100;
  s.view.sheet.rows.resize(3);
  s.view.sheet.rows[0].linkItem = 200;  // B
  s.view.sheet.rows[1].linkItem = 100;  // A itself
  s.view.sheet.rows[2].bestiaryIndex = 4;
  s.view.sheet.firstRow = 6;
  s.sheetTab = 1;

  Press(b.close);
  EXPECT_TRUE(s.view.open) << "while a sheet shows only its boxes count";
  Press(b.sheetRows[1]);
  EXPECT_EQ(s.wikiHistory, std::vector<uint32_t>{100}) << "its own item opens nothing";
  Press(b.sheetRows[0]);
  EXPECT_EQ(s.wikiHistory, (std::vector<uint32_t>{100, 200}));
  EXPECT_EQ(s.view.sheet.firstRow, 0);
  EXPECT_EQ(s.sheetTab, 0);
  Press(b.sheetSwitch);
  EXPECT_EQ(s.sheetTab, 1);
  Press(b.sheetSwitch);
  EXPECT_EQ(s.sheetTab, 0);
  s.view.sheet.firstRow = 3;
  Press(b.sheetBack);
  EXPECT_EQ(s.wikiHistory, std::vector<uint32_t>{100}) << "back shows A again";
  EXPECT_EQ(s.view.sheet.firstRow, 0);
  Press(b.sheetIcon);
  EXPECT_EQ(s.itemCard.vnum, 100);
  EXPECT_EQ(s.itemCard.count, 1);
  Press(b.sheetRows[2]);
  EXPECT_TRUE(s.wikiHistory.empty()) << "a monster row leaves the sheets for its page";
  EXPECT_EQ(s.view.page, 3);
  EXPECT_EQ(s.wikiPageLoaded, 3);
  EXPECT_EQ(s.bestiarySelected, 4);
  EXPECT_TRUE(s.view.detailShown);
}

TEST_F(WikiPress, BackButtonLadder) {
  WikiButtons& b = s.buttons;
  // On the maps with a map shown: to the list at its saved scroll, then home.
  s.view.page = 4;
  s.view.mapsShown = true;
  s.view.detailShown = true;
  s.wikiMapListScroll = 6;
  Press(b.back);
  EXPECT_EQ(s.view.page, 4);
  EXPECT_FALSE(s.view.detailShown);
  EXPECT_EQ(s.view.scroll, 6);
  Press(b.back);
  EXPECT_EQ(s.view.page, 0);
  // On the bestiary: the monster page, then the picker, then home.
  s.view.page = 3;
  s.view.mapsShown = false;
  s.view.bestiaryShown = true;
  s.view.detailShown = true;
  s.view.mapPickerOpen = true;
  s.bestiaryListScroll = 2;
  Press(b.back);
  EXPECT_FALSE(s.view.detailShown);
  EXPECT_EQ(s.view.scroll, 2);
  EXPECT_TRUE(s.view.mapPickerOpen);
  Press(b.back);
  EXPECT_FALSE(s.view.mapPickerOpen);
  EXPECT_EQ(s.view.page, 3);
  Press(b.back);
  EXPECT_EQ(s.view.page, 0);
}

TEST_F(WikiPress, BestiaryControls) {
  WikiButtons& b = s.buttons;
  b.levelTabs.resize(6);
  b.cards.resize(2);
  b.cardIndexes = {5, 9};
  for (int32_t want : {1, 2, 0, 1}) {
    Press(b.typeBox);
    EXPECT_EQ(s.bestiaryKind, want);
  }
  s.view.scroll = 4;
  Press(b.cards[1]);
  EXPECT_EQ(s.bestiarySelected, 9);
  EXPECT_TRUE(s.view.detailShown);
  EXPECT_EQ(s.bestiaryListScroll, 4);
  EXPECT_EQ(s.view.scroll, 0);
  // Previous and next step through the grid's order, wrapping at both ends.
  s.bestiaryShown = {9, 5, 7};
  struct Step {
    const Box* box;
    int32_t from, want;
  };
  const Step steps[] = {{&b.previous, 9, 7}, {&b.next, 7, 9}, {&b.next, 9, 5},
                        {&b.next, 42, 5}};  // a monster not in the list steps from the first
  for (const Step& step : steps) {
    s.bestiarySelected = step.from;
    s.view.scroll = 3;
    Press(*step.box);
    EXPECT_EQ(s.bestiarySelected, step.want) << step.from;
    EXPECT_EQ(s.view.scroll, 0);
  }
  Press(b.levelTabs[4]);
  EXPECT_EQ(s.view.levelFilter, 4);
  Press(b.mapBox);
  EXPECT_TRUE(s.view.mapPickerOpen);
}

TEST_F(WikiPress, ListsOfTheSearchHomeAndGuides) {
  WikiButtons& b = s.buttons;
  b.chips.resize(2);
  b.chipLinks = {{4, 10}, {4, 99}};
  s.view.detailShown = true;
  Press(b.chips[0]);
  EXPECT_EQ(s.view.page, 10) << "link 4 shows that page";
  EXPECT_FALSE(s.view.detailShown);
  Press(b.chips[1]);
  EXPECT_EQ(s.view.page, 0) << "a page outside the table shows the home page";

  b.tiles.resize(7);
  for (const auto& [tile, page] : std::vector<std::pair<int, int32_t>>{{0, 1}, {1, 3}, {4, 10}, {6, 4}}) {
    Press(b.tiles[size_t(tile)]);
    EXPECT_EQ(s.view.page, page) << "tile " << tile;
  }

  // A most-searched chip: a monster by its complement, else an item's sheet.
  s.view.topSearches = {{"", U"Segador", 1093, ~4, ""}, {"", U"Pergamino", 25040, 1, ""}};
  b.topSearches.resize(2);
  Press(b.topSearches[1]);
  EXPECT_EQ(s.wikiHistory, std::vector<uint32_t>{25040});
  s.wikiHistory.clear();
  Press(b.topSearches[0]);
  EXPECT_EQ(s.bestiarySelected, 4);

  // The day button offers a day of the strip only.
  s.view.events.days.resize(5);
  s.wikiEventDay = 0;
  for (const auto& [day, chosen] : std::vector<std::pair<int32_t, int32_t>>{{7, 0}, {-1, 0}, {5, 0}, {3, 3}}) {
    s.view.events.suggestedDay = day;
    Press(b.dayButton);
    EXPECT_EQ(s.wikiEventDay, chosen) << day;
  }

  s.view.searchShown = true;
  s.view.searchText = U"lo";
  s.view.tabTitles = {U"Inicio", U"Primeros", U"Reglas"};
  s.view.foundPages = {U"Reglas"};
  b.foundPageBoxes.resize(1);
  Press(b.foundPageBoxes[0]);
  EXPECT_EQ(s.view.page, 2);
  EXPECT_FALSE(s.view.searchShown);
  EXPECT_TRUE(s.view.searchText.empty());

  s.view.foundItemVnums = {77};
  b.foundItemBoxes.resize(1);
  Press(b.foundItemBoxes[0]);
  EXPECT_EQ(s.wikiHistory, std::vector<uint32_t>{77});
}

TEST_F(WikiPress, SearchFieldOpensTheTypingLineWithTheText) {
  s.view.searchText = U"lob";
  Press(s.buttons.search);
  EXPECT_TRUE(hud.typing.open);
  EXPECT_EQ(hud.typing.target, r6app::WikiSearchTarget());
  EXPECT_EQ(hud.typing.text, U"lob");
  EXPECT_EQ(hud.typing.cursor, 3);
  EXPECT_TRUE(s.view.searchShown);
  Press(s.buttons.back);
  EXPECT_FALSE(hud.typing.open) << "back leaves the search and its typing";
  EXPECT_FALSE(s.view.searchShown);
  Press(s.buttons.search);
  Press(s.buttons.close);
  EXPECT_FALSE(s.view.open);
  EXPECT_FALSE(hud.typing.open);
}

// Boxes that act on nothing: the panel itself, the press ending a drag, and
// a box of an earlier drawing's record.
TEST_F(WikiPress, PressesThatActOnNothing) {
  WikiButtons& b = s.buttons;
  b.tabs.resize(12);
  s.wikiDragged = true;
  Press(b.tabs[5]);
  EXPECT_EQ(s.view.page, 0) << "the press ending a drag is swallowed";
  EXPECT_FALSE(s.wikiDragged);
  Press(b.window);
  EXPECT_EQ(s.view.page, 0);
  r6app::PressWiki(s, r6m::Typing(hud), c, b.tabs[5], b.drawing - 1);
  EXPECT_EQ(s.view.page, 0) << "a box of an earlier record";
  const Box copy = b.tabs[5];
  Press(copy);
  EXPECT_EQ(s.view.page, 0) << "a box that is not the record's own";
  Press(b.tabs[5]);
  EXPECT_EQ(s.view.page, 5);
}

}  // namespace wiki_press_test

namespace wiki_press_test {

// The wheel and a held finger move the shown sheet's rows, else the page;
// the wheel by whole notches, and hostile turns neither jump nor stop it.
TEST_F(WikiPress, WheelAndDragMoveTheSheetElseThePage) {
  s.view.scroll = 2;
  EXPECT_FALSE(r6app::WheelWiki(s, 900, 10, -1)) << "outside the window";
  EXPECT_TRUE(r6app::WheelWiki(s, 10, 10, -1));
  EXPECT_EQ(s.view.scroll, 3);
  EXPECT_TRUE(r6app::WheelWiki(s, 10, 10, 1));
  EXPECT_EQ(s.view.scroll, 2);
  s.view.sheet.shown = true;
  s.view.sheet.rowCount = 7;  // five rows shown: two to scroll
  for (int notch = 0; notch < 4; ++notch) r6app::WheelWiki(s, 10, 10, -1);
  EXPECT_EQ(s.view.sheet.firstRow, 2);
  EXPECT_EQ(s.view.scroll, 2) << "the page stays under the sheet";
  // Whole notches: half a notch waits for the next half.
  EXPECT_TRUE(r6app::WheelWiki(s, 10, 10, 0.5f));
  EXPECT_EQ(s.view.sheet.firstRow, 2);
  EXPECT_TRUE(r6app::WheelWiki(s, 10, 10, 0.5f));
  EXPECT_EQ(s.view.sheet.firstRow, 1);
  r6test::CheckHostileTurns(
      1, 2, [&](int32_t first) { s.view.sheet.firstRow = first, s.wheelCarry = 0; },
      [&](float delta) { return r6app::WheelWiki(s, 10, 10, delta); },
      [&] { return s.view.sheet.firstRow; });

  r6m::ListScroll list;
  int32_t* first = nullptr;
  s.buttons.sheetPanel = {0, 0, 100, 50};
  EXPECT_TRUE(r6app::WikiListDrag(s, &s.buttons.sheetPanel, list, first));
  EXPECT_EQ(first, &s.view.sheet.firstRow);
  EXPECT_EQ(list.hi, 2);
  EXPECT_FALSE(r6app::WikiListDrag(s, &s.buttons.content, list, first)) << "the page under a sheet";
  s.view.sheet.shown = false;
  s.view.lineCount = 50;
  s.buttons.linesShown = 20;
  s.buttons.content = {0, 0, 100, 400};
  EXPECT_TRUE(r6app::WikiListDrag(s, &s.buttons.content, list, first));
  EXPECT_EQ(first, &s.view.scroll);
  EXPECT_EQ(list.hi, 30);
  EXPECT_FLOAT_EQ(list.rowHeight, 20);
  EXPECT_FALSE(r6app::WikiListDrag(s, &s.buttons.back, list, first));
}

// A press held on a sheet row, moved frame by frame as the held presses move
// it, then let go near the row: a drag of the sheet is no press on the row
// (no item pushed, no sound), a press that stayed put still acts.
TEST_F(WikiPress, PressEndingASheetDragIsNoPress) {
  r6m::GameTables tables;
  r6app::Settings settings;
  settings.options.sound = 1;
  std::vector<std::string> played;
  tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
    return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
  };
  tables.interfaceSounds.load = [](const std::string& path) {
    return std::vector<uint8_t>(path.begin(), path.end());
  };
  tables.interfaceSounds.play = [&](const r6m::SoundSamples& samples, float) {
    for (const auto& [name, cached] : tables.interfaceSounds.cache) {
      if (cached == samples) played.push_back(name);
    }
  };
  c.tables = &tables;
  c.settings = &settings;

  WikiButtons& b = s.buttons;
  b.sheetPanel = {0, 0, 100, 50};
  b.sheetVisibleRows = 5;  // rows of 10
  for (int i = 0; i < 5; ++i) b.sheetRows.push_back({0, 10.0f * float(i), 100, 10});
  r6app::WikiView::ItemSheet& sheet = s.view.sheet;
  sheet.shown = true;
  sheet.vnum = 100;
  sheet.rowCount = 9;
  sheet.rows.resize(5);
  for (int i = 0; i < 5; ++i) sheet.rows[size_t(i)].linkItem = uint32_t(200 + i);
  const Box& row = b.sheetRows[1];
  const float startY = 15;

  struct Case {
    const char* name;
    int32_t firstRow;
    std::vector<float> moves;  // the finger's height each held frame, in rows from where it went down
    int32_t movedTo;           // the sheet's first row when let go
    bool acts;
  };
  const Case cases[] = {
      {"a press that stays put", 2, {0, 0}, 2, true},
      {"a wiggle within half a row", 2, {0.2f, 0.45f, -0.4f}, 2, true},
      {"a drag down past half a row", 2, {0.3f, 0.7f}, 1, false},
      {"a drag up by two rows", 2, {-1, -2}, 4, false},
      {"a drag that comes back to the row", 2, {1.2f, 0.1f}, 2, false},
      {"a drag against the sheet's top", 0, {0.8f, 1.5f}, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    s.wikiHistory = {100};
    sheet.firstRow = k.firstRow;
    played.clear();
    r6m::ListDrag drag;
    for (const float m : k.moves) r6app::DragWiki(s, drag, &row, startY + m * 10, startY);
    EXPECT_EQ(sheet.firstRow, k.movedTo);
    // The frame the finger lifts: nothing held, then the press it left.
    r6app::DragWiki(s, drag, nullptr, 0, 0);
    Press(row);
    const std::vector<uint32_t> history = k.acts ? std::vector<uint32_t>{100, 201} : std::vector<uint32_t>{100};
    const std::vector<std::string> sounds = k.acts ? std::vector<std::string>{"click"} : std::vector<std::string>{};
    EXPECT_EQ(s.wikiHistory, history);
    EXPECT_EQ(played, sounds);
    EXPECT_FALSE(s.wikiDragged) << "the mark goes with the press it ate";
  }

  // A drag let go off every box leaves no press behind; its mark must not
  // eat the next tap, even one that comes down and up between two frames.
  s.wikiHistory = {100};
  sheet.firstRow = 2;
  r6m::ListDrag drag;
  for (const float m : {0.5f, 3.0f}) r6app::DragWiki(s, drag, &row, startY + m * 10, startY);
  r6app::DragWiki(s, drag, nullptr, 0, 0);
  r6app::DragWiki(s, drag, nullptr, 0, 0);
  Press(row);
  EXPECT_EQ(s.wikiHistory, (std::vector<uint32_t>{100, 201}));

  // Without a sheet the finger moves the page by its lines, and marks nothing.
  sheet.shown = false;
  s.view.scroll = 5;
  s.view.lineCount = 50;
  b.linesShown = 20;
  b.content = {0, 0, 100, 400};
  drag = {};
  for (const float y : {100.0f, 60.0f}) r6app::DragWiki(s, drag, &b.content, y, 100);
  EXPECT_EQ(s.view.scroll, 7);
  EXPECT_FALSE(s.wikiDragged);
}

}  // namespace wiki_press_test
