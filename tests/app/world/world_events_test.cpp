// The player-side world events of a frame: dig motions turn the player to
// what it digs; the experience-blocking switch kept until the server says
// otherwise; effect events at a bone or on the ground, potions heard only for
// the player; and the server's pushes of the player, thrown only when far and
// out of a skill, with the reports a scripted server receives.
#include "app/world/world_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/world/point_events.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/world/wire_cases.h"
#include "tests/app/world/world_rig.h"
#include "ui/tables/game_tables.h"
#include "world/race_tables.h"

namespace {

constexpr uint32_t kEventsOwnVid = 1;

const char* kFiniteEffect =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

r6net::Entity EventCharacter(uint32_t vid, float x, float y) {
  r6net::Entity e;
  e.vid = vid;
  e.type = 6;
  e.position = {x, y, 0};
  return e;
}

class WorldEvents : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    auto& p = assets.platform.packed;
    p["fx/puff.mse"] = kFiniteEffect;
    for (const char* name : {"spup_blue", "hpup_red", "speedup_green", "critical"}) {
      p[std::string("effects/") + name + ".txt"] = "fx/puff.mse\n";
    }
    p["ui/sounds/eat_potion.mp3"] = "potion";
    tables.interfaceSounds.load = [this](const std::string& path) {
      return r6app::ReadAsset(&assets.platform, path);
    };
    tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>(4, 1));
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples&, float) {
      ++potionSounds;
    };
    snapshot.mainVid = kEventsOwnVid;
    snapshot.entities = {EventCharacter(kEventsOwnVid, 900, 1900), EventCharacter(2, 3000, 4000)};
    w.playerX = 1000;
    w.playerY = 2000;
  }
  virtual r6m::WindowContext Wired() {
    r6m::WindowContext c = Context();
    c.tables = &tables;
    return c;
  }
  const r6net::Entity& Self() const { return snapshot.entities[0]; }

  r6m::GameTables tables;
  int potionSounds = 0;
};

// A dig plays "DIG" its count of times (at least once); the player turns to
// its target only when that is in view and more than a unit away.
TEST_F(WorldEvents, DigsPlayTheirClipAndTurnThePlayer) {
  snapshot.entities.push_back(EventCharacter(3, 1000, 2000.5f));  // under the player
  struct Case {
    const char* what;
    uint32_t digger, target;
    int count;
    int repeats;
    float rotation;  // the player's afterwards
  };
  const Case cases[] = {
      {"east of the player", kEventsOwnVid, 2, 0, 1, 45},
      {"another digs: no turn", 2, kEventsOwnVid, 3, 3, 45},
      {"its target out of view", kEventsOwnVid, 77, 2, 2, 45},
      {"its target under the player", kEventsOwnVid, 3, 1, 1, 45},
  };
  w.playerRotation = 0;
  for (const Case& k : cases) {
    snapshot.digEvents = {{k.digger, k.target, k.count}};
    r6app::ApplyDigEvents(w, Wired(), now);
    const r6app::Emote& emote = w.entities.emotes.at(k.digger);
    EXPECT_EQ(emote.clip, "DIG") << k.what;
    EXPECT_EQ(emote.start, now) << k.what;
    EXPECT_EQ(emote.repeats, k.repeats) << k.what;
    EXPECT_NEAR(w.playerRotation, k.rotation, 1e-4) << k.what;
  }
  // A target behind-left: rotation within [0, 360).
  snapshot.entities.push_back(EventCharacter(4, 0, 1000));
  snapshot.digEvents = {{kEventsOwnVid, 4, 1}};
  r6app::ApplyDigEvents(w, Wired(), now);
  EXPECT_NEAR(w.playerRotation, 225, 1e-4);
}

// The switch follows the server's 0 and 1; a frame without a value leaves it.
TEST_F(WorldEvents, TheExperienceSwitchKeepsTheLastValueSent) {
  const std::pair<int32_t, bool> steps[] = {{-1, false}, {1, true}, {-1, true}, {0, false},
                                            {-1, false}};
  for (const auto& [value, on] : steps) {
    snapshot.antiExp = value;
    r6app::ApplyAntiExp(w, Wired());
    EXPECT_EQ(w.antiExp, on) << value;
  }
}

