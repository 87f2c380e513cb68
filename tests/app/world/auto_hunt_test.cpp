// The automatic hunt as one table of scenarios on an injected clock: its
// stops, deaths and the rest after them, the item slots, the skill slots, the
// loot and the unstuck chase; what each scenario sent is read by a scripted
// server through the real network client. Beside it the overflow-free share
// test and the chase round a wall on the terrain oracle's paths map.
#include "app/world/auto_hunt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/world/player_combat.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/world/wire_cases.h"
#include "tests/world/race_assets_test_support.h"
#include "tests/support/run_process.h"
#include "tests/world/terrain_test_support.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_book.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;

// The fixture puts the hunted-for player in the snapshot under this vid, and the damage test gives
// a second victim kHunterVid + 1 to show that other entities' damage is not counted.
constexpr uint32_t kHunterVid = 500;
constexpr uint32_t kLife = 27001, kMana = 27004, kLifeToo = 27002, kCape = 70038;
constexpr uint32_t kGuard = 71500, kStrength = 71510;  // affect item 511, ability-up
constexpr uint32_t kBuff = 94, kStrike = 35;

// Holds one WorldFrame and drives the hunt step by step on times the test chooses. The snapshot,
// tables, autoHunt state and chat come from the window rig, so a test sets those up, calls Step()
// and then reads back w, the view and the chat.
class HuntRig : public r6test::WindowRig {
 public:
  void SetUp() override {
    WindowRig::SetUp();
    // Skill() writes skillLevels[vnum], so the list must be long enough for the highest number
    // used here, 94, before the first call.
    snapshot.skillLevels.resize(200);
    tables.gameStrings.table["UNUSED"] = "-";
    // For a potion the first value is the life it restores and the second the mana, which is how
    // the hunt tells the two kinds apart. The tables are filled once per test and Fresh() leaves
    // them alone, so all scenarios share these records.
    Item(kLife, "USE_POTION", {100, 0});
    Item(kLifeToo, "USE_POTION", {200, 0});
    Item(kMana, "USE_POTION", {0, 100});
    Item(kGuard, "USE_AFFECT", {511, 0, 0, 20});
    // The second value is the duration in seconds. The affect item above carries its own in the
    // fourth.
    Item(kStrength, "USE_ABILITY_UP", {5, 60});
    Skill(kBuff, "");
    // Skill() returns the record so that a range can be added. The hunt allows 800 more, so this
    // strike reaches a target up to 1000 away.
    Skill(kStrike, "ATTACK_SKILL|NEED_TARGET").range = 200;
  }

  // Creates the record if it is new. The record has six values, so a longer list would write past
  // its end; values not given keep what they had.
  void Item(uint32_t vnum, const std::string& subtype, std::vector<int32_t> values) {
    r6m::ItemInfo& i = tables.itemTable.items[vnum];
    i.type = "ITEM_USE";
    i.subtype = subtype;
    for (size_t k = 0; k < values.size(); ++k) i.values[k] = values[k];
  }
  // A skill used at once (no motion of its own), learned.
  r6m::SkillInfo& Skill(uint32_t vnum, const std::string& flags) {
    r6m::SkillInfo& s = tables.skillBook.skills[vnum];
    s.vnum = vnum;
    // Must be set before the two booleans below, which are worked out from it through Has().
    s.flags = flags;
    s.attackSkill = s.Has("ATTACK_SKILL");
    s.needTarget = s.Has("NEED_TARGET");
    snapshot.skillLevels[vnum].level = 1;
    return s;
  }

