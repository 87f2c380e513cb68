// The wardrobe: its tables, the race part lists, the model cache with its
// substitutions, ground models and Dress, on a data folder held in memory
// with glTF files written by the independent glTF writer.
#include <gtest/gtest.h>

#include <map>

#include "base/log.h"
#include "net/world_records.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/world/model_test_support.h"
#include "world/wardrobe.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Byte for byte without a terminating zero, so a table ends exactly where its text does.
Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// SetUp loads one wardrobe from the `files` map, and the tests read its tables directly or go
// through Dress and DropModel. Nothing but the generated glTF files touches the disk.
class WardrobeTest : public r6test::RecordingRenderer {
 protected:
  void SetUp() override {
    RecordingRenderer::SetUp();
    // The models below are copied from what this script writes, so a failed run stops the setup
    // here.
    ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py",
                                {"write", written.path()})
                  .exitCode,
              0);
    // The armour body comes from the file with images, because the substitutions need material
    // pictures to replace. The other models only have to load.
    const Bytes skinned = r6test::FileBytes(written / "images.glb");
    const Bytes plain = r6test::FileBytes(written / "animations.glb");
    // The tables mix good rows with rows to skip, and the expected counts depend on them: five
    // armours, eight weapons, two drops. Row 302 carries none of the tags A, W and D. The first
    // row ends in a carriage return, which must not spoil its refine of 12. Some rows name files
    // that are absent on purpose, such as gone.glb and other.png.
    files = {
        {"items/items.txt",
         TextBytes("11200\tA\t5\t150\t12\r\n"       // armour: shape 5, shine 1.5, refine 12 (counts 9)
              "11300\tA\t5\n"                  // three fields: no shine, no refine
              "11400\tA\t6\t20\t6\n"           // refine 6: no glow
              "11901\tA\t7\n"
              "12020\tA\t5\n"
              "x12\tA\t5\n"                    // no leading number: skipped
              "100\tW\tonehand_sword\tsword.glb\t50\t8\n"
              "101\tW\tbow\tbow.glb\t0\t9\n"
              "102\tW\tdualhand_sword\tgreat.glb\t\t8\n"
              "103\tW\tfan\tfan.glb\t0\t12\n"
              "104\tW\tbell\tbell.glb\t0\t7\n"
              "105\tW\tgeneral\tgone.glb\n"
              "106\tW\tfishing\tsword.glb\n"
              "107\tW\tshort\n"                // a weapon needs its model field
              "50203\tW\tbouquet\tsword.glb\n"
              "300\tD\tstone.glb\n"
              "301\tD\tgone.glb\n"
              "302\tWW\tx\ty\n")},
        {"effects/shining.txt", TextBytes("3\tx\tonehand_sword\tfx/sword3.txt\n4\tx\t*\tfx/body4.txt\n\tx\t*\tfx/none.txt\n")},
        {"items/sashes.txt", TextBytes("85001\tsash.glb\n")},
        {"items/sash_scale.txt",
         TextBytes("85001\tJOB_WARRIOR\tF\t0\t200\t50\t1\t2\t3\n"
              "85001\tJOB_VAEL\tF\t100\t100\t100\t4\t5\t6\n"
              "85001\tJOB_SHAMAN\tF\t300\t300\t300\t0\t0\t0\n")},
        {"races/1/shapes/shapes.txt",
         TextBytes("5\tbody.glb\tlit.png=skin.png,broken,missing.png=other.png\n7\tdress.glb\n")},
        {"races/1/hair/hairs.txt", TextBytes("0\thair.glb\n2\thair.glb\t=z.png\n")},
        {"races/1/parts.txt", TextBytes("weapon_bone hand_r\nweapon_left_bone hand_l\nrun_speed 512.5\nodd 1 2\n")},
        {"races/4/parts.txt", TextBytes("weapon_bone R\nweapon_left_bone L\n")},
        {"races/1/shapes/body.glb", skinned},
        {"races/1/shapes/dress.glb", plain},
        {"races/1/shapes/skin.png", r6test::FileBytes(written / "lit.png")},
        {"races/1/hair/hair.glb", plain},
        {"items/weapons/sword.glb", plain},
        {"items/weapons/bow.glb", plain},
        {"items/weapons/great.glb", plain},
        {"items/weapons/fan.glb", plain},
        {"items/weapons/bell.glb", plain},
        {"items/drops/stone.glb", plain},
        {"items/item_bag.glb", plain},
        {"items/sashes/sash.glb", plain},
    };
    // Every request is counted, found or not, and a missing file is an empty result. The reader
    // looks into the fixture's map at call time and keeps no copy of it.
    wardrobe.Load([this](const std::string& path) {
      ++reads[path];
      auto it = files.find(path);
      return it == files.end() ? Bytes() : it->second;
    });
  }
  // Frees the models' GPU objects before the base ends the renderer they belong to.
  void TearDown() override {
    wardrobe.Clear();
    RecordingRenderer::TearDown();
  }

  // Fills the part slots in the order armour, weapon, unused, hair, sash. Zero leaves a slot
  // without a choice, though hair 0 still finds the row numbered 0.
  static r6net::Entity Wearing(uint32_t armour, uint32_t weapon, uint32_t hair = 0, uint32_t sash = 0) {
    r6net::Entity e;
    e.parts = {armour, weapon, 0, hair, sash};
    return e;
  }

  r6test::TempDir written;
  std::map<std::string, Bytes> files;
  // Use count() for paths that must not have been read, since operator[] would add them.
  std::map<std::string, int> reads;
  r6m::Wardrobe wardrobe;
};

