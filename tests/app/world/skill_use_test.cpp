// The player's skill use: the order of its refusals and that none reaches the
// server, what a started skill reports (through the real network client to a
// scripted game server, where the bytes show it), its cool time at several
// casting speeds, who may be attacked, the monster in front, and the arrows.
#include "app/world/skill_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/create_screen.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/world/safe_ground_map.h"
#include "tests/app/world/wire_cases.h"
#include "tests/net/client/client_rig.h"
#include "tests/world/terrain_test_support.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/skill_book.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;


class Skills : public r6test::WindowRig {
 public:
  void SetUp() override {
    WindowRig::SetUp();
    player.vid = 500;
    player.type = 6;
    player.name = "Alda";
    player.empire = 1;
    snapshot.mainVid = 500;
    w.playerX = 10000;
    w.playerY = 20000;
    player.position = {w.playerX, w.playerY, 0};
    snapshot.entities.push_back(player);
    snapshot.skillLevels.resize(200);
    // Keys missing from the table show themselves, which names the refusal.
    tables.gameStrings.table["UNUSED"] = "-";
  }

  static r6m::SkillInfo Skill(uint32_t vnum, const std::string& flags = "") {
    r6m::SkillInfo s;
    s.vnum = vnum;
    s.motion = 5;
    s.animation = "SPIN";
    s.flags = flags;
    s.attackSkill = s.Has("ATTACK_SKILL");
    s.needTarget = s.Has("NEED_TARGET");
    s.toggle = s.Has("TOGGLE");
    s.horseSkill = s.Has("HORSE_SKILL");
    s.cooldownFormula = "10";
    return s;
  }
  void Learn(uint32_t vnum, int level = 1) { snapshot.skillLevels[vnum].level = level; }
  r6net::Entity& Player() { return snapshot.entities[0]; }
  // An entity `d` units from the player at `degrees` off the facing (+y).
  r6net::Entity& Put(uint32_t vid, uint8_t type, float d, float degrees = 0) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.empire = 1;
    const float r = degrees * 3.14159265358979f / 180;
    e.position = {w.playerX + d * std::sin(r), w.playerY + d * std::cos(r), 0};
    snapshot.entities.push_back(e);
    return snapshot.entities.back();
  }
  // The player's frame state as at the first press.
  void Fresh() {
    w.swing = {};
    w.skills = {};
    w.bubbles.clear();
    w.targetVid = 0;
    w.playerRotation = 0;
    w.terrain.mapName.clear();
  }
  virtual r6m::WindowContext Wired() { return Context(); }
  void Use(const r6m::SkillInfo& skill) {
    r6app::UseSkill(w, nullptr, Wired(), Player(), skill, now);
  }
  // The refusal over the player's head; empty for none.
  std::u32string Said() {
    auto it = w.bubbles.find(500);
    return it == w.bubbles.end() ? std::u32string() : it->second.text;
  }

  r6app::WorldFrame w;
  r6net::Entity player;
};

// The same with a network client in the game: each case's packets are told
// apart by a marker line sent after it.
class SkillsWire : public r6test::WireFixture<Skills> {
 protected:
  std::vector<Lines> Cases(size_t cases) {
    return r6test::WireCases(*game, cases, &Line, false);
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    const auto n = [](auto v) { return std::to_string(v); };
    if (p.name == "HEADER_CG_MOVE" && b.size() >= 4) {
      return "move " + n(b[1]) + " " + n(b[2]) + " " + n(b[3]);
    }
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "use " + n(WireLe32(b, 1)) + " " + n(WireLe32(b, 5));
    }
    if (p.name == "HEADER_CG_TARGET" && b.size() >= 5) return "target " + n(WireLe32(b, 1));
    if (p.name == "HEADER_CG_FLY_TARGETING" && b.size() >= 5) return "fly " + n(WireLe32(b, 1));
    if (p.name == "HEADER_CG_ITEM_USE" && b.size() >= 4) return "item " + n(b[2] | b[3] << 8);
    return {};
  }

};

