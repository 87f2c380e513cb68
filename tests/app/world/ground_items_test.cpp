// Ground items: their labels (count, time left, owner and its colour), who may
// pick them up, the pop-up and tumble, the drop model's upright axis, what each
// drop level shows, the landing sounds by distance and kind, and the log line
// of a first drawing with its CRC against Python's zlib.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/hud/touch_controls.h"
#include "app/world/ground_items.h"
#include "tests/app/world/world_rig.h"
#include "tests/support/temp_dir.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"

namespace {

// Checks dropped items at two levels: plain functions called with tables of values, and whole
// frames drawn on the world rig. The frame tests fill `snapshot` with items, move `now` or the
// player, call Draw() and then read what it left behind: labels and first-seen times in
// `w.groundItems`, recorded draw calls, sound volumes and the files asked for. That state carries
// over from one Draw() to the next, so the order of clock changes and draws within a test matters.
// Item() supplies the items for both levels.
r6net::GroundItem Item(uint32_t vid, float x, float y, int32_t count = 1) {
  r6net::GroundItem i;
  i.vid = vid;
  // Has to match the bow's row in the fixture's item table; a test that wants another landing
  // sound overwrites it with 20, the quiver.
  i.vnum = 19;
  i.x = x;
  i.y = y;
  i.count = count;
  return i;
}

TEST(GroundLabelTest, TextTimeOwnerAndColours) {
  struct Case {
    const char* what;
    std::u32string name;
    int32_t count;
    bool bonuses;
    // Sets ownerKnown and the end time; the name in `owner` is filled in separately, so a row can
    // have a name without a record.
    bool owned;
    std::string owner;
    int64_t left;  // ownership end minus the wall clock
    std::u32string text, lead, second;
    uint32_t colour, secondColour;
  };
  const Case cases[] = {
      {"single", U"Sword", 1, false, false, "", 0, U"Sword", U"", U"", 0xFFFFFF, 0xFFC800},
      {"stack of 3", U"Arrow", 3, false, false, "", 0, U"Arrow (x3)", U"", U"", 0xFFFFFF,
       0xFFC800},
      {"unknown item keeps no count", U"", 3, false, false, "", 0, U"", U"", U"", 0xFFFFFF,
       0xFFC800},
      {"bonuses", U"Ring", 1, true, false, "", 0, U"Ring", U"", U"", 0xFFAB00, 0xFFC800},
      {"own, 125 s", U"Ring", 1, false, true, "Hero", 125, U"Ring", U"(2m 5s)", U"Hero",
       0xFFFFFF, 0xFFC800},
      {"an hour wraps", U"Ring", 1, false, true, "Hero", 3605, U"Ring", U"(0m 5s)", U"Hero",
       0xFFFFFF, 0xFFC800},
      {"expired", U"Ring", 1, false, true, "Hero", -40, U"Ring", U"(0m 0s)", U"Hero", 0xFFFFFF,
       0xFFC800},
      {"case differs", U"Ring", 1, false, true, "hero", 59, U"Ring", U"(0m 59s)", U"hero",
       0xFFFFFF, 0xFE5148},
      {"stranger, code page", U"Ring", 1, false, true, "Jos\xe9", 61, U"Ring", U"(1m 1s)",
       U"Jos\u00e9", 0xFFFFFF, 0xFE5148},
      {"owner name without record", U"Ring", 1, false, false, "Ann", 0, U"Ring", U"(0m 0s)",
       U"Ann", 0xFFFFFF, 0xFE5148},
  };
  // The end of ownership is an absolute time on this clock. 125 left reads as 2 * 60 + 5, so (2m
  // 5s); 3605 is 60 minutes and 5 seconds, and the minutes wrap at 60 to give (0m 5s). A negative
  // rest is shown as zero.
  const int64_t wall = 1'800'000'000;
  for (const Case& k : cases) {
    r6net::GroundItem item = Item(7, 0, 0, k.count);
    item.hasAttributes = k.bonuses;
    item.ownerKnown = k.owned;
    item.ownerName = k.owner;
    // Without a record the end is 0, far before the wall clock, and the label still has to read
    // (0m 0s) next to the name.
    item.ownerUntil = k.owned ? wall + k.left : 0;
    // "Hero" is the player's own name and decides the second colour: an exact match gives FFC800,
    // any other name, "hero" included, FE5148. The last three arguments come back unchanged as the
    // label's place.
    const r6m::ItemLabel l = r6app::GroundLabel(item, k.name, "Hero", wall, 1, 2, 3);
    EXPECT_EQ(l.item, 19u) << k.what;
    EXPECT_EQ(l.text, k.text) << k.what;
    EXPECT_EQ(l.lead, k.lead) << k.what;
    EXPECT_EQ(l.second, k.second) << k.what;
    EXPECT_EQ(l.colour, k.colour) << k.what;
    EXPECT_EQ(l.secondColour, k.secondColour) << k.what;
    EXPECT_EQ(l.x, 1);
    EXPECT_EQ(l.y, 2);
    EXPECT_EQ(l.z, 3);
  }
}

TEST(GroundItemsPose, PopsToAbout133AndSettles) {
  // The argument is the time since the item was first seen, on the same scale as `now`. The item
  // starts 100 up, not on the ground.
  const r6app::DropPose start = r6app::DropAnimation(0);
  EXPECT_FLOAT_EQ(start.lift, 100);
  EXPECT_FLOAT_EQ(start.tumble, -9);
  const r6app::DropPose third = r6app::DropAnimation(0.1);
  EXPECT_NEAR(third.lift, 100 + 100.0 / 3, 1e-3);
  // From 0.3 on the pose is exactly zero, hence no tolerance here: a resting item keeps no
  // leftover lift or tilt. The call with 5 shows that the curve is not carried on below the
  // ground.
  const r6app::DropPose end = r6app::DropAnimation(0.3);
  EXPECT_EQ(end.lift, 0);
  EXPECT_EQ(end.tumble, 0);
  EXPECT_EQ(r6app::DropAnimation(5).lift, 0);
}

// The smallest extent ends up vertical: the image of that axis is (0, ±1, 0).
TEST(GroundItemsPose, SmallestExtentStandsUpright) {
  struct Case {
    // Minimum x, y, z, then maximum x, y, z. The first row is 2 wide in x and 10 in y and z, so
    // axis 0 has to end up vertical.
    float bounds[6];
    uint32_t vid;
    int axis;     // which mesh axis is smallest
    float upSign;  // 0: either sign
  };
  const Case cases[] = {
      {{-1, -5, -5, 1, 5, 5}, 3, 0, 0},
      {{-5, -5, -1, 5, 5, 1}, 4, 2, 0},
      {{-5, -1, -5, 5, 1, 5}, 5, 1, 1},   // odd: as it is
      {{-5, -1, -5, 5, 1, 5}, 6, 1, -1},  // even: turned over
  };
  for (const Case& k : cases) {
    float m[16];
    r6app::DropModelMatrix(m, k.bounds, k.vid, {}, 10, 20, 30);
    // The matrix holds four floats for each mesh axis and the translation in m[12] to m[14]. Where
    // an axis points starts at m + 4 * axis, and its second float is the vertical part; for axis 2
    // that is m[9].
    const float* row = m + 4 * k.axis;
    EXPECT_NEAR(std::fabs(row[1]), 1, 1e-5) << k.axis;
    if (k.upSign != 0) {
      EXPECT_NEAR(row[1], k.upSign, 1e-5) << k.vid;
    }
    // Centred bounds: the place is (x, lift + half the upright extent + floor + 2, z).
    EXPECT_NEAR(m[12], 10, 1e-4);
    // Half the smallest extent is 1, the floor 20 and the gap 2, so the centre sits at 23. The
    // empty pose adds no lift.
    EXPECT_NEAR(m[13], 1 + 20 + 2, 1e-4);
    EXPECT_NEAR(m[14], 30, 1e-4);
  }
  float m[16];
  const float b[6] = {-1, -5, -5, 1, 5, 5};
  // The same mesh in mid-air over floor 0: lift 133.333 + 1 + 2 = 136.333. The lift is added on
  // top of the resting height.
  r6app::DropModelMatrix(m, b, 3, r6app::DropAnimation(0.1), 0, 0, 0);
  EXPECT_NEAR(m[13], 100 + 100.0 / 3 + 1 + 2, 1e-3);
}

TEST(GroundItemsSound, NameByKind) {
  struct Case {
    const char* type;
    const char* subtype;
    const char* sound;
  };
  // The type alone does not settle the sound: arrows and quivers are weapons without the metal
  // sound, and a head piece is armour that falls back to "drop".
  const Case cases[] = {
      {"ITEM_WEAPON", "WEAPON_BOW", "equip_bow"},
      {"ITEM_WEAPON", "WEAPON_ARROW", "drop"},
      {"ITEM_WEAPON", "WEAPON_QUIVER", "drop"},
      {"ITEM_WEAPON", "WEAPON_SWORD", "equip_metal_weapon"},
      {"ITEM_ARMOR", "ARMOR_NECK", "equip_ring_amulet"},
      {"ITEM_ARMOR", "ARMOR_EAR", "equip_ring_amulet"},
      {"ITEM_ARMOR", "ARMOR_BODY", "equip_metal_armor"},
      {"ITEM_ARMOR", "ARMOR_HEAD", "drop"},
      {"ITEM_USE", "USE_POTION", "drop"},
  };
  for (const Case& k : cases) {
    r6m::ItemInfo info;
    info.type = k.type;
    info.subtype = k.subtype;
    EXPECT_EQ(r6app::DropSoundName(&info), k.sound) << k.type << " " << k.subtype;
  }
  EXPECT_EQ(r6app::DropSoundName(nullptr), "drop");
}

// Adds to the rig what drawing ground items needs: the player "Hero", a two-row item table, touch
// controls and a sound callback. Ctx() points the context at these members, so it is built afresh
// for each call and must not outlive the fixture.
class GroundItemsTest : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    snapshot.mainVid = 1;
    r6net::Entity self;
    self.vid = 1;
    self.name = "Hero";
    snapshot.entities.push_back(self);
    // Every sound played adds one entry, so the size counts landings and the values give their
    // loudness. Which sound it was shows in the files asked for.
    assets.assets.playSound = [this](const r6m::SoundSamples&, float volume) {
      volumes.push_back(volume);
    };
    tables.gameStrings.table["GAME_CANNOT_PICK_ITEM"] = "No puedes recoger eso.";
    // The type and subtype columns pick the landing sound: 19 gives equip_bow, 20 gives drop.
    r6m::ReadItemTable("19 bow 1 ITEM_WEAPON WEAPON_BOW NONE x 0\n"
                       "20 quiver 1 ITEM_WEAPON WEAPON_QUIVER NONE x 0\n",
                       tables.itemTable);
  }
  r6m::WindowContext Ctx() {
    r6m::WindowContext c = Context();
    c.tables = &tables;
    c.touch = &touch;
    return c;
  }
  const r6gfx::rec::Frame* Draw() {
    const r6m::WindowContext c = Ctx();
    return Frame([&] { r6app::DrawGroundItems(w, g, c); });
  }
  // Packs a generated model under the path that the items here are drawn with. It must come before
  // the first Draw() of a test that counts models or reads the log.
  void BagModel(float size) {
    assets.platform.packed["items/item_bag.glb"] = bag = ModelFile(size);
  }
  // The script writes the file into the temporary folder, where it stays, so the CRC test can hand
  // the same bytes to zlib.
  std::string ModelFile(float size) {
    const std::string file = dir / "bag.glb";
    EXPECT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/object_model.py",
                                {file, std::to_string(size)})
                  .exitCode,
              0);
    return r6test::ReadWholeFile(file);
  }

  r6m::GameTables tables;
  r6m::TouchControls touch;
  std::vector<float> volumes;
  r6test::TempDir dir;
  std::string bag;
};

