// The classic cube: the "cube" word's recipe and material lists, the
// "/cube r_info" blocks, the grid's covering cells against a brute-force
// model, automatic placement, the presses and the distance rule, and the
// window's boxes beside the inventory.
#include "features/items/cube.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "features/items/items_state.h"
#include "net/proof.h"
#include "net/session.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/support/game_line.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/script_server.h"

namespace {

class Cube : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    for (const char* name : {"public/close_button_01", "public/middle_button_01",
                             "public/scrollbar_up_button_01", "public/scrollbar_down_button_01"}) {
      hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    for (const auto& [vnum, size] : std::vector<std::pair<uint32_t, int>>{
             {100, 1}, {200, 2}, {300, 3}, {301, 3}, {400, 1}}) {
      tables.itemTable.items[vnum].size = size;
      tables.itemTable.items[vnum].icon = "icon" + std::to_string(vnum);
    }
  }
  void Word(const std::string& line) {
    std::istringstream in(line);
    r6app::CubeCommand(items.cube, items.inventory.view, Context(), px, py, in);
  }
  void Bag(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    snapshot.inventory[cell].vnum = vnum;
    snapshot.inventory[cell].count = count;
  }
  const std::vector<r6app::CubeRecipe>& List(uint32_t npc) { return items.cube.cubeRecipes[npc]; }
  void Update() { r6app::UpdateCube(items.cube, Context(), px, py); }
  void Draw() { r6app::DrawCube(items.cube, items.inventory.look, Context(), 0); }
  void Press(const r6m::Box& box) { r6app::PressCube(items.cube, items.inventory.view, Context(), box); }

  r6app::ItemsState items;
  float px = 500, py = 500;
};

TEST_F(Cube, OpeningAsksForAnUnknownListOnce) {
  Word("open 9");
  EXPECT_TRUE(items.cube.view.open);
  EXPECT_TRUE(items.inventory.view.open);
  EXPECT_EQ(items.cube.cubeNpc, 9u);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube r_info"}));
  Word("r_list 9 0 100,1");
  Sent();
  Word("open 9");
  EXPECT_TRUE(Sent().empty());
  Word("close");
  EXPECT_FALSE(items.cube.view.open);
}

TEST_F(Cube, RecipeListsAndTheirBlocksOfSeven) {
  Word("open 5");
  Sent();
  struct Case {
    const char* line;
    uint32_t npc;
    std::vector<std::pair<uint32_t, int32_t>> recipes;
    std::vector<std::string> sent;
  } cases[] = {
      {"r_list 5 0 1,1/2,2/3,3/4,4/5,5/6,6/7,7/8,8/9,9/10,10", 5,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
       {"/cube r_info 0 7", "/cube r_info 7 3"}},
      {"r_list 0 0 1,1/2,2/3,3/4,4/5,5/6,6/7,7", 5,  // 0: the current NPC
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
       {"/cube r_info 0 7"}},
      {"r_list 6 0 ", 6, {}, {}},
      // Malformed and overflowing entries are skipped like the empty one.
      {"r_list 6 0 x,1/100/100,/100,2/4294967296,1/4294967295,1/7,2147483648/7,-2147483648//8,9z",
       6, {{100, 2}, {4294967295u, 1}, {7, INT32_MIN}, {8, 9}}, {"/cube r_info 0 4"}},
  };
  for (const Case& k : cases) {
    Word(k.line);
    std::vector<std::pair<uint32_t, int32_t>> got;
    for (const auto& r : List(k.npc)) got.emplace_back(r.vnum, r.count);
    EXPECT_EQ(got, k.recipes) << k.line;
    EXPECT_EQ(Sent(), k.sent) << k.line;
  }
}

