// The trade window, the safebox and the mall storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::Fields;
using r6test::WorldRig;

// Builds a profile in which arg1 and arg2 of the trade packet lie gap bytes apart. The gold branch
// tells a 64-bit first argument from a 32-bit one by that distance.
r6test::ProfileOptions ArgGap(int gap) {
  r6test::ProfileOptions options = r6test::SeededOptions();
  options.trade.exchangeArgGap = gap;
  return options;
}

// Sends one trade packet for the side chosen by is_me. As used here, subheader 0 opens, 1 adds an
// item, 2 removes one, 3 sets the gold, 4 the acceptance and 5 ends the trade. Handle must return
// true in every case, even for a subheader or a cell that changes nothing.
void Exchange(WorldRig& rig, int sub, bool mine, Fields more = {}) {
  Fields fields = {{"subheader", sub}, {"is_me", mine ? 1 : 0}};
  fields.insert(fields.end(), more.begin(), more.end());
  EXPECT_TRUE(rig.Send("HEADER_GC_EXCHANGE", fields));
}

struct CellCase {
  int cell;
  bool stored;
};

TEST(WorldStorage, TradeCellsUpToEleven) {
  WorldRig rig;
  Exchange(rig, 0, false, {{"arg1", 4242}});
  EXPECT_TRUE(rig.world.exchange.open);
  EXPECT_EQ(rig.world.exchange.targetVid, 4242u);
  // Each side has twelve cells, so 11 is the last one and 12 the first outside. 300 does not even
  // fit in one byte.
  const CellCase cases[] = {{0, true}, {11, true}, {12, false}, {300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    Exchange(rig, 1, true, {{"arg1", 19}, {"arg2", r6test::ItemPosBytes(rig.gen, 1, c.cell)}, {"arg3", 5},
                            {"alSockets", r6test::LittleEndian(77, 4)}});
    if (c.cell < 12) {
      const r6net::InventoryItem& item = rig.world.exchange.mine.items[size_t(c.cell)];
      EXPECT_EQ(item.vnum, 19u);
      EXPECT_EQ(item.count, 5u);
      EXPECT_EQ(item.sockets[0], 77);
    }
  }
  // Every add so far had is_me set to 1, so the other side must still be empty.
  for (const auto& item : rig.world.exchange.theirs.items) EXPECT_EQ(item.vnum, 0u);
  // An item added over another starts from nothing: no name of the old one survives.
  rig.world.exchange.theirs.items[11].name = "Named";
  // Name and socket are planted by hand because the next add carries neither. They would show
  // through if the branch wrote only the fields it received.
  rig.world.exchange.theirs.items[11].sockets[7] = 3;
  Exchange(rig, 1, false, {{"arg1", 20}, {"arg2", r6test::ItemPosBytes(rig.gen, 1, 11)}, {"arg3", 1}});
  EXPECT_EQ(rig.world.exchange.theirs.items[11].name, "");
  EXPECT_EQ(rig.world.exchange.theirs.items[11].sockets[7], 0);
  // Removing cell 11 clears it whole; cell 12 is out of range.
  rig.world.exchange.theirs.items[11].name = "Named";
  // A remove takes its cell from arg1, whereas an add takes it from the item position in arg2.
  Exchange(rig, 2, false, {{"arg1", 11}});
  EXPECT_EQ(rig.world.exchange.theirs.items[11].vnum, 0u);
  EXPECT_EQ(rig.world.exchange.theirs.items[11].name, "");
  // Cell 12 must not be pulled back to the last one: the item 19 that the loop put into cell 11
  // has to stay.
  Exchange(rig, 2, true, {{"arg1", 12}});
  EXPECT_EQ(rig.world.exchange.mine.items[11].vnum, 19u);
}

struct GoldCase {
  const char* what;
  int gap;
  int64_t sent;
  int64_t gold;
};

TEST(WorldStorage, TradeGoldByTheArgumentGap) {
  // 5000000000 needs more than 32 bits. 4000000000 fits only as an unsigned value; read as signed
  // it would become -294967296.
  const GoldCase cases[] = {
      {"8 bytes: 64-bit gold", 8, 5000000000, 5000000000},
      {"4 bytes: the 32-bit first argument", 4, 4000000000, 4000000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig(ArgGap(c.gap));
    Exchange(rig, 3, true, {{"arg1", c.sent}});
    Exchange(rig, 4, false, {{"arg1", 1}});
    EXPECT_EQ(rig.world.exchange.mine.gold, c.gold);
    EXPECT_FALSE(rig.world.exchange.mine.accepted);
    EXPECT_TRUE(rig.world.exchange.theirs.accepted);
    Exchange(rig, 9, true, {{"arg1", 1}});  // no meaning here
    EXPECT_EQ(rig.world.exchange.mine.gold, c.gold);
    // Ending the trade wipes both sides, so neither gold nor an acceptance carries over into the
    // next one.
    Exchange(rig, 5, true);
    EXPECT_FALSE(rig.world.exchange.open);
    EXPECT_EQ(rig.world.exchange.mine.gold, 0);
    EXPECT_FALSE(rig.world.exchange.theirs.accepted);
  }
  // With 4 bytes between the arguments, the cell after the first is not part of the gold.
  WorldRig rig(ArgGap(4));
  // A 64-bit read would take the bytes of arg2 as the upper half of the amount and no longer give
  // 7.
  Exchange(rig, 3, true, {{"arg1", 7}, {"arg2", r6test::ItemPosBytes(rig.gen, 1, 5)}});
  EXPECT_EQ(rig.world.exchange.mine.gold, 7);
}

// Builds a set packet for either storage. Both share the field layout of TPacketGCItemSet2, and
// fields that the profile's record lacks are dropped.
r6net::Packet StoreSet(const WorldRig& rig, const char* name, int window, int cell, Fields more) {
  Fields fields = {{"Cell", r6test::ItemPosBytes(rig.gen, window, cell)}};
  fields.insert(fields.end(), more.begin(), more.end());
  return rig.Make(name, r6test::OnlyPresent(rig.gen, "TPacketGCItemSet2", fields));
}

TEST(WorldStorage, SafeboxAndMallKeepTheirOwnItems) {
  // Pointers to members let one body test both storages: each round fills the first and demands
  // that the other stays untouched.
  const struct {
    const char* open;
    const char* set;
    const char* del;
    r6net::World::StorageState r6net::World::*storage;
    r6net::World::StorageState r6net::World::*other;
  } kinds[] = {
      {"HEADER_GC_SAFEBOX_SIZE", "HEADER_GC_SAFEBOX_SET", "HEADER_GC_SAFEBOX_DEL", &r6net::World::safebox,
       &r6net::World::mall},
      {"HEADER_GC_MALL_OPEN", "HEADER_GC_MALL_SET", "HEADER_GC_MALL_DEL", &r6net::World::mall, &r6net::World::safebox},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.set);
    WorldRig rig;
    rig.Send(k.open, {{"bSize", 3}});
    // A reference into the rig's world, so it shows the effect of each later packet without being
    // fetched again.
    const r6net::World::StorageState& s = rig.world.*k.storage;
    EXPECT_EQ(s.size, 3);
    EXPECT_EQ(s.generation, 1);
    // The window type of the cell is not looked at.
    rig.Send(StoreSet(rig, k.set, 1, 4, {{"vnum", 19}, {"count", 2}, {"flags", 8}, {"alSockets", r6test::LittleEndian(9, 4)},
                                         {"name", "Kept"}}));
    rig.Send(StoreSet(rig, k.set, 9, 5, {{"vnum", 20}, {"count", 1}}));
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items.at(4).count, 2u);
    EXPECT_EQ(s.items.at(4).flags, 8u);
    EXPECT_EQ(s.items.at(4).sockets[0], 9);
    EXPECT_EQ(s.items.at(4).name, "Kept");
    // A set over an item resets it first.
    (rig.world.*k.storage).items.at(5).sockets[7] = 4;
    rig.Send(StoreSet(rig, k.set, 1, 5, {{"vnum", 21}, {"count", 1}}));
    EXPECT_EQ(s.items.at(5).vnum, 21u);
    EXPECT_EQ(s.items.at(5).sockets[7], 0);
    // Vnum 0 leaves the cell absent even when it held an item.
    rig.Send(StoreSet(rig, k.set, 1, 5, {{"vnum", 0}}));
    EXPECT_EQ(s.items.count(5), 0u);
    rig.Send(k.del, {{"pos", 4}});
    EXPECT_TRUE(s.items.empty());
    EXPECT_TRUE((rig.world.*k.other).items.empty());
    EXPECT_EQ((rig.world.*k.other).generation, 0);
    // Opening again empties the items and counts the opening, even at the same size.
    rig.Send(StoreSet(rig, k.set, 1, 6, {{"vnum", 22}}));
    rig.Send(k.open, {{"bSize", 3}});
    EXPECT_TRUE(s.items.empty());
    EXPECT_EQ(s.generation, 2);
  }
}