  // A fresh hunt for every scenario: the player at (10000, 20000) with 1000
  // life and mana, premium without end, hunting since the last switch.
  void Fresh() {
    // The list is emptied first so that the player becomes entry 0, which is where Player() looks
    // for it.
    snapshot.entities.clear();
    r6net::Entity player;
    player.vid = kHunterVid;
    player.type = 6;
    player.name = "Alda";
    player.position = {10000, 20000, 0};
    snapshot.mainVid = kHunterVid;
    snapshot.entities.push_back(player);
    snapshot.inventory.clear();
    snapshot.groundItems.clear();
    snapshot.party.clear();
    snapshot.timedAffects.clear();
    // An end time of 0 stands for a premium affect that does not run out.
    Premium(0);
    Points(1000, 1000, 1000, 1000);
    snapshot.level = 20;
    w.hunt = {};
    w.way = {};
    w.combat = {};
    w.skills = {};
    w.swing = {};
    w.targetVid = 0;
    w.attackTarget = false;
    w.pickupVid = 0;
    w.moving = false;
    w.playerX = 10000, w.playerY = 20000;
    autoHunt = {};
    // Comes after the resets and after the player is in the snapshot, because the switch works on
    // both. The chat and the log are cleared after it, so a scenario sees just the lines its own
    // steps cause.
    r6app::SwitchAutoHunt(w, autoHunt, Player(), true);
    chatLog.lines.clear();
    r6test::ClearWorldLog();
  }
  // A reference into the entity vector: adding a monster may move the elements, so call this again
  // instead of keeping the result across Monster().
  r6net::Entity& Player() { return snapshot.entities[0]; }
  // The end is in milliseconds while the steps run in seconds, hence the 101.0 * 1000 in the first
  // scenario.
  void Premium(int64_t untilMs) { snapshot.timedAffects[{706, 0}] = {706, 0, 0, untilMs}; }
  void Points(int hp, int maxHp, int sp, int maxSp) {
    snapshot.hasPoints = true;
    snapshot.hp = hp, snapshot.maxHp = maxHp, snapshot.sp = sp, snapshot.maxSp = maxSp;
  }
  // A monster `d` units north of the player.
  r6net::Entity& Monster(uint32_t vid, float d) {
    // Because the monster shares the player's x, its distance is exactly d, which lets the
    // scenarios test limits such as 599 against 600. The returned reference holds until the next
    // entity is added.
    r6net::Entity e;
    e.vid = vid;
    e.position = {w.playerX, w.playerY + d, 0};
    snapshot.entities.push_back(e);
    return snapshot.entities.back();
  }
  void Ground(uint32_t vid, float d, const std::string& owner) {
    // Items lie to the east, so d is again the exact distance. An empty owner means that anybody
    // may take the item.
    r6net::GroundItem item;
    item.vid = vid;
    item.x = w.playerX + d;
    item.y = w.playerY;
    item.ownerName = owner;
    snapshot.groundItems.push_back(item);
  }
  // Slots 0 and 1 hold skills in these scenarios and slots from 12 on hold items, whose timers are
  // counted from 0: slot 12 uses itemNextUse[0] and slot 15 itemNextUse[3]. For a potion the value
  // is a percentage, for a timed item a number of seconds.
  void Slot(int slot, uint32_t number, int32_t value) {
    autoHunt.slots[size_t(slot)] = number;
    autoHunt.view.cells[size_t(slot)].value = value;
  }
  void Bag(int cell, uint32_t vnum) { snapshot.inventory[cell].vnum = vnum; }
  // Virtual so that a derived fixture can supply a different context. Step() and Net() go through
  // it, while Plain() asks Context() directly.
  virtual r6m::WindowContext Wired() { return Context(); }
  r6m::WindowContext Plain() { return Context(); }
  r6m::WindowContext Net() { return Wired(); }
  void Step(double at, const r6net::Entity* target = nullptr, bool steering = false) {
    // The fixture's clock is moved together with the time handed to the hunt, so code that reads
    // either one sees the same moment.
    now = at;
    r6app::StepAutoHunt(w, g, Wired(), Player(), target, steering, now);
  }
  bool Hunting() const { return autoHunt.view.hunting; }
  // The chat's last line and its colour, "" without.
  std::u32string LastChat(uint32_t* colour = nullptr) {
    // Leaves the colour untouched when the chat is empty, so callers set it to 0 first.
    if (chatLog.lines.empty()) return U"";
    if (colour) *colour = chatLog.lines.back().second.colour;
    return chatLog.lines.back().second.text;
  }

  r6app::WorldFrame w;
  r6app::WorldServices g;
};

// Adds the network client and scripted server to the rig, and turns the packets the server
// received into short text lines that can be compared with each scenario's list.
class HuntWire : public r6test::WireFixture<HuntRig> {
 protected:
  std::vector<Lines> Cases(size_t cases) { return r6test::WireCases(*game, cases, &Line, false); }
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    // Generic because the fields differ in width; a single byte is printed as a number and not as
    // a character.
    const auto n = [](auto v) { return std::to_string(v); };
    // The bag cell is a little-endian 16-bit number in bytes 2 and 3. The length is tested first
    // here and below, so a short packet falls through to the empty result and is not read past its
    // end.
    if (p.name == "HEADER_CG_ITEM_USE" && b.size() >= 4) return "item " + n(b[2] | b[3] << 8);
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "skill " + n(WireLe32(b, 1)) + " " + n(WireLe32(b, 5));
    }
    if (p.name == "HEADER_CG_ITEM_PICKUP" && b.size() >= 5) return "pick " + n(WireLe32(b, 1));
    if (p.name == "HEADER_CG_MOVE" && b.size() >= 12) {
      // The coordinates are cast to signed, so a place west or south of the origin prints as a
      // negative number.
      return "move " + n(b[1]) + " " + n(int32_t(WireLe32(b, 4))) + " " +
             n(int32_t(WireLe32(b, 8)));
    }
    // Any other packet gives an empty line, as the scenarios describe just these four kinds.
    return {};
  }
};

