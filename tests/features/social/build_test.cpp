// Guild land and buildings as the master meets them: the building table
// read from its file, the own-land and point tests with their borders, the
// turning steps, the build window's view and presses, the placement bar's
// messages, moves and "/build c" line, and the boxes both looks write.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/files/asset_reader.h"
#include "base/math_constants.h"
#include "features/social/build.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/social/press_order.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace {

// Copies the characters byte for byte, so an escape such as \xC3\xA9 reaches the parser as raw
// UTF-8.
std::vector<uint8_t> BuildTableBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(BuildTable, KeepsLinesOfSixFieldsWithTheirNumbersAndMaterials) {
  // Seven lines, of which four are kept. The seventh field of the first is ignored, while the line
  // of five fields, the one with an empty number and the blank one are dropped.
  const std::string text =
      "14001\tHEADQUARTER\tSede\t1000000\t90010,10/90011,5\t360\textra\n"
      "14002\tFACILITY\tAlmac\xC3\xA9n\t-5\t\t30\n"
      "14003\tFACILITY \tForja\t7\t1,1/2/3,3/4,4/5,5\t0\n"
      "14004\tFACILITY\tsolo cinco\t1\t1,1\n"
      "\tFACILITY\tsin n\xC3\xBAmero\t1\t1,1\t0\n"
      "14005abc\tOTRO\tTorre\t2\t9,-2\t-1\n"
      "\n";
  const std::vector<r6app::Building> t = r6app::ParseBuildings(BuildTableBytes(text));
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].number, 14001u);
  EXPECT_EQ(t[0].category, 0);
  EXPECT_EQ(t[0].name, U"Sede");
  EXPECT_EQ(t[0].price, 1000000);
  // A slash parts the materials and a comma parts item from count, so "90010,10/90011,5" gives two
  // entries.
  ASSERT_EQ(t[0].materials.size(), 2u);
  EXPECT_EQ(t[0].materials[1].item, 90011u);
  EXPECT_EQ(t[0].materials[1].count, 5);
  EXPECT_EQ(t[0].rotationLimit, 360);
  // The second field decides the category: HEADQUARTER is 0, FACILITY is 1 and other words fall to
  // 2.
  EXPECT_EQ(t[1].category, 1);
  EXPECT_EQ(t[1].name, U"Almacén");
  EXPECT_EQ(t[1].price, -5);
  // An empty materials field still counts as one of the six, so the 30 after it is read as the
  // rotation limit.
  EXPECT_TRUE(t[1].materials.empty());
  EXPECT_EQ(t[1].rotationLimit, 30);
  // "FACILITY " is not "FACILITY"; the entry without a comma is skipped and
  // only three are taken.
  EXPECT_EQ(t[2].category, 2);
  ASSERT_EQ(t[2].materials.size(), 3u);
  EXPECT_EQ(t[2].materials[0].item, 1u);
  EXPECT_EQ(t[2].materials[1].item, 3u);
  // The skipped "2" takes none of the three places, so 4 still gets in and 5 is the one cut off.
  EXPECT_EQ(t[2].materials[2].item, 4u);
  EXPECT_EQ(t[3].number, 14005u) << "the number stops at the first non-digit";
  EXPECT_EQ(t[3].category, 2);
  EXPECT_EQ(t[3].materials[0].count, -2);
  EXPECT_EQ(t[3].rotationLimit, -1);
}

// Downloaded numbers that do not fit their fields leave the line out
// instead of wrapping around.
TEST(BuildTable, ANumberThatDoesNotFitLeavesItsLineOut) {
  // Each line breaks one bound by exactly one and keeps its other fields valid: number and item
  // stop at 4294967295, the price at 9223372036854775807, count and rotation limit at 2147483647.
  const char* lines[] = {
      "4294967296\tFACILITY\tA\t1\t1,1\t0\n",
      "1\tFACILITY\tA\t9223372036854775808\t1,1\t0\n",
      "1\tFACILITY\tA\t1\t4294967296,1\t0\n",
      "1\tFACILITY\tA\t1\t1,2147483648\t0\n",
      "1\tFACILITY\tA\t1\t1,1\t2147483648\n",
  };
  for (const char* line : lines) {
    EXPECT_TRUE(r6app::ParseBuildings(BuildTableBytes(line)).empty()) << line;
  }
  // The same bounds from the inside: the largest number and rotation limit with the smallest price
  // and count still make a row.
  EXPECT_EQ(r6app::ParseBuildings(BuildTableBytes("4294967295\tFACILITY\tA\t-9223372036854775808\t1,-2147483648\t2147483647\n"))
                .size(),
            1u);
}