// Every refusal, in the order the checks run: the reason's key over the head
// (a renamed key where the table renames it, nothing for a silent one), no
// skill left waiting, and not one packet to the server.
TEST_F(SkillsWire, RefusalsComeInOrderAndNeverReachTheServer) {
  struct Row {
    const char* label;
    std::function<r6m::SkillInfo(Skills&)> setUp;
    const char* key;  // "" silent
  } rows[] = {
      {"a skill playing", [](Skills& t) {
         t.w.swing.swinging = true, t.w.swing.swingSkill = 9;
         t.Learn(35);
         return Skill(35);
       }, ""},
      {"dead", [](Skills& t) { t.Player().dead = true, t.Learn(35); return Skill(35); }, ""},
      {"stunned", [](Skills& t) {
         t.Player().affectFlags = 1u << 5, t.Learn(35);
         return Skill(35);
       }, ""},
      {"wedding clothes", [](Skills& t) {
         t.Player().parts[0] = 11903, t.Learn(35);
         return Skill(35);
       }, ""},
      {"a first-grade horse", [](Skills& t) {
         t.Player().mount = 20106, t.Learn(35);
         return Skill(35, "HORSE_SKILL");
       }, ""},
      {"watching a guild war", [](Skills& t) {
         t.snapshot.observerMode = true, t.w.terrain.mapName = "sarnu2_map_t3", t.Learn(35);
         return Skill(35);
       }, ""},
      {"already waiting for reach", [](Skills& t) {
         t.w.skills.pendingSkill = 35, t.Learn(35);
         return Skill(35);
       }, ""},
      {"a third-grade horse, no horse skill", [](Skills& t) {
         t.Player().mount = 20107, t.Learn(35);
         return Skill(35);
       }, "CANNOT_SKILL_NOT_HORSE_SKILL"},
      {"a horse skill on foot", [](Skills& t) {
         t.Learn(35);
         return Skill(35, "HORSE_SKILL");
       }, "CANNOT_SKILL_HAVE_TO_RIDE"},
      {"passive, even unlearnt", [](Skills&) { return Skill(35, "PASSIVE"); }, ""},
      {"no empty bottle, before the level", [](Skills&) {
         return Skill(35, "NEED_EMPTY_BOTTLE");
       }, "CANNOT_SKILL_NEED_EMPTY_BOTTLE"},
      {"no poison bottle", [](Skills& t) {
         t.Learn(35);
         t.snapshot.inventory[3].vnum = 27995;  // the empty one
         return Skill(35, "NEED_POISON_BOTTLE");
       }, "CANNOT_SKILL_NEED_POISON_BOTTLE"},
      {"unlearnt while cooling", [](Skills& t) {
         t.w.skills.coolUntil[35] = t.now + 5;
         return Skill(35);
       }, "CANNOT_SKILL_NOT_YET_LEARN"},
      {"a sword skill bare-handed", [](Skills& t) {
         t.Learn(35);
         r6m::SkillInfo s = Skill(35);
         s.weapons = "SWORD|TWO_HANDED";
         return s;
       }, "CANNOT_SKILL_NOT_MATCHABLE_WEAPON"},
      {"cooling", [](Skills& t) {
         t.Learn(35), t.w.skills.coolUntil[35] = t.now + 0.01;
         return Skill(35);
       }, "CANNOT_SKILL_WAIT_COOLTIME"},
      {"too few points", [](Skills& t) {
         t.Learn(35), t.snapshot.hasPoints = true, t.snapshot.sp = 19;
         r6m::SkillInfo s = Skill(35);
         s.costFormula = "20";
         return s;
       }, "CANNOT_SKILL_NOT_ENOUGH_SP"},
      {"a cost beyond any integer", [](Skills& t) {
         t.Learn(35), t.snapshot.hasPoints = true, t.snapshot.sp = 2000000000;
         r6m::SkillInfo s = Skill(35);
         s.costFormula = "1e30";
         return s;
       }, "CANNOT_SKILL_NOT_ENOUGH_SP"},
      {"no points left for a skill that may run short", [](Skills& t) {
         t.Learn(35), t.snapshot.hasPoints = true, t.snapshot.sp = 0;
         r6m::SkillInfo s = Skill(35, "CAN_USE_IF_NOT_ENOUGH");
         s.costFormula = "20";
         return s;
       }, "CANNOT_SKILL_NOT_ENOUGH_SP"},
      {"too little life for a life skill", [](Skills& t) {
         t.Learn(35), t.snapshot.hasPoints = true, t.snapshot.hp = 19, t.snapshot.sp = 100;
         r6m::SkillInfo s = Skill(35, "USE_HP");
         s.costFormula = "20";
         return s;
       }, "CANNOT_SKILL_NOT_ENOUGH_HP"},
      {"nothing in front to search", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 300, 90);  // beside, not in front
         return Skill(35, "SEARCH_TARGET");
       }, "CANNOT_SKILL_NEED_TARGET"},
      {"a monster at exactly 1500", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 1500, 180);
         return Skill(35, "NEED_TARGET");
       }, "CANNOT_SKILL_NEED_TARGET"},
      {"a friend as the target", [](Skills& t) {
         t.Learn(35), t.Put(700, 6, 100), t.w.targetVid = 700;
         return Skill(35, "NEED_TARGET");
       }, "CANNOT_SKILL_ATTACK"},
      {"a helping skill on himself", [](Skills& t) {
         t.Learn(35), t.w.targetVid = 500;
         return Skill(35, "ONLY_FOR_ALLIANCE");
       }, "CANNOT_SKILL_USE_SELF"},
      {"a helping skill on a monster", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 100), t.w.targetVid = 700;
         return Skill(35, "ONLY_FOR_ALLIANCE");
       }, "CANNOT_SKILL_ONLY_FOR_ALLIANCE"},
      {"a helping skill on nobody", [](Skills& t) {
         t.Learn(35);
         return Skill(35, "ONLY_FOR_ALLIANCE");
       }, "CANNOT_SKILL_NEED_TARGET"},
  };
  const r6m::NetworkClient::Snapshot clean = snapshot;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    Fresh();
    snapshot = clean;
    const r6m::SkillInfo skill = r.setUp(*this);
    Use(skill);
    EXPECT_EQ(Said(), r6m::AsciiToUtf32(r.key));
    if (r.key[0] != 0) {
      EXPECT_EQ(w.skills.pendingSkill, 0u);
    }
    EXPECT_TRUE(chatLog.lines.empty());
    EndCase();
  }
  const std::vector<Lines> got = Cases(std::size(rows));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], Lines{}) << rows[i].label;
}

