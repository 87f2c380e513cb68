// The player's items: the shared item reader over the layouts builds differ in, the window
// routing, highlights, quick slots, refine offers, ground items and the upgrade windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/server_clock.h"
#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::Fields;
using r6test::ProfileOptions;
using r6test::WorldRig;
using ItemName = r6test::TradeLayoutOptions::ItemName;

// Attribute entries {kind, value}: kinds first, first + 1, ... with values 100 * kind.
std::vector<uint8_t> Attributes(int entries, int first) {
  // Each entry takes three bytes, the kind and then the value with its low byte first. Kind 40 has
  // the value 4000, or 0x0FA0, and gives the bytes 40, 0xA0, 0x0F.
  std::vector<uint8_t> bytes;
  for (int i = 0; i < entries; ++i) {
    const int kind = first + i;
    bytes.push_back(uint8_t(kind));
    bytes.push_back(uint8_t((100 * kind) & 0xFF));
    bytes.push_back(uint8_t((100 * kind) >> 8));
  }
  return bytes;
}

// Consecutive numbers as four-byte little-endian words: Sockets(5, 6) holds 5 to 10, so a test can
// tell from a value which socket it came from.
std::vector<uint8_t> Sockets(int first, int count) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    const auto word = r6test::LittleEndian(uint32_t(first + i), 4);
    bytes.insert(bytes.end(), word.begin(), word.end());
  }
  return bytes;
}

// An item-set packet for `window`/`cell` with the fields this layout has.
r6net::Packet ItemSet(const WorldRig& rig, int window, int cell, Fields more, const char* name = "HEADER_GC_ITEM_SET") {
  // The field names are looked up in the structure that belongs to the header; a name other than
  // the two listed falls back to the plain item-set structure. OnlyPresent then lets tests pass
  // one field list to layouts that lack some of the fields.
  const std::string structure = std::string(name) == "HEADER_GC_ITEM_UPDATE" ? "TPacketGCItemUpdate"
                                : std::string(name) == "HEADER_GC_ITEM_SET2" ? "TPacketGCItemSet2"
                                                                             : "TPacketGCItemSet";
  Fields fields = {{"Cell", r6test::ItemPosBytes(rig.gen, window, cell)}};
  fields.insert(fields.end(), more.begin(), more.end());
  return rig.Make(name, r6test::OnlyPresent(rig.gen, structure, fields));
}

// Lines in omit are left out of the seeded profile and those in extra are added, so naming the
// same entry in both gives it a new value.
ProfileOptions OptionsWith(std::vector<std::string> omit, std::vector<std::string> extra = {}) {
  ProfileOptions options = r6test::SeededOptions();
  options.omit.insert(omit.begin(), omit.end());
  options.extraLines = std::move(extra);
  return options;
}

// An item full of 99 shows what a reader touched: a value that was skipped stays 99, while one
// that was overwritten with zero does not.
r6net::InventoryItem Marked() {
  r6net::InventoryItem item;
  item.vnum = 1;
  item.sockets.fill(99);
  item.attrType.fill(99);
  item.attrValue.fill(99);
  item.randomType.fill(99);
  item.randomValue.fill(99);
  item.name = "Old";
  return item;
}

// One layout with the packet sent to it and what the stored item must hold afterwards. Cases write
// randomRead as true or false where it is checked, which become 1 and 0.
struct DetailsCase {
  const char* what;
  ProfileOptions options;
  Fields fields;
  size_t cutTo;  // 0: whole packet
  std::array<int32_t, 8> sockets;
  int attributesRead;     // entries of attrType replaced (kinds 1, 2, ...); the rest keep 99
  int randomRead;         // 1: kinds 40, 41, ... in randomType; 0: 99 kept; -1: not checked
  std::string name;
};

// Like OptionsWith, but with a trade layout that sets such things as the attribute slots, the
// count's width or the place of the name.
ProfileOptions Trade(r6test::TradeLayoutOptions trade, std::vector<std::string> omit = {}) {
  ProfileOptions options = OptionsWith(std::move(omit));
  options.trade = trade;
  return options;
}