TEST(BuildTable, TurningStepsByFifteenWithinTheLimit) {
  // A limit from 1 to 359 clamps at both ends, so 350 + 15 stops at 359. From 360 up the angle
  // wraps instead: 0 - 15 gives 345, and 350 + 15 gives 5. A limit of 0 or less leaves the
  // rotation as it was.
  const struct {
    int32_t limit, from;
    bool right;
    std::vector<int32_t> steps;
  } cases[] = {
      {30, 0, true, {15, 30, 30, 30}},
      {30, 0, false, {-15, -30, -30}},
      {360, 0, false, {345, 330}},
      {400, 350, true, {5, 20}},
      {0, 10, true, {10}},
      {-5, 10, false, {10}},
      {359, 350, true, {359, 359}},
  };
  for (const auto& c : cases) {
    int32_t r = c.from;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // The result goes back in as the next start, so a repeated step shows that the clamp holds
      // under further presses.
      r = r6app::TurnBuilding(r, c.limit, c.right);
      EXPECT_EQ(r, c.steps[i]) << "limit " << c.limit << " step " << i;
    }
  }
}

// Starts from a state that passes the own-land test: "Yo", master of guild 5, stands inside that
// guild's land on a loaded map. Tests then change what they examine. Window and bar share one
// BuildState, and presses use the boxes that drawing wrote into it.
class BuildTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    files["ui/hud/win_panel.png"] = r6test::SolidPng(4, 4);  // the kit look
    self.vid = 10;
    self.name = "Yo";
    self.guild = 5;
    snapshot.mainVid = 10;
    snapshot.guild.loaded = true;
    snapshot.guild.guildId = 5;
    // The master is found through this number: it picks the member record whose name is compared
    // with the player's own.
    snapshot.guild.masterPid = 1;
    snapshot.guildMembers[1].name = "Yo";
    snapshot.guildMembers[2].name = "Ana";
    // Guild 5's land from (1000, 2000), 500 x 400; another guild's beside it.
    snapshot.landAreas = {Land(5, 1000, 2000, 500, 400), Land(6, 1600, 2000, 300, 300)};
    in.mapLoaded = true;
    // The origin is not zero, so code that mixes world positions with the lands' map positions
    // gives wrong answers here.
    in.originX = 25600;
    in.originY = 51200;
    Stand(1200, 2100);
    // Rows 0, 1 and 2 of the table: one headquarters and two facilities. Selections are indexes
    // into this order, whichever tab is showing.
    platform.packed[r6app::kBuildTablePath] =
        "14001\tHEADQUARTER\tSede\t1000000\t90010,10/90011,5\t360\n"
        "14100\tFACILITY\tHerrero\t500\t\t30\n"
        "14200\tFACILITY\tAlquimista\t700\t90010,3\t0\n";
  }
  static r6net::World::LandArea Land(int32_t guild, int32_t x, int32_t y, int32_t w, int32_t h) {
    r6net::World::LandArea land;
    land.w5 = guild;
    land.w1 = x, land.w2 = y, land.w3 = w, land.w4 = h;
    return land;
  }
  // The player at (x, y) of the map.
  void Stand(float x, float y) {
    // Needs the origin set first, because the inputs hold world positions while the tests think in
    // map units.
    in.playerX = in.originX + x;
    in.playerY = in.originY + y;
  }
  // Besides filling the view, this writes the own-land answer to ownLand and keeps the player's
  // guild in b.guild for the later point test.
  void Update() { r6app::UpdateBuild(b, Context(), self, in, ownLand); }
  void Press(const r6m::Box& box) { r6app::PressBuild(b, Context(), in, box); }
  void PressBar(const r6m::Box& box) { r6app::PressBuildPlacer(b, Context(), in, box); }
  // Updates come before the draw that shows them, and the draws write the press boxes. After a
  // change of tab, row or position a test needs a Frame before it presses something that depends
  // on it.
  void Frame() {
    Update();
    r6app::DrawBuild(b, Context());
    r6app::UpdateBuildPlacer(b, Context(), in);
    r6app::DrawBuildPlacer(b, Context());
  }
  // This toggles, so it opens the window only when it is closed. The Frame gives the buttons their
  // boxes for the first press.
  void OpenWindow() {
    r6app::ToggleBuildShop(b, Context());
    Frame();
  }

  r6net::Entity self;
  r6app::BuildInputs in;
  r6app::BuildState b;
  bool ownLand = false;
};

