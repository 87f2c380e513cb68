// Entities in view: add, update, info, delete, deaths, phases, damage, targets, fights,
// effects, projectiles and aims, digging, fishing, NPC positions and quest targets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::ProfileOptions;
using r6test::WorldRig;
using Layout = r6test::WorldLayoutOptions;

// Sends entity, combat, effect, NPC and quest-target packets into a world and checks the entities,
// queues and orders they leave behind. Each test makes a WorldRig, which holds the packet
// generator, the world and a clock; Send, Add and Move build a packet by field name and hand it to
// the world. Expected times are compared with rig.now, so tests about age move that clock by hand
// between packets. State that would take other packets to reach, such as mainVid or ownDead, is
// written straight into rig.world, and it has to be there before the packet whose handling depends
// on it. Tests about differing builds change the ProfileOptions before the rig is made.
constexpr int kMonster = 0;
constexpr int kPlayer = 6;

TEST(WorldEntities, AddPlacesTheEntityAndOrdersItsAppearance) {
  WorldRig rig;
  rig.Add(7, kMonster, 1500, -2500,
          {{"angle", 45.5f}, {"z", 30}, {"wRaceNum", 101}, {"dwAffectFlag", std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}}});
  const r6net::Entity& e = rig.Entity(7);
  EXPECT_EQ(e.vid, 7u);
  EXPECT_FLOAT_EQ(e.rotation, 45.5f);
  EXPECT_FLOAT_EQ(e.position[0], 1500);
  EXPECT_FLOAT_EQ(e.position[1], -2500);
  EXPECT_FLOAT_EQ(e.position[2], 30);
  // An entity that has not moved yet starts and ends its movement where it stands, so both points
  // must equal the added position.
  EXPECT_EQ(e.moveStart, (std::array<float, 2>{1500, -2500}));
  EXPECT_EQ(e.moveTarget, e.moveStart);
  EXPECT_EQ(e.race, 101);
  // The eight flag bytes are one little-endian 64-bit value: the first byte gives 1, and the fifth
  // gives 2 shifted left by 32 bits, hence 0x0000000200000001.
  EXPECT_EQ(e.affectFlags, 0x0000000200000001ull);
  EXPECT_FALSE(e.moving);
  // One add gives exactly one order, which repeats the place, the rotation and the time of the
  // packet.
  ASSERT_EQ(rig.world.orders.size(), 1u);
  const r6net::Order& order = rig.world.orders[0];
  EXPECT_EQ(order.kind, r6net::Order::kAppear);
  EXPECT_EQ(order.skill, -1);
  EXPECT_FLOAT_EQ(order.x, 1500);
  EXPECT_FLOAT_EQ(order.rotation, 45.5f);
  EXPECT_EQ(order.time, rig.now);
}

// A NaN or infinite angle would turn every later coasting position NaN: it is stored as 0.
TEST(WorldEntities, NonFiniteAngleIsStoredAsZero) {
  for (float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    WorldRig rig;
    rig.Add(1, kPlayer, 0, 0, {{"angle", angle}});
    EXPECT_EQ(rig.Entity(1).rotation, 0.0f);
    // The order carries its own copy of the rotation, so cleaning just the entity's would still
    // hand the bad angle on.
    EXPECT_EQ(rig.world.orders.back().rotation, 0.0f);
  }
}

// One row of the state byte table: what is added with which byte, then the death, flags and spawn
// time expected. The rig is made inside the loop, so a row cannot hold its clock; -2 stands for
// that time, and other values are compared as they are.
struct StateCase {
  const char* what;
  int type;
  int state;
  bool own;
  bool ownDead;
  int64_t deadMsBefore;  // of an earlier add of the same vid; 0 = none
  bool dead;
  int64_t deadMs;        // -2 = the time of the packet
  bool flagA, flagB;
  // Uses the same -2 for the time of the packet; -1 is what an entity that is not spawning holds.
  int64_t spawnMs;
};