// Each case puts the marked item into cell 5 and sends a packet for the same cell. What still
// reads 99 was not covered by the layout or the packet's length; the name is different, as it ends
// up empty when it can't be read.
TEST(WorldItems, DetailsFollowTheProfile) {
  const std::array<int32_t, 8> six = {1, 2, 3, 4, 5, 6, 99, 99};
  const std::array<int32_t, 8> three = {1, 2, 3, 99, 99, 99, 99, 99};
  r6test::TradeLayoutOptions twenty, none, at119, at106;
  twenty.attributeSlots = 20;
  none.attributeSlots = 0;
  at119.itemName = ItemName::At119;
  at106.itemName = ItemName::At106;
  const Fields all = {{"alSockets", Sockets(1, 6)}, {"aAttr", Attributes(20, 1)}, {"randomAttr", Attributes(7, 40)},
                      {"bind", 7}, {"name", "Blade"}};
  Fields caret = all;
  // The name has to stay the last entry of the list above, since it is replaced by position.
  caret.back() = {"name", "Bla^de"};
  // The cut lengths follow from the layout: seven random attributes of three bytes from 66 end at
  // 87, so 86 bytes are one too few. In the same way a name at 119 needs 25 bytes up to 144, and
  // at 143 it is not read.
  const std::vector<DetailsCase> cases = {
      {"profile as named", OptionsWith({}), all, 0, six, 7, true, "Blade"},
      {"three sockets keep the rest", OptionsWith({"const ITEM_SOCKET_SLOT_MAX_NUM"}), all, 0, three, 7, true, "Blade"},
      {"sockets under their other name", OptionsWith({"offset TPacketGCItemSet.alSockets"},
                                              {"offset TPacketGCItemSet.alValues 21"}),
       all, 0, six, 7, true, "Blade"},
      {"no sockets field", OptionsWith({"offset TPacketGCItemSet.alSockets"}), all, 0, Marked().sockets, 7, true, "Blade"},
      // Past fifteen attributes the random ones are taken to follow the fifteenth.
      {"attribute limit 20 reads 15", Trade(twenty), all, 0, six, 15, -1, "Blade"},
      {"attribute limit 0 reads one", Trade(none), all, 0, six, 1, 1, "Blade"},
      {"random attributes named", OptionsWith({}, {"offset TPacketGCItemSet.randomAttr 66"}), all, 0, six, 7, true, "Blade"},
      {"too short for random attributes", OptionsWith({}), all, 86, six, 7, false, ""},
      {"just long enough for random attributes", OptionsWith({}), all, 87, six, 7, true, ""},
      {"no attribute size", OptionsWith({"size TPlayerItemAttribute"}), all, 0, six, 0, false, "Blade"},
      {"name at 119 of 144 bytes", Trade(at119), all, 0, six, 7, true, "Blade"},
      {"name at 106 of 131 bytes", Trade(at106), all, 0, six, 7, true, "Blade"},
      {"no name at 119 of 143 bytes", Trade(at119), all, 143, six, 7, true, ""},
      {"name right after bind", OptionsWith({"offset TPacketGCItemSet.name"}), all, 0, six, 7, true, "Blade"},
      {"a name with a caret is cleared", OptionsWith({}), caret, 0, six, 7, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig(c.options);
    // The cell must be occupied before the packet arrives, otherwise there would be no old values
    // to keep.
    rig.world.inventory[5] = Marked();
    r6net::Packet packet = ItemSet(rig, 1, 5, [&] {
      Fields fields = {{"vnum", 19}, {"count", 2}};
      for (const auto& f : c.fields) {
        // The attribute list is rebuilt to fill the field of this layout: 21 bytes take seven
        // entries and 60 bytes take twenty. The twenty entries in the shared list therefore only
        // mark that the field is wanted.
        if (f.name == "aAttr") {
          const int width = rig.gen.FieldWidth("TPacketGCItemSet", "aAttr");
          fields.push_back({"aAttr", Attributes(width / 3, 1)});
        } else {
          fields.push_back(f);
        }
      }
      return fields;
    }());
    // Cutting after the packet is built keeps the fields in front at their places and takes away
    // only the tail.
    if (c.cutTo) packet.bytes.resize(c.cutTo);
    ASSERT_TRUE(rig.Send(packet));
    const r6net::InventoryItem& item = rig.world.inventory.at(5);
    EXPECT_EQ(item.sockets, c.sockets);
    // Fifteen entries are checked even where fewer are read, so that a reader running past its
    // limit shows up as a lost 99.
    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE(i);
      const bool read = i < c.attributesRead;
      EXPECT_EQ(item.attrType[size_t(i)], read ? i + 1 : 99);
      EXPECT_EQ(item.attrValue[size_t(i)], read ? 100 * (i + 1) : 99);
    }
    if (c.randomRead >= 0) {
      // The first kind and the last value are enough to see both ends of the seven entries: kinds
      // run from 40 to 46, and 46 carries 4600.
      EXPECT_EQ(item.randomType[0], c.randomRead ? 40 : 99);
      EXPECT_EQ(item.randomValue[6], c.randomRead ? 4600 : 99);
    }
    EXPECT_EQ(item.name, c.name);
  }
}

TEST(WorldItems, PacketSizeOfTheFixedNameLayouts) {
  r6test::TradeLayoutOptions at119, at106;
  at119.itemName = ItemName::At119;
  at106.itemName = ItemName::At106;
  // Both sizes are the name's position plus its 25 bytes: 119 + 25 = 144 and 106 + 25 = 131. The
  // cut in the test above relies on the first.
  EXPECT_EQ(WorldRig(Trade(at119)).Make("HEADER_GC_ITEM_SET").bytes.size(), 144u);
  EXPECT_EQ(WorldRig(Trade(at106)).Make("HEADER_GC_ITEM_SET2").bytes.size(), 131u);
}