TEST_F(BuildTest, TheTableIsReadWhileEmptyAndTheButtonTogglesTheWindow) {
  const std::string table = platform.packed[r6app::kBuildTablePath];
  platform.packed.erase(r6app::kBuildTablePath);
  r6app::ToggleBuildShop(b, Context());
  EXPECT_TRUE(b.view.open);
  EXPECT_TRUE(b.table.empty());
  platform.packed[r6app::kBuildTablePath] = table;
  // The toggle that closes the window reads the file as well, which is how the three rows arrive
  // here.
  r6app::ToggleBuildShop(b, Context());
  EXPECT_FALSE(b.view.open);
  ASSERT_EQ(b.table.size(), 3u) << "a missing file is tried again";
  // A second read would leave one row, so a size still at 3 proves that the held table was kept.
  platform.packed[r6app::kBuildTablePath] = "1\tFACILITY\tOtro\t1\t\t0\n";
  r6app::LoadBuildings(b, Context());
  EXPECT_EQ(b.table.size(), 3u) << "read once it holds rows";
  // Another language reads its own file, whose names are translated.
  const std::string before = r6app::gAssetLanguage;
  // The language is a global outside the fixture, so the old value has to be restored for later
  // tests.
  r6app::gAssetLanguage = "en";
  platform.packed["locale/en/" + std::string(r6app::kBuildTablePath)] = "1\tFACILITY\tOther\t1\t\t0\n";
  r6app::LoadBuildings(b, Context());
  // Restored before the ASSERT below, which would leave the test on failure and skip it.
  r6app::gAssetLanguage = before;
  // One row, not four: the other language's table replaces the held rows instead of adding to
  // them.
  ASSERT_EQ(b.table.size(), 1u);
  EXPECT_EQ(b.table[0].name, U"Other");
}

TEST_F(BuildTest, OnlyTheMasterOnTheGuildsLandPassesTheOwnLandTest) {
  // Each failing case breaks one condition. The land runs from 1000 to 1500 and from 2000 to 2400
  // with its borders included, so x = 1500 passes and 1500.5 does not.
  const struct {
    const char* what;
    float x, y;
    std::string name;
    uint32_t guild;
    bool loaded, map;
    bool expected;
  } cases[] = {
      {"inside", 1200, 2100, "Yo", 5, true, true, true},
      {"left and top borders", 1000, 2000, "Yo", 5, true, true, true},
      {"right and bottom borders", 1500, 2400, "Yo", 5, true, true, true},
      {"just past the right border", 1500.5f, 2100, "Yo", 5, true, true, false},
      {"just above the top border", 1200, 1999.5f, "Yo", 5, true, true, false},
      {"another guild's land", 1700, 2100, "Yo", 5, true, true, false},
      {"not the master", 1200, 2100, "Ana", 5, true, true, false},
      {"a name that only starts alike", 1200, 2100, "Yoo", 5, true, true, false},
      {"no guild", 1200, 2100, "Yo", 0, true, true, false},
      {"the guild not held", 1200, 2100, "Yo", 5, false, true, false},
      {"no map", 1200, 2100, "Yo", 5, true, false, false},
  };
  for (const auto& c : cases) {
    Stand(c.x, c.y);
    self.name = c.name;
    self.guild = c.guild;
    snapshot.guild.loaded = c.loaded;
    in.mapLoaded = c.map;
    // Starts from the opposite answer, so an Update that left the flag untouched would fail the
    // case.
    ownLand = !c.expected;
    Update();
    EXPECT_EQ(ownLand, c.expected) << c.what;
    // The guild is recorded even when the test fails, 0 included, so leaving a guild clears the
    // one kept before.
    EXPECT_EQ(b.guild, c.guild) << c.what;
  }
  // Without the master's record nobody is the master.
  Stand(1200, 2100);
  // The last case ended without a map. The passing state is put back so that the erased record
  // alone can turn the answer to false.
  self.name = "Yo";
  self.guild = 5;
  snapshot.guild.loaded = true;
  in.mapLoaded = true;
  snapshot.guildMembers.erase(1);
  Update();
  EXPECT_FALSE(ownLand);
}

