// The world content that belongs to no one map: race motion tables with
// their sounds and effect sound lists, race models with model.ref sharing,
// the patcher's want and the frame budget, clip lookup, the effect tables,
// repeated loading, releasing the GPU objects, and names from data that try
// to leave the data folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "net/world_records.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/support/run_process.h"
#include "tests/world/race_assets_test_support.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace {

using r6test::RaceModelFile;

bool Logged(const std::string& text) { return r6test::WorldLogged(text); }

// The platform's packed files are held as strings, so encoded bytes are copied over whole, zero
// bytes included.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Race assets as graphics start leaves them: the recording renderer runs and
// the world's share of the game assets is loaded.
class WorldContent : public testing::Test {
 protected:
  // Called from the test body and not from SetUp, because LoadGameAssets reads the effect tables
  // and a test has to put them into w.platform.packed first. A failed ASSERT leaves only this
  // function, not the test that called it.
  void Start() {
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, 1280, 720, error)) << error;
    r6m::LoadGameAssets(assets, w.titleStyles);
  }
  // The world's GPU objects go before the renderer stops, since the leak list is filled by the
  // shutdown and would name whatever was still alive. A test whose renderer did not start has
  // nothing to release.
  void TearDown() override {
    if (!gpu.running) return;
    r6m::ReleaseWorldGpu(assets);
    gpu.Stop();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  int Asked(const std::string& path) const { return w.Asked(path); }
  // A small effect text that still loads, with one particle group whose two property groups are
  // empty. Table rows naming it are kept, while rows naming a file that is not packed are dropped.
  static std::string Particle() {
    return "Group Particle\n{\nGroup EmitterProperty\n{\n}\nGroup ParticleProperty\n{\n}\n}\n";
  }

  r6test::RaceAssetsRig w;
  // This and `now` are references into the rig, so `w` has to be declared before them.
  r6m::RaceAssets& assets = w.assets;
  double& now = w.now;
  r6test::ModelDrawRig gpu;
};