// What a skill that may be used sends, in order: its motion report (function
// 0x80 + motion, argument repeat | 16 for a moving skill, the facing in steps
// of 5 degrees), its use unless it waits for the blow, the target it chose.
TEST_F(SkillsWire, StartedSkillsReportTheirMotionAndUse) {
  struct Row {
    const char* label;
    std::function<r6m::SkillInfo(Skills&)> setUp;
    Lines sent;
    uint32_t swingSkill;
    uint32_t pending;
    double coolFor;  // seconds from now; < 0 none started
  } rows[] = {
      {"a plain skill", [](Skills& t) { t.Learn(35); return Skill(35); },
       {"move 133 1 0", "use 35 0"}, 35, 0, 10},
      {"repeats clamp to 15, a moving skill adds 16", [](Skills& t) {
         t.Learn(35);
         r6m::SkillInfo s = Skill(35, "MOVING_SKILL");
         s.hitsFormula = "40";
         return s;
       }, {"move 133 31 0", "use 35 0"}, 35, 0, 10},
      {"a repeat of NaN counts 1", [](Skills& t) {
         t.Learn(35);
         r6m::SkillInfo s = Skill(35);
         s.hitsFormula = "0/0";
         return s;
       }, {"move 133 1 0", "use 35 0"}, 35, 0, 10},
      {"an area skill's use waits for its blow", [](Skills& t) {
         t.Learn(18);
         return Skill(18);
       }, {"move 133 1 0"}, 18, 0, 0.45 + 10},
      {"no motion: sent at once", [](Skills& t) {
         t.Learn(35);
         r6m::SkillInfo s = Skill(35);
         s.animation.clear();
         return s;
       }, {"use 35 0"}, 0, 0, -1},
      {"a toggle that is on goes off", [](Skills& t) {
         t.w.skills.pendingSkill = 35;
         t.snapshot.timedAffects[{35, 0}].type = 35;
         return Skill(35, "TOGGLE");  // unlearnt: switched off all the same
       }, {"use 35 0"}, 0, 0, -1},
      {"a target in reach: faced and named", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 150, 90), t.w.targetVid = 700;
         return Skill(35, "NEED_TARGET");
       }, {"move 133 1 18", "use 35 700"}, 35, 0, 10},
      {"no target: the nearest monster is taken", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 1499, 180), t.Put(701, 0, 1400, 270);
         return Skill(35, "NEED_TARGET");
       }, {"target 701"}, 0, 35, -1},
      {"search: the monster in front, within reach", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 150);
         return Skill(35, "SEARCH_TARGET");
       }, {"target 700", "move 133 1 0", "use 35 700"}, 35, 0, 10},
      {"a charge out of reach: sent and cooled first", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 500), t.w.targetVid = 700;
         return Skill(35, "NEED_TARGET|CHARGE_ATTACK");
       }, {"use 35 0"}, 0, 35, 10},
      {"a helping skill for himself with an enemy chosen", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 100), t.w.targetVid = 700;
         return Skill(35, "ONLY_FOR_ALLIANCE|CAN_USE_FOR_ME");
       }, {"move 133 1 0", "use 35 500", "fly 500"}, 35, 0, 10},
      {"a helping skill on a far friend waits", [](Skills& t) {
         t.Learn(35), t.Put(700, 6, 900), t.w.targetVid = 700;
         return Skill(35, "ONLY_FOR_ALLIANCE");
       }, {}, 0, 35, -1},
      {"a turning skill faces an enemy it does not need", [](Skills& t) {
         t.Learn(35), t.Put(700, 0, 1000, 180), t.w.targetVid = 700;
         return Skill(35, "CAN_CHANGE_DIRECTION");
       }, {"move 133 1 36", "use 35 700"}, 35, 0, 10},
  };
  const r6m::NetworkClient::Snapshot clean = snapshot;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    Fresh();
    snapshot = clean;
    const r6m::SkillInfo skill = r.setUp(*this);
    Use(skill);
    EXPECT_EQ(Said(), U"");
    EXPECT_EQ(w.swing.swingSkill, r.swingSkill);
    EXPECT_EQ(w.skills.pendingSkill, r.pending);
    if (r.coolFor < 0) {
      EXPECT_EQ(w.skills.coolUntil.count(skill.vnum), 0u);
    } else {
      EXPECT_NEAR(w.skills.coolUntil[skill.vnum], now + r.coolFor, 1e-6);
    }
    EndCase();
    // Pressed again while it waits for reach: nothing more goes out.
    if (r.pending != 0) {
      Use(skill);
      EndCase();
    }
  }
  const size_t cases = [&] {
    size_t n = 0;
    for (const Row& r : rows) n += r.pending != 0 ? 2 : 1;
    return n;
  }();
  const std::vector<Lines> got = Cases(cases);
  size_t at = 0;
  for (const Row& r : rows) {
    if (at >= got.size()) break;
    EXPECT_EQ(got[at++], r.sent) << r.label;
    if (r.pending != 0 && at < got.size()) {
      EXPECT_EQ(got[at++], Lines{}) << r.label << " again";
    }
  }
}