TEST_F(BuildTest, ThePointTestUsesTheGuildLastSeenAndNeedsAMap) {
  b.guild = 0;
  // This land covers the point and its owner equals b.guild, so a plain comparison would say yes.
  // Guild 0 has to be refused on its own.
  snapshot.landAreas.push_back(Land(0, 0, 0, 100000, 100000));
  EXPECT_FALSE(r6app::BuildOnLand(b, Context(), in, in.originX + 50, in.originY + 50))
      << "an unowned land is nobody's";
  b.guild = 6;
  // The far corner of guild 6's land, 1600 + 300 and 2000 + 300, so the borders count here too.
  // The player's own record still says guild 5, but b.guild decides.
  EXPECT_TRUE(r6app::BuildOnLand(b, Context(), in, in.originX + 1900, in.originY + 2300));
  EXPECT_FALSE(r6app::BuildOnLand(b, Context(), in, in.originX + 1200, in.originY + 2100));
  in.mapLoaded = false;
  EXPECT_FALSE(r6app::BuildOnLand(b, Context(), in, in.originX + 1900, in.originY + 2300));
}

TEST_F(BuildTest, TheWindowListsTheTabsBuildingsAndTheChosenOnesMaterials) {
  // Item 90010 gets an entry and 90011 gets none, so one material has a picture to show and the
  // other does not.
  tables.itemTable.items[90010].icon = "icon/item/90010";
  snapshot.inventory[0].vnum = 90010;
  snapshot.inventory[0].count = 12;
  OpenWindow();
  const r6app::BuildView& v = b.view;
  EXPECT_TRUE(ownLand);
  EXPECT_TRUE(v.onOwnLand);
  ASSERT_EQ(v.rows.size(), 1u);
  EXPECT_EQ(v.rows[0].name, U"Sede");
  // Nine characters of grouped digits and a space; the text after them is left unchecked.
  EXPECT_EQ(v.rows[0].price.substr(0, 10), U"1.000.000 ");
  EXPECT_EQ(v.selected, -1);
  Press(b.buttons.rows[0]);
  // Set after the press because choosing another row resets the rotation to 0.
  b.rotation = 45;  // a turn after the choice
  Frame();
  EXPECT_EQ(v.name, U"Sede");
  EXPECT_TRUE(v.canTurn);
  EXPECT_EQ(v.rotationText, U"45°");
  EXPECT_TRUE(v.materialPresent[0] && v.materialPresent[1]);
  EXPECT_FALSE(v.materialPresent[2]);
  EXPECT_EQ(v.materialPictures[0], "icon/item/90010");
  EXPECT_EQ(v.materialPictures[1], "") << "an unknown item keeps the picture";
  // Held against needed: 12 in the bag for the 10 the row asks. Of 90011 none is held, which gives
  // 0/5.
  EXPECT_EQ(v.materialCounts[0], U"12/10");
  EXPECT_TRUE(v.materialEnough[0]);
  EXPECT_EQ(v.materialCounts[1], U"0/5");
  EXPECT_FALSE(v.materialEnough[1]);
  // Another tab clears the choice; its rows are the facilities in file order.
  Press(b.buttons.tabs[1]);
  Frame();
  ASSERT_EQ(v.rows.size(), 2u);
  EXPECT_EQ(v.rows[1].name, U"Alquimista");
  // The index counts in the whole table: Alquimista is second on this tab but row 2 of the file,
  // and the selection stores that 2.
  EXPECT_EQ(v.rows[1].index, 2);
  EXPECT_EQ(v.selected, -1);
  b.rotation = 30;
  Press(b.buttons.rows[1]);
  EXPECT_EQ(v.selected, 2);
  EXPECT_EQ(b.rotation, 0) << "another row starts unturned";
  Frame();
  // Alquimista has a rotation limit of 0, so it cannot turn.
  EXPECT_FALSE(v.canTurn);
  EXPECT_EQ(b.buttons.rows[2].w, 0) << "only the rows shown have boxes";
  // A selection the table no longer holds is dropped.
  b.view.selected = 9;
  Frame();
  EXPECT_EQ(v.selected, -1);
}

