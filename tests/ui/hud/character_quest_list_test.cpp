// The character window's quest list on the window rig: the server's
// category word, headers with no quests, letter names for titles cut short,
// counter lines naming a quest by tag, the read marks and their file (read
// back by Python), the drag's row steps and the wheel's fraction.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/hud/hostile_wheel.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "ui/hud/character.h"

namespace {

using r6m::CharacterView;
using r6m::CharacterWindow;

class QuestList : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6net::Entity self;
    self.vid = 5;
    self.name = "Ana";
    snapshot.mainVid = 5;
    snapshot.entities.push_back(self);
  }

  // A quest as the server lists it and as the window's update lists it.
  void AddQuest(int32_t index, const std::string& title, const std::u32string& counter = {}) {
    snapshot.quests[uint16_t(index)].title = title;
    CharacterView::Quest q;
    q.index = index;
    q.title = std::u32string(title.begin(), title.end());
    q.counter = counter;
    w.view.quests.push_back(q);
  }

  void Fill(const r6m::CharacterInputs& in = {}) { r6m::FillQuestRows(w, Context(), in); }

  void Category(const std::string& words) {
    std::istringstream in(words);
    r6m::QuestCategoryCommand(w, in);
  }

  // The rows as drawn: one box each, all shown.
  void Drawn() {
    w.buttons.questRows.assign(w.view.questRows.size(), r6m::Box{0, 0, 10, 10});
    w.buttons.questRowIndex.clear();
    for (size_t i = 0; i < w.view.questRows.size(); ++i) w.buttons.questRowIndex.push_back(int32_t(i));
  }

  // The position of the row of quest `index` (-1 none), or of the header of
  // `category`.
  int32_t RowOf(int32_t index) const {
    for (size_t i = 0; i < w.view.questRows.size(); ++i) {
      const CharacterView::QuestRow& row = w.view.questRows[i];
      if (!row.header && w.view.quests[size_t(row.quest)].index == index) return int32_t(i);
    }
    return -1;
  }
  int32_t HeaderOf(int32_t category) const {
    for (size_t i = 0; i < w.view.questRows.size(); ++i) {
      const CharacterView::QuestRow& row = w.view.questRows[i];
      if (row.header && row.category == category) return int32_t(i);
    }
    return -1;
  }

  std::string MarksPath() const { return dir / "quests_read.txt"; }

  CharacterWindow w;
};

TEST_F(QuestList, CategoryWordsPlaceQuestsWithinTheNineCategories) {
  Category(" 12:3 40:0 x 7");
  EXPECT_EQ(w.state.questCategories, (std::map<int32_t, int32_t>{{12, 3}, {40, 0}}));
  Category("12:9 41:-1 99999999999:4 42:99999999999 43:x 44:");
  EXPECT_EQ(w.state.questCategories.at(INT32_MAX), 4);  // saturated, not wrapped
  EXPECT_EQ(w.state.questCategories.at(42), INT32_MAX);
  const struct {
    int32_t index;
    int32_t category;
  } cases[] = {{12, 8}, {40, 0}, {41, 0}, {42, 8}, {43, 0}, {44, 0}, {45, r6m::kDefaultQuestCategory}};
  for (const auto& c : cases) AddQuest(c.index, "Q" + std::to_string(c.index));
  Fill();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].index);
    EXPECT_EQ(w.view.quests[i].category, cases[i].category);
  }
}

TEST_F(QuestList, WithoutQuestsEightClosedHeadersShowAndDoNotOpen) {
  Fill();
  ASSERT_EQ(w.view.questRows.size(), 8u);
  for (int32_t c = 0; c < 8; ++c) {
    const CharacterView::QuestRow& row = w.view.questRows[size_t(c)];
    EXPECT_TRUE(row.header && row.category == c && row.count == 0 && !row.expanded && !row.unread);
  }
  Drawn();
  r6m::PressQuestRow(w, Context(), 3);
  EXPECT_TRUE(w.state.openCategories.empty());
  // A quest of category 8 brings its header; pressing a header opens and
  // closes its category.
  Category("7:8");
  AddQuest(7, "Repetible");
  Fill();
  ASSERT_EQ(w.view.questRows.size(), 9u);
  Drawn();
  r6m::PressQuestRow(w, Context(), HeaderOf(8));
  Fill();
  ASSERT_EQ(w.view.questRows.size(), 10u);
  EXPECT_TRUE(w.view.questRows[8].expanded && w.view.questRows[8].unread);
  EXPECT_EQ(w.view.questRows[9].quest, 0);
  Drawn();
  r6m::PressQuestRow(w, Context(), HeaderOf(8));
  Fill();
  EXPECT_EQ(w.view.questRows.size(), 9u);
  // Presses beyond the drawn rows do nothing.
  for (int32_t k : {-1, 9, 1000}) r6m::PressQuestRow(w, Context(), k);
  EXPECT_TRUE(w.state.openCategories.empty());
}