// For a monster 0x01 means dead and 0x02 spawning; for a player 0x02 sets no spawn time. 0x48 is
// 0x40 and 0x08 together and raises both flags. For the own character the byte has no say in its
// death: ownDead decides it.
TEST(WorldEntities, AddReadsTheStateByte) {
  // The two deaths differ in time. A monster that comes into view dead gets 0, as its death was
  // not seen, while the own character in the dead phase gets the time of the packet.
  const StateCase cases[] = {
      {"monster added dead", kMonster, 0x01, false, false, 0, true, 0, false, false, -1},
      {"monster spawning", kMonster, 0x02, false, false, 0, false, -1, false, false, -2},
      {"player flags", kPlayer, 0x48, false, false, 0, false, -1, true, true, -1},
      {"player state without spawn", kPlayer, 0x02, false, false, 0, false, -1, false, false, -1},
      {"own character alive whatever the byte", kPlayer, 0x01, true, false, 0, false, -1, false, false, -1},
      {"own character in the dead phase", kPlayer, 0x00, true, true, 0, true, -2, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    // Must come before the add, which is when the world decides whether vid 5 is the own
    // character.
    if (c.own) rig.world.mainVid = 5;
    rig.world.ownDead = c.ownDead;
    rig.Add(5, c.type, 0, 0, {{"bStateFlag", c.state}});
    const r6net::Entity& e = rig.Entity(5);
    EXPECT_EQ(e.dead, c.dead);
    // Turns the -2 of the table into the clock of this case's rig.
    EXPECT_EQ(e.deadMs, c.deadMs == -2 ? rig.now : c.deadMs);
    EXPECT_EQ(e.stateFlagA, c.flagA);
    EXPECT_EQ(e.stateFlagB, c.flagB);
    EXPECT_EQ(e.spawnMs, c.spawnMs == -2 ? rig.now : c.spawnMs);
  }
}

// A second add of the own vid must not restart its death: three seconds later deadMs still holds
// the time of the first add.
TEST(WorldEntities, OwnCharacterAddedAgainWhileDeadKeepsItsDeathTime) {
  WorldRig rig;
  rig.world.mainVid = 5;
  rig.world.ownDead = true;
  rig.Add(5, kPlayer);
  const int64_t died = rig.now;
  rig.now += 3000;
  rig.Add(5, kPlayer);
  EXPECT_TRUE(rig.Entity(5).dead);
  EXPECT_EQ(rig.Entity(5).deadMs, died);
  // Without the state byte nobody is dead.
  ProfileOptions options = r6test::SeededOptions();
  // The line left out is the offset of dwAffectFlag, not that of bStateFlag. Without it the add no
  // longer takes the state byte, although the packet below still carries a 1 there.
  options.omit = {"offset TPacketGCCharacterAdd.dwAffectFlag"};
  WorldRig bare(options);
  bare.Add(6, kMonster, 0, 0, {{"bStateFlag", 1}});
  EXPECT_FALSE(bare.Entity(6).dead);
  // The same byte on a full profile gives a dead monster with time 0; here the time stays at -1.
  EXPECT_EQ(bare.Entity(6).deadMs, -1);
}

// How long before the add the update arrived, and whether its guild must show up on the entity.
struct PendingCase {
  const char* what;
  int64_t earlierMs;
  bool applied;
};

// An update for an unknown vid waits in pendingUpdates until the add of that vid. It is applied
// when less than 10,000 ms old: 9,999 still counts, 10,000 does not.
TEST(WorldEntities, UpdateBeforeItsAddIsReplayedWhenRecent) {
  const PendingCase cases[] = {{"5 s before", 5000, true}, {"9,999 ms before", 9999, true},
                               {"10 s before", 10000, false}, {"12 s before", 12000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    rig.Send("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", 8}, {"dwGuildID", 31}});
    EXPECT_EQ(rig.world.pendingUpdates.size(), 1u);
    // The update was stored with the earlier time, so moving the clock here gives it its age at
    // the add.
    rig.now += c.earlierMs;
    rig.Add(8, kMonster);
    EXPECT_EQ(rig.Entity(8).guild, c.applied ? 31u : 0u);
    // The add takes the waiting update out even when it is too old to apply, so it cannot reach a
    // later entity with the same vid.
    EXPECT_TRUE(rig.world.pendingUpdates.empty());
  }
}

