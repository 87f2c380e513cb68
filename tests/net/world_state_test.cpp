// The world record and its lifecycle, the dispatch by profile name and the shared field readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/wire_read.h"
#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::ProfileOptions;
using r6test::WorldRig;
using Layout = r6test::WorldLayoutOptions;

// The profile leaves out the attack speed and the offset of bMovingSpeed, so the add packet can
// supply neither. The two 100s checked below are therefore what an entity holds when no packet has
// set them.
TEST(WorldRecords, NewEntityHasItsDefaultsBeforeAnyPacketSetsThem) {
  ProfileOptions options = r6test::SeededOptions();
  options.world.attackSpeed = Layout::AttackSpeed::Absent;
  options.omit = {"offset TPacketGCCharacterAdd.bMovingSpeed"};
  WorldRig rig(options);
  rig.Add(42, 1);
  const r6net::Entity& e = rig.Entity(42);
  EXPECT_EQ(e.movingSpeed, 100);
  EXPECT_EQ(e.attackSpeed, 100);
  EXPECT_EQ(e.hpPercent, -1);
  EXPECT_EQ(e.restartDelay1, 10);
  EXPECT_EQ(e.restartDelay2, 7);
  EXPECT_EQ(e.attackSkill, -1);
  EXPECT_EQ(e.mobSkillArg, -1);
  EXPECT_EQ(e.ownerMs, -1);
  // Find gives null for a vid that was not added, so its result has to be tested before use.
  EXPECT_EQ(rig.world.Find(43), nullptr);
}

TEST(WorldRecords, StartsEmptyWithTheNoValueMarkers) {
  WorldRig rig;
  // -1 stands for no value in these three, while mainVid uses 0 for the same purpose.
  EXPECT_EQ(rig.world.antiExp, -1);
  EXPECT_EQ(rig.world.itemShopValue, -1);
  EXPECT_EQ(rig.world.shop.flag, -1);
  EXPECT_TRUE(rig.world.entities.empty());
  EXPECT_EQ(rig.world.mainVid, 0u);
}

// Reset follows a warp: the map's entities and short queues go, the character's state stays.
TEST(WorldRecords, ResetClearsTheMapAndKeepsTheCharacter) {
  WorldRig rig;
  rig.Send("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}});
  rig.Add(1, 6);
  rig.Add(2, 1);
  // The title field is 31 bytes with only the first one set, so the text reader stops at the zero
  // in second place and yields "Q".
  std::vector<uint8_t> title(31, 0);
  title[0] = 'Q';
  rig.Send("HEADER_GC_QUEST_INFO", {{"index", 3}, {"flag", 0x02}}, title);
  // Type 11 is the index into points, which is why the vector needs at least 12 entries further
  // down.
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 0}, {"Type", 11}, {"value", 5000}});
  rig.Send(rig.Make("HEADER_GC_AFFECT_ADD", {{"elem", rig.gen.Record("TPacketAffectElement", {{"dwType", 7}, {"lDuration", 60}})}}));
  rig.Send("HEADER_GC_DAMAGE_INFO", {{"dwVID", 2}, {"damage", 9}});
  rig.Send("HEADER_GC_FLY_TARGETING", {{"dwShooterVID", 2}, {"dwTargetVID", 1}});
  rig.world.shopSigns[2] = "sign";
  rig.world.partyParameter = 3;
  // The hold on vid 2 runs until now + 5000. The Update calls after the reset use the same moment
  // to release it.
  rig.world.HoldOrders(2, rig.now + 5000);

  rig.world.Reset();
  EXPECT_TRUE(rig.world.entities.empty());
  EXPECT_TRUE(rig.world.orders.empty());
  EXPECT_TRUE(rig.world.damages.empty());
  EXPECT_TRUE(rig.world.flyAims.empty());
  EXPECT_TRUE(rig.world.shopSigns.empty());
  EXPECT_EQ(rig.world.partyParameter, 0);
  ASSERT_EQ(rig.world.quests.count(3), 1u);
  EXPECT_EQ(rig.world.quests.at(3).title, "Q");
  ASSERT_GE(rig.world.points.size(), 12u);
  EXPECT_EQ(rig.world.points[11], 5000u);
  EXPECT_EQ(rig.world.timedAffects.size(), 1u);
  EXPECT_EQ(rig.world.heldUntil.size(), 1u);
  EXPECT_EQ(rig.world.mainVid, 1u);
  // The hold outlives the reset: the next map's move of that vid waits for it.
  rig.Add(2, 1);
  // The reset removed vid 2, so it had to be added again. The move is parked in heldPackets
  // because heldUntil still has the hold set before the reset.
  rig.Move(2, 1, 100, 0, 100);
  EXPECT_EQ(rig.world.heldPackets.size(), 1u);
  // The limit is inclusive: an Update at exactly now + 5000 already takes the packet out of
  // heldPackets.
  rig.world.Update(rig.now + 5000);
  EXPECT_TRUE(rig.world.heldPackets.empty());
  // The released move has reached its target x = 100 by now + 5100, so the position is read only
  // after this second Update.
  rig.world.Update(rig.now + 5100);
  EXPECT_FLOAT_EQ(rig.Entity(2).position[0], 100);
}