TEST_F(GroundItemsTest, WhoMayPickUp) {
  snapshot.party.push_back({});
  snapshot.party.back().name = "Friend";
  struct Case {
    const char* owner;
    bool allowed;
  };
  const Case cases[] = {{"", true}, {"Hero", true}, {"Friend", true}, {"hero", false},
                        {"Stranger", false}};
  for (const Case& k : cases) {
    // A refusal in an earlier row would otherwise still be there and spoil the check for an empty
    // list.
    w.bubbles.clear();
    r6net::GroundItem item = Item(9, 0, 0);
    item.ownerName = k.owner;
    item.ownerKnown = true;
    item.ownerUntil = 1;  // long expired: the server decides expiry
    EXPECT_EQ(r6app::CanPick(w, Ctx(), item), k.allowed) << k.owner;
    if (k.allowed) {
      EXPECT_TRUE(w.bubbles.empty()) << k.owner;
    } else {
      // The refusal appears over the player, vid 1, not over the item, vid 9. The count is
      // asserted first because operator[] below would create a missing entry.
      ASSERT_EQ(w.bubbles.count(1u), 1u) << k.owner;
      EXPECT_EQ(w.bubbles[1].text, U"No puedes recoger eso.");
      EXPECT_EQ(w.bubbles[1].colour, 0xFFFFFFu);
      EXPECT_EQ(w.bubbles[1].time, now);
    }
  }
}