// The same blocks as the scripted game server receives them: each line a
// chat packet of its own, in order, and nothing for an empty list.
TEST_F(Cube, RecipeInfoLinesReachTheScriptedServer) {
  r6test::SandboxLogs();
  r6net::SetProof({}, {});
  r6test::ProfileOptions options;
  options.legacyTea = 1;
  const r6test::GeneratedProfile gen(options);
  const r6net::Profile profile = r6test::LoadGenerated(gen);
  const int game = gen.Const("PHASE_GAME");
  r6test::Play play;
  r6test::GameLine line;
  r6test::ScriptServer server(gen, [&](r6test::ServerLink& link) {
    r6test::PlayState state;
    if (r6test::OpenConnection(link, play, game, state)) line.Serve(link);
  });
  r6net::Session session(profile);
  std::string error;
  ASSERT_TRUE(session.Connect("127.0.0.1", server.port(), error) && session.WaitPhase(game, 3000, error))
      << error;
  r6m::WindowContext c = Context();
  c.send = [&session](const std::string& text) {
    std::string failure;
    EXPECT_TRUE(session.SendChat(text, failure, 0)) << failure;
  };
  Word("open 5");
  for (const char* word : {"r_list 5 0 1,1/2,2/3,3/4,4/5,5/6,6/7,7/8,8/9,9/10,10",
                           "r_list 6 0 1,1/2,2/3,3/4,4/5,5/6,6/7,7", "r_list 7 0 "}) {
    std::istringstream in(word);
    r6app::CubeCommand(items.cube, items.inventory.view, c, px, py, in);
  }
  ASSERT_TRUE(session.SendTarget(1, error)) << error;  // the end of what was sent
  ASSERT_TRUE(line.WaitFor(4));
  std::vector<std::string> lines;
  for (const r6test::ClientPacket& packet : line.Packets()) {
    if (packet.name != "HEADER_CG_CHAT" || packet.bytes.size() < 5) continue;
    // Header, length (2), type, then the text and its zero.
    lines.emplace_back(packet.bytes.begin() + 4, packet.bytes.end() - 1);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"/cube r_info 0 7", "/cube r_info 7 3", "/cube r_info 0 7"}));
  session.connection.Close();
  line.WaitClosed();
  const auto failures = server.Finish();
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Cube, ListsStayWithinTheirBounds) {
  std::string many;
  for (int i = 0; i < 1500; ++i) many += std::to_string(i + 1) + ",1/";
  Word("r_list 3 0 " + many);
  EXPECT_EQ(List(3).size(), r6app::kCubeRecipesPerList);
  EXPECT_EQ(Sent().size(), (r6app::kCubeRecipesPerList + 6) / 7);
  Word("open 3");
  for (uint32_t npc = 1000; npc < 1400; ++npc) Word("r_list " + std::to_string(npc) + " 0 1,1");
  EXPECT_LE(items.cube.cubeRecipes.size(), r6app::kCubeLists);
  EXPECT_EQ(items.cube.cubeRecipes.count(3), 1u);  // the current NPC's list stays
}

TEST_F(Cube, MaterialBlocks) {
  Word("open 4");
  Word("r_list 4 0 100,1/200,1/300,1");
  Word("m_info 1 0 400,2|100,3&200,1/5000@300,1/77x@9,9");
  const auto& list = List(4);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].materials[0], (std::vector<std::pair<uint32_t, int32_t>>{{400, 2}, {100, 3}}));
  EXPECT_EQ(list[1].materials[1], (std::vector<std::pair<uint32_t, int32_t>>{{200, 1}}));
  EXPECT_EQ(list[1].cost, 5000);
  EXPECT_EQ(list[2].materials[0], (std::vector<std::pair<uint32_t, int32_t>>{{300, 1}}));
  EXPECT_EQ(list[2].cost, 77);  // atoll: the leading digits
  EXPECT_TRUE(list[0].materials[0].empty());  // the third block lay beyond the list
  // Six groups: the sixth is dropped; absent groups keep their lists; no '/' is cost 0.
  Word("m_info 1 0 100,1&&100,2&100,3&100,4&100,5");
  EXPECT_EQ(list[1].materials[0], (std::vector<std::pair<uint32_t, int32_t>>{{100, 1}}));
  EXPECT_TRUE(list[1].materials[1].empty());
  EXPECT_EQ(list[1].materials[4], (std::vector<std::pair<uint32_t, int32_t>>{{100, 4}}));
  EXPECT_EQ(list[1].cost, 0);
  Word("m_info 1 0 200,9");
  EXPECT_EQ(list[1].materials[0], (std::vector<std::pair<uint32_t, int32_t>>{{200, 9}}));
  EXPECT_EQ(list[1].materials[2], (std::vector<std::pair<uint32_t, int32_t>>{{100, 2}}));
  // A negative first index skips its blocks instead of reaching before the list.
  Word("m_info -2 0 100,1@100,1@400,4");
  EXPECT_EQ(list[0].materials[0], (std::vector<std::pair<uint32_t, int32_t>>{{400, 4}}));
  Word("m_info 3 0 100,1");
  Word("m_info 99999999999999999999 0 100,1");
  EXPECT_EQ(list.size(), 3u);
}

