// The desktop hover tip's choice: a quick cell's skill from the second frame
// on and only with the skill values, the opening conditions, quick-slot
// items, emotion boxes (a code without a name shows nothing) and the trade
// grid's cells covered by taller items.
#include "app/hud/hover_tips.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/hud/fixed_buttons.h"
#include "app/hud/window_context.h"
#include "ui/tables/game_tables.h"

namespace {

using r6m::HoverKind;
using r6m::HoverTip;

constexpr r6m::Box kPageCell2{100, 600, 32, 32};
constexpr r6m::Box kBarCell{300, 700, 32, 32};  // fixed box 43 + 8 + 3: row 1, column 3

// A player of race 0, group 1 (slot number 1 is skill 1) with three skills
// learned, a bag item in cell 5 and a desktop screen.
struct Hover : testing::Test {
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6net::Entity player;
  std::array<r6m::Box, r6m::kFixedButtons> fixed{};
  // The character window's emote cells and their emote numbers.
  struct {
    bool open = false;
    std::vector<r6m::Box> emotionBoxes;
    std::vector<int32_t> emotions;
  } character;
  std::array<r6m::Box, 24> trade{};
  r6m::HoverInputs in;
  bool wanted = false;
  bool haveValues = true;

  void SetUp() override {
    snapshot.skillLevels.resize(20);
    snapshot.skillLevels[1].level = 3;
    snapshot.skillLevels[2].level = 0;  // not learned
    snapshot.skillLevels[3].level = 5;  // learned, but the skill book lacks it
    for (uint32_t v : {1u, 2u}) {
      r6m::SkillInfo info;
      info.vnum = v;
      tables.skillBook.skills[v] = info;
    }
    snapshot.inventory[5].vnum = 27001;
    snapshot.inventory[5].count = 3;
    fixed[size_t(r6m::FixedButton::kQuickSlot) + 2] = kPageCell2;
    // The second row's fourth cell.
    fixed[size_t(r6m::FixedButton::kBarCell) + 8 + 3] = kBarCell;
    in.desktop = true;
    in.fixedBoxes = fixed.data();
    in.fixedCount = fixed.size();
  }

  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.snapshot = &snapshot;
    c.tables = &tables;
    return c;
  }

  HoverTip At(float x, float y) {
    in.px = x;
    in.py = y;
    in.characterOpen = character.open;
    in.emotionBoxes = character.emotionBoxes;
    in.emotions = character.emotions;
    return r6m::ChooseHoverTip(Context(), player, in, haveValues, wanted);
  }
};

TEST_F(Hover, QuickCellSkillFromTheSecondFrame) {
  snapshot.quickSlots[2] = {2, 1};
  struct Frame {
    const char* name;
    float x, y;
    bool values;
    HoverKind kind;
    bool wantedAfter;
  };
  const Frame frames[] = {
      {"first frame over the skill asks for values", 110, 610, true, HoverKind::kWaiting, true},
      {"second frame without values draws nothing", 110, 610, false, HoverKind::kNone, true},
      {"with values the tip shows", 131.9f, 631.9f, true, HoverKind::kSkill, true},
      {"off the cell: nothing wanted", 132, 610, true, HoverKind::kNone, false},
      {"back on it: a first frame again", 100, 600, true, HoverKind::kWaiting, true},
  };
  for (const Frame& f : frames) {
    haveValues = f.values;
    const HoverTip tip = At(f.x, f.y);
    EXPECT_EQ(tip.kind, f.kind) << f.name;
    EXPECT_EQ(wanted, f.wantedAfter) << f.name;
    if (tip.kind == HoverKind::kSkill) {
      ASSERT_NE(tip.skill, nullptr);
      EXPECT_EQ(tip.skill->vnum, 1u);
      EXPECT_EQ(tip.box.x, kPageCell2.x);
    }
  }
}

