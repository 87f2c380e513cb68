// The own character: main vid and per-game clears, points of 32 and 64 bits, point changes,
// skill levels, cooldowns, the skill group, the channel flag and timed affects.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"

namespace {

using r6test::ProfileOptions;
using r6test::WorldRig;

// Fills the per-game state by hand, then sends the packet that names the own character. What
// belongs to the last game must be gone, while points and the skill group stay.
TEST(WorldPoints, MainCharacterStartsANewGame) {
  WorldRig rig;
  // Each field gets a value that differs from its default, because clearing a field that was
  // already empty would prove nothing.
  rig.world.quests[1].title = "old";
  rig.world.guildMembers[2].name = "member";
  rig.world.guild.name = "Guild";
  rig.world.friendsOnline["friend"] = true;
  rig.world.friendDetails["friend"].channel = 3;
  rig.world.loverKnown = true;
  rig.world.loverName = "love";
  rig.world.lovePoints = 50;
  rig.world.landAreas.push_back({});
  rig.world.bravikAttrs = {1, 2, 3, 4};
  rig.world.points = {1, 2};
  rig.world.skillGroup = 2;
  rig.Send("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 4242}});
  EXPECT_EQ(rig.world.mainVid, 4242u);
  EXPECT_TRUE(rig.world.quests.empty());
  EXPECT_TRUE(rig.world.guildMembers.empty());
  EXPECT_EQ(rig.world.guild.name, "");
  EXPECT_TRUE(rig.world.friendsOnline.empty());
  EXPECT_TRUE(rig.world.friendDetails.empty());
  EXPECT_FALSE(rig.world.loverKnown);
  EXPECT_EQ(rig.world.loverName, "");
  EXPECT_EQ(rig.world.lovePoints, 0);
  EXPECT_TRUE(rig.world.landAreas.empty());
  EXPECT_EQ(rig.world.bravikAttrs, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(rig.world.points.size(), 2u);  // points stay until the server sends them again
  EXPECT_EQ(rig.world.skillGroup, 2);
}

TEST(WorldPoints, BravikAttrsTakeWhatThePacketHolds) {
  WorldRig rig;
  // The old nines show which entries the shortened packet leaves alone.
  rig.world.bravikAttrs = {9, 9, 9, 9};
  r6net::Packet packet = rig.Make("HEADER_GC_BRAVIK_ATTR_UPDATE", {{"values", std::vector<uint8_t>{1, 2, 3, 4}}});
  // Three bytes hold the header and two values. Those two are taken, and the last two entries keep
  // their 9 instead of being read from beyond the end.
  packet.bytes.resize(3);
  rig.Send(packet);
  EXPECT_EQ(rig.world.bravikAttrs, (std::array<uint8_t, 4>{1, 2, 9, 9}));
  rig.Send("HEADER_GC_BRAVIK_ATTR_UPDATE", {{"values", std::vector<uint8_t>{5, 6, 7, 8}}});
  EXPECT_EQ(rig.world.bravikAttrs, (std::array<uint8_t, 4>{5, 6, 7, 8}));
}

// The width is the bytes of one point in the packet. The two expected values are the same point
// seen through the 32-bit and the 64-bit list.
struct PointsCase {
  const char* what;
  int width;
  std::vector<std::string> extraLines;
  std::set<std::string> omit;
  size_t count;  // entries after the packet
  uint32_t point3;
  int64_t point3Wide;
};

TEST(WorldPoints, PointTableOfEitherWidth) {
  // As 32 bits, -5 is 0xFFFFFFFB. 5000000000 exceeds INT32_MAX, so the narrow list holds
  // 2147483647 while the wide one keeps the exact number.
  const PointsCase cases[] = {
      {"4-byte points", 4, {}, {}, 255, 0xFFFFFFFBu, -5},
      {"8-byte points saturate in the 32-bit view", 8, {}, {}, 255, uint32_t(INT32_MAX), 5000000000},
      {"missing offset reads zeros", 4, {}, {"offset TPacketGCPoints.points"}, 255, 0, 0},
      {"point size 0 gives no points", 4, {"size TPacketGCPoints.points[0] 0"}, {}, 0, 0, 0},
      {"negative point size gives no points", 4, {"size TPacketGCPoints.points[0] -4"}, {}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options = r6test::SeededOptions();
    options.pointWidth = c.width;
    options.extraLines = c.extraLines;
    options.omit = c.omit;
    WorldRig rig(options);
    // Six old sevens make a leftover visible: the table must be replaced whole, to 255 entries or
    // to none, and not merged.
    rig.world.points = {7, 7, 7, 7, 7, 7};
    std::vector<uint8_t> points(size_t(4 * c.width), 0);
    // The cast through int64_t keeps the sign, so the low four bytes written are those of -5. The
    // value goes into the last of four points, at index 3.
    const auto value = r6test::LittleEndian(c.width == 8 ? 5000000000ull : uint64_t(int64_t(-5)), c.width);
    std::copy(value.begin(), value.end(), points.begin() + 3 * c.width);
    rig.Send("HEADER_GC_PLAYER_POINTS", {{"points", points}});
    ASSERT_EQ(rig.world.points.size(), c.count);
    ASSERT_EQ(rig.world.points64.size(), c.count);
    // With a point size of 0 or less both lists are empty, so reading index 3 would be out of
    // bounds.
    if (c.count == 0) continue;
    EXPECT_EQ(rig.world.points[3], c.point3);
    EXPECT_EQ(rig.world.points64[3], c.point3Wide);
    EXPECT_EQ(rig.world.points[2], 0u);
  }
}

TEST(WorldPoints, PointChangeGrowsThePointListsOfTheOwnCharacter) {
  WorldRig rig;
  rig.world.mainVid = 10;
  rig.world.points.assign(150, 1);
  rig.world.points64.assign(150, 1);
  // Type 200 lies past the 150 entries, so both lists grow to 201. The gap from 150 to 199 is
  // filled with zeros and the existing ones are kept.
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 0}, {"Type", 200}, {"amount", 30}, {"value", 900}});
  ASSERT_EQ(rig.world.points.size(), 201u);
  ASSERT_EQ(rig.world.points64.size(), 201u);
  EXPECT_EQ(rig.world.points[199], 0u);
  EXPECT_EQ(rig.world.points64[150], 0);
  EXPECT_EQ(rig.world.points[200], 900u);
  EXPECT_EQ(rig.world.points64[200], 900);
  EXPECT_EQ(rig.world.points[149], 1u);
  ASSERT_EQ(rig.world.pointEvents.size(), 1u);
  const auto& event = rig.world.pointEvents.back();
  EXPECT_EQ(event.vid, 10u);  // vid 0 is the own character
  EXPECT_EQ(event.type, 200);
  EXPECT_EQ(event.amount, 30);
  EXPECT_EQ(event.value, 900);
}

TEST(WorldPoints, PointChangeOfLevelSetsTheEntityNamedByItsVid) {
  WorldRig rig;
  const int level = rig.gen.Const("POINT_LEVEL");
  rig.world.mainVid = 10;
  rig.Add(10, 6);
  rig.Add(11, 6);
  // Vid 0 reaches the own point list, but the entity's level is set by the vid in the packet, so
  // entity 10 keeps level 0.
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 0}, {"Type", level}, {"value", 40}});
  EXPECT_EQ(rig.Entity(10).level, 0);  // vid 0 names no entity
  EXPECT_EQ(rig.world.points.at(size_t(level)), 40u);
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 11}, {"Type", level}, {"value", 41}});
  EXPECT_EQ(rig.Entity(11).level, 41);
  EXPECT_EQ(rig.world.points.at(size_t(level)), 40u);  // another's points are not the own
  EXPECT_EQ(rig.world.pointEvents.back().vid, 11u);
  // With its real vid the own character gets both: the entity's level and the own point change.
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 10}, {"Type", level}, {"value", 42}});
  EXPECT_EQ(rig.Entity(10).level, 42);
  EXPECT_EQ(rig.world.points.at(size_t(level)), 42u);
  // These 70 follow three earlier events, making 73. The limit of 64 drops the oldest nine, the
  // first three and values 0 to 5, so the front holds 6.
  for (int i = 0; i < 70; ++i) rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 11}, {"Type", 50}, {"value", i}});
  EXPECT_EQ(rig.world.pointEvents.size(), 64u);
  EXPECT_EQ(rig.world.pointEvents.front().value, 6);
}