// Works in two passes: every scenario is played with its state checks, then the server's record is
// split by scenario and compared with the expected lines. A wrong packet is therefore reported
// after all scenarios have run, under the row's name.
TEST_F(HuntWire, Scenarios) {
  using H = HuntWire;
  struct Row {
    const char* name;
    std::function<void(H&)> play;
    Lines sent;
  };
  const Row rows[] = {
      {"the premium affect ending stops the hunt at the next step",
       [](H& h) {
         // The affect ends at 101 s: the step at 100 still hunts and the one at 101.5 finds it
         // over.
         h.Premium(int64_t(101.0 * 1000));
         h.Step(100);
         EXPECT_TRUE(h.Hunting());
         EXPECT_TRUE(h.w.combat.autoAttack);
         std::u32string left = U"x";
         EXPECT_TRUE(r6app::AutoHuntPremium(h.Plain(), 100, &left));
         EXPECT_FALSE(left.empty());
         h.Step(101.5);
         EXPECT_FALSE(h.Hunting());
         EXPECT_FALSE(h.w.combat.autoAttack);
         uint32_t colour = 0;
         EXPECT_EQ(h.LastChat(&colour), U"Autocaza detenida.");
         EXPECT_EQ(colour, 0xFFC8C8u);
         // Without end it runs, and says nothing of the time left.
         h.Premium(0);
         // The string still holds text from the call before, so finding it empty shows that this
         // call cleared it.
         EXPECT_TRUE(r6app::AutoHuntPremium(h.Plain(), 1e6, &left));
         EXPECT_TRUE(left.empty());
         h.snapshot.timedAffects.clear();
         // Without the affect there is no premium at all, unlike an end time of 0; the text
         // pointer may be null.
         EXPECT_FALSE(r6app::AutoHuntPremium(h.Plain(), 0, nullptr));
       },
       {}},
      {"another main character stops it",
       [](H& h) {
         // The hunt belongs to the character that started it, so an id other than the player's own
         // ends it.
         h.autoHunt.startId = kHunterVid + 1;
         h.Step(100);
         EXPECT_FALSE(h.Hunting());
         EXPECT_EQ(h.LastChat(), U"Autocaza detenida.");
       },
       {}},
      {"two deaths within 3 minutes are counted 2, an older one is dropped",
       [](H& h) {
         const auto die = [&h](double at) {
           h.Player().dead = true;
           // A wait far in the future, to show that a death clears the item timers.
           h.w.hunt.itemNextUse[3] = 500;
           h.Step(at);
           h.Step(at + 1);  // only the first dead step counts
           EXPECT_EQ(h.w.hunt.itemNextUse[3], 0);
           h.Player().dead = false;
           // 40 % life on revival is what makes the hunt rest, from the third step on: 10 + 2 =
           // 12.
           h.Points(400, 1000, 1000, 1000);
           h.Step(at + 2);
         };
         die(10);
         EXPECT_TRUE(r6test::WorldLogged("autohunt: killed (1 in 3 min)"));
         EXPECT_DOUBLE_EQ(h.w.hunt.recoverStart, 12);
         EXPECT_EQ(h.LastChat(), U"Autocaza: recuperando vida antes de seguir.");
         // The first and third deaths log the same words, so without clearing, the first line
         // could satisfy the last check.
         r6test::ClearWorldLog();
         die(100);
         EXPECT_TRUE(r6test::WorldLogged("autohunt: killed (2 in 3 min)"));
         r6test::ClearWorldLog();
         die(281);  // 10 and 100 are more than 180 s back
         EXPECT_TRUE(r6test::WorldLogged("autohunt: killed (1 in 3 min)"));
         EXPECT_TRUE(h.Hunting());
       },
       {}},
      {"the rest after revival: to 95 %, the skills ready, 120 s at most",
       [](H& h) {
         h.Slot(0, kBuff, 10);
         h.Player().dead = true;
         h.Step(10);
         h.Player().dead = false;
         h.Points(400, 1000, 1000, 1000);
         h.Step(11);
         // The best life seen while resting, in whole per cent: 400 of 1000 is 40.
         EXPECT_EQ(h.w.hunt.recoverBest, 40);
         h.w.attackTarget = true;
         h.Points(900, 1000, 1000, 1000);
         h.Step(12);
         EXPECT_GE(h.w.hunt.recoverStart, 0) << "90 % rests on";
         EXPECT_FALSE(h.w.combat.autoAttack);
         EXPECT_FALSE(h.w.attackTarget) << "standing to heal";
         h.w.skills.coolUntil[kBuff] = 20;
         // 96 % passes the 95 % limit, which leaves the cooling skill as the one thing that holds
         // the rest.
         h.Points(960, 1000, 1000, 1000);
         h.Step(13);
         EXPECT_GE(h.w.hunt.recoverStart, 0) << "a skill still cools down";
         h.autoHunt.view.toggles[r6m::kHuntSkills] = false;
         h.Step(14);
         EXPECT_LT(h.w.hunt.recoverStart, 0) << "without skills only the life counts";
         EXPECT_TRUE(h.w.combat.autoAttack);

         h.Player().dead = true;
         h.Step(200);
         h.Player().dead = false;
         // The life stays at 10 % from here on, so the rest can end through its time limit alone:
         // 321 - 201 is exactly 120, and 321.1 is past it.
         h.Points(100, 1000, 1000, 1000);
         h.Step(201);
         h.Step(321);
         EXPECT_GE(h.w.hunt.recoverStart, 0) << "120 s is not yet more";
         h.Step(321.1);
         EXPECT_LT(h.w.hunt.recoverStart, 0);
       },
       {}},
      {"the rest fights back when hurt with a monster within 1000",
       [](H& h) {
         h.Player().dead = true;
         h.Step(10);
         h.Player().dead = false;
         h.Points(600, 1000, 1000, 1000);
         h.Step(11);
         h.Monster(900, 1100);
         // The best was 60 % and this is 57 %, a drop of more than 2 points, so it counts as a hit
         // at 12. The 58 % further down is exactly 2 below and does not renew that time.
         h.Points(570, 1000, 1000, 1000);  // 3 points below the best
         h.Step(12);
         EXPECT_DOUBLE_EQ(h.w.hunt.recoverHitTime, 12);
         EXPECT_FALSE(h.w.hunt.underAttack) << "the monster stands 1100 away";
         h.snapshot.entities.back().position[1] = h.w.playerY + 999;
         h.Points(580, 1000, 1000, 1000);  // not more than 2 points below: no new hit
         h.Step(13);
         EXPECT_DOUBLE_EQ(h.w.hunt.recoverHitTime, 12);
         EXPECT_TRUE(h.w.hunt.underAttack);
         EXPECT_TRUE(h.w.combat.autoAttack);
         h.Step(16.9);
         EXPECT_TRUE(h.w.hunt.underAttack);
         h.Step(17);
         EXPECT_FALSE(h.w.hunt.underAttack) << "5 s after the hit";
         EXPECT_FALSE(h.w.combat.autoAttack);
       },
       {}},
      {"potions by their thresholds, an empty slot between, the first cell first",
       [](H& h) {
         h.Slot(12, kLife, 50);
         h.Slot(14, kMana, 30);
         h.Bag(5, kLife);
         // Added after cell 5 but expected to be used first: the cell number decides, not the
         // order of adding.
         h.Bag(2, kLife);
         h.Bag(7, kMana);
         h.Points(500, 1000, 300, 1000);
         h.Step(10);  // 50 000 is not below 50 000, nor 30 000 below 30 000
         h.Points(499, 1000, 299, 1000);
         h.Step(11);
         EXPECT_DOUBLE_EQ(h.w.hunt.itemNextUse[0], 12);
         // Both potions went out at 11 and wait until 12, so this step sends nothing, while the
         // step at exactly 12 may use them again. The bag and the points do not change here, so
         // the same two cells appear twice.
         h.Step(11.5);
         h.Step(12);
       },
       {"item 2", "item 7", "item 2", "item 7"}},
      {"a life potion left in another slot keeps the hunt going; none left stops it",
       [](H& h) {
         h.Slot(12, kLife, 50);
         h.Slot(13, kLifeToo, 50);
         h.Slot(14, kMana, 50);
         // The first slot's potion is missing, but this one belongs to the second life slot, so
         // the hunt still has a way to heal. The mana potion does not count for that, as the stop
         // after the erase shows.
         h.Bag(4, kLifeToo);
         h.Bag(5, kMana);
         h.Step(10);
         EXPECT_TRUE(h.Hunting());
         h.snapshot.inventory.erase(4);
         h.w.attackTarget = true;
         h.Step(11);
         EXPECT_FALSE(h.Hunting());
         EXPECT_FALSE(h.w.attackTarget);
         uint32_t colour = 0;
         EXPECT_EQ(h.LastChat(&colour), U"Autocaza detenida: no quedan pociones de vida.");
         EXPECT_EQ(colour, 0xFFC8C8u);
       },
       {}},
      {"with the potions option off nothing is used and nothing stops",
       [](H& h) {
         h.Slot(12, kLife, 50);
         h.autoHunt.view.toggles[r6m::kHuntPotions] = false;
         // At 1 % life with an empty bag the hunt would stop if the option were on, as in the
         // scenario before.
         h.Points(10, 1000, 1000, 1000);
         h.Step(10);
         EXPECT_TRUE(h.Hunting());
       },
       {}},
      {"the cape: one monster nearer than 600 and three from 600 to 5000",
       [](H& h) {
         h.Slot(12, kCape, 0);
         h.Bag(3, kCape);
         h.Monster(900, 599);
         h.Monster(901, 600);
         h.Monster(902, 2000);
         h.Monster(903, 5001);
         h.Step(10);  // two around: not yet
         // Moves the last monster from 5001 to 5000, which is still inside: now one is near and
         // three are around, and the cape is used.
         h.snapshot.entities.back().position[1] = h.w.playerY + 5000;
         h.Step(11);
         EXPECT_DOUBLE_EQ(h.w.hunt.itemNextUse[0], 12) << "at least a second";
         h.Monster(904, 100);
         h.Step(13);  // two near: not used
         // A dead monster is not counted, so one near is left and the cape goes out again.
         h.snapshot.entities.back().dead = true;
         h.Step(14);
       },
       {"item 3", "item 3"}},
      {"the affect item waits while affect 511 is on; timed items by their duration",
       [](H& h) {
         h.Slot(12, kGuard, 0);
         h.Slot(15, kStrength, 30);
         h.Bag(1, kGuard);
         h.Bag(9, kStrength);
         h.snapshot.timedAffects[{511, 3}] = {511, 3, 0, 0};
         h.Step(10);
         // The item's own 60 s plus one beat the slot's 30. With the slot raised to 100 below, the
         // slot's time wins and gives 12 + 100 = 112.
         EXPECT_DOUBLE_EQ(h.w.hunt.itemNextUse[3], 10 + 61) << "its 60 s and one more";
         h.snapshot.timedAffects.erase({511, 3});
         h.Step(11);
         // The affect item is asked again after 5 s and not after its own duration, since the
         // affect itself holds it back while it is on.
         EXPECT_DOUBLE_EQ(h.w.hunt.itemNextUse[0], 16);
         h.autoHunt.view.cells[15].value = 100;
         h.w.hunt.itemNextUse[3] = 0;
         h.Step(12);
         EXPECT_DOUBLE_EQ(h.w.hunt.itemNextUse[3], 112) << "the slot's longer time";
       },
       {"item 9", "item 1", "item 9"}},
      {"a buff waits below 25 % life and while the damage would end the life in 5 s",
       [](H& h) {
         h.Slot(0, kBuff, 30);
         h.Points(249, 1000, 1000, 1000);
         h.Step(10);
         // 249 of 1000 is just under a quarter, and a postponed buff is tried again half a second
         // later.
         EXPECT_DOUBLE_EQ(h.w.hunt.skillNextUse[0], 10.5);
         h.Points(500, 1000, 1000, 1000);
         h.w.hunt.recentDamage = {{6.9, 1000}, {9.5, 300}};
         h.Step(10.5);  // 300 / 3 × 5 = 500: postponed; the 6.9 entry is gone
         EXPECT_EQ(h.w.hunt.recentDamage.size(), 1u);
         EXPECT_DOUBLE_EQ(h.w.hunt.skillNextUse[0], 11);
         h.Step(12.6);  // the 9.5 entry is more than 3 s old
         EXPECT_TRUE(r6test::WorldLogged("autohunt skill 94 at 12.60 (swing 0 skill 0"));
         EXPECT_DOUBLE_EQ(h.w.hunt.skillNextUse[0], 13.6) << "not cooling: a second";
       },
       {"skill 94 0"}},
      {"attack skills only in reach; one skill a step; none while steering or resting",
       [](H& h) {
         h.Slot(0, kStrike, 5);
         h.Slot(1, kBuff, 5);
         // Copied, because the next Monster() call may move the vector's elements.
         const r6net::Entity far = h.Monster(900, 1001);  // range 200 + 800
         h.Step(10, &far);  // the strike is skipped, the buff goes
         // Puts the buff out of the way, so that the strike is the one skill the next steps could
         // send.
         h.w.hunt.skillNextUse[1] = 100;
         const r6net::Entity near = h.Monster(901, 999);
         h.Step(11, &near, true);
         h.Step(11.1, &near);
         // Half life keeps the rest from ending and the strike's timer is cleared, so resting
         // alone explains why nothing is sent at 11.2.
         h.w.hunt.recoverStart = 11;  // resting: no skills
         h.w.hunt.skillNextUse[0] = 0;
         h.Points(500, 1000, 1000, 1000);
         h.Step(11.2, &near);
       },
       {"skill 94 0", "skill 35 0"}},
      {"the stop level",
       [](H& h) {
         h.autoHunt.view.stopLevel = 21;
         h.Step(10);
         EXPECT_TRUE(h.Hunting());
         h.snapshot.level = 21;
         h.w.attackTarget = true;
         h.Step(11);
         EXPECT_FALSE(h.Hunting());
         EXPECT_FALSE(h.w.attackTarget);
         uint32_t colour = 0;
         EXPECT_EQ(h.LastChat(&colour), U"Autocaza detenida: alcanzaste el nivel elegido.");
         EXPECT_EQ(colour, 0xFFE0A0u);
       },
       {}},
      {"loot: never a stranger's, the party's and its own, asked once",
       [](H& h) {
         r6net::World::PartyMember bree;
         bree.name = "Bree";
         h.snapshot.party.push_back(bree);
         h.Ground(801, 100, "Cato");
         h.Ground(802, 200, "Alda");
         h.Ground(803, 250, "Bree");
         h.Ground(804, 600, "");
         // Stays true through the first call, which asks for both near items, 802 and 803, and
         // sends a move report at the player's place before each. The last ask, with moving false,
         // goes out without one.
         h.w.moving = true;
         EXPECT_TRUE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 10));
         EXPECT_DOUBLE_EQ(h.w.lastReport, 10);
         h.w.moving = false;
         EXPECT_TRUE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 12)) << "asked: waiting";
         EXPECT_EQ(h.w.pickupVid, 0u);
         // More than 3 s after the asking the near ones are passed over.
         EXPECT_TRUE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 13.5));
         EXPECT_EQ(h.w.pickupVid, 804u);
         // After 60 s they are forgotten and asked again.
         h.snapshot.groundItems.resize(2);
         EXPECT_TRUE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 70.5));
       },
       {"move 1 10000 20000", "pick 802", "move 1 10000 20000", "pick 803", "pick 802"}},
      {"loot from 280 to 1000 units is walked to",
       [](H& h) {
         // Exactly 1000 is already too far, while exactly 280 is too far to pick up from where the
         // player stands and is walked to, so no packet is sent.
         h.Ground(805, 1000, "");
         EXPECT_FALSE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 10));
         h.Ground(806, 280, "");
         EXPECT_TRUE(r6app::AutoHuntLoot(h.w, h.Net(), h.Player(), 10));
         EXPECT_EQ(h.w.pickupVid, 806u);
       },
       {}},
      {"a straight chase: one side step of 0.7 s, a second stall within 6 s gives up for 8 s",
       [](H& h) {
         r6net::Entity& m = h.Monster(900, 1000);
         h.w.targetVid = 900;
         float dir[2] = {0, 1};
         // The first call for a target just notes its distance and the time; progress is measured
         // from there.
         r6app::UnstickChase(h.w, h.Net(), m, 1000, dir, 10);
         EXPECT_EQ(h.w.hunt.chaseVid, 900u);
         r6app::UnstickChase(h.w, h.Net(), m, 979, dir, 10.5);  // 21 nearer: progress
         EXPECT_DOUBLE_EQ(h.w.hunt.chaseBestTime, 10.5);
         r6app::UnstickChase(h.w, h.Net(), m, 970, dir, 11.4);
         EXPECT_DOUBLE_EQ(h.w.hunt.sideStepUntil, 0) << "under a second without progress";
         // The last progress was at 10.5, so a full second has passed: the side step runs to 11.5
         // + 0.7 = 12.2 and turns the direction from north to west.
         r6app::UnstickChase(h.w, h.Net(), m, 970, dir, 11.5);
         EXPECT_DOUBLE_EQ(h.w.hunt.sideStepUntil, 12.2);
         EXPECT_FLOAT_EQ(dir[0], -1);
         EXPECT_FLOAT_EQ(dir[1], 0);
         float ahead[2] = {0, 1};
         r6app::UnstickChase(h.w, h.Net(), m, 970, ahead, 12.1);
         EXPECT_FLOAT_EQ(ahead[0], -1) << "the side step goes on";
         ahead[0] = 0, ahead[1] = 1;
         r6app::UnstickChase(h.w, h.Net(), m, 970, ahead, 13.1);
         EXPECT_EQ(h.w.targetVid, 900u) << "a second after the side step's end only";
         h.w.attackTarget = true;
         // A second after 12.2, and 1.7 s after the first side step began, so this second stall
         // drops the target and skips it until 13.2 + 8 = 21.2.
         r6app::UnstickChase(h.w, h.Net(), m, 970, ahead, 13.2);
         EXPECT_EQ(h.w.targetVid, 0u);
         EXPECT_FALSE(h.w.attackTarget);
         EXPECT_EQ(h.w.hunt.chaseVid, 0u);
         EXPECT_TRUE(r6app::AutoHuntSkipped(h.w, 900, 21.1));
         EXPECT_FALSE(r6app::AutoHuntSkipped(h.w, 900, 21.2));
         // Six seconds on, a new stall side-steps again, the other way.
         float again[2] = {0, 1};
         // The chase was forgotten with the target, so this call starts a new one and the stall is
         // found a second later.
         r6app::UnstickChase(h.w, h.Net(), m, 970, again, 30);
         r6app::UnstickChase(h.w, h.Net(), m, 970, again, 31);
         EXPECT_FLOAT_EQ(again[0], 1);
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every scenario starts from the same state, so the order of the rows does not matter for the
    // state. EndCase() closes the row's share of the packets, which must match the row order for
    // the comparison below.
    Fresh();
    row.play(*this);
    EndCase();
  }
  const std::vector<Lines> got = Cases(std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(got[i], rows[i].sent) << rows[i].name;
  }
}