// Sizes are checked before single rows are looked up, because operator[] on these maps adds an
// entry for a missing key and would change the count.
TEST_F(WardrobeTest, Tables) {
  EXPECT_EQ(wardrobe.armours.size(), 5u);
  EXPECT_EQ(wardrobe.armours.count(12), 0u);
  EXPECT_FLOAT_EQ(wardrobe.armours[11200].shine, 1.5f);
  EXPECT_EQ(wardrobe.armours[11300].refine, 0u);
  EXPECT_EQ(wardrobe.weapons.size(), 8u);
  // The shine field of this row is empty, yet the refine after it is still read.
  EXPECT_EQ(wardrobe.weapons[102].refine, 8u);
  EXPECT_EQ(wardrobe.weapons[105].refine, 0u);
  EXPECT_EQ(wardrobe.drops.size(), 2u);
  EXPECT_EQ(wardrobe.shinings.size(), 2u);
  // The key is the effect number and the weapon kind joined by a space. The row without a number
  // is left out, so two of three remain.
  EXPECT_EQ(wardrobe.shinings["4 *"], "fx/body4.txt");
  const auto& fit = wardrobe.sashFits["85001 JOB_WARRIOR F"];
  // The table holds percentages: 200 becomes 2. Offsets are taken as written.
  EXPECT_FLOAT_EQ(fit.scale[1], 2);
  EXPECT_FLOAT_EQ(fit.offset[2], 3);

  const auto& parts = wardrobe.PartsOf(1);
  EXPECT_EQ(parts.weaponBone, "hand_r");
  EXPECT_FLOAT_EQ(parts.runSpeed, 512.5f);
  const auto& body = parts.shapes.at(5);
  // The first pair's left side names the material that shines. "broken" has no equals sign and is
  // dropped, which leaves two of three substitutions.
  EXPECT_EQ(body.shineMaterial, "lit.png");
  EXPECT_EQ(body.substitutions.size(), 2u);
  EXPECT_EQ(parts.hairs.at(2).shineMaterial, "");
  EXPECT_EQ(parts.hairs.at(2).substitutions.at(""), "z.png");
  // A race without files is cached empty and read once.
  EXPECT_TRUE(wardrobe.PartsOf(77).shapes.empty());
  wardrobe.PartsOf(77);
  EXPECT_EQ(reads["races/77/parts.txt"], 1);
}