// The clears of a new game, a departure and a warp, on state the branches built.
TEST(WorldRecords, ClearsMeetRealData) {
  WorldRig rig;
  // Sends a ready-made sample packet for a vid. A refused packet fails here under its own name and
  // not later as a container that is oddly empty.
  auto send = [&](const std::string& name, uint32_t vid = 3) {
    EXPECT_TRUE(rig.Send(r6net::Packet{uint8_t(rig.gen.GcHeader(name)), r6test::SampleWorldPacket(rig.gen, name, vid, 4)}))
        << name;
  };
  for (const char* name : {"HEADER_GC_GUILD", "HEADER_GC_MESSENGER", "HEADER_GC_LOVER_INFO"}) send(name);
  // Only the variants tagged info and details are sent. Their bytes already begin with the header,
  // so v.bytes[0] also serves as the packet's header number.
  for (const auto& v : r6test::SampleTradeVariants(rig.gen, 3))
    if (v.tag == "info" || v.tag == "details") rig.Send(r6net::Packet{v.bytes[0], v.bytes});
  // These assertions prove that there is something to clear; on empty containers the checks after
  // the next packet would pass without testing anything.
  ASSERT_FALSE(rig.world.guildMembers.empty());
  ASSERT_TRUE(rig.world.guild.loaded);
  ASSERT_FALSE(rig.world.friendsOnline.empty());
  ASSERT_FALSE(rig.world.friendDetails.empty());
  ASSERT_TRUE(rig.world.loverKnown);
  // The main character packet alone causes the clears checked next: guild, friends and lover go
  // although Reset has not been called.
  send("HEADER_GC_MAIN_CHARACTER", 1);
  EXPECT_TRUE(rig.world.guildMembers.empty());
  EXPECT_FALSE(rig.world.guild.loaded);
  EXPECT_TRUE(rig.world.friendsOnline.empty());
  EXPECT_TRUE(rig.world.friendDetails.empty());
  EXPECT_FALSE(rig.world.loverKnown);
  EXPECT_EQ(rig.world.loverName, "");

  // An entity's departure takes its signs.
  rig.Add(3, 6);
  send("HEADER_GC_OFFLINE_SHOP_SIGN");
  // Vid 5 is never added as an entity, yet its sign is stored, because signs are keyed by vid
  // alone. It also tells the removal of one vid's sign from a clear of them all.
  send("HEADER_GC_SHOP_SIGN", 5);
  ASSERT_EQ(rig.world.shopSignStyles.count(3), 1u);
  rig.Send("HEADER_GC_CHARACTER_DEL", {{"dwVID", 3}});
  EXPECT_EQ(rig.world.shopSigns.count(3), 0u);
  EXPECT_EQ(rig.world.shopSignStyles.count(3), 0u);
  EXPECT_EQ(rig.world.shopSigns.count(5), 1u);

  // A warp: the bag, the ground, the signs and the party go; other windows stay.
  for (const char* name : {"HEADER_GC_ITEM_SET", "HEADER_GC_ITEM_SET2", "HEADER_GC_ITEM_GROUND_ADD",
                           "HEADER_GC_PARTY_ADD", "HEADER_GC_PARTY_PARAMETER", "HEADER_GC_QUICKSLOT_ADD",
                           "HEADER_GC_SAFEBOX_SET", "HEADER_GC_OFFLINE_SHOP_SIGN"})
    send(name);
  ASSERT_FALSE(rig.world.inventory.empty());
  ASSERT_FALSE(rig.world.dragonSoulInventory.empty());
  ASSERT_FALSE(rig.world.groundItems.empty());
  ASSERT_FALSE(rig.world.party.empty());
  ASSERT_NE(rig.world.partyParameter, 0);
  rig.world.Reset();
  EXPECT_TRUE(rig.world.inventory.empty());
  EXPECT_TRUE(rig.world.groundItems.empty());
  EXPECT_TRUE(rig.world.shopSigns.empty());
  EXPECT_TRUE(rig.world.shopSignStyles.empty());
  EXPECT_TRUE(rig.world.party.empty());
  EXPECT_EQ(rig.world.partyParameter, 0);
  // The plain inventory goes but the dragon soul items, the safebox and the quick slots stay, so a
  // Reset that treated all item containers alike would fail here.
  EXPECT_FALSE(rig.world.dragonSoulInventory.empty());
  EXPECT_FALSE(rig.world.safebox.items.empty());
  EXPECT_EQ(rig.world.quickSlots[3].position, 7);
}