TEST_F(GroundItemsTest, DropLevelChoosesModelsAndLabels) {
  BagModel(40);
  snapshot.groundItems = {Item(10, 100, 0), Item(11, 0, 100)};
  struct Case {
    int level;
    size_t models, labels;
  };
  // Levels 0 and 1 show both, 2 keeps the models, 3 keeps the labels and 4 shows neither. Values
  // outside that range act like the nearest end, -1 like 0 and 5 like 4.
  const Case cases[] = {{-1, 2, 2}, {0, 2, 2}, {1, 2, 2}, {2, 2, 0},
                        {3, 0, 2},  {4, 0, 0}, {5, 0, 0}};
  for (const Case& k : cases) {
    settings.options.drop_level = k.level;
    const r6gfx::rec::Frame* f = Draw();
    EXPECT_EQ(f->drawsIn(0).size(), k.models) << k.level;
    EXPECT_EQ(w.groundItems.labels.size(), k.labels) << k.level;
  }
}

TEST_F(GroundItemsTest, DesktopLabelsOnlyWithNamesOnOrOption) {
  snapshot.groundItems = {Item(10, 100, 0)};
  touch.desktop = true;
  // Stays off for the whole test, so the label comes back first through optionHeld alone and then
  // through the touch layout alone.
  settings.options.always_show_name = false;
  Draw();
  EXPECT_TRUE(w.groundItems.labels.empty());
  w.groundItems.optionHeld = true;
  Draw();
  EXPECT_EQ(w.groundItems.labels.size(), 1u);
  w.groundItems.optionHeld = false;
  touch.desktop = false;
  Draw();
  EXPECT_EQ(w.groundItems.labels.size(), 1u);
  const r6m::ItemLabel& l = w.groundItems.labels[0];
  EXPECT_EQ(l.x, 100);
  // The second coordinate is the height: the label floats 40 over the floor.
  EXPECT_EQ(l.y, 40);  // no terrain: floor 0
  EXPECT_EQ(l.z, 0);
}