TEST_F(BuildTest, TheFirstRowIsClampedToTheRowsShown) {
  std::string table;
  // Nine facilities against seven visible rows leave 9 - 7 = 2 as the highest first row.
  for (int i = 0; i < 9; ++i) table += std::to_string(14001 + i) + "\tFACILITY\tB\t1\t\t0\n";
  platform.packed[r6app::kBuildTablePath] = table;
  OpenWindow();
  Press(b.buttons.tabs[1]);
  const struct {
    int32_t set, expected;
  } cases[] = {{-3, 0}, {1, 1}, {2, 2}, {10, 2}};
  for (const auto& c : cases) {
    b.view.firstRow = c.set;
    Frame();
    EXPECT_EQ(b.view.firstRow, c.expected) << c.set;
  }
  // The list already stands at its last position, so this press must not carry it past 2.
  Press(b.buttons.scrollDown);
  Frame();
  EXPECT_EQ(b.view.firstRow, 2);
  // The last visible box with first row 2 is table row 2 + 6 = 8. The names are alike, so the
  // index alone tells the rows apart.
  Press(b.buttons.rows[6]);
  EXPECT_EQ(b.view.selected, 8) << "the press takes the row it showed";
  Press(b.buttons.scrollUp);
  Frame();
  EXPECT_EQ(b.view.firstRow, 1);
}

TEST_F(BuildTest, TurnAndPlaceActOnTheChosenBuilding) {
  OpenWindow();
  Press(b.buttons.rows[0]);
  Frame();
  // From 0 to 345 to 330: the presses change the rotation at once, with no Frame between them.
  for (int i = 0; i < 2; ++i) Press(b.buttons.turnLeft);
  EXPECT_EQ(b.rotation, 330);
  Frame();
  EXPECT_EQ(b.view.rotationText, U"330°");
  // Off the land the place button does nothing.
  Stand(100, 100);
  // The place button goes by the view's onOwnLand, which this Frame brings up to date after the
  // move.
  Frame();
  EXPECT_FALSE(b.view.onOwnLand);
  Press(b.buttons.place);
  EXPECT_TRUE(b.view.open);
  EXPECT_FALSE(b.placer.open);
  // On it, the bar opens 600 units ahead of the view and the window closes.
  Stand(1200, 2300);
  in.heading = r6m::kPi / 2;
  Frame();
  Press(b.buttons.place);
  EXPECT_FALSE(b.view.open);
  EXPECT_TRUE(b.placer.open);
  EXPECT_EQ(b.placer.name, U"Sede");
  EXPECT_EQ(b.placed, 14001u);
  // At this heading ahead means smaller x, so the spot is at map x 600, outside the land that
  // begins at 1000. The bar opens all the same, since only the player has to stand on the land.
  EXPECT_NEAR(b.x, in.playerX - 600, 0.01);
  EXPECT_NEAR(b.y, in.playerY, 0.01);
  EXPECT_EQ(b.rotation, 330) << "the rotation is kept";
  // The window is already closed, and a press on close must not open it again.
  Press(b.buttons.close);
  EXPECT_FALSE(b.view.open);
}