// Each table mixes rows that must be kept with rows that must be dropped, and the expectations
// below count what remains. Rows are tied to the model by clip name and end up under the clip's
// index, so a row naming an absent clip, such as NOPE, leaves nothing.
TEST_F(WorldContent, RaceMotionTables) {
  const std::string model = RaceModelFile(w.dir, {"ATTACK:1", "HIT:1", "WAIT:2"});
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = model;
  p["races/6/model.glb"] = model;
  // Three numbers after the clip name are the least a row needs; ATTACK has just those, so its
  // later fields stay 0. HIT gives eight: the third, 0.4, is c, the fourth is d, the fifth is e,
  // and the last two are g and h.
  p["races/5/attacks.txt"] = "ATTACK 1 0.3 0.8\nNOPE 1 2 3\nHIT 0.5 0.1 0.4 3 7 99 12 5\nWAIT 1 2\n";
  // HIT has no time here, and in the next table ATTACK has a start without an end; both rows are
  // dropped, leaving one entry in each table.
  p["races/5/warps.txt"] = "ATTACK 0.2\nHIT\n";
  p["races/5/hides.txt"] = "ATTACK 0.1\nHIT 0.1 0.2\n";
  // S rows make spheres, and their optional last number is the flag: 0 clears it, and leaving it
  // out sets it. The kind letter is case-sensitive, so W and w together give one sweep. HIT's row
  // is too short and leaves no entry at all.
  p["races/5/hits.txt"] =
      "ATTACK W 1 2 1 2 3 4 5 6\nATTACK S 1 2 1 2 3 4 5 6 0\nATTACK S 1 2 1 2 3 4 5 6\n"
      "ATTACK w 1 2 1 2 3 4 5 6\nHIT W 1 2 1 2 3\n";
  p["races/5/effects.txt"] = "ATTACK\t0.5\t-\t1\t1\t2\t3\tfx/a.txt\nATTACK\t0.5\tBip01\t0\t1\t2\t3\n"
                             "HIT\t0.1\tBip01\t0\t0\t0\t0\tfx/none.txt\n";
  p["races/5/totarget.txt"] = "HIT\t0.2\t1\t4\t5\t6\tfx/a.txt\n";
  p["races/5/fishing.txt"] = "WAIT\t1.5\tfx/a.txt\n";
  // Both rows are well formed and differ only in the fly file, so the single event that remains
  // shows that a fly which cannot be loaded drops its row.
  p["races/5/flies.txt"] = "ATTACK\t0.3\t-\ta\tb\tc\tfly/arrow.txt\nATTACK\t0.3\t-\ta\tb\tc\tfly/none.txt\n";
  p["races/5/attached.txt"] = "Bip01\ta\tb\tc\tfx/a.txt\n-\ta\tb\tc\tfx/a.txt\r\n";
  // Entry 1 is whole, entry 2 would need an effect that is not packed, and entry 3 is cut short,
  // so only key 1 remains.
  p["races/5/smoke.txt"] = "1 Bip01 fx/a.txt 2 Bip01\nfx/none.txt 3 x";
  p["fly/arrow.txt"] = "InitialVelocity 100\n";
  p["fx/a.txt"] = Particle();
  // The path is what follows the tab. The line without a tab gives nothing and bad.mp3 does not
  // decode, so the effect ends up with one sound.
  p["fx/a.txt.snd"] = "first\tsnd/hit.mp3\nno tab here\nsecond\tsnd/bad.mp3\n";
  p["snd/bad.mp3"] = "not a sound";
  const std::vector<uint8_t> tone = r6test::EncodeTone(w.dir, "hit.mp3", {22050, 1, 0.2, {}});
  // Without an encoded tone the sound tables are not written and the sound checks are skipped; the
  // rest of the test runs either way.
  const bool haveSound = !tone.empty();
  if (haveSound) {
    p["snd/hit.mp3"] = Text(tone);
    // Only the first row survives: the second names no file and the third names one that does not
    // decode. Race 6 names the same mp3 below, so that sharing between races can be checked.
    p["races/5/sounds.txt"] = "ATTACK\t0.25\tsnd/hit.mp3\nATTACK\t0.5\nHIT\t0.5\tsnd/bad.mp3\n";
    p["races/6/sounds.txt"] = "WAIT\t1\tsnd/hit.mp3\n";
  }
  Start();
  ASSERT_NE(r6m::RaceModel(assets, 5), nullptr);
  ASSERT_NE(r6m::RaceModel(assets, 6), nullptr);
  const r6m::Model& m = *r6m::RaceModel(assets, 5);
  // The clip indices are plain numbers and stay usable after the race models are released further
  // down, when `m` no longer refers to a live model. The race loaded again comes from the same
  // bytes, so its clips have the same indices.
  const int attack = m.FindAnimation("ATTACK"), hit = m.FindAnimation("HIT"), wait = m.FindAnimation("WAIT");

  const auto& timings = assets.attackTimings[5];
  EXPECT_EQ(timings.size(), 2u);  // WAIT lacks c
  const auto& a = timings.at(attack);
  EXPECT_FLOAT_EQ(a.c, 0.8f);
  EXPECT_EQ(a.d, 0);
  EXPECT_EQ(a.e, 0);
  EXPECT_EQ(a.g, 0);
  EXPECT_EQ(a.h, 0);
  const auto& h = timings.at(hit);
  EXPECT_EQ(h.d, 3);
  EXPECT_FLOAT_EQ(h.e, 7);
  // The value is stored with its sign turned: the row says 12.
  EXPECT_FLOAT_EQ(h.g, -12);
  EXPECT_FLOAT_EQ(h.h, 5);
  EXPECT_EQ(assets.warpTimes[5].size(), 1u);
  EXPECT_EQ(assets.hideWindows[5].size(), 1u);
  EXPECT_FLOAT_EQ(assets.hideWindows[5].at(hit).second, 0.2f);
  const auto& shapes = assets.hitShapes[5].at(attack);
  EXPECT_EQ(shapes.sweeps.size(), 1u);
  ASSERT_EQ(shapes.spheres.size(), 2u);
  EXPECT_FALSE(shapes.spheres[0].flag);
  EXPECT_TRUE(shapes.spheres[1].flag);
  EXPECT_EQ(assets.hitShapes[5].count(hit), 0u);

  const auto& effects = assets.motionEffects[5];
  ASSERT_EQ(effects.at(attack).size(), 1u);  // the seven-field row is skipped
  // A bone written as "-" is stored as an empty name.
  EXPECT_EQ(effects.at(attack)[0].bone, "");
  EXPECT_TRUE(effects.at(attack)[0].follow);
  EXPECT_EQ(effects.count(hit), 0u);  // its effect does not load
  EXPECT_FLOAT_EQ(assets.targetEffects[5].at(hit)[0].z, 6);
  EXPECT_EQ(assets.fishingEffects[5].at(wait).size(), 1u);
  ASSERT_EQ(assets.flyEvents[5].at(attack).size(), 1u);
  EXPECT_FLOAT_EQ(assets.flyEvents[5].at(attack)[0].fly->initialVelocity, 100);
  // The CR stays in the last field, so the second attached row names no effect.
  ASSERT_EQ(assets.attachedEffects[5].size(), 1u);
  EXPECT_EQ(assets.attachedEffects[5][0].bone, "Bip01");
  EXPECT_EQ(assets.smokeEffects[5].size(), 1u);
  EXPECT_EQ(assets.smokeEffects[5].at(1).bone, "Bip01");

  // The effect named in four tables had its ".snd" read once.
  EXPECT_EQ(Asked("fx/a.txt.snd"), 1);
  // The sound lists are keyed by the address of the loaded effect, so the lookup needs the
  // library's own pointer.
  const r6m::EffectData* fx = assets.effectLibrary.Find("fx/a.txt");
  if (haveSound) {
    ASSERT_EQ(assets.effectSounds.at(fx).size(), 1u);
    ASSERT_EQ(assets.motionSounds[5].at(attack).size(), 1u);
    EXPECT_FLOAT_EQ(assets.motionSounds[5].at(attack)[0].time, 0.25f);
    EXPECT_EQ(assets.motionSounds[5].count(hit), 0u);
    // Compares the sample objects themselves: race 6's motion sound and the effect's sound are one
    // decoded buffer.
    EXPECT_EQ(assets.motionSounds[6].at(wait)[0].samples, assets.effectSounds.at(fx)[0]);
    EXPECT_EQ(Asked("snd/hit.mp3"), 1);  // one decode across races and the sound list
    // The broken file is named by the effect's list and by race 5's table, yet is read once, so a
    // failed decode is remembered as well.
    EXPECT_EQ(Asked("snd/bad.mp3"), 1);
  }

  // Loading the assets again empties the fly cache; the fly events follow it.
  r6m::LoadGameAssets(assets, w.titleStyles);
  ASSERT_EQ(assets.flyEvents[5].at(attack).size(), 1u);
  // An event holding the pointer from before the reload would refer to an entry the library has
  // dropped, so it must match what the library returns now.
  EXPECT_EQ(assets.flyEvents[5].at(attack)[0].fly, assets.flyLibrary.Find("fly/arrow.txt"));
  EXPECT_EQ(assets.motionEffects[5].at(attack).size(), 1u);

  // Releasing the GPU objects forgets everything that pointed into the caches.
  r6m::ReleaseWorldGpu(assets);
  EXPECT_TRUE(assets.effectSounds.empty());
  EXPECT_TRUE(assets.motionEffects.empty());
  EXPECT_TRUE(assets.flyEvents.empty());
  EXPECT_TRUE(assets.effectLibrary.cache.empty());
  EXPECT_TRUE(assets.raceModels.empty());

  // The race loaded again (graphics started anew) has each row once.
  ASSERT_NE(r6m::RaceModel(assets, 5), nullptr);
  EXPECT_EQ(assets.hitShapes[5].at(attack).sweeps.size(), 1u);
  EXPECT_EQ(assets.hitShapes[5].at(attack).spheres.size(), 2u);
  if (haveSound) {
    EXPECT_EQ(assets.motionSounds[5].at(attack).size(), 1u);
  }
}