// The branch is chosen by the profile's name for the header, whatever number the build gave it.
TEST(WorldDispatch, HeaderResultsFollowTheProfile) {
  // Each seed builds another profile, so a branch tied to a fixed header number would not hold up
  // across the three rounds.
  for (uint32_t seed : {1u, 7u, 1234u}) {
    SCOPED_TRACE(seed);
    WorldRig rig(r6test::SeededOptions(seed));
    rig.world.mainVid = 5;
    // A header the profile does not know: false, nothing changes.
    int unknown = 1;
    while (rig.profile.FindServerPacket(uint8_t(unknown))) ++unknown;
    // The stray packet uses the first number from 1 upwards that the profile does not list. Eight
    // filler bytes follow it, so the refusal cannot be put down to an empty packet.
    r6net::Packet stray{uint8_t(unknown), {uint8_t(unknown), 1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_FALSE(rig.world.Handle(stray, rig.now));
    // A known header whose name has no branch.
    EXPECT_FALSE(rig.Send("HEADER_GC_PING"));
    // Both refused packets must leave the world as it was. This has to be checked before the loop
    // below, whose packets may fill these containers.
    EXPECT_TRUE(rig.world.entities.empty());
    EXPECT_TRUE(rig.world.orders.empty());
    // Every branch name reaches its branch.
    for (const auto& name : r6test::GeneratedProfile::WorldPacketNames()) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(rig.Send(rig.Make(name)));
    }
    // All branches have now run on this one world, and an ordinary add must still place its
    // entity, here at y = 456.
    rig.Add(9, 1, 123, 456);
    EXPECT_FLOAT_EQ(rig.Entity(9).position[1], 456);
  }
}

// One header byte and sixteen bytes of drops make 17, the shortest packet accepted. At 16 bytes
// Handle returns false and the drop list from the packet before stays in place.
TEST(WorldDispatch, TargetInfoNeedsSeventeenBytes) {
  WorldRig rig;
  r6net::Packet packet = rig.Make("HEADER_GC_TARGET_INFO", {{"drops", std::vector<uint8_t>(16, 0xAB)}});
  ASSERT_EQ(packet.bytes.size(), 17u);
  EXPECT_TRUE(rig.Send(packet));
  ASSERT_EQ(rig.world.targetDrops.size(), 1u);
  // The sixteen bytes after the header form a single drop, so the last one sits at index 15.
  EXPECT_EQ(rig.world.targetDrops[0].bytes[15], 0xAB);
  packet.bytes.pop_back();
  EXPECT_FALSE(rig.Send(packet));
  EXPECT_EQ(rig.world.targetDrops.size(), 1u);
}

// The two effect spellings and the two aim names run one branch each.
TEST(WorldDispatch, TwinNamesShareTheirBranch) {
  WorldRig rig;
  rig.Send("HEADER_GC_SPECIAL_EFFECT", {{"type", 3}, {"vid", 8}});
  // SEPCIAL is a name of its own in the profile and is matched letter by letter, so its spelling
  // must stay. Both packets append to one list in the order sent, which puts this one at index 1.
  rig.Send("HEADER_GC_SEPCIAL_EFFECT", {{"type", 4}, {"vid", 9}});
  ASSERT_EQ(rig.world.specialEffects.size(), 2u);
  EXPECT_EQ(rig.world.specialEffects[1].vid, 9u);
  EXPECT_EQ(rig.world.specialEffects[1].type, 4);
}

// One field as both readers see it: Signed returns 32 bits held to their range, Wide returns 64.
// An offset of -1 stands for a field the profile does not have.
struct WideCase {
  const char* what;
  std::vector<uint8_t> bytes;
  int64_t offset;
  int width;
  int32_t signedValue;
  int64_t wideValue;
};

TEST(WorldReaders, SignedSaturatesAndWideKeepsSixtyFourBits) {
  // With only 6 bytes present an 8-byte read does not fit, and both readers fall back to the low
  // 32 bits: 5000000000 - 4294967296 = 705032704. A width of 2 still reads four bytes, so 0x12345
  // is not cut to 0x2345. Four bytes from offset 2 would end at 6 in a packet of 4, which gives 0.
  const WideCase cases[] = {
      {"5e9 in 8 bytes", r6test::LittleEndian(5000000000ull, 8), 0, 8, INT32_MAX, 5000000000ll},
      {"-5e9 in 8 bytes", r6test::LittleEndian(uint64_t(-5000000000ll), 8), 0, 8, INT32_MIN, -5000000000ll},
      {"-7 in 8 bytes", r6test::LittleEndian(uint64_t(-7ll), 8), 0, 8, -7, -7},
      {"high word outside", r6test::LittleEndian(5000000000ull, 6), 0, 8, 705032704, 705032704},
      {"4 bytes sign-extended", r6test::LittleEndian(0xFFFFFFFEu, 4), 0, 4, -2, -2},
      {"width 2 reads 32 bits", r6test::LittleEndian(0x00012345u, 4), 0, 2, 0x12345, 0x12345},
      {"missing field", r6test::LittleEndian(5000000000ull, 8), -1, 8, 0, 0},
      {"missing 4-byte field", r6test::LittleEndian(99, 4), -1, 4, 0, 0},
      {"outside the packet", r6test::LittleEndian(99, 4), 2, 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r6net::Signed(c.bytes, c.offset, c.width), c.signedValue);
    EXPECT_EQ(r6net::Wide(c.bytes, c.offset, c.width), c.wideValue);
  }
}

// A 64-bit point value through the point-change branch of a build with 8-byte points.
TEST(WorldReaders, EightBytePointChangeReadsInFullAndSaturated) {
  ProfileOptions options = r6test::SeededOptions();
  options.pointWidth = 8;
  WorldRig rig(options);
  rig.Send("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", 0}, {"Type", 11}, {"value", int64_t(5000000000)}});
  ASSERT_EQ(rig.world.points.size(), 12u);
  // The 32-bit value and the event stop at 2147483647, while points64 keeps 5000000000. Code that
  // needs the true amount has to read points64.
  EXPECT_EQ(rig.world.points[11], uint32_t(INT32_MAX));
  EXPECT_EQ(rig.world.points64[11], 5000000000);
  EXPECT_EQ(rig.world.pointEvents.back().value, INT32_MAX);
}