TEST_F(GroundItemsTest, LandingSoundsFadeWithDistanceAndPlayOnce) {
  // Volume is (1 - distance / 2500) times this option: at 1250 units 0.5 * 0.8 = 0.4, and at 2600
  // nothing is left.
  settings.options.sound = 0.8f;
  r6net::GroundItem quiver = Item(12, 0, 1250);
  quiver.vnum = 20;
  snapshot.groundItems = {Item(10, 2600, 0), Item(11, 1250, 0), quiver,
                          Item(13, 5000, 0)};
  // The first draw notes when each item within reach was seen, and the landing is timed from
  // there. It has to run before the clock moves.
  Draw();
  EXPECT_TRUE(volumes.empty());  // still in the air
  // 0.29 and then 0.31 after the first draw lie on either side of 0.3, the moment at which
  // DropAnimation reaches the ground.
  now += 0.29;
  Draw();
  EXPECT_TRUE(volumes.empty());
  now += 0.02;
  Draw();
  ASSERT_EQ(volumes.size(), 2u);  // 2600 away is silent
  EXPECT_NEAR(volumes[0], 0.4, 1e-5);
  EXPECT_NEAR(volumes[1], 0.4, 1e-5);
  EXPECT_EQ(Asked("ui/sounds/equip_bow.mp3"), 1);
  EXPECT_EQ(Asked("ui/sounds/drop.mp3"), 1);  // the quiver
  now += 1;
  Draw();
  EXPECT_EQ(volumes.size(), 2u);
  EXPECT_EQ(w.groundItems.dropSeen.count(13u), 0u);  // beyond 4000: not seen yet

  // The far item comes within reach: it pops and lands like a new drop.
  w.playerX = 4000;
  // Item 13 is now 1000 away, and its time starts at this draw, not when it entered the snapshot.
  Draw();
  EXPECT_EQ(w.groundItems.dropSeen.at(13u).firstSeen, now);
  now += 0.31;
  Draw();
  // Item 10 has come within earshot too, 1400 away, but its landing is long past, so the count
  // rises by one.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_NEAR(volumes[2], (1 - 1000.0 / 2500) * 0.8, 1e-5);
  EXPECT_EQ(Asked("ui/sounds/equip_bow.mp3"), 1);  // decoded once per name

  // Gone from the ground, forgotten.
  snapshot.groundItems.clear();
  // First-seen times follow the snapshot; a vid that came back later would count as a new drop.
  Draw();
  EXPECT_TRUE(w.groundItems.dropSeen.empty());
}

