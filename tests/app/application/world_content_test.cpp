// The world content the application loads: race motion tables with their
// sounds and effect sound lists, race models with model.ref sharing, the
// patcher's want and the frame budget, clip lookup, the combat hooks, the
// effect tables, repeated loading, graphics stop, and names from data that
// try to leave the data folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/application/application.h"
#include "net/world_records.h"
#include "tests/app/application/app_test_support.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/support/run_process.h"

namespace {

using r6test::AppWorld;
using r6test::Logged;

// The packed files are held as strings while the tone encoder returns bytes, so this copies byte
// for byte and keeps embedded zeros.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A race model with the named clips ("NAME:seconds[:loop distance]").
std::string RaceModelFile(const r6test::TempDir& dir, const std::vector<std::string>& clips) {
  // The counter lives as long as the process, so several models made in one folder get separate
  // names (race1.glb, race2.glb) and don't overwrite each other.
  static int n = 0;
  const std::string file = dir / ("race" + std::to_string(++n) + ".glb");
  std::vector<std::string> args = {file};
  args.insert(args.end(), clips.begin(), clips.end());
  // EXPECT, because ASSERT can't be used in a function that returns a value; after a failed script
  // the read below still runs.
  EXPECT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/race_model.py", args).exitCode, 0);
  return r6test::ReadWholeFile(file);
}

// A test fills w.platform.packed first and then calls Start, because the tables are read while the
// application starts or when a race is first asked for. Later edits to packed count only after
// another load.
class WorldContent : public testing::Test {
 protected:
  // The clock is replaced before WindowCreated so that loading already runs on the test's time. A
  // failed ASSERT here leaves only Start, not the test that called it.
  void Start() {
    w.Build();
    app = std::make_unique<r6app::Application>(w.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    ASSERT_TRUE(app->Running());
  }
  // The window goes down before the leak check, since graphics objects still held by the
  // application would otherwise be counted. A test that has already reset app skips that step but
  // is still checked for leaks.
  void TearDown() override {
    if (app) app->WindowDestroyed();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  // Counts exact matches in the platform's record of requested paths, so a result of 1 shows that
  // later uses came from a cache.
  int Asked(const std::string& path) const {
    return int(std::count(w.platform.asked.begin(), w.platform.asked.end(), path));
  }
  // An effect with one particle group whose property groups are empty, which is enough for it to
  // load.
  static std::string Particle() {
    return "Group Particle\n{\nGroup EmitterProperty\n{\n}\nGroup ParticleProperty\n{\n}\n}\n";
  }

  // Declared before app, so it is destroyed after it; the application is built on w.platform.
  AppWorld w;
  // In seconds. The clock reads it at each call, so a test moves time by assigning to it.
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

TEST_F(WorldContent, RaceMotionTables) {
  const std::string model = RaceModelFile(w.dir, {"ATTACK:1", "HIT:1", "WAIT:2"});
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = model;
  p["races/6/model.glb"] = model;
  // NOPE is no clip of the model and WAIT has too few numbers, so only ATTACK and HIT remain.
  // ATTACK stops after its third number, and its later fields are expected to be 0.
  p["races/5/attacks.txt"] = "ATTACK 1 0.3 0.8\nNOPE 1 2 3\nHIT 0.5 0.1 0.4 3 7 99 12 5\nWAIT 1 2\n";
  // HIT has no time and is dropped, leaving one entry.
  p["races/5/warps.txt"] = "ATTACK 0.2\nHIT\n";
  // A window needs both numbers, so only HIT is kept, ending at 0.2.
  p["races/5/hides.txt"] = "ATTACK 0.1\nHIT 0.1 0.2\n";
  // W rows become sweeps and S rows spheres. The lower-case w row adds nothing, and the HIT row is
  // too short to create an entry. The closing 0 on the first S row clears its flag; the row
  // without it gets a set flag.
  p["races/5/hits.txt"] =
      "ATTACK W 1 2 1 2 3 4 5 6\nATTACK S 1 2 1 2 3 4 5 6 0\nATTACK S 1 2 1 2 3 4 5 6\n"
      "ATTACK w 1 2 1 2 3 4 5 6\nHIT W 1 2 1 2 3\n";
  // A bone of "-" is stored as an empty name, and the 1 after it turns follow on.
  p["races/5/effects.txt"] = "ATTACK\t0.5\t-\t1\t1\t2\t3\tfx/a.txt\nATTACK\t0.5\tBip01\t0\t1\t2\t3\n"
                             "HIT\t0.1\tBip01\t0\t0\t0\t0\tfx/none.txt\n";
  p["races/5/totarget.txt"] = "HIT\t0.2\t1\t4\t5\t6\tfx/a.txt\n";
  p["races/5/fishing.txt"] = "WAIT\t1.5\tfx/a.txt\n";
  // The letters where numbers could stand don't cost the first row its place; the second is
  // dropped because fly/none.txt isn't packed.
  p["races/5/flies.txt"] = "ATTACK\t0.3\t-\ta\tb\tc\tfly/arrow.txt\nATTACK\t0.3\t-\ta\tb\tc\tfly/none.txt\n";
  p["races/5/attached.txt"] = "Bip01\ta\tb\tc\tfx/a.txt\n-\ta\tb\tc\tfx/a.txt\r\n";
  // Only 1 has a bone and an effect that loads. Read on across the line break, 2 would name the
  // unpacked fx/none.txt, and 3 runs out of words.
  p["races/5/smoke.txt"] = "1 Bip01 fx/a.txt 2 Bip01\nfx/none.txt 3 x";
  p["fly/arrow.txt"] = "InitialVelocity 100\n";
  p["fx/a.txt"] = Particle();
  // Of the three lines one has no tab and one names a file that doesn't decode, so the effect ends
  // up with a single sound.
  p["fx/a.txt.snd"] = "first\tsnd/hit.mp3\nno tab here\nsecond\tsnd/bad.mp3\n";
  p["snd/bad.mp3"] = "not a sound";
  const std::vector<uint8_t> tone = r6test::EncodeTone(w.dir, "hit.mp3", {22050, 1, 0.2, {}});
  // The encoder may yield nothing; then the sound files are left out and the sound checks below
  // are skipped, while the rest of the test still runs.
  const bool haveSound = !tone.empty();
  if (haveSound) {
    p["snd/hit.mp3"] = Text(tone);
    // The second ATTACK row names no sound and HIT's doesn't decode, which leaves one ATTACK sound
    // at 0.25.
    p["races/5/sounds.txt"] = "ATTACK\t0.25\tsnd/hit.mp3\nATTACK\t0.5\nHIT\t0.5\tsnd/bad.mp3\n";
    p["races/6/sounds.txt"] = "WAIT\t1\tsnd/hit.mp3\n";
  }
  Start();
  ASSERT_NE(app->RaceModel(5), nullptr);
  ASSERT_NE(app->RaceModel(6), nullptr);
  const r6m::Model& m = *app->RaceModel(5);
  // The motion tables are keyed by race and then by these clip indices, not by clip name.
  const int attack = m.FindAnimation("ATTACK"), hit = m.FindAnimation("HIT"), wait = m.FindAnimation("WAIT");

  const auto& timings = app->attackTimings[5];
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
  // The file's 12 is stored with its sign turned.
  EXPECT_FLOAT_EQ(h.g, -12);
  EXPECT_FLOAT_EQ(h.h, 5);
  EXPECT_EQ(app->warpTimes[5].size(), 1u);
  EXPECT_EQ(app->hideWindows[5].size(), 1u);
  EXPECT_FLOAT_EQ(app->hideWindows[5].at(hit).second, 0.2f);
  const auto& shapes = app->hitShapes[5].at(attack);
  EXPECT_EQ(shapes.sweeps.size(), 1u);
  ASSERT_EQ(shapes.spheres.size(), 2u);
  EXPECT_FALSE(shapes.spheres[0].flag);
  EXPECT_TRUE(shapes.spheres[1].flag);
  EXPECT_EQ(app->hitShapes[5].count(hit), 0u);

  const auto& effects = app->motionEffects[5];
  ASSERT_EQ(effects.at(attack).size(), 1u);  // the seven-field row is skipped
  EXPECT_EQ(effects.at(attack)[0].bone, "");
  EXPECT_TRUE(effects.at(attack)[0].follow);
  EXPECT_EQ(effects.count(hit), 0u);  // its effect does not load
  EXPECT_FLOAT_EQ(app->targetEffects[5].at(hit)[0].z, 6);
  EXPECT_EQ(app->fishingEffects[5].at(wait).size(), 1u);
  ASSERT_EQ(app->flyEvents[5].at(attack).size(), 1u);
  EXPECT_FLOAT_EQ(app->flyEvents[5].at(attack)[0].fly->initialVelocity, 100);
  // The CR stays in the last field, so the second attached row names no effect.
  ASSERT_EQ(app->attachedEffects[5].size(), 1u);
  EXPECT_EQ(app->attachedEffects[5][0].bone, "Bip01");
  EXPECT_EQ(app->smokeEffects[5].size(), 1u);
  EXPECT_EQ(app->smokeEffects[5].at(1).bone, "Bip01");

  // The effect named in four tables had its ".snd" read once.
  EXPECT_EQ(Asked("fx/a.txt.snd"), 1);
  // The sound lists are keyed by the address of the loaded effect, so the key has to come from the
  // library's own cache.
  const r6m::EffectData* fx = app->effectLibrary.Find("fx/a.txt");
  if (haveSound) {
    ASSERT_EQ(app->effectSounds.at(fx).size(), 1u);
    ASSERT_EQ(app->motionSounds[5].at(attack).size(), 1u);
    EXPECT_FLOAT_EQ(app->motionSounds[5].at(attack)[0].time, 0.25f);
    EXPECT_EQ(app->motionSounds[5].count(hit), 0u);
    EXPECT_EQ(app->motionSounds[6].at(wait)[0].samples, app->effectSounds.at(fx)[0]);
    EXPECT_EQ(Asked("snd/hit.mp3"), 1);  // one decode across races and the sound list
    EXPECT_EQ(Asked("snd/bad.mp3"), 1);
  }

  // Loading the assets again empties the fly cache; the fly events follow it.
  app->LoadGameAssets();
  ASSERT_EQ(app->flyEvents[5].at(attack).size(), 1u);
  // Compared with a fresh lookup, so an event still holding an entry of the emptied cache would
  // fail here.
  EXPECT_EQ(app->flyEvents[5].at(attack)[0].fly, app->flyLibrary.Find("fly/arrow.txt"));
  EXPECT_EQ(app->motionEffects[5].at(attack).size(), 1u);

  // Graphics stop forgets everything that pointed into the caches.
  app->WindowDestroyed();
  EXPECT_TRUE(app->effectSounds.empty());
  EXPECT_TRUE(app->motionEffects.empty());
  EXPECT_TRUE(app->flyEvents.empty());
  EXPECT_TRUE(app->effectLibrary.cache.empty());
  EXPECT_TRUE(app->raceModels.empty());
  app.reset();
}

TEST_F(WorldContent, RaceModelsShareFallBackAndStayBounded) {
  const std::string model = RaceModelFile(w.dir, {"WAIT:1"});
  auto& p = w.platform.packed;
  p["races/5/model.glb"] = model;
  // Races 20 to 23 refer to zero, a negative number, a word and themselves; each must end at the
  // placeholder.
  p["races/20/model.ref"] = "0";
  p["races/21/model.ref"] = "-3";
  p["races/22/model.ref"] = "abc";
  p["races/23/model.ref"] = "23";
  p["races/24/model.ref"] = "25";  // 25 has no files
  // The line break after the number must not spoil the reference.
  p["races/26/model.ref"] = "5\n";
  // 27 and 28 point at each other, so following references has to stop by itself.
  p["races/27/model.ref"] = "28";
  p["races/28/model.ref"] = "27";
  // With race 60 below, this makes a chain of 31 steps from race 30 to race 5, longer than the
  // loader will follow.
  for (int r = 30; r < 60; ++r) p["races/" + std::to_string(r) + "/model.ref"] = std::to_string(r + 1);
  p["races/60/model.ref"] = "5";
  p["races/70/model.glb"] = "broken";
  Start();
  // A null result is also remembered in missingRaces, so the search isn't repeated.
  for (int race : {20, 21, 22, 23, 24, 25, 27, 28, 30, 70}) {
    EXPECT_EQ(app->RaceModel(race), nullptr) << race;
    EXPECT_EQ(app->missingRaces.count(race), 1u) << race;
  }
  EXPECT_EQ(app->RaceModel(26), app->RaceModel(5));
  EXPECT_TRUE(Logged("race 26: shares race 5's model"));
  EXPECT_TRUE(Logged("race 25: no model, using a placeholder"));
  EXPECT_TRUE(Logged("race 70: not a valid glTF file, using a placeholder"));
  // The end of a long chain is still reachable from close by.
  EXPECT_EQ(app->RaceModel(58), app->RaceModel(5));
  // Later calls are map lookups.
  const size_t asked = w.platform.asked.size();
  // One race that failed and one that shares a model: neither may touch the platform again.
  app->RaceModel(27);
  app->RaceModel(26);
  EXPECT_EQ(w.platform.asked.size(), asked);
}

TEST_F(WorldContent, PendingRacesWaitForThePatcher) {
  w.platform.packed["races/50/model.ref"] = "51";
  w.platform.packed["races/51/model.glb"] = RaceModelFile(w.dir, {"WAIT:1"});
  Start();
  app->netConfig.patch_url = "https://patch.example/";
  std::set<std::string> granted;
  std::vector<std::string> wanted;
  // Stands in for the patcher: it notes each folder asked for and answers whether that folder has
  // been granted yet.
  app->wantAssets = [&](const std::string& folder) {
    wanted.push_back(folder);
    return granted.count(folder) > 0;
  };
  granted.insert("races/50/");
  // Race 50's reference can be read, but it leads to 51, whose folder isn't granted. The result is
  // null without an entry in missingRaces; an entry there would keep the second call from trying
  // again.
  EXPECT_EQ(app->RaceModel(50), nullptr);
  EXPECT_TRUE(app->missingRaces.empty());
  EXPECT_EQ(wanted.back(), "races/51/");
  granted.insert("races/51/");
  EXPECT_NE(app->RaceModel(50), nullptr);
}

TEST_F(WorldContent, FrameBudgetDefersOnlyHighRaces) {
  const std::string model = RaceModelFile(w.dir, {"WAIT:1"});
  for (int r : {3, 101, 102}) w.platform.packed["races/" + std::to_string(r) + "/model.glb"] = model;
  Start();
  // Every reading of the clock moves it 10 ms on.
  app->clock = [this] { return now += 0.010; };
  app->frameCount = 7;
  EXPECT_NE(app->RaceModel(101), nullptr);  // the first may overrun
  // A low race loads even in a frame that has already spent time, and its own time is added to
  // loadSeconds. Two loads of 10 ms make 0.020, past the 0.012 checked next.
  EXPECT_NE(app->RaceModel(3), nullptr);
  EXPECT_GE(app->loadSeconds, 0.012);
  EXPECT_EQ(app->RaceModel(102), nullptr);
  // Put off is not missing: the race must stay open for a later frame.
  EXPECT_EQ(app->missingRaces.count(102), 0u);
  // A new frame number starts a new budget, so the same call now succeeds.
  app->frameCount = 8;
  EXPECT_NE(app->RaceModel(102), nullptr);
}

TEST_F(WorldContent, ClipsAndHooks) {
  auto& p = w.platform.packed;
  p["races/0/parts.txt"] = "run_speed 280\n";
  // Speed is loop distance over clip length: WALK gives 240 / 2 = 120 and WEDDING/WALK 50 / 1 =
  // 50.
  p["races/0/model.glb"] = RaceModelFile(w.dir, {"WAIT:1", "WALK:2:240", "WEDDING/WALK:1:50"});
  p["races/8/model.glb"] = RaceModelFile(w.dir, {"WAIT:1"});
  p["races/40/model.glb"] = RaceModelFile(
      w.dir, {"RUN:0.5:300", "HORSE/RUN:1", "BOW/RUN:1", "FRONT_KNOCKDOWN:1.5", "FRONT_STANDUP:0.5",
              "BACK_KNOCKDOWN:2", "DAMAGE:0.4", "BACK_DAMAGE:0.6", "NORMAL_ATTACK:0.8", "SPECIAL:1.25",
              "SPECIAL2:2.5"});
  p["races/41/model.glb"] = RaceModelFile(w.dir, {"FRONT_DAMAGE:0.3", "BACK_STANDUP:0.25", "BACK_KNOCKDOWN:1"});
  p["races/20030/model.glb"] = RaceModelFile(w.dir, {"RUN:1:900"});
  Start();
  const r6m::Model& m = *app->RaceModel(40);
  using App = r6app::Application;
  // There is no HORSE_BOW/RUN, so the stance is cut back to HORSE; BOW/RUN is not considered.
  EXPECT_EQ(App::StanceClip(m, "HORSE_BOW", "RUN"), m.FindAnimation("HORSE/RUN"));
  EXPECT_EQ(App::StanceClip(m, "BOW", "RUN"), m.FindAnimation("BOW/RUN"));
  // A stance must match a whole folder name, so HORS doesn't find HORSE/RUN and falls back to the
  // plain clip.
  EXPECT_EQ(App::StanceClip(m, "HORS", "RUN"), m.FindAnimation("RUN"));
  EXPECT_EQ(App::StanceClip(m, "", "RUN"), m.FindAnimation("RUN"));
  EXPECT_EQ(App::PickAnimation(m, false, "", false), 0);  // no WAIT, WAIT1: the first clip
  EXPECT_EQ(App::PickAnimation(m, true, "", true), m.FindAnimation("RUN"));
  r6m::Model empty;
  EXPECT_EQ(App::PickAnimation(empty, false, "", false), -1);

  const r6m::CombatActors& c = app->combatActors;
  ASSERT_TRUE(c.HooksReady());
  r6net::Entity monster;
  monster.race = 40;
  // The -1 values show whether a hook wrote its results.
  double fall = -1, rise = -1;
  ASSERT_TRUE(c.knockDownTimes(monster, false, fall, rise));
  EXPECT_FLOAT_EQ(float(fall), 1.5f);
  EXPECT_FLOAT_EQ(float(rise), 0.5f);
  ASSERT_TRUE(c.knockDownTimes(monster, true, fall, rise));
  EXPECT_FLOAT_EQ(float(fall), 2);
  EXPECT_FLOAT_EQ(float(rise), 0.5f);  // no BACK_STANDUP: the front one
  EXPECT_FLOAT_EQ(float(c.damageTime(monster, true)), 0.6f);
  // Race 40 has no FRONT_DAMAGE, so a hit from the front uses DAMAGE.
  EXPECT_FLOAT_EQ(float(c.damageTime(monster, false)), 0.4f);
  // -1 selects NORMAL_ATTACK, 0 SPECIAL and 2 SPECIAL2. There is no clip for 3, so the monster
  // gets the default of one second.
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, -1)), 0.8f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 0)), 1.25f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 2)), 2.5f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 3)), 1.0f);
  monster.movingSpeed = 150;
  // RUN covers 300 in 0.5 s, which is 600 a second, scaled by a moving speed of 150 percent to
  // 900.
  EXPECT_FLOAT_EQ(c.runSpeed(monster), 300 / 0.5f * 1.5f);
  r6net::Entity other;
  other.race = 41;
  fall = rise = -1;
  // Race 41 can only be knocked down from behind, so the front case returns false and must leave
  // both results alone.
  EXPECT_FALSE(c.knockDownTimes(other, false, fall, rise));
  EXPECT_EQ(fall, -1);  // untouched
  EXPECT_FLOAT_EQ(float(c.damageTime(other, false)), 0.3f);
  EXPECT_EQ(c.runSpeed(other), 0);
  r6net::Entity nobody;
  nobody.race = 999;
  EXPECT_FALSE(c.knockDownTimes(nobody, false, fall, rise));
  EXPECT_EQ(c.damageTime(nobody, false), 0);
  EXPECT_EQ(c.motionTime(nobody, 0), 1.0);

  r6net::Entity player;
  player.type = 6;
  player.race = 8;
  player.movingSpeed = 0;  // counts as 1
  // Race 8 sets no run_speed and gets 450, of which one percent is 4.5.
  EXPECT_FLOAT_EQ(c.runSpeed(player), 450 * 1 / 100.0f);
  // A player without the clip gets 0.7 s, not the monster's 1.0.
  EXPECT_FLOAT_EQ(float(c.motionTime(player, 2)), 0.7f);
  player.race = 0;
  player.movingSpeed = 100;
  EXPECT_FLOAT_EQ(c.runSpeed(player), 280);
  player.walking = true;
  EXPECT_FLOAT_EQ(c.runSpeed(player), 120);
  player.parts[0] = 11902;  // the wedding walk
  EXPECT_FLOAT_EQ(c.runSpeed(player), 50);
  player.mount = 20030;
  // The mount's RUN decides, 900 / 1, although walking and the wedding clothes are still set.
  EXPECT_FLOAT_EQ(c.runSpeed(player), 900);

  r6net::Entity acting;
  acting.race = 40;
  acting.lastAttackMs = 99000;  // one second before now
  EXPECT_FALSE(c.actionFresh(acting, now));
  // Half a second after the attack it still counts as fresh; after a full second, above, it
  // doesn't.
  EXPECT_TRUE(c.actionFresh(acting, 99.5));
  EXPECT_FALSE(c.usingSkill(acting, now));  // neither monster motion nor skill
  acting.attackSkill = 3;
  EXPECT_TRUE(c.usingSkill(acting, now));   // 1.5 s
  // 1.6 s have passed, just over the 1.5 s allowed.
  EXPECT_FALSE(c.usingSkill(acting, 100.6));
  acting.mobSkillArg = 2;
  // 2.4 s have passed, within SPECIAL2's length; the monster motion extends the time beyond the
  // skill's 1.5 s.
  EXPECT_TRUE(c.usingSkill(acting, 101.4));  // SPECIAL2: 2.5 s
  acting.attackSkill = -1;
  EXPECT_TRUE(c.usingSkill(acting, 101.4));
  EXPECT_FALSE(c.blockedAt(10, 10));  // no terrain loaded
  // The run speeds of the player races went to the network client.
  EXPECT_FLOAT_EQ(app->network.runSpeeds[0], 280);
  EXPECT_EQ(app->network.runSpeeds[1], 0);
}