// A model.ref names the race whose model is used instead. Bad numbers, a reference to itself, a
// loop and an overlong chain all have to end in a null model and an entry in missingRaces, without
// endless following.
TEST_F(WorldContent, RaceModelsShareFallBackAndStayBounded) {
  const std::string model = RaceModelFile(w.dir, {"WAIT:1"});
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = model;
  p["races/20/model.ref"] = "0";
  p["races/21/model.ref"] = "-3";
  p["races/22/model.ref"] = "abc";
  p["races/23/model.ref"] = "23";
  p["races/24/model.ref"] = "25";  // 25 has no files
  p["races/26/model.ref"] = "5\n";
  p["races/27/model.ref"] = "28";
  p["races/28/model.ref"] = "27";
  // Races 30 to 59 each refer to the next and 60 refers to 5, so race 30 is 31 steps from a model
  // and is given up, while race 58 needs only three: 59, 60, 5.
  for (int r = 30; r < 60; ++r) p["races/" + std::to_string(r) + "/model.ref"] = std::to_string(r + 1);
  p["races/60/model.ref"] = "5";
  p["races/70/model.glb"] = "broken";
  Start();
  for (int race : {20, 21, 22, 23, 24, 25, 27, 28, 30, 70}) {
    EXPECT_EQ(r6m::RaceModel(assets, race), nullptr) << race;
    EXPECT_EQ(assets.missingRaces.count(race), 1u) << race;
  }
  EXPECT_EQ(r6m::RaceModel(assets, 26), r6m::RaceModel(assets, 5));
  EXPECT_TRUE(Logged("race 26: shares race 5's model"));
  EXPECT_TRUE(Logged("race 25: no model, using a placeholder"));
  EXPECT_TRUE(Logged("race 70: not a valid glTF file, using a placeholder"));
  // The end of a long chain is still reachable from close by.
  EXPECT_EQ(r6m::RaceModel(assets, 58), r6m::RaceModel(assets, 5));
  // Later calls are map lookups.
  const size_t asked = w.platform.asked.size();
  r6m::RaceModel(assets, 27);
  r6m::RaceModel(assets, 26);
  // Race 27 is a remembered failure and race 26 a remembered share; neither goes back to the
  // platform for files.
  EXPECT_EQ(w.platform.asked.size(), asked);
}