TEST_F(GroundItemsTest, FirstDrawingLogsFileSizeAndCrc) {
  BagModel(40);
  snapshot.groundItems = {Item(10, 100, 0), Item(11, 0, 100)};
  r6test::ClearWorldLog();
  // Two items in two frames share one model, which makes four chances to log but must give one
  // line.
  Draw();
  Draw();
  const std::string script = dir / "crc.py";
  {
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Prints size and CRC in the same wording as the log line, so the two can be compared as text.
    std::fputs("import sys, zlib\nd = open(sys.argv[1], 'rb').read()\n"
               "print('%d bytes crc %08x' % (len(d), zlib.crc32(d)))\n",
               f);
    std::fclose(f);
  }
  const r6test::ProcessResult r = r6test::RunPython(script, {dir / "bag.glb"});
  ASSERT_EQ(r.exitCode, 0);
  std::string expected = r.out.substr(0, r.out.find('\n'));
  int lines = 0;
  for (const std::string& line : r6m::RecentLog()) {
    if (line.find("drop 19 items/item_bag.glb: ") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find(expected + ", scale 1.000 1.000 1.000; "), std::string::npos) << line;
    }
  }
  EXPECT_EQ(lines, 1);  // once per model
  EXPECT_EQ(Asked("items/item_bag.glb"), 2);  // the model's load and the CRC, then never
  // Warm caches: frames read no file, the landing sounds included.
  now += 1;
  // Both items land in this draw, which loads their sound. The count of files is taken after it,
  // so the three frames that follow must add nothing.
  Draw();
  const size_t asked = assets.platform.asked.size();
  for (int i = 0; i < 3; ++i) {
    now += 1;
    Draw();
  }
  EXPECT_EQ(assets.platform.asked.size(), asked);
}

}  // namespace