// Ground effects at the character (the player's moved place for the
// player), following it; the potion sound for the player's 1 and 2 only;
// bone effects queued on the character's actor.
TEST_F(WorldEvents, EffectEventsPlayAtTheCharacterOrItsBone) {
  struct Case {
    const char* what;
    uint32_t vid;
    int number;
    size_t bursts;  // new ones
    float x, y;
    int sounds;  // potion sounds heard
  };
  const Case cases[] = {
      {"2 on the player", kEventsOwnVid, 2, 1, 1000, 2000, 1},
      {"2 on another player", 2, 2, 1, 3000, 4000, 0},
      {"1 on the player", kEventsOwnVid, 1, 1, 1000, 2000, 1},
      {"3 on the player: no potion", kEventsOwnVid, 3, 1, 1000, 2000, 0},
      {"out of view", 77, 2, 0, 0, 0, 0},
      {"no such number", kEventsOwnVid, 7, 0, 0, 0, 0},
      {"no file for its effect", kEventsOwnVid, 4, 0, 0, 0, 0},
      {"a bone effect", 2, 5, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    const size_t before = w.flights.bursts.size();
    potionSounds = 0;
    snapshot.specialEffects = {{k.vid, k.number}};
    r6app::ApplyEffectEvents(w, g, Wired());
    ASSERT_EQ(w.flights.bursts.size() - before, k.bursts) << k.what;
    EXPECT_EQ(potionSounds, k.sounds) << k.what;
    if (k.bursts == 0) continue;
    const r6app::Burst& b = *w.flights.bursts.back();
    EXPECT_EQ(b.followVid, k.vid) << k.what;
    EXPECT_FLOAT_EQ(b.matrix[12], k.x) << k.what;
    EXPECT_FLOAT_EQ(b.matrix[14], k.y) << k.what;
  }
  EXPECT_EQ(Asked("effects/spup_blue.txt"), 1);
  const r6m::EffectData* puff = r6m::FindEffect(assets.assets, "fx/puff.mse");
  const auto& queued = w.entities.actors.at(2).attachQueue;
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].first, puff);
  EXPECT_EQ(queued[0].second, "Bip01 R Hand");
  // A bone effect without a file queues nothing, not even an actor.
  snapshot.specialEffects = {{5, 6}};
  r6app::ApplyEffectEvents(w, g, Wired());
  EXPECT_EQ(w.entities.actors.count(5), 0u);
}