// wantAssets answers whether a folder has arrived. While it says no, RaceModel returns null
// without recording the race as missing, because a recorded race would not be tried again once its
// files came.
TEST_F(WorldContent, PendingRacesWaitForThePatcher) {
  w.platform.packed["races/50/model.ref"] = "51";
  w.platform.packed["races/51/model.glb"] = RaceModelFile(w.dir, {"WAIT:1"});
  Start();
  std::set<std::string> granted;
  std::vector<std::string> wanted;
  assets.wantAssets = [&](const std::string& folder) {
    wanted.push_back(folder);
    return granted.count(folder) > 0;
  };
  granted.insert("races/50/");
  EXPECT_EQ(r6m::RaceModel(assets, 50), nullptr);
  EXPECT_TRUE(assets.missingRaces.empty());
  // Race 50's own folder is granted, so its reference was read and the wait has moved on to the
  // folder of race 51.
  EXPECT_EQ(wanted.back(), "races/51/");
  granted.insert("races/51/");
  EXPECT_NE(r6m::RaceModel(assets, 50), nullptr);
}

TEST_F(WorldContent, FrameBudgetDefersOnlyHighRaces) {
  const std::string model = RaceModelFile(w.dir, {"WAIT:1"});
  for (int r : {3, 101, 102}) w.platform.packed["races/" + std::to_string(r) + "/model.glb"] = model;
  Start();
  // Every reading of the clock moves it 10 ms on.
  assets.clock = [this] { return now += 0.010; };
  assets.frameCount = 7;
  EXPECT_NE(r6m::RaceModel(assets, 101), nullptr);  // the first may overrun
  EXPECT_NE(r6m::RaceModel(assets, 3), nullptr);
  EXPECT_GE(assets.loadSeconds, 0.012);
  EXPECT_EQ(r6m::RaceModel(assets, 102), nullptr);
  // Deferred is not missing: the race has to stay open for a later frame, and the new frameCount
  // below gives it a fresh budget.
  EXPECT_EQ(assets.missingRaces.count(102), 0u);
  assets.frameCount = 8;
  EXPECT_NE(r6m::RaceModel(assets, 102), nullptr);
}