TEST_F(QuestList, LetterNamesLengthenTitlesThatTheyBeginWith) {
  const struct {
    std::string title;
    int32_t letterQuest;
    std::u32string letter;
    std::u32string shown;
  } cases[] = {
      {"Los lobos", 1, U"Los lobos del paso helado", U"Los lobos del paso helado"},
      {"Los lobos", 1, U"Osos del paso", U"Los lobos"},      // does not begin with the title
      {"Los lobos", 1, U"Los lo", U"Los lobos"},             // shorter
      {"Los lobos", 0x10001, U"Los lobos del paso", U"Los lobos del paso"},  // 16 bits compared
      {"Los lobos", 2, U"Los lobos del paso", U"Los lobos"},  // another quest's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.letter.begin(), c.letter.end()));
    w = CharacterWindow{};
    AddQuest(1, c.title);
    r6m::CharacterInputs in;
    in.questLetters = {{c.letterQuest, c.letter}};
    Fill(in);
    EXPECT_EQ(w.view.quests[0].title, c.shown);
  }
  // The newest letter of a quest names it, and the name stays for the run.
  w = CharacterWindow{};
  AddQuest(1, "Los lobos");
  r6m::CharacterInputs in;
  in.questLetters = {{1, U"Los lobos nuevos"}, {1, U"Los lobos viejos"}};
  Fill(in);
  EXPECT_EQ(w.view.quests[0].title, U"Los lobos nuevos");
  w.view.quests[0].title = U"Los lobos";
  Fill();
  EXPECT_EQ(w.view.quests[0].title, U"Los lobos nuevos");
}

TEST_F(QuestList, CounterLinesNamingAQuestByTagAreExpanded) {
  tables.serverTexts.quests[U"QUEST_NAME"] = U"Misión %d";
  const struct {
    std::u32string counter, shown;
  } cases[] = {
      {U"^QUEST_NAME 12 : 3/10", U"Misión 12 : 3/10"},
      {U"^QUEST_NAME 12*^ : 3/10", U"Misión 12 : 3/10"},
      {U"^QUEST_NAME 12*  : 3/10", U"Misión 12 : 3/10"},
      // The last " : " counts: the tag takes "1 : 2" and cannot be filled.
      {U"^QUEST_NAME 1 : 2 : 3/10", U"QUEST_NAME 1 : 2 : 3/10"},
      {U"Lobos : 1/5", U"Lobos : 1/5"},
      {U"^QUEST_NAME : 3/10", U"^QUEST_NAME : 3/10"},  // too short to name one
      {U" : 3/10", U" : 3/10"},
      {U"^QUEST_NAME 12", U"^QUEST_NAME 12"},  // no value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.counter.begin(), c.counter.end()));
    w = CharacterWindow{};
    AddQuest(1, "Q", c.counter);
    Fill();
    EXPECT_EQ(w.view.quests[0].counter, c.shown);
  }
}

// The file Python reads: its lines, each ended by a line feed.
std::vector<std::string> PythonLines(const std::string& path) {
  const r6test::ProcessResult r = r6test::RunProcess({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "data = open(sys.argv[1], 'rb').read()\n"
                                "assert data == b'' or data.endswith(b'\\n'), data\n"
                                "for line in data.split(b'\\n')[:-1]: print(line.hex())\n",
                                path});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string hex; std::getline(in, hex);) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    lines.push_back(bytes);
  }
  return lines;
}

TEST_F(QuestList, OpeningAQuestMarksItReadInOneLineThatOutlivesTheRun) {
  AddQuest(12, "Lobos");
  AddQuest(13, "Linea\nAna\tOsos");  // a line feed from the server
  AddQuest(14, "Osos");
  Fill();
  for (const CharacterView::Quest& q : w.view.quests) EXPECT_TRUE(q.unread);
  const auto open = [&](int32_t index) {
    Drawn();
    r6m::PressQuestRow(w, Context(), RowOf(index));
    Fill();
  };
  w.state.openCategories.insert(r6m::kDefaultQuestCategory);
  Fill();
  open(12);
  open(12);
  open(13);
  EXPECT_FALSE(w.view.quests[0].unread);
  EXPECT_FALSE(w.view.quests[1].unread);  // read for the run
  EXPECT_TRUE(w.view.quests[2].unread);   // not marked by the other key's line
  EXPECT_EQ(PythonLines(MarksPath()), std::vector<std::string>{"Ana\tLobos"});
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].name, r6m::kRequestDropQuestLetters);
  EXPECT_EQ(requests[0].argument, "12");

  // The next run reads the file once, at its first question.
  w = CharacterWindow{};
  AddQuest(12, "Lobos");
  AddQuest(13, "Linea\nAna\tOsos");
  Fill();
  EXPECT_FALSE(w.view.quests[0].unread);
  EXPECT_TRUE(w.view.quests[1].unread);
  // Another character, or a changed title, is another key.
  snapshot.entities[0].name = "Bea";
  Fill();
  EXPECT_TRUE(w.view.quests[0].unread);
  snapshot.entities[0].name = "Ana";
  snapshot.quests[12].title = "Lobos II";
  Fill();
  EXPECT_TRUE(w.view.quests[0].unread);
}