TEST(WorldItems, ItemCountTakesTheWidthOfItsField) {
  for (int width : {1, 2, 4}) {
    SCOPED_TRACE(width);
    r6test::TradeLayoutOptions trade;
    trade.itemCountWidth = width;
    WorldRig rig(Trade(trade));
    // The number has a different value in each byte, so the result tells the width: one byte gives
    // 0x04, two give 0x0304 and four give the whole of it.
    const r6net::Packet packet = ItemSet(rig, 1, 0, {{"vnum", 3}, {"count", int64_t(0x01020304)}});
    const uint32_t expected = width == 4 ? 0x01020304u : width == 2 ? 0x0304u : 0x04u;
    // The count is read once directly and once by way of the packet handler, which must agree.
    EXPECT_EQ(rig.world.ItemCount(packet.bytes, "TPacketGCItemSet."), expected);
    rig.Send(packet);
    EXPECT_EQ(rig.world.inventory.at(0).count, expected);
  }
  // Without the field's size the count is one byte.
  WorldRig rig(OptionsWith({"size TPacketGCItemSet.count"}));
  // Of 0x0203 only the low byte 3 is left. A structure the profile doesn't know, as on the next
  // line, gives 0 instead of reading at some default position.
  EXPECT_EQ(rig.world.ItemCount(ItemSet(rig, 1, 0, {{"count", 0x0203}}).bytes, "TPacketGCItemSet."), 3u);
  EXPECT_EQ(rig.world.ItemCount({1, 2}, "TNoSuchPacket."), 0u);
}

// The reader is called directly with the prefix of another structure, including its dot, to show
// that it finds the fields by that prefix. It fills in the details and leaves the item number to
// its caller.
TEST(WorldItems, ReadItemDetailsTakesAnyPrefix) {
  WorldRig rig;
  const r6net::Packet packet = ItemSet(rig, 1, 0, {{"alSockets", Sockets(5, 6)}, {"bind", 3}, {"name", "Axe"}},
                                       "HEADER_GC_ITEM_SET2");
  r6net::InventoryItem item;
  item.vnum = 8;
  rig.world.ReadItemDetails(packet.bytes, "TPacketGCItemSet2.", item);
  EXPECT_EQ(item.vnum, 8u);  // left alone
  EXPECT_EQ(item.sockets[5], 10);
  EXPECT_EQ(item.bind, 3);
  EXPECT_EQ(item.name, "Axe");
}

// A window number under a changed profile, and the map that must receive the item, in the words
// Holder returns.
struct RouteCase {
  const char* what;
  std::vector<std::string> omit;
  std::vector<std::string> extra;
  int window;
  std::string target;
};

// The maps are searched in a fixed order and the first one with the cell wins. "none" means that
// no map listed here holds it, which makes the check after a removal cover them all.
std::string Holder(const r6net::World& w, int32_t cell) {
  if (w.inventory.count(cell)) return "inventory";
  if (w.dragonSoulInventory.count(cell)) return "dragon soul";
  if (w.switchbotItems.count(cell)) return "switchbot";
  if (w.changeEquipItems.count(cell)) return "change equip";
  for (const auto& [window, cells] : w.specialStorages)
    if (cells.count(cell)) return "special " + std::to_string(window);
  return "none";
}