TEST_F(Hover, WhichSlotTheCellShows) {
  struct Case {
    const char* name;
    int32_t quickPage, rowPage1;
    size_t slot;
    r6net::World::QuickSlot content;
    r6m::Box at;
    HoverKind kind;
  };
  const Case cases[] = {
      {"page 0 cell 2", 0, 0, 2, {2, 1}, kPageCell2, HoverKind::kWaiting},
      {"page 1 cell 2 is slot 10", 1, 0, 10, {2, 1}, kPageCell2, HoverKind::kWaiting},
      {"page 1 cell 2 is not slot 2", 1, 0, 2, {2, 1}, kPageCell2, HoverKind::kNone},
      {"bar row 1 on page 2, column 3", 0, 2, 19, {2, 1}, kBarCell, HoverKind::kWaiting},
      {"skill not learned", 0, 0, 2, {2, 2}, kPageCell2, HoverKind::kNone},
      {"skill missing from the book", 0, 0, 2, {2, 3}, kPageCell2, HoverKind::kNone},
      {"slot number 7 stands for no skill", 0, 0, 2, {2, 7}, kPageCell2, HoverKind::kNone},
      {"an item slot shows the bag item", 0, 0, 2, {1, 5}, kPageCell2, HoverKind::kItem},
      {"an item slot on an empty cell", 0, 0, 2, {1, 6}, kPageCell2, HoverKind::kNone},
  };
  for (const Case& c : cases) {
    snapshot.quickSlots = {};
    snapshot.quickSlots[c.slot] = c.content;
    in.quickPage = c.quickPage;
    in.rowPages = {0, c.rowPage1, 0};
    wanted = false;
    const HoverTip tip = At(c.at.x + 1, c.at.y + 1);
    EXPECT_EQ(tip.kind, c.kind) << c.name;
    EXPECT_EQ(wanted, c.kind == HoverKind::kWaiting) << c.name;
    if (tip.kind == HoverKind::kItem) {
      EXPECT_EQ(tip.item.vnum, 27001u) << c.name;
      EXPECT_EQ(tip.item.count, 3) << c.name;
      EXPECT_EQ(tip.box.y, c.at.y) << c.name;
    }
  }
}

TEST_F(Hover, NothingWhileCarryingDraggingOrOnATouchScreen) {
  snapshot.quickSlots[2] = {2, 1};
  for (int blocked = 0; blocked < 3; ++blocked) {
    in.desktop = blocked != 0;
    in.carrying = blocked == 1;
    in.cellDragSource = blocked == 2 ? 4 : -1;
    for (bool before : {false, true}) {
      wanted = before;
      EXPECT_EQ(At(110, 610).kind, HoverKind::kNone) << blocked;
      EXPECT_EQ(wanted, before) << blocked;  // left as it was
    }
  }
}

TEST_F(Hover, EmotionBoxes) {
  character.open = true;
  // The fourth box has no code beside it.
  character.emotionBoxes = {
      {10, 10, 20, 20}, {40, 10, 20, 20}, {70, 10, 20, 20}, {100, 10, 20, 20}};
  character.emotions = {1, 19, 53};
  struct Case {
    float x, y;
    const char* key;  // null: no tip
  };
  const Case cases[] = {{15, 15, "EMOTION_CLAP"}, {45, 15, nullptr}, {75, 15, "EMOTION_SLAP"},
                        {105, 15, nullptr},       {30, 15, nullptr}};
  for (const Case& c : cases) {
    const HoverTip tip = At(c.x, c.y);
    EXPECT_EQ(tip.kind, c.key ? HoverKind::kEmotion : HoverKind::kNone) << c.x;
    if (c.key) {
      EXPECT_EQ(std::string(tip.emotionKey), c.key);
    }
  }
  // A quick slot's item under the pointer comes first.
  fixed[size_t(r6m::FixedButton::kQuickSlot) + 2] = {10, 10, 20, 20};
  snapshot.quickSlots[2] = {1, 5};
  EXPECT_EQ(At(15, 15).kind, HoverKind::kItem);
  character.open = false;
  snapshot.quickSlots[2] = {};
  EXPECT_EQ(At(75, 15).kind, HoverKind::kNone);
}

TEST_F(Hover, EmotionTable) {
  const std::pair<int32_t, const char*> named[] = {
      {1, "EMOTION_CLAP"},        {2, "EMOTION_CONGRATULATION"}, {7, "EMOTION_SHY"},
      {12, "EMOTION_CHEERS_2"},   {13, "EMOTION_DANCE_1"},       {18, "EMOTION_DANCE_6"},
      {51, "EMOTION_CLAP_KISS"},  {52, "EMOTION_FRENCH_KISS"},   {53, "EMOTION_SLAP"}};
  for (const auto& [code, key] : named) EXPECT_STREQ(r6m::EmotionKey(code), key) << code;
  for (int32_t code : {0, 19, 20, 50, 54, -1}) EXPECT_EQ(r6m::EmotionKey(code), nullptr) << code;
}