// A started skill's swing: one second a motion without a model, the blow at
// 0.45 of it, the use deferred to it only for the area skills.
TEST_F(Skills, TheSwingOfAStartedSkill) {
  Learn(18), Learn(35);
  r6m::SkillInfo area = Skill(18);
  area.hitsFormula = "3";
  Use(area);
  const r6app::SkillSwing& s = w.swing;
  EXPECT_TRUE(s.swinging);
  EXPECT_EQ(s.swingLength, 3.0);
  EXPECT_EQ(s.nextAttackAt, 3.0);
  EXPECT_NEAR(s.hitAt, 0.45, 1e-9);
  EXPECT_FALSE(s.useSent);
  EXPECT_NEAR(s.deferredUseAt, 0.45, 1e-9);
  EXPECT_EQ(s.hitKind, 2);
  EXPECT_EQ(s.swingStart, now);
  // A skill plays: the next press is silent and starts nothing.
  Use(Skill(35));
  EXPECT_EQ(s.swingSkill, 18u);
  EXPECT_EQ(Said(), U"");
  // The dismount sends the deferred use before the mount goes.
  r6app::PrepareDismount(w, Context(), Player(), now);
  EXPECT_TRUE(s.useSent);
  EXPECT_EQ(w.correctionUntil, 0.0);  // on foot: nothing to hold
  Player().mount = 20107;
  r6app::PrepareDismount(w, Context(), Player(), now);
  EXPECT_EQ(w.correctionUntil, now + 1.5);
  // A new character keeps neither the swing nor the cool times.
  r6app::ForgetSkillState(w);
  EXPECT_FALSE(w.swing.swinging);
  EXPECT_TRUE(w.skills.coolUntil.empty());
  EXPECT_TRUE(w.skills.coolLength.empty());
}