TEST(WorldStorage, SafeboxMoneyAndWrongPasswords) {
  WorldRig rig;
  rig.Send("HEADER_GC_SAFEBOX_MONEY_CHANGE", {{"dwMoney", 4000000000u}});
  EXPECT_EQ(rig.world.safebox.money, 4000000000u);
  rig.Send("HEADER_GC_SAFEBOX_WRONG_PASSWORD");
  rig.Send("HEADER_GC_SAFEBOX_WRONG_PASSWORD");
  EXPECT_EQ(rig.world.safebox.wrongPasswords, 2);
  // Opening the safebox empties its items but leaves the count of wrong passwords at 2. The mall
  // has a count of its own.
  rig.Send("HEADER_GC_SAFEBOX_SIZE", {{"bSize", 1}});
  EXPECT_EQ(rig.world.safebox.wrongPasswords, 2);
  EXPECT_EQ(rig.world.mall.wrongPasswords, 0);
  // The storage families accept their other packets and change nothing; a name merely
  // close to them has no branch.
  std::vector<int> free;
  // Collects three header numbers that the profile does not use. They are looked up in this rig's
  // profile but used in the second one's, which works only while both number their headers alike.
  for (int header = 1; header < 256 && free.size() < 3; ++header)
    if (!rig.profile.FindServerPacket(uint8_t(header))) free.push_back(header);
  ASSERT_EQ(free.size(), 3u);
  r6test::ProfileOptions options = r6test::SeededOptions();
  const char* names[] = {"HEADER_GC_SAFEBOX_OTHER", "HEADER_GC_MALL_OTHER", "HEADER_GC_SAFE"};
  for (size_t i = 0; i < 3; ++i) options.extraLines.push_back("gc " + std::to_string(free[i]) + " 2 fixed " + names[i]);
  WorldRig other(options);
  const uint32_t coins = 7;
  other.world.safebox.money = coins;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    // The first two names begin with a storage family's prefix and are accepted. HEADER_GC_SAFE is
    // only the beginning of such a prefix, so the third packet must be refused.
    EXPECT_EQ(other.world.Handle(r6net::Packet{uint8_t(free[i]), {uint8_t(free[i]), 1}}, 0), i < 2);
  }
  EXPECT_EQ(other.world.safebox.money, coins);
}

}  // namespace