// The covering cell of every grid cell against a model that paints each
// registered item's cells downward.
TEST_F(Cube, CoveringCellsMatchABruteForceModel) {
  std::mt19937 random(7);
  const uint32_t kinds[] = {100, 200, 300};
  for (int round = 0; round < 200; ++round) {
    items.cube.cubeCells.clear();
    snapshot.inventory.clear();
    std::array<int, 24> owner;
    owner.fill(-1);
    for (int placed = 0; placed < 8; ++placed) {
      const int cell = int(random() % 24);
      const uint32_t vnum = kinds[random() % 3];
      const int h = tables.itemTable.items[vnum].size;
      bool free = cell / 8 + h <= 3;
      for (int r = 0; free && r < h; ++r) free = owner[size_t(cell + 8 * r)] < 0;
      if (!free) continue;
      const bool gone = random() % 5 == 0;  // its bag cell emptied: covers only itself
      Bag(placed, gone ? 0 : vnum);
      items.cube.cubeCells[cell] = placed;
      for (int r = 0; r < (gone ? 1 : h); ++r) owner[size_t(cell + 8 * r)] = cell;
    }
    for (int cell = 0; cell < 24; ++cell) {
      EXPECT_EQ(r6app::CubeCoveringCell(items.cube, Context(), cell), owner[size_t(cell)])
          << "round " << round << " cell " << cell;
    }
  }
  EXPECT_EQ(r6app::CubeCoveringCell(items.cube, Context(), 24), -1);
  EXPECT_EQ(r6app::CubeCoveringCell(items.cube, Context(), -1), -1);
}