TEST(WorldEntities, PendingUpdatesKeepSixtyFourDroppingTheSmallestVid) {
  WorldRig rig;
  // Vids 100 to 163 fill the 64 places exactly, so the next new vid must push one out.
  for (uint32_t vid = 100; vid < 164; ++vid) rig.Send("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", vid}, {"dwGuildID", 1}});
  // A newer update of a waiting vid replaces the older one and adds nothing.
  rig.Send("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", 120}, {"dwGuildID", 2}});
  EXPECT_EQ(rig.world.pendingUpdates.size(), 64u);
  // The 65th vid costs the entry with the lowest key, 100. What stays is 101 to 163 and 500, which
  // is 63 + 1 = 64.
  rig.Send("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", 500}, {"dwGuildID", 3}});
  EXPECT_EQ(rig.world.pendingUpdates.size(), 64u);
  EXPECT_EQ(rig.world.pendingUpdates.count(100), 0u);
  EXPECT_EQ(rig.world.pendingUpdates.begin()->first, 101u);
  // Guild 2 proves that the later update of vid 120 took the place of the first, which carried 1.
  rig.Add(120, kMonster);
  EXPECT_EQ(rig.Entity(120).guild, 2u);
}

TEST(WorldEntities, UpdateReadsAppearanceByProfileNames) {
  WorldRig rig;
  rig.Add(9, kPlayer);
  // Six 16-bit little-endian parts for five members. The fifth part, 9, 9, must be skipped,
  // because the last member takes index 5.
  const std::vector<uint8_t> parts = {1, 0, 2, 0, 3, 0, 4, 0, 9, 9, 5, 0};  // sash is part index 5
  ASSERT_TRUE(rig.Send("HEADER_GC_CHARACTER_UPDATE",
                       {{"dwVID", 9}, {"awPart", parts}, {"bStateFlag", 0x48}, {"dwGuildID", 44},
                        {"sAlignment", -1200}, {"dwConquerorLevel", 12}, {"bPKMode", 3}, {"dwMountVnum", 20030},
                        {"dwAffectFlag", std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 1}},
                        {"adwShining", std::vector<uint8_t>{7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}}}));
  const r6net::Entity& e = rig.Entity(9);
  EXPECT_EQ(e.parts, (std::array<uint32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(e.guild, 44u);
  // A negative value shows that the field is read as signed.
  EXPECT_EQ(e.alignment, -1200);
  EXPECT_EQ(e.conquerorLevel, 12);
  EXPECT_EQ(e.pkMode, 3);
  EXPECT_EQ(e.mount, 20030u);
  // The last of the eight bytes is the highest: 1 shifted left by 56 bits, plus the 4 of the first
  // byte.
  EXPECT_EQ(e.affectFlags, 0x0100000000000004ull);
  EXPECT_TRUE(e.stateFlagA);
  EXPECT_TRUE(e.stateFlagB);
  EXPECT_EQ(e.shining, (std::array<uint32_t, 3>{7, 8, 9}));
}

// One build of the game: its packet layout, the profile lines left out, and what the entity must
// hold afterwards. An expected value is either the one sent or, for a field the build lacks, the
// marker the test set before.
struct LayoutCase {
  const char* what;
  Layout world;
  std::set<std::string> omit;
  std::array<uint32_t, 3> shining;  // expected after update and after info
  uint32_t mount;
  int32_t conquerorLevel;
};

// Builds differ in the optional fields; a field the profile lacks leaves its member alone.
TEST(WorldEntities, OptionalAppearanceFieldsFollowTheBuild) {
  // Unnamed and Absent differ in the result: with Unnamed the shining values must still be found
  // and read, with Absent the old ones must stay.
  Layout unnamed;
  unnamed.shining = Layout::Shining::Unnamed;
  Layout absent;
  absent.shining = Layout::Shining::Absent;
  absent.mountVnum = false;
  absent.conquerorLevel = false;
  absent.pkMode = false;
  absent.language = false;
  const LayoutCase cases[] = {
      {"named shining", Layout{}, {}, {61, 62, 63}, 20110, 9},
      {"shining right after the mount or the language", unnamed, {}, {61, 62, 63}, 20110, 9},
      {"no shining, no optional fields", absent, {}, {1, 2, 3}, 77, 5},
      {"no parts constants", Layout{}, {"const CHR_EQUIPPART_SASH", "const CHR_EQUIPPART_ARMOR"}, {61, 62, 63}, 20110, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options = r6test::SeededOptions();
    options.world = c.world;
    options.omit = c.omit;
    WorldRig rig(options);
    rig.Add(9, kPlayer);
    r6net::Entity& e = rig.world.entities.at(9);
    // Markers that differ from what the packets carry, so that a member left alone can be told
    // from one that was written: a mount of 77 means untouched, 20110 means read.
    e.shining = {1, 2, 3};
    e.mount = 77;
    e.conquerorLevel = 5;
    e.parts = {9, 9, 9, 9, 9};
    const std::vector<uint8_t> shining = {61, 0, 0, 0, 62, 0, 0, 0, 63, 0, 0, 0};
    // OnlyPresent drops the fields this layout does not have, so one field list serves all four
    // cases.
    rig.Send("HEADER_GC_CHARACTER_UPDATE",
             r6test::OnlyPresent(rig.gen, "TPacketGCCharacterUpdate",
                                 {{"dwVID", 9}, {"awPart", std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5, 0}},
                                  {"dwConquerorLevel", 9}, {"dwMountVnum", 20110}, {"adwShining", shining}}));
    EXPECT_EQ(e.shining, c.shining);
    EXPECT_EQ(e.mount, c.mount);
    EXPECT_EQ(e.conquerorLevel, c.conquerorLevel);
    // The part constants behave unlike the optional fields: without them the armor and sash
    // members become 0 instead of keeping the marker 9, while 2, 3 and 4 are still read.
    const bool noParts = !c.omit.empty();
    EXPECT_EQ(e.parts, (std::array<uint32_t, 5>{noParts ? 0u : 1u, 2, 3, 4, noParts ? 0u : 5u}));

    // The update may have written the shining already; putting the marker back shows what the info
    // packet does on its own.
    e.shining = {1, 2, 3};
    rig.Send("HEADER_GC_CHAR_ADDITIONAL_INFO",
             r6test::OnlyPresent(rig.gen, "TPacketGCCharacterAdditionalInfo",
                                 {{"dwVID", 9}, {"name", "Ann"}, {"adwShining", shining}, {"language", 2}}));
    EXPECT_EQ(e.shining, c.shining);
    EXPECT_EQ(e.name, "Ann");
    // The entity starts with language 0, so a layout without the field must leave 0 where the
    // others take the 2.
    EXPECT_EQ(e.language, c.world.language ? 2 : 0);
  }
}

TEST(WorldEntities, AdditionalInfoNamesAKnownEntityOnly) {
  WorldRig rig;
  // An info for a vid that is not in view must not create an entity; that is left to the add.
  rig.Send(rig.Make("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", 3}, {"name", "Ghost"}}));
  EXPECT_TRUE(rig.world.entities.empty());
  rig.Add(3, kPlayer);
  rig.Send("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", 3}, {"name", "Bo"}, {"dwLevel", 87}, {"bEmpire", 2},
                                              {"dwGuildID", 6}, {"sAlignment", -20}, {"bPKMode", 1}});
  const r6net::Entity& e = rig.Entity(3);
  EXPECT_EQ(e.name, "Bo");
  EXPECT_EQ(e.level, 87);
  EXPECT_EQ(e.empire, 2);
  EXPECT_EQ(e.guild, 6u);
  EXPECT_EQ(e.alignment, -20);
  EXPECT_EQ(e.pkMode, 1);
}