TEST_F(Skills, CoolTimeFollowsTheCastingSpeed) {
  struct Row {
    int cast;
    const char* formula;
    double seconds;
  } rows[] = {
      {50, "10", 15},        {99, "10", 10.1},       {100, "10", 10},
      {150, "10", 10000.0 / 150 * 10 / 100},         {100, "10.9", 10},  // floored
      {100, "-4", 0},        {100, "0/0", 0},        {200, "7", 3.5},
  };
  Learn(35);
  for (const Row& r : rows) {
    snapshot.castSpeed = r.cast;
    r6m::SkillInfo s = Skill(35);
    s.cooldownFormula = r.formula;
    r6app::StartCoolTime(w, Context(), s, now, 0.25);
    EXPECT_NEAR(w.skills.coolLength[35], r.seconds, 1e-9) << r.cast << " " << r.formula;
    EXPECT_NEAR(w.skills.coolUntil[35], now + 0.25 + r.seconds, 1e-9) << r.cast;
  }
}

TEST_F(Skills, WhoMayBeAttacked) {
  struct Row {
    const char* label;
    std::function<void(r6net::Entity& own, r6net::Entity& other, Skills& t)> setUp;
    bool attackable;
  } rows[] = {
      {"a monster", [](auto&, auto& o, auto&) { o.type = 0; }, true},
      {"a stone", [](auto&, auto& o, auto&) { o.type = 2; }, true},
      {"an NPC", [](auto&, auto& o, auto&) { o.type = 1; }, false},
      {"a peaceful player of the empire", [](auto&, auto&, auto&) {}, false},
      {"himself", [](auto&, auto& o, auto&) { o.vid = 500, o.empire = 2; }, false},
      {"a party member of another empire", [](auto&, auto& o, auto& t) {
         o.empire = 2;
         t.snapshot.party.push_back({});
         t.snapshot.party.back().vid = 700;
       }, false},
      {"a guild at war", [](auto&, auto& o, auto& t) {
         o.guild = 8, t.snapshot.atWar[8] = 0;
       }, true},
      {"a duel", [](auto&, auto& o, auto& t) { t.snapshot.pvp[o.vid].state = 4; }, true},
      {"a duel being asked", [](auto&, auto& o, auto& t) { t.snapshot.pvp[o.vid].state = 3; },
       false},
      {"the own entity missing", [](auto&, auto& o, auto& t) {
         o.empire = 2, t.snapshot.mainVid = 999;
       }, false},
      {"guild mode, the same guild, marked", [](auto& own, auto& o, auto&) {
         own.pkMode = 4, own.guild = o.guild = 5, o.stateFlagB = true;
       }, false},
      {"marked attackable", [](auto&, auto& o, auto&) { o.stateFlagB = true; }, true},
      {"free mode", [](auto& own, auto&, auto&) { own.pkMode = 2; }, true},
      {"free mode, a protected player", [](auto& own, auto& o, auto&) {
         own.pkMode = 2, o.pkMode = 3;
       }, false},
      {"guild mode, another guild", [](auto& own, auto& o, auto&) {
         own.pkMode = 4, own.guild = 5, o.guild = 6;
       }, true},
      {"another empire", [](auto&, auto& o, auto&) { o.empire = 2; }, true},
      {"revenge mode, opposite alignments", [](auto& own, auto& o, auto&) {
         own.pkMode = 1, own.alignment = 0, o.alignment = -1;
       }, true},
      {"revenge mode, both good", [](auto& own, auto& o, auto&) {
         own.pkMode = 1, own.alignment = 10, o.alignment = 3;
       }, false},
      {"revenge mode, a protected villain", [](auto& own, auto& o, auto&) {
         own.pkMode = 1, o.alignment = -5, o.pkMode = 3;
       }, false},
  };
  const r6m::NetworkClient::Snapshot clean = snapshot;
  for (const Row& r : rows) {
    snapshot = clean;
    r6net::Entity other;
    other.vid = 700;
    other.type = 6;
    other.empire = 1;
    r.setUp(snapshot.entities[0], other, *this);
    EXPECT_EQ(r6app::Attackable(Context(), other), r.attackable) << r.label;
  }
}