TEST_F(WorldContent, ClipLookupFallsBackThroughStances) {
  w.platform.packed["races/40/model.glb"] = RaceModelFile(
      w.dir, {"RUN:0.5:300", "HORSE/RUN:1", "BOW/RUN:1", "FRONT_KNOCKDOWN:1.5", "FRONT_STANDUP:0.5",
              "BACK_KNOCKDOWN:2", "DAMAGE:0.4", "BACK_DAMAGE:0.6", "NORMAL_ATTACK:0.8", "SPECIAL:1.25",
              "SPECIAL2:2.5"});
  Start();
  const r6m::Model& m = *r6m::RaceModel(assets, 40);
  // The model has no HORSE_BOW/RUN, so the part before the underscore is tried and wins over
  // BOW/RUN.
  EXPECT_EQ(r6m::StanceClip(m, "HORSE_BOW", "RUN"), m.FindAnimation("HORSE/RUN"));
  EXPECT_EQ(r6m::StanceClip(m, "BOW", "RUN"), m.FindAnimation("BOW/RUN"));
  // The stance has to match a whole name: HORS is only the beginning of HORSE, so the plain clip
  // is used.
  EXPECT_EQ(r6m::StanceClip(m, "HORS", "RUN"), m.FindAnimation("RUN"));
  EXPECT_EQ(r6m::StanceClip(m, "", "RUN"), m.FindAnimation("RUN"));
  EXPECT_EQ(r6m::PickAnimation(m, false, "", false), 0);  // no WAIT, WAIT1: the first clip
  EXPECT_EQ(r6m::PickAnimation(m, true, "", true), m.FindAnimation("RUN"));
  r6m::Model empty;
  EXPECT_EQ(r6m::PickAnimation(empty, false, "", false), -1);
}

TEST_F(WorldContent, EffectTablesAndLoadingTwice) {
  auto& p = w.platform.packed;
  p["fx/a.txt"] = Particle();
  // The key is read from the leading digits, so "12x" counts as 12, and the value is everything
  // after the first tab, further tabs included. The row without a tab is dropped.
  p["effects/flies.txt"] = "7\tfly/arrow.txt\n8 no tab\n12x\tfly/b.txt\textra\n";
  // Row 4 names an effect that does not load and row 5 lacks the bone field; both are dropped. Row
  // 6 has the field but leaves it empty, which is allowed.
  p["effects/affects.txt"] = "3\tBip01\tfx/a.txt\n4\tBip01\tfx/none.txt\n5\tfx/a.txt\n6\t\tfx/a.txt\n";
  p["effects/titles.txt"] = "2\thead\tfx/a.txt\n";
  // Line ends do not matter here: entry 110 runs over two lines and is read as 110 2 2 2 2 0. The
  // "x" after 120 ends the reading, so the well-formed entry 130 is not reached and two entries
  // remain.
  p["effects/aura_scale.txt"] = "100 1 1.5 1.5 1.5 0\n110 2\n2 2 2 0 120 x 1 1 1 0 130 1 1 1 1 0";
  p["effects/refined.txt"] = "16\tx\tfx/a.txt\n17 fx/b.txt\n";
  Start();
  EXPECT_EQ(assets.flyNames.size(), 2u);
  EXPECT_EQ(assets.flyNames.at(12), "fly/b.txt\textra");
  EXPECT_EQ(assets.affectEffects.size(), 2u);
  EXPECT_EQ(assets.affectEffects.at(3).bone, "Bip01");
  EXPECT_EQ(assets.affectEffects.at(6).bone, "");
  EXPECT_EQ(w.titleStyles, std::set<int>{2});
  EXPECT_EQ(assets.auraScales.size(), 2u);
  EXPECT_FLOAT_EQ(assets.auraScales.at({110, 2})[2], 2);
  EXPECT_EQ(assets.refineEffects.size(), 1u);
  EXPECT_TRUE(Logged("wardrobe: 0 armors, 0 weapons, 0 sashes"));
  EXPECT_TRUE(Logged("asset spider_nipper.glb not found"));
  EXPECT_TRUE(r6gfx::isValid(assets.ground.texture));
  // A nameless model is not looked up, and the line says it had no name.
  const size_t asked = w.platform.asked.size();
  r6m::Model nameless;
  r6m::LoadModel(assets, nameless, "");
  EXPECT_EQ(w.platform.asked.size(), asked);
  EXPECT_TRUE(Logged("model asked for without a file name"));
  EXPECT_FALSE(Logged("asset  not found"));

  p["effects/flies.txt"] = "9\tfly/c.txt\n";
  p["effects/affects.txt"] = "9\tBip01\tfx/a.txt\n";
  r6m::LoadGameAssets(assets, w.titleStyles);
  EXPECT_EQ(assets.flyNames.size(), 1u);  // emptied and refilled
  // Rows 3 and 6 from the first load are still there and row 9 joins them, as this table is not
  // emptied first.
  EXPECT_EQ(assets.affectEffects.size(), 3u);  // overwritten row by row
}

