// The quick slots' rules through the real network client to a scripted game
// server: what placing, moving, swapping and using a slot sends arrives there
// byte for byte, and what must send nothing sends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "net/world_records.h"
#include "tests/app/hud/window_wire.h"

namespace {

using Bytes = std::vector<uint8_t>;

class QuickSlotsWire : public r6test::WireFixture<r6test::WiredWindowRig> {
 protected:
  void SetUp() override {
    WireFixture::SetUp();
    snapshot.skillLevels.assign(200, r6net::SkillLevel{});
    picks.pickedQuickSlot = &pickedQuickSlot;
    picks.inventoryPicked = &inventoryPicked;
    picks.bagCells = 90;
    picks.characterPicked = &characterPicked;
    picks.skills = &skills;
    picks.supportSkills = &supportSkills;
  }
  void Place(int32_t position) { r6m::PlaceOnQuickSlot(Wired(), player, picks, position); }
  // The quick-slot and item-use packets after the first `from`, once `count` arrived.
  std::vector<r6test::ClientPacket> Arrived(size_t from, size_t count) {
    EXPECT_TRUE(game->line.WaitFor(from + count)) << game->line.Count();
    std::vector<r6test::ClientPacket> out;
    const auto all = game->line.Packets();
    for (size_t i = from; i < all.size(); ++i) out.push_back(all[i]);
    return out;
  }

  r6net::Entity player;
  r6m::QuickPicks picks;
  int32_t pickedQuickSlot = -1, inventoryPicked = -1, characterPicked = -1;
  std::vector<uint32_t> skills, supportSkills;
};

// Pick and drop on itself sends nothing; a drop on a full slot swaps the two,
// on an empty one moves and removes; an inventory cell and a character
// window skill land as item and skill entries, the learned support skill
// only with a level; a picked skill 0 is dropped without a packet (it would
// stand for no skill); nothing picked on an empty slot only clicks.
TEST_F(QuickSlotsWire, PlacingSendsTheSwapsMovesAndDrops) {
  const size_t base = game->line.Count();
  snapshot.quickSlots[0] = {1, 3};
  snapshot.quickSlots[1] = {2, 5};
  Place(0);
  EXPECT_EQ(pickedQuickSlot, 0);
  Place(0);
  EXPECT_EQ(pickedQuickSlot, -1) << "dropped on itself";
  Place(0);
  Place(1);  // swap 0 and 1
  Place(1);
  Place(2);  // onto the empty slot 2
  EXPECT_EQ(pickedQuickSlot, -1);
  inventoryPicked = 7;
  Place(3);
  EXPECT_EQ(inventoryPicked, -1);
  skills = {0, 2};
  characterPicked = 0;
  Place(4);
  EXPECT_EQ(characterPicked, -1) << "the pick of skill 0 is let go";
  characterPicked = 1;
  Place(4);
  // Of the support cells only the learned support skill, once it has a level.
  supportSkills = {131, 122};
  for (int32_t pick : {100, 101}) {
    characterPicked = pick;
    Place(6);  // an empty slot: nothing more
    EXPECT_EQ(characterPicked, pick);
  }
  snapshot.skillLevels[122].level = 1;
  Place(6);
  EXPECT_EQ(characterPicked, -1);
  characterPicked = -1;
  Place(5);  // nothing picked, an empty slot
  EXPECT_EQ(pickedQuickSlot, -1);
  Place(36);
  Place(-1);
  const std::vector<std::pair<std::string, Bytes>> want = {
      {"HEADER_CG_QUICKSLOT_ADD", {1, 1, 3}}, {"HEADER_CG_QUICKSLOT_ADD", {0, 2, 5}},
      {"HEADER_CG_QUICKSLOT_ADD", {2, 2, 5}}, {"HEADER_CG_QUICKSLOT_DEL", {1}},
      {"HEADER_CG_QUICKSLOT_ADD", {3, 1, 7}}, {"HEADER_CG_QUICKSLOT_ADD", {4, 2, 2}},
      {"HEADER_CG_QUICKSLOT_ADD", {6, 2, 111}},
  };
  // One more command behind them shows that nothing else went out between.
  net->client.Chat("/end", 0);
  const auto got = Arrived(base, want.size() + 1);
  ASSERT_EQ(got.size(), want.size() + 1);
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].name, want[i].first);
    ASSERT_GE(got[i].bytes.size(), 1 + want[i].second.size());
    const auto fields = got[i].bytes.begin() + 1;
    EXPECT_EQ(Bytes(fields, fields + long(want[i].second.size())), want[i].second);
  }
  EXPECT_EQ(got.back().name, "HEADER_CG_CHAT");
}

// Using a slot: a skill asks for its use by number, an item is used (a
// mount item gets the rider off first), an empty cell or a slot number
// standing for no skill does nothing.
TEST_F(QuickSlotsWire, UsingASlotUsesItsSkillOrItem) {
  const size_t base = game->line.Count();
  r6m::ItemInfo mount;
  mount.type = "ITEM_COSTUME";
  mount.subtype = "COSTUME_MOUNT";
  tables.itemTable.items[71124] = mount;
  r6m::ItemInfo plain;
  tables.itemTable.items[27001] = plain;
  r6net::InventoryItem item;
  item.vnum = 71124;
  snapshot.inventory[9] = item;
  item.vnum = 27001;
  snapshot.inventory[12] = item;
  tables.skillBook.skills[3].vnum = 3;
  snapshot.skillLevels[3].level = 1;
  snapshot.quickSlots[8] = {2, 3};
  snapshot.quickSlots[9] = {1, 9};
  snapshot.quickSlots[10] = {1, 12};
  snapshot.quickSlots[11] = {1, 40};  // no item there
  snapshot.quickSlots[12] = {2, 7};   // no skill
  for (int32_t i = 0; i < 5; ++i) r6m::UseQuickSlot(Wired(), player, i, 1);
  std::vector<std::string> asked;
  for (const r6m::WindowRequest& r : requests) {
    if (r.name != "UiSound") asked.push_back(r.name + " " + r.argument);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"UseSkill 3", "PrepareDismount "}));
  net->client.Chat("/end", 0);
  const auto got = Arrived(base, 3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].name, "HEADER_CG_ITEM_USE");
  EXPECT_EQ(got[1].name, "HEADER_CG_ITEM_USE");
  EXPECT_EQ(got[2].name, "HEADER_CG_CHAT");
}

}  // namespace