// hp × 100 against threshold × max hp: exact for points of 64 bits.
TEST(AutoHuntShare, ComparesWithoutOverflow) {
  // The products do not fit in 64 bits. In the last row the two sides are 9223372036854775900 and
  // 9223372036854775925, both just over the largest signed value, and still differ by the 25 that
  // decides. In the two rows around 4 × 10^18, one point of life turns "below" into "equal".
  struct Row {
    int64_t value, percent, max;
    bool below;
  } rows[] = {
      {499, 50, 1000, true},
      {500, 50, 1000, false},
      {0, 1, 1, true},
      {4'000'000'000'000'000'000, 50, 8'000'000'000'000'000'002, true},
      {4'000'000'000'000'000'001, 50, 8'000'000'000'000'000'002, false},
      {9'000'000'000'000'000'000, 100, 9'000'000'000'000'000'000, false},
      {92'233'720'368'547'759, 25, 368'934'881'474'191'037, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r6app::BelowPercent(r.value, r.percent, r.max), r.below) << r.value;
  }
}

// The damage taken while hunting is kept for 3 s also with the skills off,
// when the skill step that trims it never runs.
TEST_F(HuntRig, DamageOfTheLastThreeSecondsOnly) {
  Fresh();
  autoHunt.view.toggles[r6m::kHuntSkills] = false;
  for (int i = 0; i < 40; ++i) {
    // Replaces the list each frame, so every frame brings one hit on the player, growing by one,
    // and one on somebody else that must be left out.
    snapshot.damages = {{kHunterVid, 10 + i, 0, 0}, {kHunterVid + 1, 99, 0, 0}};
    now = 100 + 0.25 * i;
    r6app::UpdateCombat(w, g, Context(), Player(), now, 0.25f);
  }
  // Both ends count: 3 s in steps of 0.25 are 12 gaps and so 13 hits. Quarter seconds are exact in
  // binary, which keeps the limit sharp. The last hit is 10 + 39 = 49.
  ASSERT_EQ(w.hunt.recentDamage.size(), 13u);  // 109.75 back to 106.75
  EXPECT_DOUBLE_EQ(w.hunt.recentDamage.front().first, 106.75);
  EXPECT_EQ(w.hunt.recentDamage.back().second, 49);
}