// The trade grid: 4 columns, 3 rows a side; the own cells' boxes at x 0-127,
// the partner's at x 200-327, 32 pixels a cell.
TEST_F(Hover, TradeCellsCoveredByTallerItems) {
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 12; ++i) {
      trade[size_t(side * 12 + i)] = {float(side * 200 + (i % 4) * 32), float(100 + (i / 4) * 32),
                                      32, 32};
    }
  }
  in.tradeBoxes = trade.data();
  tables.itemTable.items[500].size = 3;
  tables.itemTable.items[600].size = 2;
  tables.itemTable.items[700].size = 1;
  auto& mine = snapshot.exchange.mine.items;
  auto& theirs = snapshot.exchange.theirs.items;
  mine[2].vnum = 500;    // covers 6 and 10
  mine[1].vnum = 600;    // covers 5
  mine[3].vnum = 700;    // covers nothing below
  theirs[0].vnum = 500;  // covers 4 and 8 of the partner's side
  snapshot.exchange.open = true;
  const auto centre = [&](int side, int cell) {
    const r6m::Box& b = trade[size_t(side * 12 + cell)];
    return std::pair<float, float>{b.x + 16, b.y + 16};
  };
  struct Case {
    const char* name;
    int side, cell;
    uint32_t vnum;  // 0: no tip
    int boxCell;
  };
  const Case cases[] = {
      {"top cell of the three-row item", 0, 2, 500, 2},
      {"lowest row of the three-row item", 0, 10, 500, 2},
      {"middle row", 0, 6, 500, 2},
      {"below a two-row item", 0, 5, 600, 1},
      {"two below a two-row item", 0, 9, 0, 0},
      {"below a one-row item", 0, 7, 0, 0},
      {"an empty cell", 0, 0, 0, 0},
      {"the partner's lowest row", 1, 8, 500, 0},
      {"the partner's empty cell", 1, 9, 0, 0},
  };
  for (const Case& c : cases) {
    const auto [x, y] = centre(c.side, c.cell);
    const HoverTip tip = At(x, y);
    EXPECT_EQ(tip.kind, c.vnum ? HoverKind::kItem : HoverKind::kNone) << c.name;
    if (!c.vnum) continue;
    EXPECT_EQ(tip.item.vnum, c.vnum) << c.name;
    EXPECT_EQ(tip.box.x, trade[size_t(c.side * 12 + c.boxCell)].x) << c.name;
    EXPECT_EQ(tip.box.y, trade[size_t(c.side * 12 + c.boxCell)].y) << c.name;
  }
  snapshot.exchange.open = false;
  EXPECT_EQ(At(centre(0, 10).first, centre(0, 10).second).kind, HoverKind::kNone);
}

// The cube's grid: 8 columns, 3 rows; a cell shows the item registered at
// the cell covering it, whose box the tip goes beside.
TEST_F(Hover, CubeGridThroughItsCoveringCells) {
  std::array<r6m::Box, 24> grid{};
  std::array<int32_t, 24> covering, bagCells;
  covering.fill(-1);
  bagCells.fill(-1);
  for (int i = 0; i < 24; ++i) grid[size_t(i)] = {float(400 + (i % 8) * 32), float(300 + (i / 8) * 32), 32, 32};
  // A three-row item registered at cell 2 (bag cell 5), covering 10 and 18;
  // cell 4 registered with a bag cell that holds nothing.
  bagCells[2] = 5;
  bagCells[4] = 40;
  covering[2] = covering[10] = covering[18] = 2;
  covering[4] = 4;
  struct Case {
    const char* name;
    int cell;
    bool tip;
    int boxCell;
  } cases[] = {
      {"the registered cell", 2, true, 2},
      {"the lowest row it covers", 18, true, 2},
      {"an uncovered cell", 3, false, 0},
      {"a cell whose bag item is gone", 4, false, 0},
  };
  in.cubeBoxes = grid.data();
  in.cubeCovering = covering.data();
  in.cubeBagCells = bagCells.data();
  for (const Case& k : cases) {
    const r6m::Box& b = grid[size_t(k.cell)];
    const HoverTip tip = At(b.x + 16, b.y + 16);
    EXPECT_EQ(tip.kind, k.tip ? HoverKind::kItem : HoverKind::kNone) << k.name;
    if (!k.tip) continue;
    EXPECT_EQ(tip.item.vnum, 27001u) << k.name;
    EXPECT_EQ(tip.box.x, grid[size_t(k.boxCell)].x) << k.name;
    EXPECT_EQ(tip.box.y, grid[size_t(k.boxCell)].y) << k.name;
  }
  in.cubeBoxes = nullptr;  // closed
  EXPECT_EQ(At(grid[2].x + 16, grid[2].y + 16).kind, HoverKind::kNone);
}

}  // namespace