TEST_F(BuildTest, TheBarsTurnLineTranslatesItsWordBeforeTheDegreesJoin) {
  OpenWindow();
  Press(b.buttons.rows[0]);
  Frame();
  Press(b.buttons.place);
  Frame();
  // Spot and player both go onto the land, otherwise the bar would show one of its land messages
  // instead of the rotation.
  b.x = in.originX + 1300;
  b.y = in.originY + 2100;
  Stand(1200, 2100);
  const std::pair<const char*, std::u32string> cases[] = {
      {"es", U"Giro 0°"}, {"en", U"Rotation 0°"}, {"pl", U"Obrót 0°"}};
  for (const auto& [language, message] : cases) {
    r6m::SetAppLanguage(language);
    Frame();
    EXPECT_EQ(b.placer.message, message) << language;
  }
  // The language is not part of the fixture and would carry over into tests that compare Spanish
  // messages.
  r6m::SetAppLanguage("es");
}

TEST_F(BuildTest, TheBarTellsWhereTheSpotIsAndMovesItAsTheViewFaces) {
  OpenWindow();
  Press(b.buttons.rows[0]);
  Frame();
  Press(b.buttons.place);
  Frame();
  // The land spans x from 1000 to 1500, so 1550 and 900 lie outside it. With both off the land,
  // the spot's message wins over the player's.
  const struct {
    const char* what;
    float pointX, playerX;
    std::u32string message;
    bool valid;
  } cases[] = {
      {"both on the land", 1300, 1200, U"Giro 0°", true},
      {"the player off it", 1300, 900, U"Quédate dentro del terreno", false},
      {"the point off it", 1550, 1200, U"Fuera de tu terreno", false},
      {"both off it", 1550, 900, U"Fuera de tu terreno", false},
  };
  for (const auto& c : cases) {
    b.x = in.originX + c.pointX;
    b.y = in.originY + 2100;
    Stand(c.playerX, 2100);
    Frame();
    EXPECT_EQ(b.placer.message, c.message) << c.what;
    EXPECT_EQ(b.placer.valid, c.valid) << c.what;
    if (!c.valid) {
      PressBar(b.placerButtons.accept);
      EXPECT_TRUE(Sent().empty()) << c.what;
      EXPECT_TRUE(b.placer.open) << c.what;
    }
  }
  // Steps of 100 units as the view faces: heading 90 degrees.
  in.heading = r6m::kPi / 2;
  // Up goes the way the view faces, as the 600 units ahead do, and left is a quarter turn from it.
  // The spot is still at 1550 from the last case, so moving works off the land too.
  const struct {
    const r6m::Box* button;
    float dx, dy;
  } moves[] = {{&b.placerButtons.left, 0, 100},
               {&b.placerButtons.right, 0, -100},
               {&b.placerButtons.up, -100, 0},
               {&b.placerButtons.down, 100, 0}};
  for (const auto& m : moves) {
    const float x = b.x, y = b.y;
    PressBar(*m.button);
    EXPECT_NEAR(b.x - x, m.dx, 0.01);
    EXPECT_NEAR(b.y - y, m.dy, 0.01);
  }
  PressBar(b.placerButtons.turnRight);
  EXPECT_EQ(b.rotation, 15);
  // The rotation limit is looked up by the placed number, and without a row for it the turn does
  // nothing.
  b.placed = 99;  // not in the table
  PressBar(b.placerButtons.turnRight);
  EXPECT_EQ(b.rotation, 15);
  PressBar(b.placerButtons.cancel);
  EXPECT_FALSE(b.placer.open);
}