// The hunt inside the player's combat step, frame by frame: it takes the
// nearest monster and walks to it, and when the premium affect ends it stops
// with the attack.
TEST_F(HuntRig, InsideTheCombatStep) {
  Fresh();
  Premium(int64_t(103.0 * 1000));
  Monster(900, 1500);
  // Declared outside the loops so that the second one goes on where the first stopped, carrying
  // the clock past the premium's end at 103.
  double t = 100;
  for (; t < 101; t += 1.0 / 60) {
    now = t;
    r6app::UpdateCombat(w, g, Context(), Player(), now, 1.0f / 60);
  }
  EXPECT_TRUE(w.combat.autoAttack);
  EXPECT_EQ(w.targetVid, 900u);
  EXPECT_TRUE(w.attackTarget);
  EXPECT_GT(w.playerY, 20000 + 100) << "walking to it";
  EXPECT_EQ(w.hunt.chaseVid, 900u);
  for (; t < 103.1; t += 1.0 / 60) {
    now = t;
    r6app::UpdateCombat(w, g, Context(), Player(), now, 1.0f / 60);
  }
  EXPECT_FALSE(Hunting());
  EXPECT_FALSE(w.combat.autoAttack);
  EXPECT_EQ(LastChat(), U"Autocaza detenida.");
}