TEST(WorldItems, WindowsRouteToTheirMaps) {
  const std::vector<std::string> noSpecial = {"const SPECIAL_INVENTORY_MAX_NUM"};
  const std::vector<std::string> noBots = {"const SWITCHBOT", "const CHANGE_EQUIP"};
  // Windows 6 to 10 are the special storages when their constant exists, and they go before a
  // switchbot given the same number, as window 7 shows. Without a constant of its own, change
  // equip takes the number after the switchbot, so 3 leads to 4.
  const RouteCase cases[] = {
      {"bag", {}, {}, 1, "inventory"},
      {"equipment counts as the bag", {}, {}, 2, "inventory"},
      {"safebox window", {}, {}, 3, "none"},
      {"mall window", {}, {}, 4, "none"},
      {"dragon soul", {}, {}, 5, "dragon soul"},
      {"first special storage", {}, {}, 6, "special 6"},
      {"last special storage", {}, {}, 10, "special 10"},
      {"past the special storages", {}, {}, 11, "none"},
      {"no special storages", noSpecial, {}, 6, "none"},
      {"switchbot", {}, {}, 12, "switchbot"},
      {"change equip", {}, {}, 14, "change equip"},
      {"no switchbot constants", noBots, {}, 12, "none"},
      {"switchbot named 3", noBots, {"const SWITCHBOT 3"}, 3, "switchbot"},
      {"change equip follows the switchbot", noBots, {"const SWITCHBOT 3"}, 4, "change equip"},
      {"special storage before the switchbot", {"const SWITCHBOT"}, {"const SWITCHBOT 7"}, 7, "special 7"},
      {"switchbot in a storage window without them", {"const SWITCHBOT", "const SPECIAL_INVENTORY_MAX_NUM"},
       {"const SWITCHBOT 7"}, 7, "switchbot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig(OptionsWith(c.omit, c.extra));
    for (const char* name : {"HEADER_GC_ITEM_SET", "HEADER_GC_ITEM_SET2"}) {
      SCOPED_TRACE(name);
      // The same cell number is used for every window, so only the window can decide where the
      // item lands.
      ASSERT_TRUE(rig.Send(ItemSet(rig, c.window, 300, {{"vnum", 11}, {"count", 1}}, name)));
      EXPECT_EQ(Holder(rig.world, 300), c.target);
      // Removing it again goes to the same map.
      rig.Send(ItemSet(rig, c.window, 300, {{"vnum", 0}}, name));
      // The empty result also matters for the next header, which has to start without an item left
      // from this one.
      EXPECT_EQ(Holder(rig.world, 300), "none");
    }
  }
  // Without the cell's field nothing is stored.
  WorldRig rig(OptionsWith({"offset TPacketGCItemSet.Cell"}));
  rig.Send("HEADER_GC_ITEM_SET", {{"vnum", 11}});
  EXPECT_TRUE(rig.world.inventory.empty());
}

TEST(WorldItems, SetReplacesWhatItReadsAndUpdateNeedsTheCell) {
  WorldRig rig;
  // The first packet fills number, flags, count, sockets and name, so that the update below has
  // something to keep as well as something to replace.
  rig.Send(ItemSet(rig, 1, 9, {{"vnum", 11}, {"count", 4}, {"flags", 0x20}, {"alSockets", Sockets(1, 6)},
                               {"name", "First"}}));
  const r6net::InventoryItem& item = rig.world.inventory.at(9);
  EXPECT_EQ(item.vnum, 11u);
  EXPECT_EQ(item.flags, 0x20u);
  EXPECT_EQ(item.sockets[2], 3);

  // An update changes the count and the details, not the number or the flags.
  rig.Send(ItemSet(rig, 1, 9, {{"count", 200}, {"alSockets", Sockets(7, 6)}, {"name", "Second"}},
                   "HEADER_GC_ITEM_UPDATE"));
  EXPECT_EQ(rig.world.inventory.at(9).vnum, 11u);
  EXPECT_EQ(rig.world.inventory.at(9).flags, 0x20u);
  EXPECT_EQ(rig.world.inventory.at(9).count, 200u);
  EXPECT_EQ(rig.world.inventory.at(9).sockets[0], 7);
  EXPECT_EQ(rig.world.inventory.at(9).name, "Second");

  // An update of an empty cell changes nothing; vnum 0 empties a cell.
  rig.Send(ItemSet(rig, 1, 10, {{"count", 5}}, "HEADER_GC_ITEM_UPDATE"));
  EXPECT_EQ(rig.world.inventory.count(10), 0u);
  // The number alone decides: the count of 3 sent with it does not keep the cell occupied.
  rig.Send(ItemSet(rig, 1, 9, {{"vnum", 0}, {"count", 3}}));
  EXPECT_TRUE(rig.world.inventory.empty());
}

TEST(WorldItems, HighlightsAreNumberedInArrivalOrder) {
  for (bool named : {true, false}) {
    SCOPED_TRACE(named ? "highlight named" : "highlight before the sockets");
    r6test::TradeLayoutOptions trade;
    trade.highlight = named;
    WorldRig rig(Trade(trade));
    // Starting from 40 shows that numbers continue from the counter: the first two non-zero bytes
    // get 41 and 42, whatever their value.
    rig.world.highlightCounter = 40;
    // A zero byte gives highlight 0 and leaves the counter alone. The last step sends it for cell
    // 1, which had 41, so setting an item again also clears its old highlight.
    const struct {
      int cell;
      int byte;
      int32_t highlight;
    } steps[] = {{1, 1, 41}, {2, 7, 42}, {3, 0, 0}, {1, 0, 0}};
    for (const auto& s : steps) {
      rig.Send(ItemSet(rig, 1, s.cell, {{"vnum", 5}, {"highlight", s.byte}}));
      EXPECT_EQ(rig.world.inventory.at(s.cell).highlight, s.highlight);
    }
    EXPECT_EQ(rig.world.highlightCounter, 42);
  }
  // Without the field and without the flags 9 bytes before the sockets: no highlight.
  r6test::TradeLayoutOptions trade;
  // Both ways to find the byte are taken away, the named field by the layout and the position
  // before the sockets by the missing flags.
  trade.highlight = false;
  WorldRig rig(Trade(trade, {"offset TPacketGCItemSet.flags"}));
  rig.Send(ItemSet(rig, 1, 1, {{"vnum", 5}, {"highlight", 1}}));
  EXPECT_EQ(rig.world.inventory.at(1).highlight, 0);
}

TEST(WorldItems, QuickSlots) {
  WorldRig rig;
  // Builds the nested record that the add packet carries in its slot field.
  auto slot = [&](int type, int position) {
    return rig.gen.Record("TQuickSlot", {{"Type", type}, {"Position", position}});
  };
  rig.Send("HEADER_GC_QUICKSLOT_ADD", {{"pos", 0}, {"slot", slot(1, 20)}});
  rig.Send("HEADER_GC_QUICKSLOT_ADD", {{"pos", 35}, {"slot", slot(2, 4)}});
  // Slots run from 0 to 35, so 36 is the first number that must be ignored, here and in the swap
  // below.
  rig.Send("HEADER_GC_QUICKSLOT_ADD", {{"pos", 36}, {"slot", slot(3, 3)}});
  EXPECT_EQ(rig.world.quickSlots[0].position, 20);
  EXPECT_EQ(rig.world.quickSlots[35].type, 2);
  // Type and position move together: slot 0 now holds type 2 at 4, and slot 35 holds type 1 at 20.
  rig.Send("HEADER_GC_QUICKSLOT_SWAP", {{"pos", 0}, {"change_pos", 35}});
  EXPECT_EQ(rig.world.quickSlots[0].type, 2);
  EXPECT_EQ(rig.world.quickSlots[35].position, 20);
  rig.Send("HEADER_GC_QUICKSLOT_SWAP", {{"pos", 0}, {"change_pos", 36}});
  EXPECT_EQ(rig.world.quickSlots[0].type, 2);
  rig.Send("HEADER_GC_QUICKSLOT_DEL", {{"pos", 35}});
  // A delete out of range is dropped as well; slot 0 must still have its position 4 at the end.
  rig.Send("HEADER_GC_QUICKSLOT_DEL", {{"pos", 200}});
  EXPECT_EQ(rig.world.quickSlots[35].type, 0);
  EXPECT_EQ(rig.world.quickSlots[35].position, 0);
  EXPECT_EQ(rig.world.quickSlots[0].position, 4);
}

// Builds one refine offer. Material k has the number 27000 + k and the count k + 1. The newer
// packet has type 2 and cell 7, the older one cell 8 and no type, so a test can see which of them
// was read.
r6net::Packet Refine(const WorldRig& rig, int sub, uint32_t result, int materials, bool newer = true) {
  std::vector<uint8_t> list;
  for (int k = 0; k < 9; ++k) {
    for (uint32_t v : {uint32_t(27000 + k), uint32_t(k + 1)}) {
      const auto word = r6test::LittleEndian(v, 4);
      list.insert(list.end(), word.begin(), word.end());
    }
  }
  // Forty bytes are five pairs of two four-byte words, so only the first five of the nine
  // materials stay, even when the packet announces more.
  list.resize(40);
  const auto table = rig.gen.Record("TRefineTable", {{"bSubType", sub}, {"result_vnum", result}, {"cost", 900},
                                                     {"prob", 60}, {"material_count", materials}, {"materials", list}});
  if (!newer) return rig.Make("HEADER_GC_REFINE_INFORMATION", {{"pos", 8}, {"refine_table", table}});
  return rig.Make("HEADER_GC_REFINE_INFORMATION_NEW", {{"type", 2}, {"pos", 7}, {"refine_table", table}});
}

TEST(WorldItems, MultiRefineShowsTheFirstOptionOnOpen) {
  WorldRig rig;
  const int add = rig.gen.Const("MULTIREFINE_ADD_INFO"), open = rig.gen.Const("MULTIREFINE_OPEN"),
            clear = rig.gen.Const("MULTIREFINE_CLEAR_INFO");
  // A sequence of 4 makes the step visible: adding options must leave it alone, and only the open
  // raises it to 5.
  rig.world.refineOffer.sequence = 4;
  // Added options are collected without being shown, so the pending flag is set while the offer
  // itself is still empty.
  for (uint32_t result : {101u, 102u, 103u}) rig.Send(Refine(rig, add, result, 2));
  EXPECT_TRUE(rig.world.refinePending);
  EXPECT_EQ(rig.world.refineOffer.resultVnum, 0u);
  // The open packet carries result 0 and no materials, so the values checked below can only come
  // from the first option added, 101.
  rig.Send(Refine(rig, open, 0, 0));
  EXPECT_FALSE(rig.world.refinePending);
  const auto& offer = rig.world.refineOffer;
  EXPECT_EQ(offer.sequence, 5);
  EXPECT_EQ(offer.resultVnum, 101u);
  EXPECT_EQ(offer.cell, 7);
  EXPECT_EQ(offer.type, 2);
  EXPECT_EQ(offer.cost, 900u);
  EXPECT_EQ(offer.probability, 60u);
  ASSERT_EQ(offer.materials.size(), 2u);
  EXPECT_EQ(offer.materials[1].vnum, 27001u);
  EXPECT_EQ(offer.materials[1].count, 2);
  // An open with nothing pending, and a cleared list, change nothing.
  rig.Send(Refine(rig, open, 0, 0));
  EXPECT_EQ(rig.world.refineOffer.sequence, 5);
  // Had the clear not emptied the list, the open would show 104; the offer keeps 101 instead.
  rig.Send(Refine(rig, add, 104, 1));
  rig.Send(Refine(rig, clear, 0, 0));
  rig.Send(Refine(rig, open, 0, 0));
  EXPECT_EQ(rig.world.refineOffer.resultVnum, 101u);
  // Sub-types without a meaning do nothing.
  rig.Send(Refine(rig, 99, 105, 1));
  EXPECT_FALSE(rig.world.refinePending);
}

TEST(WorldItems, RefineWithoutSubTypeShowsEachOfferAtOnce) {
  // With no sub-type in the profile an offer can't be told from an add or an open, so each packet
  // replaces the offer and raises the sequence.
  WorldRig rig(OptionsWith({"offset TRefineTable.bSubType"}));
  rig.Send(Refine(rig, 0, 201, 9, false));
  const auto& offer = rig.world.refineOffer;
  EXPECT_EQ(offer.sequence, 1);
  EXPECT_EQ(offer.resultVnum, 201u);
  EXPECT_EQ(offer.cell, 8);
  EXPECT_EQ(offer.type, 0);  // the older packet has none
  EXPECT_EQ(offer.materials.size(), 5u);  // at most five of the nine announced
  // The newer header behaves in the same way. Its material count of 0 must also empty the list
  // left by the offer before, even though the packet's table still holds five materials.
  rig.Send(Refine(rig, 0, 202, 0));
  EXPECT_EQ(rig.world.refineOffer.sequence, 2);
  EXPECT_TRUE(rig.world.refineOffer.materials.empty());
}

// A fixed time makes the end of ownership exact: 30 seconds of owner time give 1700000030.
int64_t ItemsWallClock() { return 1700000000; }

// The fields to leave out of the profile, the length to cut the packet to, and the parts of the
// ground item that must still be read.
struct GroundCase {
  const char* what;
  std::vector<std::string> omit;
  size_t length;  // 0: whole packet
  bool sockets, attributes;
  int32_t count;
  int64_t ownerUntil;
};

TEST(WorldItems, GroundItemPartsByNameOrFixedPosition) {
  // The clock is replaced for the whole process, not for one rig, so it has to be put back at the
  // end of the test or later tests would see a time that stands still.
  r6net::SetWallClock(&ItemsWallClock);
  const std::vector<std::string> unnamed = {"offset TPacketGCItemGroundAdd.alSockets", "offset TPacketGCItemGroundAdd.aAttrs",
                                            "offset TPacketGCItemGroundAdd.itemCount",
                                            "offset TPacketGCItemGroundAdd.ownerTime"};
  // Named parts are judged one by one: at 101 bytes the owner time no longer fits, but sockets and
  // attributes are still read. The fixed positions are used together or not at all, so at 103
  // bytes those are lost too.
  const GroundCase cases[] = {
      {"named", {}, 0, true, true, 1, 1700000030},
      {"named parts that do not fit", {}, 101, true, true, 1, 0},
      {"fixed positions", unnamed, 0, true, true, 1, 1700000030},
      {"fixed positions need 104 bytes", unnamed, 103, false, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorldRig rig(OptionsWith(c.omit));
    // The item count is sent as 0 and must be stored as 1. A single attribute of kind 4 is enough
    // to set hasAttributes.
    r6net::Packet packet = rig.Make("HEADER_GC_ITEM_GROUND_ADD",
                                    {{"dwVID", 5}, {"dwVnum", 27001}, {"lX", 100}, {"lY", -200}, {"lZ", 3},
                                     {"alSockets", Sockets(1, 8)}, {"aAttrs", Attributes(1, 4)},
                                     {"itemCount", 0}, {"ownerTime", 30}});
    // The cut lengths in the cases are counted from this full size, so a change in the packet's
    // layout has to stop the test here.
    ASSERT_EQ(packet.bytes.size(), 104u);
    if (c.length) packet.bytes.resize(c.length);
    rig.Send(packet);
    const r6net::GroundItem& item = rig.world.groundItems.at(5);
    EXPECT_EQ(item.vnum, 27001u);
    EXPECT_FLOAT_EQ(item.y, -200);
    // The last of the eight sockets holds 8, so it shows that the whole list was read, not just
    // its start.
    EXPECT_EQ(item.sockets[7], c.sockets ? 8 : 0);
    EXPECT_EQ(item.hasAttributes, c.attributes);
    EXPECT_EQ(item.count, c.count);
    EXPECT_EQ(item.ownerUntil, c.ownerUntil);
  }
  // An attribute counts only with both a kind and a value.
  WorldRig rig;
  // The bytes form two entries, kind 4 with value 0 and kind 0 with value 7, so neither has both
  // parts.
  rig.Send("HEADER_GC_ITEM_GROUND_ADD", {{"dwVID", 6}, {"aAttrs", std::vector<uint8_t>{4, 0, 0, 0, 7, 0}},
                                         {"itemCount", 12}});
  EXPECT_FALSE(rig.world.groundItems.at(6).hasAttributes);
  EXPECT_EQ(rig.world.groundItems.at(6).count, 12);
  r6net::SetWallClock(nullptr);
}

TEST(WorldItems, GroundOwnershipAndRemoval) {
  WorldRig rig;
  rig.Send("HEADER_GC_ITEM_GROUND_ADD", {{"dwVID", 5}, {"dwVnum", 1}});
  // Thirty letters are sent and twenty-five are kept; the name must end there even without a
  // terminating zero.
  rig.Send("HEADER_GC_ITEM_OWNERSHIP", {{"dwVID", 5}, {"szName", std::string(30, 'O')}});
  EXPECT_TRUE(rig.world.groundItems.at(5).ownerKnown);
  EXPECT_EQ(rig.world.groundItems.at(5).ownerName, std::string(25, 'O'));
  // Ownership of an item that is not on the ground is dropped.
  rig.Send("HEADER_GC_ITEM_OWNERSHIP", {{"dwVID", 6}, {"szName", "Nobody"}});
  EXPECT_EQ(rig.world.groundItems.count(6), 0u);
  // Added again, the item forgets its owner.
  rig.Send("HEADER_GC_ITEM_GROUND_ADD", {{"dwVID", 5}, {"dwVnum", 2}});
  EXPECT_FALSE(rig.world.groundItems.at(5).ownerKnown);
  EXPECT_EQ(rig.world.groundItems.at(5).ownerName, "");
  rig.Send("HEADER_GC_ITEM_GROUND_DEL", {{"vid", 5}});
  EXPECT_TRUE(rig.world.groundItems.empty());
}

TEST(WorldItems, UpgradeEventsKeepTheirLast) {
  WorldRig rig;
  // Seventeen events are one more than the list holds: event 0 is dropped, 1 becomes the front and
  // 16 the back.
  for (int i = 0; i < 17; ++i)
    rig.Send("HEADER_GC_DRAGON_SOUL_REFINE", {{"bSubType", i}, {"Pos", r6test::ItemPosBytes(rig.gen, 5, 300 + i)}});
  ASSERT_EQ(rig.world.soulRefineEvents.size(), 16u);
  EXPECT_EQ(rig.world.soulRefineEvents.front().result, 1u);
  // The position has the window in the upper half and the cell in the lower 16 bits. The last one
  // sent is window 5, cell 316.
  EXPECT_EQ(rig.world.soulRefineEvents.back().position, 5 << 16 | 316);
  r6net::Packet shortRefine = rig.Make("HEADER_GC_DRAGON_SOUL_REFINE");
  // A packet cut to four bytes adds no event, so the last one is still the one from before.
  shortRefine.bytes.resize(4);
  rig.Send(shortRefine);
  EXPECT_EQ(rig.world.soulRefineEvents.back().position, 5 << 16 | 316);

  // A flag of 2 counts as set, and 65535 must come back unsigned.
  for (int i = 0; i < 17; ++i) rig.Send("HEADER_GC_SASH", {{"subheader", i}, {"flag", 2}, {"word9", 65535}});
  ASSERT_EQ(rig.world.sashEvents.size(), 16u);
  EXPECT_EQ(rig.world.sashEvents.front().subheader, 1u);
  EXPECT_TRUE(rig.world.sashEvents.back().flag);
  EXPECT_EQ(rig.world.sashEvents.back().word9, 65535u);
  r6net::Packet shortSash = rig.Make("HEADER_GC_SASH", {{"subheader", 99}});
  // At 22 bytes the packet is too short; if it were taken, the last subheader would be 99 instead
  // of 16.
  shortSash.bytes.resize(22);
  rig.Send(shortSash);
  EXPECT_EQ(rig.world.sashEvents.back().subheader, 16u);

  // The crafting list holds 2000, far more than the other two. The subheader is cut to one byte
  // here, so the result number carries the running index that shows which event was dropped.
  for (int i = 0; i < 2001; ++i) rig.Send("HEADER_GC_CUBE_RENEWAL", {{"subheader", i & 0xFF}, {"resultVnum", i}});
  ASSERT_EQ(rig.world.cubeEvents.size(), 2000u);
  EXPECT_EQ(rig.world.cubeEvents.front().resultVnum, 1u);

  rig.Send("HEADER_GC_OPEN_67_ATTR");
  EXPECT_TRUE(rig.world.attr67Open);
}

TEST(WorldItems, CraftingEventReadsItsFixedPositions) {
  WorldRig rig;
  std::vector<uint8_t> materials;
  // Five pairs of number and count, 40 bytes in all. The last pair, 30004 and 5, is checked below
  // to show that the whole list was read.
  for (int i = 0; i < 5; ++i) {
    for (uint32_t v : {uint32_t(30000 + i), uint32_t(i + 1)}) {
      const auto word = r6test::LittleEndian(v, 4);
      materials.insert(materials.end(), word.begin(), word.end());
    }
  }
  r6net::Packet packet = rig.Make("HEADER_GC_CUBE_RENEWAL",
                                  {{"subheader", 2}, {"value2", -5}, {"resultVnum", 190}, {"resultCount", 3},
                                   {"flag", 1}, {"materials", materials}, {"cost", 1000}, {"probability", 45},
                                   {"category", std::string(120, 'c')}, {"value167", 77}});
  // The full length fixes what the two cuts below mean.
  ASSERT_EQ(packet.bytes.size(), 171u);
  rig.Send(packet);
  const auto& e = rig.world.cubeEvents.back();
  EXPECT_EQ(e.value2, -5);
  EXPECT_EQ(e.resultVnum, 190u);
  EXPECT_EQ(e.resultCount, 3u);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.materialVnum[4], 30004u);
  EXPECT_EQ(e.materialCount[4], 5);
  EXPECT_EQ(e.cost, 1000);
  EXPECT_EQ(e.probability, 45);
  // Of the 120 letters sent 100 remain, and they must not run on into the value that follows.
  EXPECT_EQ(e.category, std::string(100, 'c'));
  EXPECT_EQ(e.value167, 77);
  // One byte short of the last value, the event is still added, with 0 for that value.
  packet.bytes.resize(170);
  rig.Send(packet);
  EXPECT_EQ(rig.world.cubeEvents.back().value167, 0);
  // At 166 bytes the packet is dropped as a whole, so the list keeps the two events from the sends
  // before.
  packet.bytes.resize(166);
  rig.Send(packet);
  EXPECT_EQ(rig.world.cubeEvents.size(), 2u);
}

TEST(WorldItems, SwitchbotTableNeedsAllItsBytes) {
  WorldRig rig;
  const int h = rig.gen.Size("TPacketGCSwitchbot");
  std::vector<uint8_t> wanted;
  // Sixty entries are ten for each of six slots, so entry 59 lands in wanted[5][9]. Its type is 60
  // and its value bytes are 0xC5 and 0xFF, which read as a signed little-endian number give -59.
  for (int i = 0; i < 60; ++i) {
    wanted.push_back(uint8_t(i + 1));
    wanted.push_back(uint8_t(-i));
    wanted.push_back(0xFF);
  }
  r6net::Packet packet =
      rig.Make("HEADER_GC_SWITCHBOT", {{"subheader", rig.gen.Const("SUBHEADER_GC_SWITCHBOT_UPDATE")}},
               rig.gen.Record("TSwitchbotTable", {{"active", std::vector<uint8_t>{0, 0, 0, 0, 0, 9}},
                                                  {"finished", std::vector<uint8_t>{1, 0, 0, 0, 0, 0}},
                                                  {"alternatives", wanted}}));
  // The table takes 220 bytes after the fixed part; the lengths tried below are measured from
  // this.
  ASSERT_EQ(packet.bytes.size(), size_t(h + 220));
  r6net::Packet cut = packet;
  // One missing byte must cause the whole table to be refused, with nothing marked as received.
  cut.bytes.pop_back();
  rig.Send(cut);
  EXPECT_FALSE(rig.world.switchbot.received);
  rig.Send(packet);
  const auto& bot = rig.world.switchbot;
  EXPECT_TRUE(bot.received);
  // The active byte was sent as 9: a value other than zero counts as true.
  EXPECT_TRUE(bot.active[5]);
  EXPECT_FALSE(bot.active[0]);
  EXPECT_TRUE(bot.finished[0]);
  EXPECT_EQ(bot.wanted[0][0].type, 1);
  EXPECT_EQ(bot.wanted[5][9].type, 60);
  EXPECT_EQ(bot.wanted[5][9].value, int16_t(0xFF00 | uint8_t(-59)));
  // Shorter than the fixed part: ignored.
  packet.bytes.resize(size_t(h - 1));
  rig.Send(packet);
  // The table received before stays in place when a later packet is too short.
  EXPECT_TRUE(rig.world.switchbot.received);
}

TEST(WorldItems, SwitchbotItemUpdateAndAttributeChoices) {
  WorldRig rig;
  const int bot = rig.gen.Const("SWITCHBOT");
  // The item must exist before the updates arrive. Its sockets hold 50 to 55, numbers the update
  // doesn't use, so kept and replaced ones can be told apart.
  rig.Send(ItemSet(rig, bot, 2, {{"vnum", 11}, {"count", 1}, {"alSockets", Sockets(50, 6)}, {"name", "Kept"}}));
  // The record differs from the stored item in every part it carries, including the number 99,
  // which must not be taken over.
  const auto record = [&](int slot) {
    return rig.gen.Record("TSwitchbotUpdateItem", {{"slot", slot}, {"vnum", 99}, {"count", 300},
                                                   {"alSockets", Sockets(1, 3)}, {"aAttr", Attributes(7, 20)}});
  };
  const int update = rig.gen.Const("SUBHEADER_GC_SWITCHBOT_UPDATE_ITEM");
  rig.Send("HEADER_GC_SWITCHBOT", {{"subheader", update}}, record(2));
  rig.Send("HEADER_GC_SWITCHBOT", {{"subheader", update}}, record(3));  // no item there: ignored
  const r6net::InventoryItem& item = rig.world.switchbotItems.at(2);
  EXPECT_EQ(item.vnum, 11u);
  EXPECT_EQ(item.count, 300u);
  EXPECT_EQ(item.sockets[2], 3);
  EXPECT_EQ(item.sockets[3], 53);  // beyond the three it sends
  // Kinds start at 20 in the record, so the seventh entry is 26 with the value 2600.
  EXPECT_EQ(item.attrType[6], 26);
  EXPECT_EQ(item.attrValue[6], 2600);
  EXPECT_EQ(item.name, "Kept");
  EXPECT_EQ(rig.world.switchbotItems.count(3), 0u);
  // A record that does not fit changes nothing.
  auto cut = record(2);
  // The count of 300 is 0x012C; with its low byte changed to 7 it would read as 263. If the short
  // record were accepted, even in part, the check below would see that.
  cut[size_t(rig.gen.Offset("TSwitchbotUpdateItem", "count"))] = 7;
  cut.pop_back();
  rig.Send("HEADER_GC_SWITCHBOT", {{"subheader", update}}, cut);
  EXPECT_EQ(item.count, 300u);

  std::vector<uint8_t> entries;
  // The three entries are set 0 kind 5 value 0, set 1 kind 6 value -10, and set 0 kind 7 value
  // -20, so set 0 gets two kinds and set 1 gets one.
  for (int i = 0; i < 3; ++i) {
    auto e = rig.gen.Record("TSwitchbotAttribute", {{"set", i % 2}, {"kind", 5 + i}, {"value", -10 * i}});
    entries.insert(entries.end(), e.begin(), e.end());
  }
  entries.insert(entries.end(), {1, 2, 3, 4, 5, 6, 7, 8});  // eight bytes: not an entry
  const int attributes = rig.gen.Const("SUBHEADER_GC_SWITCHBOT_SEND_ATTRIBUTE_INFORMATION");
  // An old choice in set 9 must disappear: a new list replaces the former one instead of being
  // merged into it, which leaves two sets.
  rig.world.switchbotAttributes[9][9] = 9;
  rig.Send("HEADER_GC_SWITCHBOT", {{"subheader", attributes}}, entries);
  ASSERT_EQ(rig.world.switchbotAttributes.size(), 2u);
  // Choices are found by set and then by kind, and the value keeps its sign.
  EXPECT_EQ(rig.world.switchbotAttributes.at(0).at(7), -20);
  EXPECT_EQ(rig.world.switchbotAttributes.at(1).size(), 1u);
}

}  // namespace