TEST(WorldEntities, DeleteRemovesTheEntityItsAimAndItsSign) {
  WorldRig rig;
  rig.Add(3, kMonster);
  rig.Add(4, kMonster);
  rig.Send("HEADER_GC_FLY_TARGETING", {{"dwShooterVID", 3}, {"dwTargetVID", 4}});
  // Written directly, so the test needs no shop packets. Both maps are keyed by vid, and a
  // leftover entry would pass to the next entity given vid 3.
  rig.world.shopSigns[3] = "Potions";
  rig.world.shopSignStyles[3] = 2;
  rig.Send("HEADER_GC_CHARACTER_DEL", {{"dwVID", 3}});
  EXPECT_EQ(rig.world.Find(3), nullptr);
  EXPECT_NE(rig.world.Find(4), nullptr);
  // The aim is filed under its shooter, vid 3, so it goes with the shooter while its target, vid
  // 4, stays in view.
  EXPECT_TRUE(rig.world.flyAims.empty());
  EXPECT_TRUE(rig.world.shopSigns.empty());
  EXPECT_TRUE(rig.world.shopSignStyles.empty());
}

TEST(WorldEntities, DeadTakesRestartDelaysOnlyWhenSent) {
  WorldRig rig;
  rig.Add(3, kMonster);
  rig.Add(4, kMonster);
  // Gives the death a movement to stop; the assert after it makes sure that there was one.
  rig.Move(3, 1, 500, 0, 1000);
  ASSERT_TRUE(rig.Entity(3).moving);
  rig.Send("HEADER_GC_DEAD", {{"dwVID", 3}, {"bRestartDelay1", 20}, {"bRestartDelay2", 15}});
  const r6net::Entity& e = rig.Entity(3);
  EXPECT_TRUE(e.dead);
  EXPECT_EQ(e.deadMs, rig.now);
  EXPECT_FALSE(e.moving);
  EXPECT_EQ(e.hpPercent, 0);
  EXPECT_EQ(e.restartDelay1, 20);
  EXPECT_EQ(e.restartDelay2, 15);
  // A packet that ends after the vid (or one byte later) keeps the delays.
  const size_t afterVid = size_t(rig.gen.Offset("TPacketGCDead", "dwVID") + 4);
  for (size_t cut : {afterVid, afterVid + 1}) {
    r6net::Packet packet = rig.Make("HEADER_GC_DEAD", {{"dwVID", 4}, {"bRestartDelay1", 1}, {"bRestartDelay2", 1}});
    // The packet is built whole and then shortened, which leaves the vid intact: the death must
    // still count although the delays are missing.
    packet.bytes.resize(cut);
    rig.Send(packet);
    EXPECT_TRUE(rig.Entity(4).dead);
    // 10 and 7 are the values the entity had before, not the 1 and 1 put in the packet. One extra
    // byte is not enough to change either delay.
    EXPECT_EQ(rig.Entity(4).restartDelay1, 10);
    EXPECT_EQ(rig.Entity(4).restartDelay2, 7);
  }
}