// What an item slot's item is good for, in the order the kinds are tested,
// and the duration a timed item brings along.
TEST(AutoHuntItems, KindsAndDurations) {
  r6m::GameTables tables;
  const auto item = [&](uint32_t vnum, const char* type, const char* subtype,
                        std::array<int32_t, 6> values) {
    r6m::ItemInfo& i = tables.itemTable.items[vnum];
    i.type = type;
    i.subtype = subtype;
    i.values = values;
  };
  item(70038, "ITEM_ARMOR", "ARMOR_BODY", {});
  item(71001, "ITEM_USE", "USE_POTION", {100, 0});
  item(39030, "ITEM_USE", "USE_AFFECT", {511, 0, 0, 30});
  item(27001, "ITEM_USE", "USE_POTION", {100, 0});
  item(27005, "ITEM_USE", "USE_POTION_NODELAY", {0, 50});
  item(27006, "ITEM_USE", "USE_POTION", {0, 0});
  item(27007, "ITEM_USE", "USE_POTION_CONTINUE", {});
  item(71510, "ITEM_USE", "USE_ABILITY_UP", {5, 60});
  item(71511, "ITEM_USE", "USE_ABILITY_UP", {5, -4});
  item(71520, "ITEM_USE", "USE_AFFECT", {300, 0, 0, 45});
  item(71540, "ITEM_USE", "USE_TALISMAN", {1, 2, 3, 4});
  // The kinds as the rows show them: 0 is no hunt item, 1 a life or mana potion, 2 a timed item, 3
  // the cape and 4 the affect item. The seconds come from the fourth value for USE_AFFECT and the
  // second for USE_ABILITY_UP.
  struct Row {
    uint32_t vnum;
    int kind, seconds;
  } rows[] = {
      {70038, 3, 0},  // a cape whatever the table says
      {71001, 0, 0},  // never a hunt item, though its record is a potion
      {39030, 4, 30},  // the affect-item test comes before the list of non-potions
      {27001, 1, 0},  {27005, 1, 0}, {27006, 0, 0},  // a potion restoring nothing
      {27007, 2, 0},  {71510, 2, 60}, {71511, 2, 0},  // a negative duration counts 0
      {71520, 2, 45}, {71540, 0, 0}, {99999, 0, 0},  // not in the table
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r6m::AutoHuntPotionKind(tables, r.vnum), r.kind) << r.vnum;
    EXPECT_EQ(r6app::AutoHuntPotionSeconds(tables, r.vnum), r.seconds) << r.vnum;
  }
}