// The load logs its counts once; reading the tables alone (what the fuzz entry does, many
// thousand times) logs nothing and keeps the same tables.
TEST_F(WardrobeTest, OnlyTheLoadLogsItsCounts) {
  // Picks the wardrobe's own lines by their prefix, since the log is shared with the rest of the
  // program.
  const auto wardrobeLines = [] {
    std::vector<std::string> lines;
    for (const std::string& line : r6m::RecentLog()) {
      if (line.rfind("wardrobe:", 0) == 0) lines.push_back(line);
    }
    return lines;
  };
  const r6m::AssetLoader read = [this](const std::string& path) {
    auto it = files.find(path);
    return it == files.end() ? Bytes() : it->second;
  };
  // The fixture's SetUp has already logged one load, so the test compares with this count and not
  // with zero.
  const size_t before = wardrobeLines().size();
  r6m::Wardrobe tablesOnly;
  tablesOnly.ReadTables(read);
  EXPECT_EQ(wardrobeLines().size(), before);
  EXPECT_EQ(tablesOnly.armours.size(), wardrobe.armours.size());
  EXPECT_EQ(tablesOnly.weapons.size(), wardrobe.weapons.size());
  EXPECT_EQ(tablesOnly.sashFits.size(), wardrobe.sashFits.size());
  // The race lists are available after ReadTables alone, without the full Load.
  EXPECT_EQ(tablesOnly.PartsOf(1).runSpeed, 512.5f);
  tablesOnly.Load(read);
  ASSERT_EQ(wardrobeLines().size(), before + 1);
  EXPECT_EQ(wardrobeLines().back(), "wardrobe: 5 armors, 8 weapons, 1 sashes");
}