TEST_F(Skills, TheMonsterInFront) {
  struct Row {
    const char* label;
    std::vector<std::pair<float, float>> monsters;  // distance, degrees off the facing
    int chosen;                                     // index, -1 none
    bool mirrored = false;  // equal distances hold only mirrored about the facing axis
  } rows[] = {
      {"straight ahead", {{300, 0}}, 0},
      {"exactly 60 degrees off", {{300, 60}}, 0},
      {"61 degrees off", {{300, 61}}, -1},
      {"behind", {{300, 180}}, -1},
      {"closer than 1", {{0.5f, 0}}, -1},
      {"at the limit", {{2000, 0}}, 0},
      {"past the limit", {{2001, 0}}, -1},
      {"the nearer wins", {{500, 10}, {400, -20}, {450, 0}}, 1},
      {"equal distance: the later", {{400, 10}, {400, -10}}, 1, true},
  };
  for (float facing : {0.0f, 135.0f}) {
    w.playerRotation = facing;
    for (const Row& r : rows) {
      if (r.mirrored && facing != 0) continue;
      snapshot.entities.resize(1);
      for (const auto& [d, off] : r.monsters) {
        Put(uint32_t(700 + snapshot.entities.size()), 0, d, facing + off);
      }
      const r6net::Entity* got = r6app::MonsterInFront(w, Context(), 2000);
      const uint32_t want = r.chosen < 0 ? 0 : uint32_t(701 + r.chosen);
      EXPECT_EQ(got ? got->vid : 0, want) << r.label << " facing " << facing;
    }
  }
  // The dead and the friendly are not taken.
  snapshot.entities.resize(1);
  Put(701, 0, 100).dead = true;
  Put(702, 1, 100);
  EXPECT_EQ(r6app::MonsterInFront(w, Context(), 2000), nullptr);
}

// A bow skill without arrows equips the first arrows of the bag (once in
// 2 s) or, with none, says so once in 5 s; nothing starts.
TEST_F(SkillsWire, ArrowsAreEquippedFromTheBag) {
  tables.itemTable.items[8000].subtype = "WEAPON_BOW";
  tables.itemTable.items[8001].subtype = "WEAPON_ARROW";
  tables.itemTable.items[8002].subtype = "WEAPON_QUIVER";
  const int bag = tables.inventoryLayout.bagCells;
  snapshot.inventory[bag + 4].vnum = 8000;
  snapshot.inventory[12].vnum = 8002;
  snapshot.inventory[30].vnum = 8001;
  Learn(35);
  const r6m::SkillInfo shot = Skill(35, "ATTACK_SKILL");
  const double start = now;
  for (double at : {0.0, 1.9, 2.0}) {
    now = start + at;
    Use(shot);
    EndCase();
  }
  EXPECT_EQ(w.swing.swingSkill, 0u);
  ASSERT_EQ(chatLog.lines.size(), 2u);
  EXPECT_EQ(chatLog.lines[0].second.text, U"Flechas equipadas en la casilla de flechas.");
  EXPECT_EQ(chatLog.lines[0].second.colour, 0xC8FFC8u);

  // The bag empty: the line once in 5 s (not at 4.9 s), tries no nearer
  // than 2 s apart (none at 16.8 s).
  snapshot.inventory.erase(12);
  snapshot.inventory.erase(30);
  chatLog.lines.clear();
  for (double at : {10.0, 12.5, 14.9, 16.8, 17.0}) {
    now = start + at;
    Use(shot);
    EndCase();
  }
  ASSERT_EQ(chatLog.lines.size(), 2u);
  EXPECT_EQ(chatLog.lines[0].first, start + 10);
  EXPECT_EQ(chatLog.lines[1].first, start + 17);
  EXPECT_EQ(chatLog.lines[0].second.colour, 0xFFC8C8u);

  // Arrows worn: the skill starts.
  snapshot.inventory[bag + 9].vnum = 8001;
  now = start + 30;
  Use(shot);
  EndCase();
  EXPECT_EQ(w.swing.swingSkill, 35u);

  const std::vector<Lines> got = Cases(9);
  const std::vector<Lines> want = {{"item 12"}, {}, {"item 12"}, {}, {}, {}, {}, {},
                                   {"move 133 1 0", "use 35 0"}};
  EXPECT_EQ(got, want);
}