// The phase packet names no vid, so the world finds the own entity through mainVid. The dead phase
// marks it dead and keeps the timed affects, the game phase clears ownDead, and the loading phase
// empties the affects.
TEST(WorldEntities, PhaseFollowsTheOwnDeathAndClearsAffectsOnSelect) {
  WorldRig rig;
  rig.world.mainVid = 1;
  rig.Add(1, kPlayer);
  rig.world.timedAffects[{1, 2}] = {};
  rig.Send("HEADER_GC_PHASE", {{"phase", rig.gen.Const("PHASE_DEAD")}});
  EXPECT_TRUE(rig.world.ownDead);
  EXPECT_TRUE(rig.Entity(1).dead);
  EXPECT_EQ(rig.Entity(1).deadMs, rig.now);
  EXPECT_EQ(rig.world.timedAffects.size(), 1u);
  rig.Send("HEADER_GC_PHASE", {{"phase", rig.gen.Const("PHASE_GAME")}});
  EXPECT_FALSE(rig.world.ownDead);
  rig.Send("HEADER_GC_PHASE", {{"phase", rig.gen.Const("PHASE_LOADING")}});
  EXPECT_TRUE(rig.world.timedAffects.empty());
}

TEST(WorldEntities, DamageTargetAndOwnership) {
  WorldRig rig;
  rig.Add(3, kMonster);
  // The damage numbers the packets from 0 to 69, so the front of the list tells which were
  // dropped: 70 - 64 = 6.
  for (int i = 0; i < 70; ++i) rig.Send("HEADER_GC_DAMAGE_INFO", {{"dwVID", 3}, {"damage", i}, {"flag", 2}});
  ASSERT_EQ(rig.world.damages.size(), 64u);
  EXPECT_EQ(rig.world.damages.front().damage, 6);  // the oldest six dropped
  EXPECT_EQ(rig.world.damages.back().flag, 2);
  EXPECT_EQ(rig.Entity(3).lastDamagedMs, rig.now);
  rig.Send("HEADER_GC_DAMAGE_INFO", {{"dwVID", 99}, {"damage", 5}});  // unknown vids still show numbers
  EXPECT_EQ(rig.world.damages.back().vid, 99u);

  rig.Send("HEADER_GC_TARGET", {{"dwVID", 3}, {"bHPPercent", 42}});
  EXPECT_EQ(rig.Entity(3).hpPercent, 42);
  rig.Send("HEADER_GC_OWNERSHIP", {{"dwOwnerVID", 8}, {"dwVictimVID", 3}});
  EXPECT_EQ(rig.Entity(3).owner, 8u);
  EXPECT_EQ(rig.Entity(3).ownerMs, rig.now);
  // Unlike damage, which is kept for an unknown vid, ownership of an unknown victim must leave no
  // trace, least of all a new entity.
  rig.Send("HEADER_GC_OWNERSHIP", {{"dwOwnerVID", 8}, {"dwVictimVID", 77}});
  EXPECT_EQ(rig.world.Find(77), nullptr);
}