// Each row gives race and outfit, then the expected stance, the bones, the glows for right and
// left hand, and whether a weapon model is present.
TEST_F(WardrobeTest, DressCases) {
  struct Case {
    const char* what;
    int race;
    r6net::Entity entity;
    const char* stance;
    const char* bone;
    const char* leftBone;
    uint32_t right, left;
    bool weapon;
  };
  // A missing weapon file (105) loses the model but keeps the hand bone. Armour 11901 forces the
  // wedding stance: the sword goes along with its bone, the bouquet 50203 stays. The bow fills
  // only the left side, the two-handed sword both, each hand with its own glow.
  const Case cases[] = {
      {"one-handed refine 8", 1, Wearing(0, 100), "ONEHAND_SWORD", "hand_r", "", 2, 0, true},
      {"bow on the left only", 1, Wearing(0, 101), "BOW", "", "hand_l", 0, 6, true},
      {"two-handed both", 1, Wearing(0, 102), "DUALHAND_SWORD", "hand_r", "hand_l", 11, 14, true},
      {"fan refine 12 counts 9", 1, Wearing(0, 103), "FAN", "hand_r", "", 9, 0, true},
      {"bell", 1, Wearing(0, 104), "BELL", "hand_r", "", 10, 0, true},
      {"general: no stance", 1, Wearing(0, 105), "", "hand_r", "", 0, 0, false},
      {"wedding keeps the bouquet", 1, Wearing(11901, 50203), "WEDDING", "hand_r", "", 0, 0, true},
      {"wedding drops the sword", 1, Wearing(11901, 100), "WEDDING", "", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const r6m::Outfit look = wardrobe.Dress(c.race, c.entity);
    EXPECT_EQ(look.stance, c.stance);
    EXPECT_EQ(look.weaponBone, c.bone);
    EXPECT_EQ(look.leftWeaponBone, c.leftBone);
    EXPECT_EQ(look.rightRefineGlow, c.right);
    EXPECT_EQ(look.leftRefineGlow, c.left);
    EXPECT_EQ(look.weapon != nullptr, c.weapon);
  }
  // The same fan has no left bone on foot in the table above; a mount adds it.
  r6net::Entity riding = Wearing(0, 103);
  riding.mount = 20030;
  EXPECT_EQ(wardrobe.Dress(1, riding).leftWeaponBone, "hand_l");
  // Race 5 has no files here, so grip and flip follow from the race number and the weapon, not
  // from a parts list.
  EXPECT_TRUE(wardrobe.Dress(1, Wearing(0, 100)).handGrip);
  EXPECT_FALSE(wardrobe.Dress(5, Wearing(0, 100)).handGrip);
  EXPECT_TRUE(wardrobe.Dress(5, Wearing(0, 100)).flipWeapon);
  EXPECT_TRUE(wardrobe.Dress(5, Wearing(0, 106)).flipWeapon);

  // Shining effects: the weapon's by kind on the hand that holds it, the body's by "*".
  r6net::Entity shining = Wearing(0, 100);
  // Effect 3 has a row for one-handed swords and lands on the right hand. Effect 4 matches the
  // body's "*" row, and 9 has no row and leaves the second body effect empty.
  shining.shining = {3, 4, 9};
  const r6m::Outfit lit = wardrobe.Dress(1, shining);
  EXPECT_EQ(lit.rightShiningEffect, "fx/sword3.txt");
  EXPECT_EQ(lit.leftShiningEffect, "");
  EXPECT_EQ(lit.bodyShiningEffect1, "fx/body4.txt");
  EXPECT_EQ(lit.bodyShiningEffect2, "");
  EXPECT_FLOAT_EQ(lit.weaponShine, 0.5f);
}

TEST_F(WardrobeTest, BodiesHairAndGlows) {
  // Armour 11200 leads to shape 5, whose row names body.glb. Refine 12 counts as 9 and gives glow
  // 18.
  const r6m::Outfit armoured = wardrobe.Dress(1, Wearing(11200, 0, 9));
  ASSERT_NE(armoured.body, nullptr);
  EXPECT_EQ(armoured.armourShineMaterial, "lit.png");
  EXPECT_FLOAT_EQ(armoured.armourShine, 1.5f);
  EXPECT_EQ(armoured.armourRefineGlow, 18u);
  EXPECT_NE(armoured.hair, nullptr);  // hair 9 falls back to hair 0
  // The substitution was read in place of the written name.
  EXPECT_EQ(reads["races/1/shapes/skin.png"], 1);
  EXPECT_EQ(reads.count("races/1/shapes/lit.png"), 0u);
  // other.png does not exist, but it is asked for once and the body still loads.
  EXPECT_EQ(reads["races/1/shapes/other.png"], 1);

  EXPECT_EQ(wardrobe.Dress(1, Wearing(11400, 0)).armourRefineGlow, 0u);
  // Armour 11300 has the same shape 5, so it must get the very same cached model.
  EXPECT_EQ(wardrobe.Dress(1, Wearing(11300, 0)).body, armoured.body);
  // An armour number without a row is the shape number itself.
  EXPECT_NE(wardrobe.Dress(1, Wearing(7, 0)).body, nullptr);
  // This row has no refine field, so the two extra glows belong to the armour number and not to a
  // refine level.
  const r6m::Outfit extra = wardrobe.Dress(1, Wearing(12020, 0));
  EXPECT_EQ(extra.armourExtraGlow1, 19u);
  EXPECT_EQ(extra.armourExtraGlow2, 20u);
  EXPECT_EQ(wardrobe.Dress(4, Wearing(0, 0)).hair, nullptr);  // no hair list, no hair 0

  // Hair 2 shares the file with hair 0 but substitutes: two models; again: cached.
  r6m::Model* hair0 = wardrobe.Dress(1, Wearing(0, 0, 0)).hair;
  r6m::Model* hair2 = wardrobe.Dress(1, Wearing(0, 0, 2)).hair;
  // The cache has to tell models apart by file and substitutions together. With the file name
  // alone, hair 2 would get hair 0's materials.
  EXPECT_NE(hair0, hair2);
  EXPECT_EQ(wardrobe.Dress(1, Wearing(0, 0, 2)).hair, hair2);
  // One read for each of the two variants; the hair 9 fallback and the repeated calls added none.
  EXPECT_EQ(reads["races/1/hair/hair.glb"], 2);
}

// The race number decides job and gender, and these with the sash number select the row. Sash part
// 1 finds the sash numbered 85001.
TEST_F(WardrobeTest, SashFitsByJobAndGender) {
  struct Case {
    int race;
    float scale[3];
    float offset[3];
  };
  // Row one is written as 0, 200, 50: the zero would flatten the sash to nothing, so that axis
  // keeps 1. The last race finds no row and gets scale 1 and offset 0, but still wears the sash.
  const Case cases[] = {
      {4, {1, 2, 0.5f}, {1, 2, 3}},  // JOB_WARRIOR F; scale 0 keeps 1
      {6, {1, 1, 1}, {4, 5, 6}},     // JOB_VAEL F
      {8, {3, 3, 3}, {0, 0, 0}},     // JOB_SHAMAN F
      {0, {1, 1, 1}, {0, 0, 0}},     // JOB_WARRIOR M: no row
  };
  for (const Case& c : cases) {
    const r6m::Outfit look = wardrobe.Dress(c.race, Wearing(0, 0, 0, 1));
    EXPECT_NE(look.sash, nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(look.sashScale[i], c.scale[i]) << c.race;
      EXPECT_FLOAT_EQ(look.sashOffset[i], c.offset[i]) << c.race;
    }
  }
  // There is no sash 85002, so the part number alone gives no model.
  EXPECT_EQ(wardrobe.Dress(4, Wearing(0, 0, 0, 2)).sash, nullptr);
}

// The fallback depends on the kind of item: unknown numbers and failed ground models become the
// bag, while a weapon with a missing file gives null.
TEST_F(WardrobeTest, GroundModelsAndFailuresAreCached) {
  r6m::Model* bag = wardrobe.DropModel(999);
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(wardrobe.DropFile(999), "items/item_bag.glb");
  EXPECT_NE(wardrobe.DropModel(300), bag);
  EXPECT_EQ(wardrobe.DropFile(300), "items/drops/stone.glb");
  EXPECT_EQ(wardrobe.DropModel(301), bag);  // a ground model that fails falls back to the bag
  EXPECT_EQ(wardrobe.DropModel(105), nullptr);  // a weapon whose file is missing
  EXPECT_EQ(wardrobe.DropFile(105), "items/weapons/gone.glb");
  wardrobe.DropModel(105);
  // Two calls for the weapon, one read: the failure is cached like a model. The bag was handed out
  // for 999 and 301 and also read once.
  EXPECT_EQ(reads["items/weapons/gone.glb"], 1);
  EXPECT_EQ(reads["items/item_bag.glb"], 1);
}

// Dressing happens again and again while the game runs, so after the first pass it must not ask
// for a file, not even for one known to be missing.
TEST_F(WardrobeTest, WarmDressReadsNothing) {
  r6net::Entity e = Wearing(11200, 102, 2, 1);
  e.shining = {3, 4, 4};
  // Both races are dressed once to fill the caches. Race 4 has no shape list and a different set
  // of missing files, so its failures are covered as well.
  wardrobe.Dress(4, e);
  wardrobe.Dress(1, e);
  // A copy, so the comparison below catches new paths as well as higher counts.
  const auto before = reads;
  for (int i = 0; i < 10; ++i) {
    wardrobe.Dress(1, e);
    wardrobe.Dress(4, e);
  }
  EXPECT_EQ(reads, before);
  // TearDown calls Clear again, so it has to work on an empty wardrobe too.
  wardrobe.Clear();
  EXPECT_TRUE(wardrobe.models.empty());
  EXPECT_TRUE(r6gfx::liveResources().empty());
}

}  // namespace