// Point changes: level and skill effects on the character in view (the
// player at its own place), money picked up as a chat line of the player's.
TEST_F(WorldEvents, PointEventsPlayOnTheCharacterAndTellThePlayersMoney) {
  for (const char* name : {"levelup", "skillup"}) {
    assets.platform.packed[std::string("effects/") + name + ".txt"] = "fx/puff.mse\n";
  }
  tables.gameStrings.table["GAME_PICK_MONEY"] = "Has recogido %d monedas.";
  r6m::ChatLog chat;
  r6m::WindowContext c = Wired();
  c.chat = &chat;
  // A second entity of vid 2, later in the list: the last one wins.
  snapshot.entities.push_back(EventCharacter(2, 3100, 4100));
  constexpr int32_t kLevel = 1, kGold = 11;
  struct Case {
    const char* what;
    r6app::PointKinds kinds;
    uint32_t vid;
    uint8_t kind;
    int32_t amount;
    size_t bursts;
    float x, y;
    size_t chatLines;
  };
  const Case cases[] = {
      {"level on the player", {kLevel, kGold}, kEventsOwnVid, kLevel, 1, 1, 1000, 2000, 0},
      {"level on another, last in the list", {kLevel, kGold}, 2, kLevel, 1, 1, 3100, 4100, 0},
      {"level out of view", {kLevel, kGold}, 77, kLevel, 1, 0, 0, 0, 0},
      {"skill up", {kLevel, kGold}, 2, 25, 3, 1, 3100, 4100, 0},
      {"skill up without a level constant", {-1, kGold}, kEventsOwnVid, 25, 3, 1, 1000, 2000, 0},
      {"no level constant: kind 1 is nothing", {-1, kGold}, kEventsOwnVid, kLevel, 1, 0, 0, 0, 0},
      {"money picked up", {kLevel, kGold}, kEventsOwnVid, kGold, 250, 0, 0, 0, 1},
      {"money spent", {kLevel, kGold}, kEventsOwnVid, kGold, -250, 0, 0, 0, 0},
      {"no money", {kLevel, kGold}, kEventsOwnVid, kGold, 0, 0, 0, 0, 0},
      {"another's money", {kLevel, kGold}, 2, kGold, 250, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    const size_t before = w.flights.bursts.size();
    chat.lines.clear();
    snapshot.pointEvents = {{k.vid, k.kind, k.amount, 0}};
    r6app::UpdatePointEvents(w, g, c, k.kinds, 42);
    ASSERT_EQ(w.flights.bursts.size() - before, k.bursts) << k.what;
    ASSERT_EQ(chat.lines.size(), k.chatLines) << k.what;
    if (k.chatLines) {
      EXPECT_EQ(chat.lines[0].second.text, U"Has recogido 250 monedas.");
      EXPECT_EQ(chat.lines[0].second.colour, 0xFFC8C8u);
      EXPECT_EQ(chat.lines[0].first, 42);
    }
    if (k.bursts == 0) continue;
    const r6app::Burst& b = *w.flights.bursts.back();
    EXPECT_EQ(b.followVid, k.vid) << k.what;
    EXPECT_FLOAT_EQ(b.matrix[12], k.x) << k.what;
    EXPECT_FLOAT_EQ(b.matrix[14], k.y) << k.what;
  }
}

// The pushes with a network client in the game: what the server receives.
class PushesWire : public r6test::WireFixture<WorldEvents> {
 protected:
  void SetUp() override {
    r6test::WireFixture<WorldEvents>::SetUp();
    r6app::CombatActors& a = w.combatActors;
    // Blocked ahead only: ground under the player would let a push off it.
    a.blockedAt = [this](float x, float) { return blocked && x > w.playerX + 50; };
    a.knockDownTimes = [](const r6net::Entity&, bool, double& down, double& up) {
      down = 0.6;
      up = 0.4;
      return true;
    };
  }
  r6app::CombatActors::Actor& OwnActor() {
    r6app::CombatActors::Actor& a = w.combatActors.actors[kEventsOwnVid];
    a.mode = 2;
    return a;
  }
  std::vector<r6test::WireLines> Cases(size_t cases) {
    return r6test::WireCases(*game, cases, &Line, false);
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const std::vector<uint8_t>& b = p.bytes;
    if (p.name != "HEADER_CG_MOVE" || b.size() < 12) return {};
    return "move " + std::to_string(b[1]) + " " +
           std::to_string(int32_t(r6test::WireLe32(b, 4))) + " " +
           std::to_string(int32_t(r6test::WireLe32(b, 8)));
  }
  void Push(uint32_t vid, float dx) {
    snapshot.shoves = {{vid, 0, 0, w.playerX + dx, w.playerY}};
    w.moving = true;
    w.picking.walkActive = true;
    r6app::ApplyPushes(w, Wired(), Self(), now);
  }

  bool blocked = false;
};

TEST_F(PushesWire, FarPushesThrowOutOfSkillsNearOnesSlide) {
  struct Case {
    const char* what;
    bool actor;
    bool blocked;
    uint32_t skill;  // of the running swing
    float distance;
    bool thrown, slid;
  };
  const Case cases[] = {
      {"200 during a plain swing", true, false, 0, 200, true, true},
      {"200 during a skill swing", true, false, 5, 200, false, true},
      {"150 during a plain swing", true, false, 0, 150, false, true},
      {"no combat actor", false, false, 0, 200, false, false},
      {"under a unit", true, false, 0, 0.5f, false, false},
      {"the way is blocked", true, true, 0, 200, false, false},
  };
  for (const Case& k : cases) {
    w.combatActors.actors.clear();
    if (k.actor) OwnActor();
    blocked = k.blocked;
    w.swing.swinging = true;
    w.swing.swingSkill = k.skill;
    w.skills.pendingSkill = 9;
    Push(kEventsOwnVid, k.distance);
    EXPECT_EQ(w.swing.swinging, !k.thrown) << k.what;
    EXPECT_EQ(w.skills.pendingSkill, k.thrown ? 0u : 9u) << k.what;
    EXPECT_EQ(w.movement.serverX, w.playerX + k.distance) << k.what;
    EXPECT_EQ(w.moving, !k.slid) << k.what;
    EXPECT_EQ(w.picking.walkActive, !k.slid) << k.what;
    if (k.actor) {
      const r6app::CombatActors::Actor& a = w.combatActors.actors.at(kEventsOwnVid);
      EXPECT_EQ(a.reaction, k.thrown ? 2 : 0) << k.what;
      EXPECT_EQ(a.slideStart, k.slid ? now : -1) << k.what;
      EXPECT_FLOAT_EQ(a.position[0], w.playerX) << k.what;
    }
    EndCase();
  }
  // Another character's push is not the player's concern.
  w.movement.serverX = 0;
  Push(2, 300);
  EXPECT_EQ(w.movement.serverX, 0);
  EndCase();
  const auto got = Cases(7);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(got[i].empty()) << cases[i].what;
  for (size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(got[i], (r6test::WireLines{"move 0 1000 2000"})) << cases[i].what;
  }
  EXPECT_TRUE(got[6].empty());
}

}  // namespace