// One PvP packet and the state that must then be stored for the opponent, who has vid 2 wherever
// the own character, vid 1, takes part.
struct PvpCase {
  const char* what;
  uint32_t src, dst;
  int mode;
  int32_t state;  // 0 = no entry
};

// The state depends on the mode and on who is the source. Mode 1 gives 1 when the other side
// offers and 2 when the own side does; mode 3 gives 3 or 2 in the same way. Mode 2 is a fight,
// state 4, and mode 0 removes the entry.
TEST(WorldEntities, PvpStatesOfTheOwnCharacter) {
  const PvpCase cases[] = {
      {"duel offered to me", 2, 1, 1, 1},    {"duel I offered", 1, 2, 1, 2},
      {"fight", 1, 2, 2, 4},                 {"revenge against me", 2, 1, 3, 3},
      {"revenge I took", 1, 2, 3, 2},        {"other mode ends it", 1, 2, 0, 0},
      {"between two others", 2, 3, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    rig.world.mainVid = 1;
    // A state no packet produces: afterwards it shows whether the entry was overwritten, erased
    // or, for a packet between two others, left alone.
    rig.world.pvp[2].state = 9;
    rig.Send("HEADER_GC_PVP", {{"dwVIDSrc", c.src}, {"dwVIDDst", c.dst}, {"bMode", c.mode}});
    if (c.src != 1 && c.dst != 1) {
      EXPECT_EQ(rig.world.pvp.size(), 1u);
      EXPECT_EQ(rig.world.pvp.at(2).state, 9);
    } else if (c.state == 0) {
      EXPECT_TRUE(rig.world.pvp.empty());
    } else {
      EXPECT_EQ(rig.world.pvp.at(2).state, c.state);
    }
  }
}

TEST(WorldEntities, EffectsFliesAndAims) {
  WorldRig rig;
  // One more than the 64 places of each list, so packet 0 drops out and the front holds number 1.
  for (int i = 0; i < 65; ++i) {
    rig.Send("HEADER_GC_SPECIAL_EFFECT", {{"type", i % 200}, {"vid", 5}});
    rig.Send("HEADER_GC_CREATE_FLY", {{"bType", 2}, {"dwStartVID", i}, {"dwEndVID", 6}});
  }
  EXPECT_EQ(rig.world.specialEffects.size(), 64u);
  EXPECT_EQ(rig.world.specialEffects.front().type, 1);
  ASSERT_EQ(rig.world.flies.size(), 64u);
  EXPECT_EQ(rig.world.flies.back().startVid, 64u);
  EXPECT_EQ(rig.world.flies.back().endVid, 6u);

  rig.Send("HEADER_GC_ADD_FLY_TARGETING", {{"dwShooterVID", 5}, {"dwTargetVID", 6}, {"lX", 10}, {"lY", -20}});
  // Adding an aim for a shooter that already has one changes nothing: the first target, 6, and its
  // place stay.
  rig.Send("HEADER_GC_ADD_FLY_TARGETING", {{"dwShooterVID", 5}, {"dwTargetVID", 7}, {"lX", 11}, {"lY", 21}});
  EXPECT_EQ(rig.world.flyAims.at(5).targetVid, 6u);
  EXPECT_EQ(rig.world.flyAims.at(5).y, -20);
  // The same values sent as a plain targeting packet do replace the aim.
  rig.Send("HEADER_GC_FLY_TARGETING", {{"dwShooterVID", 5}, {"dwTargetVID", 7}, {"lX", 11}, {"lY", 21}});
  EXPECT_EQ(rig.world.flyAims.at(5).targetVid, 7u);
  EXPECT_EQ(rig.world.flyAims.at(5).x, 11);
}

TEST(WorldEntities, DiggingTurnsTheDiggerAndFishingIsQueued) {
  WorldRig rig;
  rig.Add(1, kPlayer, 0, 0, {{"angle", 10.0f}});
  rig.Add(2, kMonster, 100, 0);
  rig.Add(3, kMonster, 0, -100);
  rig.Add(4, kMonster, 0, 1);
  rig.Send("HEADER_GC_DIG_MOTION", {{"vid", 1}, {"target_vid", 2}, {"count", 3}});
  // From (0, 0) to (100, 0) is 90 degrees and to (0, -100) is 180: angles count from the positive
  // y axis towards positive x.
  EXPECT_NEAR(rig.Entity(1).rotation, 90, 1e-3);
  rig.Send("HEADER_GC_DIG_MOTION", {{"vid", 1}, {"target_vid", 3}, {"count", 3}});
  EXPECT_NEAR(rig.Entity(1).rotation, 180, 1e-3);
  rig.Send("HEADER_GC_DIG_MOTION", {{"vid", 1}, {"target_vid", 4}, {"count", 3}});  // 1 unit away: no turn
  // Turning to the target at (0, 1) would give 0 degrees, so the 180 left from before proves that
  // no turn was made.
  EXPECT_NEAR(rig.Entity(1).rotation, 180, 1e-3);
  // Vid 99 is not in view, so there is nothing to turn to, but the events are queued all the same.
  // The queue keeps the newest 32, ending with count 39.
  for (int i = 0; i < 40; ++i) rig.Send("HEADER_GC_DIG_MOTION", {{"vid", 1}, {"target_vid", 99}, {"count", i}});
  ASSERT_EQ(rig.world.digEvents.size(), 32u);
  EXPECT_EQ(rig.world.digEvents.back().count, 39);
  EXPECT_EQ(rig.world.digEvents.back().targetVid, 99u);

  for (int i = 0; i < 33; ++i) rig.Send("HEADER_GC_FISHING", {{"subheader", 2}, {"info", 0xDEADBEEFu}, {"dir", i}});
  ASSERT_EQ(rig.world.fishingEvents.size(), 32u);
  EXPECT_EQ(rig.world.fishingEvents.front().dir, 1);
  // The value does not fit a signed 32-bit number, so it must be kept as unsigned.
  EXPECT_EQ(rig.world.fishingEvents.back().info, 0xDEADBEEFu);
  EXPECT_EQ(rig.world.fishingEvents.back().subheader, 2);
}

TEST(WorldEntities, NpcPositionsWithNamesOrTheExtraValue) {
  for (bool names : {true, false}) {
    SCOPED_TRACE(names ? "names" : "extra value");
    ProfileOptions options = r6test::SeededOptions();
    options.world.npcNames = names;
    WorldRig rig(options);
    // An old mark: the packet replaces the list, so two marks are expected below and not three.
    rig.world.atlasMarks.push_back({});
    std::vector<uint8_t> tail;
    for (int i = 0; i < 3; ++i) {
      auto record = rig.gen.Record("TNPCPosition", r6test::OnlyPresent(rig.gen, "TNPCPosition",
                                                                       {{"bType", i + 1}, {"name", "Smith"},
                                                                        {"extra", 500 + i}, {"x", 100 * i}, {"y", -7}}));
      tail.insert(tail.end(), record.begin(), record.end());
    }
    // Dropping one byte makes the third record incomplete. The count still says 3, but the marks
    // end with the second.
    tail.resize(tail.size() - 1);  // the third record is cut
    rig.Send("HEADER_GC_NPC_POSITION", {{"count", 3}}, tail);
    ASSERT_EQ(rig.world.atlasMarks.size(), 2u);
    EXPECT_EQ(rig.world.atlasMarks[1].type, 2);
    EXPECT_EQ(rig.world.atlasMarks[1].x, 100);
    EXPECT_EQ(rig.world.atlasMarks[1].y, -7);
    EXPECT_EQ(rig.world.atlasMarks[1].name, names ? "Smith" : "");
    // The second record, i = 1, carries 500 + 1. A layout with names has no such field and leaves
    // 0.
    EXPECT_EQ(rig.world.atlasMarks[1].extra, names ? 0 : 501);
    // The count limits the records read.
    rig.Send("HEADER_GC_NPC_POSITION", {{"count", 1}}, tail);
    EXPECT_EQ(rig.world.atlasMarks.size(), 1u);
  }
}

TEST(WorldEntities, QuestTargetsAreCreatedPlacedAndDeleted) {
  WorldRig rig;
  // A position for an id that was not created yet is ignored, not kept for later.
  rig.Send("HEADER_GC_TARGET_UPDATE", {{"lID", 4}, {"lX", 1}, {"lY", 2}});
  EXPECT_TRUE(rig.world.targets.empty());
  rig.Send("HEADER_GC_TARGET_CREATE_NEW", {{"lID", 4}, {"szTargetName", "Old well"}, {"dwVID", 66}, {"byType", 0}});
  // Ids are signed, so -9 is a key like any other. With type 1 the vid sent, 67, is not stored,
  // whereas type 0 keeps its 66.
  rig.Send("HEADER_GC_TARGET_CREATE_NEW", {{"lID", -9}, {"szTargetName", "Camp"}, {"dwVID", 67}, {"byType", 1}});
  EXPECT_EQ(rig.world.targets.at(4).name, "Old well");
  EXPECT_EQ(rig.world.targets.at(4).vid, 66u);
  EXPECT_EQ(rig.world.targets.at(-9).vid, 0u);  // a place
  // A new target has no position until its first update, and this flag keeps it from being taken
  // for one at (0, 0).
  EXPECT_FALSE(rig.world.targets.at(4).placed);
  rig.Send("HEADER_GC_TARGET_UPDATE", {{"lID", 4}, {"lX", 1200}, {"lY", -300}});
  EXPECT_TRUE(rig.world.targets.at(4).placed);
  EXPECT_FLOAT_EQ(rig.world.targets.at(4).x, 1200);
  EXPECT_FLOAT_EQ(rig.world.targets.at(4).y, -300);
  rig.Send("HEADER_GC_TARGET_DELETE", {{"lID", 4}});
  EXPECT_EQ(rig.world.targets.count(4), 0u);
  EXPECT_EQ(rig.world.targets.size(), 1u);
}

}  // namespace