TEST_F(WorldContent, EffectTablesAndLoadingTwice) {
  auto& p = w.platform.packed;
  p["fx/a.txt"] = Particle();
  // The row without a tab is dropped, 12x is read as 12, and everything after the first tab
  // belongs to the name, further tabs included.
  p["effects/flies.txt"] = "7\tfly/arrow.txt\n8 no tab\n12x\tfly/b.txt\textra\n";
  // Row 4 names an effect that doesn't load and row 5 lacks a field. Row 6 stays, since an empty
  // bone is allowed.
  p["effects/affects.txt"] = "3\tBip01\tfx/a.txt\n4\tBip01\tfx/none.txt\n5\tfx/a.txt\n6\t\tfx/a.txt\n";
  p["effects/titles.txt"] = "2\thead\tfx/a.txt\n";
  // Numbers are read in sequence across line breaks, so 110 2 takes its values from the next line.
  // The x after 120 ends the reading, and the well-formed 130 is never reached.
  p["effects/aura_scale.txt"] = "100 1 1.5 1.5 1.5 0\n110 2\n2 2 2 0 120 x 1 1 1 0 130 1 1 1 1 0";
  p["effects/refined.txt"] = "16\tx\tfx/a.txt\n17 fx/b.txt\n";
  Start();
  EXPECT_EQ(app->flyNames.size(), 2u);
  EXPECT_EQ(app->flyNames.at(12), "fly/b.txt\textra");
  EXPECT_EQ(app->affectEffects.size(), 2u);
  EXPECT_EQ(app->affectEffects.at(3).bone, "Bip01");
  EXPECT_EQ(app->affectEffects.at(6).bone, "");
  EXPECT_EQ(app->nameTags.effectTitleStyles, std::set<int>{2});
  EXPECT_EQ(app->auraScales.size(), 2u);
  EXPECT_FLOAT_EQ(app->auraScales.at({110, 2})[2], 2);
  EXPECT_EQ(app->refineEffects.size(), 1u);
  EXPECT_TRUE(Logged("wardrobe: 0 armors, 0 weapons, 0 sashes"));
  EXPECT_TRUE(Logged("asset spider_nipper.glb not found"));
  EXPECT_TRUE(r6gfx::isValid(app->ground.texture));

  p["effects/flies.txt"] = "9\tfly/c.txt\n";
  // Rows 3 and 6 are gone from the file but stay in the table, so the new 9 makes three.
  p["effects/affects.txt"] = "9\tBip01\tfx/a.txt\n";
  app->LoadGameAssets();
  EXPECT_EQ(app->flyNames.size(), 1u);  // emptied and refilled
  EXPECT_EQ(app->affectEffects.size(), 3u);  // overwritten row by row
}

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
  // Only the image is refused; the model itself still loads.
  EXPECT_NE(app->RaceModel(90), nullptr);
  r6net::Entity e;
  e.parts = {1, 1, 0, 0, 0};
  // Dressing makes the wardrobe look up the names from its tables; the three calls go through
  // shapes 1, 2 and 3.
  app->wardrobe.Dress(0, e);
  e.parts = {2, 0, 0, 0, 0};
  app->wardrobe.Dress(0, e);
  e.parts = {3, 0, 0, 0, 0};
  EXPECT_NE(app->wardrobe.Dress(0, e).body, nullptr);
  app->wardrobe.DropModel(2);
  app->FindEffect("fx/mesh.txt");
  const r6m::EffectData* tex = app->FindEffect("fx/tex.txt");
  ASSERT_NE(tex, nullptr);
  // Asks for the texture outright, so that its absolute path is put to the test.
  app->effectRenderer.TextureFor(tex->particleSystems[0].material.texture);
  app->flyLibrary.Find("../fly.txt");
  app->effectLibrary.Find("/etc/passwd");
  // The length is given because the literal would otherwise end at the zero byte.
  app->effectLibrary.Find(std::string("fx/a\0b", 6));
  // Covers every path requested since the start, including those asked for during loading.
  for (const std::string& asked : w.platform.asked) {
    EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
    EXPECT_NE(asked.front(), '/') << asked;
    EXPECT_EQ(asked.find('\0'), std::string::npos);
  }
  // Shows that the well-formed names did reach the platform, so the loop above didn't pass merely
  // because shapes were never looked up.
  EXPECT_GT(Asked("races/0/shapes/ok.glb"), 0);
  EXPECT_GT(Asked("races/0/shapes/esc.glb"), 0);
}

}  // namespace