struct ReviveCase {
  const char* what;
  int value;
  bool deadPhase;
  bool dead;
};

// Here vid 0 does reach the own entity, unlike a level change. The dead flag is cleared only when
// hp is above zero and ownDead is not set.
TEST(WorldPoints, PositiveHpRevivesTheOwnCharacterOutsideTheDeadPhase) {
  const ReviveCase cases[] = {{"positive hp", 100, false, false},
                              {"in the dead phase", 100, true, true},
                              {"hp 0", 0, false, true},
                              {"negative hp", -5, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    rig.world.mainVid = 10;
    rig.Add(10, 6);
    // Dead from the start in every row, so a flag still set afterwards means the packet left it
    // alone.
    rig.world.entities.at(10).dead = true;
    rig.world.ownDead = c.deadPhase;
    rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 0}, {"Type", rig.gen.Const("POINT_HP")}, {"value", c.value}});
    EXPECT_EQ(rig.Entity(10).dead, c.dead);
  }
}

TEST(WorldPoints, PointChangeWithoutAmountReadsZero) {
  ProfileOptions options = r6test::SeededOptions();
  // Takes the field's offset out of the profile. The 55 given below then never reaches the event,
  // while the value beside it is still read.
  options.omit = {"offset TPacketGCPointChange.amount"};
  WorldRig rig(options);
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 3}, {"Type", 1}, {"amount", 55}, {"value", 2}});
  EXPECT_EQ(rig.world.pointEvents.back().amount, 0);
  EXPECT_EQ(rig.world.pointEvents.back().value, 2);
}