// The chase round obstacles on the terrain oracle's paths map: a target shut
// in a ring is left for 20 s; on a way through the wall's gap, a player who
// does not move gets one new search, then leaves the target for 8 s.
class HuntChase : public HuntRig {
 protected:
  void SetUp() override {
    HuntRig::SetUp();
    // The script writes the map into the test's own folder and prints a label with two coordinates
    // for the gap, then the same for the ring, so the places are read from its output and not
    // repeated here.
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py",
        {"paths", data.root, "11"});
    ASSERT_EQ(made.exitCode, 0);
    std::istringstream out(made.out);
    std::string word;
    out >> word >> gap[0] >> gap[1] >> word >> ring[0] >> ring[1];
    std::string error;
    ASSERT_TRUE(w.terrain.LoadAt(r6test::DataFolder::Reader(), 100, 100, error)) << error;
    w.bodyTable[-1] = 0;  // read: no bodies file is asked for
    // Comes last, so the hunt is switched on with the terrain in place; Fresh() does not touch the
    // terrain.
    Fresh();
  }
  void TearDown() override {
    w.terrain.Destroy();
    HuntRig::TearDown();
  }
  r6net::Entity& Put(uint32_t vid, float x, float y) {
    // Monster() places it relative to the player, so the absolute position is written over that.
    r6net::Entity& e = Monster(vid, 0);
    e.position = {x, y, 0};
    return e;
  }
  void Chase(const r6net::Entity& target, double at) {
    // The direction is a fixed start value and the result is dropped; these tests look at the
    // target, the way and the timers in w.
    float dir[2] = {0, 1};
    const float d = std::hypot(target.position[0] - w.playerX, target.position[1] - w.playerY);
    r6app::UnstickChase(w, Context(), target, d, dir, at);
  }

  r6test::DataFolder data;
  float gap[2] = {0, 0}, ring[2] = {0, 0};
};