// Bad names are put into every kind of table used here, then each lookup is driven so that it
// would ask for its file. The platform's record of requested paths is the evidence, so the check
// comes after all of them.
TEST_F(WorldContent, NamesFromDataNeverLeaveTheDataFolders) {
  auto& p = w.platform.packed;
  p["items/items.txt"] = "1\tW\tsword\t../../secret.glb\n2\tD\t/etc/passwd\n";
  p["races/0/shapes/shapes.txt"] = "1\t../x.glb\n2\tok.glb\tskin.png=../../y.png\n";
  p["races/0/shapes/ok.glb"] = RaceModelFile(w.dir, {"WAIT:1"});
  p["fx/mesh.txt"] = "Group Mesh\n{\nMeshFileName \"../../m.mde\"\n}\n" + Particle();
  p["fx/tex.txt"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\n}\nGroup ParticleProperty\n{\nList TextureFiles\n{\n"
      "\"/abs/t.dds\"\n}\n}\n}\n";
  p["fx/tex.txt.snd"] = "a\t../s.mp3\nb\t/abs/s.mp3\n";
  p["effects/flies.txt"] = "1\t../fly.txt\n";
  // Models whose own image URI "%2e%2e/" decodes to a parent folder.
  const std::string escaping = RaceModelFile(w.dir, {"image=%2e%2e/%2e%2e/escape.png", "WAIT:1"});
  p["races/0/shapes/shapes.txt"] += "3\tesc.glb\n";
  p["races/0/shapes/esc.glb"] = escaping;
  p["races/90/model.glb"] = escaping;
  Start();
  EXPECT_NE(r6m::RaceModel(assets, 90), nullptr);
  r6net::Entity e;
  e.parts = {1, 1, 0, 0, 0};
  assets.wardrobe.Dress(0, e);
  e.parts = {2, 0, 0, 0, 0};
  assets.wardrobe.Dress(0, e);
  e.parts = {3, 0, 0, 0, 0};
  // Shape 3 is the model with the escaping image; refusing the image must not cost the model
  // itself.
  EXPECT_NE(assets.wardrobe.Dress(0, e).body, nullptr);
  assets.wardrobe.DropModel(2);
  r6m::FindEffect(assets, "fx/mesh.txt");
  const r6m::EffectData* tex = r6m::FindEffect(assets, "fx/tex.txt");
  ASSERT_NE(tex, nullptr);
  // The effect loads even though its texture name is absolute; the texture is asked for explicitly
  // here so that its name is put to the test too.
  assets.effectRenderer.TextureFor(tex->particleSystems[0].material.texture);
  assets.flyLibrary.Find("../fly.txt");
  assets.effectLibrary.Find("/etc/passwd");
  // The length is given because a plain literal would end at the zero byte and become "fx/a".
  assets.effectLibrary.Find(std::string("fx/a\0b", 6));
  for (const std::string& asked : w.platform.asked) {
    EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
    EXPECT_NE(asked.front(), '/') << asked;
    EXPECT_EQ(asked.find('\0'), std::string::npos);
  }
  // Without these the loop above could pass simply because the wardrobe had asked for nothing.
  EXPECT_GT(Asked("races/0/shapes/ok.glb"), 0);
  EXPECT_GT(Asked("races/0/shapes/esc.glb"), 0);
}

}  // namespace