// The value sent goes into bMovingSpeed; moving and attack are what the entity must hold
// afterwards. The layout sets how far behind it bAttackSpeed lies.
struct SpeedCase {
  const char* what;
  Layout::AttackSpeed layout;
  int sent;
  int moving;
  int attack;
};

// The distance to the attack speed decides how wide the moving speed is. With two bytes between
// them 300 (0x012C) is read whole, where a one-byte read would give 44.
TEST(WorldReaders, MovingSpeedFollowsWhereTheAttackSpeedLies) {
  const SpeedCase cases[] = {
      {"attack speed one byte after: one byte", Layout::AttackSpeed::OneByteAfter, 150, 150, 120},
      {"attack speed two bytes after: sixteen bits", Layout::AttackSpeed::TwoBytesAfter, 300, 300, 120},
      {"no attack speed: one byte, attack speed kept", Layout::AttackSpeed::Absent, 200, 200, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options = r6test::SeededOptions();
    options.world.attackSpeed = c.layout;
    WorldRig rig(options);
    // OnlyPresent drops the fields that the record lacks, so one list serves all three layouts.
    // Without bAttackSpeed the entity keeps its 100.
    rig.Add(3, 1, 0, 0, r6test::OnlyPresent(rig.gen, "TPacketGCCharacterAdd",
                                              {{"bMovingSpeed", c.sent}, {"bAttackSpeed", 120}}));
    EXPECT_EQ(rig.Entity(3).movingSpeed, c.moving);
    EXPECT_EQ(rig.Entity(3).attackSpeed, c.attack);
    // The update packet reads it by the same rule.
    rig.Send("HEADER_GC_CHARACTER_UPDATE",
             r6test::OnlyPresent(rig.gen, "TPacketGCCharacterUpdate", {{"dwVID", 3}, {"bMovingSpeed", c.sent}}));
    EXPECT_EQ(rig.Entity(3).movingSpeed, c.moving);
  }
  // The arguments are the bytes, the offset of the moving speed and that of the attack speed. A
  // missing field gives the default 100 and not 0. Offsets 2 and 4 ask for 16 bits where one byte
  // is left, which gives 0.
  EXPECT_EQ(r6net::MovingSpeed({1, 2, 3}, -1, 2), 100);
  EXPECT_EQ(r6net::MovingSpeed({1, 2, 3}, 2, 4), 0);  // 16 bits that do not fit
  EXPECT_EQ(r6net::MovingSpeed({1, 2, 3}, 2, 0), 3);  // attack speed before it: one byte
}

TEST(WorldReaders, TextStopsAtZeroLimitOrEnd) {
  const std::vector<uint8_t> bytes = {'a', 'b', 'c', 'd', 'e', 'f'};
  EXPECT_EQ(r6net::ReadText(bytes, 0, 4), "abcd");
  // The limit is cut to the end of the bytes: from 2, a limit of 100 still yields the four that
  // remain.
  EXPECT_EQ(r6net::ReadText(bytes, 2, 100), "cdef");
  EXPECT_EQ(r6net::ReadText(bytes, 6, 4), "");
  EXPECT_EQ(r6net::ReadText(bytes, -1, 4), "");
  EXPECT_EQ(r6net::ReadText({'a', 0, 'b'}, 0, 3), "a");
  // At a running position the whole field must be there; the position moves on regardless.
  int64_t at = 2;
  // The position is passed by reference. From 2 the field ends at 6, exactly the end, and is read.
  // From 3 it would end at 7, so the text is empty, yet the position still becomes 7.
  EXPECT_EQ(r6net::ReadTextField(bytes, at, 4), "cdef");
  EXPECT_EQ(at, 6);
  at = 3;
  EXPECT_EQ(r6net::ReadTextField(bytes, at, 4), "");
  EXPECT_EQ(at, 7);

  // A name without a zero byte: at most CHARACTER_NAME_MAX_LEN + 1 bytes.
  WorldRig rig;
  rig.Add(4, 6);
  const size_t longest = size_t(rig.gen.Const("CHARACTER_NAME_MAX_LEN") + 1);
  // Forty letters fill the name field to its last byte and leave no zero in it, so only the
  // field's length can stop the reader from running on into the bytes behind.
  rig.Send("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", 4}, {"name", std::string(40, 'N')}, {"dwLevel", 3}});
  EXPECT_EQ(rig.Entity(4).name, std::string(longest, 'N'));
}

}  // namespace