TEST(WorldPoints, SkillLevelsByRecordSize) {
  struct Case {
    const char* what;
    std::vector<std::string> extraLines;
    size_t count;
  };
  // The list has 64 entries however few records are sent. A record size of 0 or less gives an
  // empty list instead.
  const Case cases[] = {{"generated layout", {}, 64},
                        {"record size 0", {"size TPlayerSkill 0"}, 0},
                        {"negative record size", {"size TPlayerSkill -6"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options = r6test::SeededOptions();
    options.extraLines = c.extraLines;
    WorldRig rig(options);
    std::vector<uint8_t> skills;
    // The skill is the record's position: record 2 has level 12 and master type 2, and index 3,
    // for which nothing was sent, reads as zero.
    for (int i = 0; i < 3; ++i) {
      auto record = rig.gen.Record("TPlayerSkill", {{"bMasterType", i}, {"bLevel", 10 + i}});
      skills.insert(skills.end(), record.begin(), record.end());
    }
    rig.Send("HEADER_GC_SKILL_LEVEL_NEW", {{"skills", skills}});
    ASSERT_EQ(rig.world.skillLevels.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(rig.world.skillLevels[2].level, 12);
    EXPECT_EQ(rig.world.skillLevels[2].masterType, 2);
    EXPECT_EQ(rig.world.skillLevels[3].level, 0);
  }
}

TEST(WorldPoints, CooldownSkillGroupAndChannel) {
  WorldRig rig;
  rig.Send("HEADER_GC_SKILL_COOLTIME_END", {{"bSkill", 35}});
  // A second end is added behind the first, so several can wait in arrival order.
  rig.Send("HEADER_GC_SKILL_COOLTIME_END", {{"bSkill", 36}});
  EXPECT_EQ(rig.world.cooldownEnds, (std::vector<int32_t>{35, 36}));
  rig.Send("HEADER_GC_CHANGE_SKILL_GROUP", {{"skill_group", 2}});
  EXPECT_EQ(rig.world.skillGroup, 2);
  // Any nonzero value counts as set: 7 is stored as 1.
  rig.Send("HEADER_GC_CHANNEL", {{"channel", 1}, {"anti_exp", 7}});
  EXPECT_EQ(rig.world.antiExp, 1);
  rig.Send("HEADER_GC_CHANNEL", {{"channel", 1}, {"anti_exp", 0}});
  EXPECT_EQ(rig.world.antiExp, 0);
  // A value that neither packet above produces, so the check can tell "left alone" from "read as
  // 0".
  rig.world.antiExp = -1;
  r6net::Packet shortChannel = rig.Make("HEADER_GC_CHANNEL", {{"anti_exp", 1}});
  // Two bytes end before anti_exp, so the packet must leave the stored flag unchanged.
  shortChannel.bytes.resize(2);
  rig.Send(shortChannel);
  EXPECT_EQ(rig.world.antiExp, -1);
}

struct AffectCase {
  const char* what;
  int32_t seconds;
  int64_t untilAfterNow;  // -1: no end (0)
};

TEST(WorldPoints, TimedAffectsEndByTheirDuration) {
  // Seconds become milliseconds on top of the current time: 60 gives now + 60000. The largest
  // duration, 2147483647 * 1000, needs 64-bit arithmetic. Zero or negative means no end, stored as
  // 0.
  const AffectCase cases[] = {{"no duration", 0, -1},
                              {"negative duration", -30, -1},
                              {"one minute", 60, 60000},
                              {"largest duration, in 64 bits", INT32_MAX, int64_t(INT32_MAX) * 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig;
    // Type and value both have their top bit set, so a signed conversion on the way to the key or
    // the value would show.
    auto elem = rig.gen.Record("TPacketAffectElement", {{"dwType", 0xF0000001u}, {"bPointIdxApplyOn", 4},
                                                       {"lApplyValue", 0xFFFFFFF6u}, {"lDuration", c.seconds}});
    rig.Send("HEADER_GC_AFFECT_ADD", {{"elem", elem}});
    // Affects are keyed by type and the point they apply to. If the entry is missing, at() throws
    // and the test fails.
    const auto& affect = rig.world.timedAffects.at({0xF0000001u, 4});
    EXPECT_EQ(affect.value, 0xFFFFFFF6u);
    EXPECT_EQ(affect.untilMs, c.untilAfterNow < 0 ? 0 : rig.now + c.untilAfterNow);
  }
}

TEST(WorldPoints, SameAffectReplacesAndRemoveTakesItAway) {
  WorldRig rig;
  auto add = [&](int type, int applyOn, int value) {
    rig.Send("HEADER_GC_AFFECT_ADD",
             {{"elem", rig.gen.Record("TPacketAffectElement",
                                      {{"dwType", type}, {"bPointIdxApplyOn", applyOn}, {"lApplyValue", value}})}});
  };
  add(7, 1, 10);
  // The same type and point again: the value becomes 20 with no second entry. The next call
  // differs in the point alone and gets an entry of its own.
  add(7, 1, 20);
  add(7, 2, 30);
  ASSERT_EQ(rig.world.timedAffects.size(), 2u);
  EXPECT_EQ(rig.world.timedAffects.at({7, 1}).value, 20u);
  // Removal needs both parts of the key to match, so the affect of type 7 on point 2 survives.
  rig.Send("HEADER_GC_AFFECT_REMOVE", {{"dwType", 7}, {"bApplyOn", 1}});
  EXPECT_EQ(rig.world.timedAffects.size(), 1u);
  EXPECT_EQ(rig.world.timedAffects.count({7, 2}), 1u);
}

}  // namespace