TEST_F(HuntChase, NoWayAndStuckOnTheWay) {
  // 1500 west of the ring's middle, the distance the log line has to name. The target is skipped
  // from 10 until 10 + 20 = 30.
  w.playerX = ring[0] - 1500, w.playerY = ring[1];
  const r6net::Entity shut = Put(22, ring[0], ring[1]);
  w.targetVid = 22;
  Chase(shut, 10);
  EXPECT_TRUE(r6test::WorldLogged("autohunt: no way to 22 (1500 away), left"));
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_TRUE(r6app::AutoHuntSkipped(w, 22, 29.9));
  EXPECT_FALSE(r6app::AutoHuntSkipped(w, 22, 30));

  // Player and target stand 800 to either side of the gap's x and 2500 along from it, so the way
  // between them has to bend.
  w.playerX = gap[0] - 800, w.playerY = gap[1] + 2500;
  const r6net::Entity beyond = Put(20, gap[0] + 800, gap[1] + 2500);
  w.targetVid = 20;
  Chase(beyond, 40);
  ASSERT_FALSE(w.way.corners.empty()) << "a way through the gap";
  Chase(beyond, 41.5);
  EXPECT_DOUBLE_EQ(w.hunt.progressTime, 40) << "1.5 s without moving is still patience";
  // 1.6 s without moving is over the limit of 1.5 s. It costs the way but not yet the target.
  Chase(beyond, 41.6);
  EXPECT_DOUBLE_EQ(w.hunt.lastSideStep, 41.6) << "the way is dropped for a new search";
  EXPECT_TRUE(w.way.corners.empty());
  w.playerY -= 60;  // moving renews the progress point
  Chase(beyond, 42.5);
  EXPECT_DOUBLE_EQ(w.way.searchTime, 42.5);
  EXPECT_DOUBLE_EQ(w.hunt.progressTime, 42.5);
  // 1.6 s after the renewed progress point at 42.5 the player is stuck a second time, so the
  // target is given up until 44.1 + 8 = 52.1.
  Chase(beyond, 44.1);
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_TRUE(r6test::WorldLogged("autohunt: stuck on the way to 20, left"));
  EXPECT_TRUE(r6app::AutoHuntSkipped(w, 20, 52));
  EXPECT_FALSE(r6app::AutoHuntSkipped(w, 20, 52.1));
  EXPECT_TRUE(w.way.corners.empty());
}

}  // namespace