TEST_F(QuestList, AFileCutShortMidLineTakesTheNextMarkOnALineOfItsOwn) {
  ASSERT_TRUE(r6test::WriteWholeFile(MarksPath(), "Ana\tOsos\nAna\tLob"));
  AddQuest(12, "Lobos");
  AddQuest(14, "Osos");
  w.state.openCategories.insert(r6m::kDefaultQuestCategory);
  Fill();
  EXPECT_TRUE(w.view.quests[0].unread);
  EXPECT_FALSE(w.view.quests[1].unread);
  Drawn();
  r6m::PressQuestRow(w, Context(), RowOf(12));
  EXPECT_EQ(PythonLines(MarksPath()),
            (std::vector<std::string>{"Ana\tOsos", "Ana\tLob", "Ana\tLobos"}));
  EXPECT_EQ(r6app::QuestsReadPath("a/b\\settings.txt"), "a/b\\quests_read.txt");
  EXPECT_EQ(r6app::QuestsReadPath("settings.txt"), "quests_read.txt");
}

// A drag under 0.3 of a row is a tap: its release opens the row. Further
// it scrolls by whole rows, and its release opens nothing.
TEST_F(QuestList, DragScrollsByWholeRowsOnceItMovesThreeTenthsOfARow) {
  r6m::CharacterButtons& b = w.buttons;
  w.view.open = true;
  b.questRowStep = 30;
  b.questMaxScroll = 6;
  b.questList = {0, 0, 200, 300};
  for (int32_t c = 0; c < 8; ++c) Category(std::to_string(c) + ":" + std::to_string(c));
  for (int32_t c = 0; c < 8; ++c) AddQuest(c, "Q");
  Fill();
  Drawn();
  w.view.questScroll = 3;
  const r6m::Box* row = &b.questRows[1];
  const auto hold = [&](float dy) { r6m::DragQuestRows(w, Context(), row, 100 + dy, 100); };
  const auto release = [&]() { r6m::DragQuestRows(w, Context(), nullptr, 0, 0); };
  const auto tap = [&]() {
    r6m::PressQuestRow(w, Context(), 1);
    const bool opened = w.state.openCategories.count(1) != 0;
    w.state.openCategories.clear();
    return opened;
  };
  hold(0);
  hold(0.29f * 30);
  EXPECT_EQ(w.view.questScroll, 3);
  EXPECT_TRUE(tap());
  release();

  const struct {
    float dy;
    int32_t scroll;
  } steps[] = {{0.31f * 30, 3}, {0.6f * 30, 2}, {-1.6f * 30, 5}, {-300, 6}, {300, 0}, {0, 3}};
  hold(0);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.dy);
    hold(s.dy);
    EXPECT_EQ(w.view.questScroll, s.scroll);
  }
  EXPECT_FALSE(tap()) << "the press that ends a moved drag";
  release();
  EXPECT_FALSE(tap()) << "released in this frame";
  release();
  EXPECT_TRUE(tap()) << "taps count again";
  // A box off the list ends the drag; a list that was not drawn takes none.
  hold(0);
  r6m::DragQuestRows(w, Context(), &b.close, 200, 100);
  EXPECT_FALSE(w.state.questDrag.active);
  b.questRowStep = 0;
  hold(90);
  EXPECT_EQ(w.view.questScroll, 3);
}

// Whole rows with the fraction kept, within 0 and the last first row; hostile
// turns neither jump the list nor leave it dead.
TEST_F(QuestList, WheelMovesWholeRowsAndKeepsTheFraction) {
  r6m::CharacterButtons& b = w.buttons;
  b.questList = {100, 50, 200, 300};
  b.questMaxScroll = 6;
  w.view.questScroll = 3;
  EXPECT_FALSE(r6m::WheelQuestRows(w, Context(), 150, 100, 1)) << "closed";
  w.view.open = true;
  EXPECT_FALSE(r6m::WheelQuestRows(w, Context(), 150, 100, 1)) << "another page";
  w.view.page = 3;
  const struct {
    float x, y, delta;
    bool taken;
    int32_t scroll;
  } steps[] = {
      {150, 100, 0.6f, true, 3},  {150, 100, 0.6f, true, 2},  // 1.2: one row, 0.2 kept
      {100, 50, -2.5f, true, 4},                               // -2.3: two rows back
      {300, 100, 1, false, 4},    {150, 350, 1, false, 4},    // right and bottom edges out
      {150, 100, -40, true, 6},   {150, 100, 40, true, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.delta);
    EXPECT_EQ(r6m::WheelQuestRows(w, Context(), s.x, s.y, s.delta), s.taken);
    EXPECT_EQ(w.view.questScroll, s.scroll);
  }
  r6test::CheckHostileTurns(
      3, 6, [&](int32_t first) { w.view.questScroll = first, w.state.questWheel = 0; },
      [&](float delta) { return r6m::WheelQuestRows(w, Context(), 150, 100, delta); },
      [&] { return w.view.questScroll; });
  b.questList = {};
  EXPECT_FALSE(r6m::WheelQuestRows(w, Context(), 150, 100, 1)) << "no list drawn";
}

}  // namespace