TEST_F(BuildTest, AcceptingSendsTheSpotWithoutFractionsAndTheRotation) {
  // A land from the map's corner so that a point left of the origin is on it.
  snapshot.landAreas = {Land(5, -10, -10, 3000, 3000)};
  OpenWindow();
  Press(b.buttons.rows[0]);
  Frame();
  // Map units with the fraction cut toward zero: -0.5 becomes 0 and -1.5 becomes -1, where
  // rounding down would give -1 and -2. The rotation goes out as it stands, -15 or 345.
  const struct {
    float x, y;
    int32_t rotation;
    const char* line;
  } cases[] = {
      {1234.9f, 567.2f, -15, "/build c 14001 1234 567 0 0 -15"},
      {-0.5f, 10, 0, "/build c 14001 0 10 0 0 0"},
      {-1.5f, -2.75f, 345, "/build c 14001 -1 -2 0 0 345"},
  };
  for (const auto& c : cases) {
    Press(b.buttons.place);
    ASSERT_TRUE(b.placer.open);
    b.x = in.originX + c.x;
    b.y = in.originY + c.y;
    b.rotation = c.rotation;
    // Works out valid for the new spot, which accept depends on.
    Frame();
    ASSERT_TRUE(b.placer.valid) << c.line;
    PressBar(b.placerButtons.accept);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.line});
    EXPECT_FALSE(b.placer.open);
    // Placing closed the window but kept the chosen row, so opening and drawing it again is enough
    // for the next press on place.
    b.view.open = true;
    Frame();
  }
}

TEST_F(BuildTest, TheLooksWriteTheirBoxesAndPutTheScaleBack) {
  const float scale = hud.uiScale;
  const int font = hud.clientFont;
  Frame();
  for (const r6m::Box* box : r6app::BuildPressList(b)) EXPECT_EQ(box->w, 0) << "closed";
  for (const r6m::Box* box : r6app::BuildPlacerPressList(b)) EXPECT_EQ(box->w, 0) << "closed";
  OpenWindow();
  const r6app::BuildButtons& bt = b.buttons;
  // The list keeps its length whatever is showing: window, title bar, close, three tabs, two
  // scroll buttons, seven rows, two turns and place. Hidden ones stay in it with width 0.
  EXPECT_EQ(r6app::BuildPressList(b).size(), 18u);
  for (const r6m::Box* box : {&bt.window, &bt.titleBar, &bt.close, &bt.tabs[0], &bt.tabs[2],
                              &bt.scrollUp, &bt.scrollDown, &bt.rows[0]}) {
    EXPECT_GT(box->w, 0);
  }
  EXPECT_EQ(bt.turnLeft.w + bt.turnRight.w + bt.place.w, 0) << "nothing chosen";
  EXPECT_EQ(bt.rows[1].w, 0);
  // Centred on the screen.
  EXPECT_NEAR(bt.window.x + bt.window.w / 2, 640, 1);
  EXPECT_NEAR(bt.window.y + bt.window.h / 2, 360, 1);
  Press(bt.rows[0]);
  Stand(100, 100);  // off the land: the buttons still have boxes
  Frame();
  EXPECT_GT(bt.turnLeft.w, 0);
  EXPECT_GT(bt.turnRight.w, 0);
  EXPECT_GT(bt.place.w, 0);
  EXPECT_EQ(r6test::ShadowedPressBox(r6app::BuildPressList(b)), "");
  EXPECT_FLOAT_EQ(hud.uiScale, scale);
  EXPECT_EQ(hud.clientFont, font);
  // Back on the land and drawn once more, because off it the place button would not open the bar.
  Stand(1200, 2100);
  Frame();
  Press(bt.place);
  Frame();
  EXPECT_EQ(bt.window.w, 0) << "the window closed for the bar";
  const std::vector<const r6m::Box*> bar = r6app::BuildPlacerPressList(b);
  ASSERT_EQ(bar.size(), 9u);
  for (const r6m::Box* box : bar) EXPECT_GT(box->w, 0);
  EXPECT_EQ(r6test::ShadowedPressBox(bar), "");
  EXPECT_NEAR(b.placerButtons.bar.x + b.placerButtons.bar.w / 2, 640, 1);
  EXPECT_LT(b.placerButtons.bar.y, 20) << "at the top of the screen";
  // Checked a second time because the bar has its own draw function, which must put back the scale
  // and font as well.
  EXPECT_FLOAT_EQ(hud.uiScale, scale);
  EXPECT_EQ(hud.clientFont, font);
}

}  // namespace