// Safe ground, on a random map of the terrain tests whose cells the map
// writer reports: no attack skill from it, no skill that needs a target on
// a target standing on it; a turning skill then starts facing nothing.
TEST_F(Skills, SafeGroundRefusesAttacksFromItAndOnIt) {
  r6test::DataFolder data;
  float safe[2] = {}, open[2] = {};
  ASSERT_NO_FATAL_FAILURE(r6test::LoadSafeGroundMap(w.terrain, data, safe, open));
  ASSERT_TRUE(w.terrain.Safe(safe[0], safe[1]));
  Learn(35);
  struct Row {
    const char* label;
    const float* player;
    const float* monster;
    const char* flags;
    const char* key;
    uint32_t swingTarget;
  } rows[] = {
      {"an attack from safe ground", safe, open, "ATTACK_SKILL", "CANNOT_SKILL_SELF_IN_SAFE", 0},
      {"a target on safe ground", open, safe, "NEED_TARGET", "CANNOT_SKILL_DEST_IN_SAFE", 0},
      {"a target beside on open ground", open, open, "NEED_TARGET", "", 700},
      {"turning towards safe ground", open, safe, "CAN_CHANGE_DIRECTION", "", 0},
      {"turning towards open ground", safe, open, "CAN_CHANGE_DIRECTION", "", 700},
  };
  for (const Row& r : rows) {
    Fresh();
    snapshot.entities.resize(1);
    w.playerX = r.player[0], w.playerY = r.player[1];
    Put(700, 0, 0).position = {r.monster[0], r.monster[1], 0};
    w.targetVid = 700;
    Use(Skill(35, r.flags));
    EXPECT_EQ(Said(), r6m::AsciiToUtf32(r.key)) << r.label;
    EXPECT_EQ(w.swing.swingSkill, r.key[0] ? 0u : 35u) << r.label;
    EXPECT_EQ(w.swing.swingTarget, r.swingTarget) << r.label;
  }
  w.terrain.Destroy();
}

// A new character (a main entity not seen before) forgets the swing and the
// cool times; a stay begun or ended drops the target and what waited on it.
TEST_F(Skills, ANewCharacterAndANewStayStartClean) {
  r6m::Screens screens;
  const auto forgets = [&] {
    return std::count_if(requests.begin(), requests.end(),
                         [](const auto& r) { return r.name == "ForgetSkillState"; });
  };
  r6m::StartNewCharacter(screens, Context());
  r6m::StartNewCharacter(screens, Context());
  EXPECT_EQ(forgets(), 1);
  snapshot.mainVid = 501;
  r6m::StartNewCharacter(screens, Context());
  EXPECT_EQ(forgets(), 2);

  w.targetVid = 700;
  w.attackTarget = true;
  w.skills.pendingSkill = 35;
  w.skills.coolUntil[35] = now + 9;
  r6app::DropTargetAndChase(w);
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_FALSE(w.attackTarget);
  EXPECT_EQ(w.skills.pendingSkill, 0u);
  EXPECT_EQ(w.skills.coolUntil.size(), 1u);  // cool times outlive a stay
}

}  // namespace