TEST_F(Cube, PlacementFindsTheFirstFreeColumnOrTheNextAlternative) {
  Word("open 4");
  Word("r_list 4 0 100,1");
  Word("m_info 0 0 300,1|301,1|100,2");
  Bag(0, 300);
  Bag(1, 301);
  Bag(2, 100, 1);  // too few
  Bag(3, 100, 5);
  Bag(10, 100, 1);
  Bag(11, 100, 1);
  // The top row is used in columns 0 and 1: a three-cell item goes to column 2.
  items.cube.cubeCells = {{0, 10}, {1, 11}};
  Update();
  Draw();
  Sent();
  Press(items.cube.buttons.materials[0]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube add 2 0"}));
  // Every column blocked: the next alternative, a one-cell item, is tried.
  items.cube.cubeCells.clear();
  for (int32_t i = 0; i < 8; ++i) items.cube.cubeCells[8 + i] = 40 + i;
  for (int32_t i = 0; i < 8; ++i) Bag(40 + i, 100, 1);
  Press(items.cube.buttons.materials[0]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube add 0 3"}));
  // A position without materials does nothing.
  Press(items.cube.buttons.materials[1]);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Cube, GridPressesAddMoveAndTakeOut) {
  Word("open 4");
  Bag(5, 200);
  Bag(6, 100, 3);
  Update();
  Draw();
  Sent();
  const auto& cells = items.cube.buttons.cells;
  items.inventory.view.selected = 5;
  Press(cells[1]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube add 1 5"}));
  EXPECT_EQ(items.inventory.view.selected, -1);
  // The same bag item laid elsewhere moves there.
  items.inventory.view.selected = 5;
  Press(cells[3]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube add 3 5"}));
  EXPECT_EQ(items.cube.cubeCells, (std::map<int32_t, int32_t>{{3, 5}}));
  // The lower cell of a two-cell item takes it out by its upper cell.
  Press(cells[11]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube del 3"}));
  EXPECT_TRUE(items.cube.cubeCells.empty());
  // Nothing selected, nothing registered: nothing; a cell beyond the bag neither.
  Press(cells[0]);
  items.inventory.view.selected = 500;
  Press(cells[0]);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Cube, MakeNeedsAnItemAndItemsThatLeaveTheBagLeaveTheGrid) {
  Word("open 4");
  Update();
  Draw();
  Sent();
  Press(items.cube.buttons.make);
  EXPECT_TRUE(Sent().empty());
  Bag(6, 100, 3);
  items.cube.cubeCells[0] = 6;
  Update();
  EXPECT_TRUE(items.cube.view.cellUsed[0]);
  EXPECT_EQ(items.cube.view.cells[0].count, 3);
  Press(items.cube.buttons.make);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube make"}));
  snapshot.inventory.erase(6);
  Update();
  EXPECT_FALSE(items.cube.view.cellUsed[0]);
  EXPECT_TRUE(items.cube.cubeCells.empty());
  Word("info 1500");
  items.cube.cubeCells[0] = 6;
  Word("success");
  EXPECT_TRUE(items.cube.cubeCells.empty());
  Press(items.cube.buttons.cancel);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cube close"}));
  EXPECT_FALSE(items.cube.view.open);
}

TEST_F(Cube, WalkingAwayClosesPastAThousand) {
  struct Case {
    float dx, dy;
    bool open;
  } cases[] = {{1000, 0, true}, {0, -1000, true}, {1000.5f, 0, false}, {0, -1000.5f, false}};
  for (const Case& k : cases) {
    px = py = 500;
    Word("open 4");
    Sent();
    px += k.dx;
    py += k.dy;
    Update();
    EXPECT_EQ(items.cube.view.open, k.open) << k.dx << " " << k.dy;
    EXPECT_EQ(Sent().size(), k.open ? 0u : 1u);
  }
}

TEST_F(Cube, ScrollStaysWithinTheList) {
  Word("open 4");
  Word("r_list 4 0 100,1/200,1");
  Update();
  Draw();
  Press(items.cube.buttons.scrollDown);
  Update();
  EXPECT_EQ(items.cube.view.scroll, 0);
  Word("r_list 4 0 100,1/200,1/100,1/200,1/100,1");
  Update();
  Draw();
  for (int i = 0; i < 4; ++i) Press(items.cube.buttons.scrollDown);
  EXPECT_EQ(items.cube.view.scroll, 2);
  Press(items.cube.buttons.scrollUp);
  EXPECT_EQ(items.cube.view.scroll, 1);
}

// On the recording backend: nothing while closed; open, the window stands
// left of the inventory, its grid and lines where the layout puts them.
TEST_F(Cube, BoxesBesideTheInventory) {
  Draw();
  EXPECT_EQ(items.cube.buttons.panel.w, 0);
  EXPECT_EQ(items.cube.buttons.cells[0].w, 0);
  Word("open 4");
  Word("r_list 4 0 100,1/200,1");
  Word("m_info 0 0 100,1&200,2");
  Update();
  const float s = hud.uiScale * 0.7292035f;
  const float inventory = r6app::InventoryWidth(hud, items.inventory.look, 720);
  Draw();
  const r6app::CubeButtons& b = items.cube.buttons;
  EXPECT_NEAR(b.panel.x, 1280 - inventory - 289 * s, 0.01);
  EXPECT_NEAR(b.panel.y, 720 - 521 * s, 0.01);
  EXPECT_NEAR(b.panel.w, 285 * s, 0.01);
  EXPECT_NEAR(b.cells[9].x - b.panel.x, (14 + 32) * s, 0.01);
  EXPECT_NEAR(b.cells[9].y - b.panel.y, (364 + 32) * s, 0.01);
  EXPECT_NEAR(b.materials[5 + 2].x - b.panel.x, (82 + 66) * s, 0.01);  // line 2 exists
  EXPECT_NEAR(b.materials[5].y - b.panel.y, 147 * s, 0.01);
  EXPECT_EQ(b.materials[10].w, 0);  // no third recipe
  EXPECT_EQ(hud.uiScale, s / 0.7292035f);  // set back
  EXPECT_EQ(hud.clientFont, 11);
}

}  // namespace
