// The player's items as the server reports them: the item windows, quick slots, the refine
// offer, items on the ground and the state behind the upgrade windows (dragon-soul refine,
// crafting, sash, the sixth and seventh bonus, the switchbot).
#include <algorithm>

#include "net/server_clock.h"
#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Positions arrive as one byte, so 36 to 255 are possible on the wire and are ignored by the
// handlers.
constexpr int kQuickSlotLast = 35;
// Ground items: where the parts lie in builds that do not name them, and the packet
// length from which those positions hold.
constexpr int64_t kGroundFixedLength = 104;
// The parts join without gaps: 32 bytes of sockets from 21, 45 of attributes from 53, 2 of count
// from 98 and 4 of owner time from 100, which ends at 104.
constexpr int64_t kGroundSockets = 21, kGroundAttrs = 53, kGroundCount = 98, kGroundOwnerTime = 100;
// Crafting events carry a value at 167 only in packets long enough for it.
constexpr size_t kCubeMinimum = 167, kCubeWithValue = 171;
// The last field OnSash reads starts at 19 and takes four bytes.
constexpr size_t kSashMinimum = 23;
// Six slots of 30 bytes after a 40-byte lead: 40 + 6 * 30 = 220, counted from the end of the
// header.
constexpr int64_t kSwitchbotTable = 220;

// The position of a ground item's part: its named field, or the fixed position of a packet
// long enough for the fixed layout; -1 when it has neither or the part does not fit.
int64_t GroundPart(const std::vector<uint8_t>& b, const FieldAt& named, int64_t fixed, int64_t needed) {
  const int64_t size = int64_t(b.size());
  // A named field takes precedence over the fixed position. If it does not fit, the answer is -1
  // and the fixed position is not tried.
  const int64_t at = named.present() ? named.at : size >= kGroundFixedLength ? fixed : -1;
  return at >= 0 && at + needed <= size ? at : -1;
}

}  // namespace

// Overwrites the parts the layout can locate. Sockets and attributes without a position keep what
// the item already held, which matters when PlaceItem passes an existing item.
void World::ReadDetails(const std::vector<uint8_t>& b, const ItemFields& f, InventoryItem& item) const {
  const ItemLayout& l = Layout().item;
  const int64_t size = int64_t(b.size());
  if (f.sockets.present()) {
    item.sockets[0] = ReadI32(b, f.sockets.at);
    // Socket 0 is read whatever the slot count says; the loop adds the rest and stops at eight.
    for (int k = 1; k < 8 && k < l.socketSlots; ++k) item.sockets[size_t(k)] = ReadI32(b, f.sockets.at + 4 * k);
  }
  const int64_t w = l.attrWidth;
  const int m = l.attrSlots;
  // Stops at the first record that would cross the packet's end, leaving later entries untouched.
  // A width below 1 means the record size is unknown, and nothing is read.
  auto readAttributes = [&](int64_t at, int entries, uint8_t* types, int16_t* values) {
    if (at < 0 || w < 1) return;
    for (int i = 0; i < entries && at + w <= size; ++i, at += w) {
      types[i] = ReadU8(b, InRecord(at, l.attrType));
      values[i] = ReadI16(b, InRecord(at, l.attrValue));
    }
  };
  if (f.attrs.present()) readAttributes(f.attrs.at, m, item.attrType.data(), item.attrValue.data());
  // Random attributes follow the attributes in builds that do not name them, when the packet
  // is long enough for both.
  int64_t random = f.random.at;
  // For attributes at 30, width 3 and 7 slots, both lists need 30 + 3 * 14 = 72 bytes, and the
  // random list then starts at 51. A shorter packet has no random list.
  if (!f.random.present() && f.attrs.present() && w >= 1)
    random = size >= f.attrs.at + w * (m + 7) ? f.attrs.at + w * m : -1;
  readAttributes(random, 7, item.randomType.data(), item.randomValue.data());
  item.bind = ReadI32(b, f.bind.at);

  // The name comes from its own field, else from just after the bind field. Failing both, only two
  // packet lengths are recognised, and in each the name starts 25 bytes before the end.
  int64_t nameAt = -1;
  if (f.name.present()) nameAt = f.name.at;
  else if (f.bind.present()) nameAt = int64_t(f.bind.at) + f.bind.width;
  else if (size == 144) nameAt = 119;
  else if (size == 131) nameAt = 106;
  item.name = ReadText(b, nameAt, size);
  if (item.name.find('^') != std::string::npos) item.name.clear();
}

// Four prefixes have their positions resolved in advance. Any other prefix is looked up field by
// field on each call, which gives the same kind of result at a higher cost.
void World::ReadItemDetails(const std::vector<uint8_t>& bytes, const std::string& prefix, InventoryItem& item) const {
  const ItemLayout& l = Layout().item;
  if (prefix == "TPacketGCItemSet.") return ReadDetails(bytes, l.set, item);
  if (prefix == "TPacketGCItemSet2.") return ReadDetails(bytes, l.set2, item);
  if (prefix == "TPacketGCItemUpdate.") return ReadDetails(bytes, l.update, item);
  if (prefix == "TPacketGCExchange.") return ReadDetails(bytes, l.exchange, item);
  ReadDetails(bytes, ResolveItemFields(profile, prefix), item);
}

// A width of 4 or more reads 32 bits and exactly 2 reads 16; everything else, 3 included, reads a
// single byte.
uint32_t ItemCountOf(const std::vector<uint8_t>& b, const ItemFields& f) {
  if (f.countWidth >= 4) return ReadU32(b, f.count.at);
  if (f.countWidth == 2) return ReadU16(b, f.count.at);
  return ReadU8(b, f.count.at);
}

uint32_t World::ItemCount(const std::vector<uint8_t>& bytes, const std::string& prefix) const {
  return ItemCountOf(bytes, ResolveItemFields(profile, prefix));
}

// Picks the map for the item's window, then changes one cell of it. An update touches only an item
// already there, a set with vnum 0 empties the cell, and any other set fills it.
void World::PlaceItem(const Packet& packet, const ItemFields& f, bool update) {
  const ItemLayout& l = Layout().item;
  const auto& b = packet.bytes;
  if (!f.cell.present()) return;
  int32_t window = ReadU8(b, InRecord(f.cell.at, l.posWindow));
  // Window 2 shares the inventory map with window 1, so cell numbers of both must be read as one
  // range.
  if (window == 2) window = 1;
  const int32_t cell = ReadU16(b, InRecord(f.cell.at, l.posCell));

  const int32_t s = l.switchbotWindow, e = l.changeEquipWindow;
  const bool special = window >= 6 && window <= 10 && l.specialStorages;
  std::map<int32_t, InventoryItem>* target = nullptr;
  // The order decides when numbers overlap: in builds with special storages, windows 6 to 10 go
  // there even if the switchbot or change-equip window has the same number.
  if (special) target = &specialStorages[window];
  else if (window == 5) target = &dragonSoulInventory;
  else if (e >= 0 && window == e) target = &changeEquipItems;
  else if (s >= 0 && window == s) target = &switchbotItems;
  else if (window == 1) target = &inventory;
  if (!target) return;

  if (update) {
    auto it = target->find(cell);
    // The vnum is not read for updates, so creating an entry here would leave an item without one.
    if (it == target->end()) return;
    it->second.count = ItemCountOf(b, f);
    ReadDetails(b, f, it->second);
    return;
  }
  const uint32_t vnum = ReadU32(b, f.vnum.at);
  if (vnum == 0) {
    target->erase(cell);
    return;
  }
  // An occupied cell is reused, not reset, so a part that ReadDetails cannot locate keeps the
  // value of the previous item.
  InventoryItem& item = (*target)[cell];
  item.vnum = vnum;
  item.count = ItemCountOf(b, f);
  item.flags = ReadU32(b, f.flags.at);
  // Builds without the field send the highlight byte just before the sockets, 9 bytes
  // after the flags.
  int64_t highlightAt = f.highlight.at;
  // With flags at 10 and sockets at 19 the distance is 9, so the highlight byte is at 18. The rule
  // applies only when the sockets were found as alSockets, not under the substitute name.
  if (!f.highlight.present() && f.flags.present() && f.alSockets && f.sockets.at >= 1 &&
      int64_t(f.sockets.at) - f.flags.at == 9)
    highlightAt = f.sockets.at - 1;
  // The highlight is a running number, not a flag: each newly highlighted item gets a higher one
  // than those before, and 0 means not highlighted.
  item.highlight = ReadU8(b, highlightAt) != 0 ? ++highlightCounter : 0;
  ReadDetails(b, f, item);
}

bool World::OnItemSet(const Packet& packet, int64_t) {
  PlaceItem(packet, Layout().item.set, false);
  return true;
}

bool World::OnItemSet2(const Packet& packet, int64_t) {
  PlaceItem(packet, Layout().item.set2, false);
  return true;
}

bool World::OnItemUpdate(const Packet& packet, int64_t) {
  PlaceItem(packet, Layout().item.update, true);
  return true;
}

bool World::OnQuickSlotAdd(const Packet& packet, int64_t) {
  const ItemLayout& l = Layout().item;
  const auto& b = packet.bytes;
  const int pos = ReadU8(b, l.quickAddPos.at);
  if (pos > kQuickSlotLast) return true;
  quickSlots[size_t(pos)] = {ReadU8(b, Within(l.quickAddSlot.at, l.quickType)),
                             ReadU8(b, Within(l.quickAddSlot.at, l.quickPosition))};
  return true;
}

bool World::OnQuickSlotDel(const Packet& packet, int64_t) {
  const int pos = ReadU8(packet.bytes, Layout().item.quickDelPos.at);
  if (pos <= kQuickSlotLast) quickSlots[size_t(pos)] = {};
  return true;
}

bool World::OnQuickSlotSwap(const Packet& packet, int64_t) {
  const ItemLayout& l = Layout().item;
  const int a = ReadU8(packet.bytes, l.quickSwapPos.at);
  const int b = ReadU8(packet.bytes, l.quickSwapChange.at);
  // Both positions must be in range, otherwise neither slot changes.
  if (a <= kQuickSlotLast && b <= kQuickSlotLast) std::swap(quickSlots[size_t(a)], quickSlots[size_t(b)]);
  return true;
}

// Fills everything except the sequence, which RefineFrom manages, so an offer can be filled in
// advance without being announced.
void World::FillOffer(RefineOffer& offer, const std::vector<uint8_t>& b, bool newer) const {
  const ItemLayout& l = Layout().item;
  const ItemLayout::Refine& r = newer ? l.refineNew : l.refine;
  const int64_t t = r.table.at;
  offer.cell = ReadU8(b, r.pos.at);
  offer.type = newer ? ReadU8(b, r.type.at) : 0;
  offer.resultVnum = ReadU32(b, Within(t, l.refineResult));
  offer.cost = ReadU32(b, Within(t, l.refineCost));
  offer.probability = ReadU32(b, Within(t, l.refineProb));
  offer.materials.clear();
  // The count byte is capped, so it cannot make the list longer than kRefineMaterialCap.
  const int n = std::min<int>(ReadU8(b, Within(t, l.refineMaterialCount)), int(kRefineMaterialCap));
  const int64_t materials = Within(t, l.refineMaterials);
  for (int k = 0; k < n; ++k) {
    // A missing table has to stay at -1. Adding the step to it would give 7 for the second
    // material at size 8, a position that looks valid.
    const int64_t at = materials < 0 ? -1 : materials + int64_t(k) * l.materialSize;
    offer.materials.push_back({ReadU32(b, at), ReadI32(b, at < 0 ? -1 : at + 4)});
  }
}

// Without a subtype field every packet is a complete offer and is published at once. With it, an
// add is held back as pending until an open publishes it, and a clear discards what is pending.
void World::RefineFrom(const Packet& packet, bool newer) {
  const ItemLayout& l = Layout().item;
  const auto& b = packet.bytes;
  if (!l.refineSubType.present()) {
    FillOffer(refineOffer, b, newer);
    ++refineOffer.sequence;
    return;
  }
  const int32_t sub = ReadU8(b, Within((newer ? l.refineNew : l.refine).table.at, l.refineSubType));
  if (sub == l.multiClear) {
    // The offer already published stays; only the one in waiting is dropped.
    refinePending = false;
  } else if (sub == l.multiOpen) {
    if (!refinePending) return;
    // The next sequence is taken before the copy, since the pending offer carries a sequence of
    // its own that would overwrite it. A published 4 thus becomes 5.
    const int32_t sequence = refineOffer.sequence + 1;
    refineOffer = pendingRefineOffer;
    refineOffer.sequence = sequence;
    refinePending = false;
  } else if (sub == l.multiAdd) {
    // Only the first option of a list is kept.
    if (refinePending) return;
    FillOffer(pendingRefineOffer, b, newer);
    refinePending = true;
  }
}

bool World::OnRefineInformation(const Packet& packet, int64_t) {
  RefineFrom(packet, false);
  return true;
}

bool World::OnRefineInformationNew(const Packet& packet, int64_t) {
  RefineFrom(packet, true);
  return true;
}

bool World::OnGroundAdd(const Packet& packet, int64_t) {
  const ItemLayout& l = Layout().item;
  const auto& b = packet.bytes;
  GroundItem item;
  item.vid = ReadU32(b, l.groundVid.at);
  item.vnum = ReadU32(b, l.groundVnum.at);
  item.x = float(ReadI32(b, l.groundX.at));
  item.y = float(ReadI32(b, l.groundY.at));
  item.z = float(ReadI32(b, l.groundZ.at));
  // Eight sockets of four bytes make the 32 bytes asked for; the block is read whole or not at
  // all.
  if (const int64_t at = GroundPart(b, l.groundSockets, kGroundSockets, 32); at >= 0)
    for (int i = 0; i < 8; ++i) item.sockets[size_t(i)] = ReadI32(b, at + 4 * i);
  // Fifteen records of three bytes, a type byte and a 16-bit value. One record with both parts
  // nonzero is enough to set the flag.
  if (const int64_t at = GroundPart(b, l.groundAttrs, kGroundAttrs, 45); at >= 0)
    for (int i = 0; i < 15; ++i)
      if (ReadU8(b, at + 3 * i) != 0 && ReadI16(b, at + 3 * i + 1) != 0) item.hasAttributes = true;
  // A count of 0 on the wire is kept as 1.
  if (const int64_t at = GroundPart(b, l.groundCount, kGroundCount, 2); at >= 0)
    item.count = std::max<int32_t>(ReadU16(b, at), 1);
  // The packet's value is added to the current clock, so the item stores an end moment and not a
  // remaining time.
  if (const int64_t at = GroundPart(b, l.groundOwnerTime, kGroundOwnerTime, 4); at >= 0)
    item.ownerUntil = WallClock() + ReadI32(b, at);
  // A repeated add replaces the item whole, owner included.
  groundItems[item.vid] = std::move(item);
  return true;
}

bool World::OnGroundDel(const Packet& packet, int64_t) {
  groundItems.erase(ReadU32(packet.bytes, Layout().item.groundDelVid.at));
  return true;
}

// The name is attached only to an item already on the ground. Ownership that arrives before its
// add is lost, and a repeated add wipes it.
bool World::OnItemOwnership(const Packet& packet, int64_t) {
  const ItemLayout& l = Layout().item;
  auto it = groundItems.find(ReadU32(packet.bytes, l.ownershipVid.at));
  if (it == groundItems.end()) return true;
  it->second.ownerName = ReadText(packet.bytes, l.ownershipName.at, 25);
  it->second.ownerKnown = true;
  return true;
}

bool World::OnSoulRefine(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  if (b.size() < 5) return true;
  // The value has 24 bits: the byte at 2 is the high part and the word at 3 the low one. Bytes 1
  // and 2 followed by a word of 5 give subheader 1 and 2 * 65536 + 5 = 131077.
  PushCapped(soulRefineEvents, SoulRefineEvent{b[1], int32_t(b[2]) << 16 | ReadU16(b, 3)}, kSoulRefineCap);
  return true;
}

bool World::OnOpen67Attr(const Packet&, int64_t) {
  attr67Open = true;
  return true;
}

bool World::OnCube(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  // The category text ends at 67 + 100 = 167, so this one test covers all the fixed reads below
  // except the value at 167.
  if (b.size() < kCubeMinimum) return true;
  CubeRecipeEvent event;
  event.subheader = b[1];
  event.value2 = ReadI32(b, 2);
  event.resultVnum = ReadU32(b, 10);
  event.resultCount = ReadU32(b, 14);
  event.flag = b[18] != 0;
  // Five pairs of vnum and count, eight bytes each, fill 19 to 58; the cost follows at 59.
  for (int i = 0; i < 5; ++i) {
    event.materialVnum[size_t(i)] = ReadU32(b, 19 + 8 * i);
    event.materialCount[size_t(i)] = ReadI32(b, 23 + 8 * i);
  }
  event.cost = ReadI32(b, 59);
  event.probability = ReadI32(b, 63);
  event.value167 = b.size() >= kCubeWithValue ? ReadI32(b, 167) : 0;
  event.category = ReadText(b, 67, 100);
  PushCapped(cubeEvents, std::move(event), kCubeCap);
  return true;
}

bool World::OnSash(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  if (b.size() < kSashMinimum) return true;
  SashEvent event;
  event.subheader = b[1];
  event.flag = b[2] != 0;
  event.value3 = ReadI32(b, 3);
  event.byte7 = b[7];
  event.word9 = ReadU16(b, 9);
  event.value11 = ReadI32(b, 11);
  event.value15 = ReadI32(b, 15);
  event.value19 = ReadI32(b, 19);
  PushCapped(sashEvents, event, kSashCap);
  return true;
}

bool World::OnSwitchbot(const Packet& packet, int64_t) {
  const ItemLayout& l = Layout().item;
  const auto& b = packet.bytes;
  const int64_t size = int64_t(b.size());
  const int64_t h = l.switchbotHeader;
  if (size < h) return true;
  const int32_t sub = ReadU8(b, 5);
  // The whole table is checked once, which is what allows the direct indexing of b in the loops.
  if (sub == l.switchbotUpdate && Fits(h, kSwitchbotTable, b.size())) {
    switchbot.received = true;
    for (int64_t i = 0; i < 6; ++i) {
      switchbot.active[size_t(i)] = b[size_t(h + 4 + i)] != 0;
      switchbot.finished[size_t(i)] = b[size_t(h + 10 + i)] != 0;
      for (int64_t j = 0; j < 10; ++j) {
        // The last entry, slot 5 and option 9, starts at 40 + 150 + 27 = 217 after the header and
        // ends exactly at 220.
        const int64_t at = h + 40 + 30 * i + 3 * j;
        switchbot.wanted[size_t(i)][size_t(j)] = {ReadU8(b, at), ReadI16(b, at + 1)};
      }
    }
  } else if (sub == l.switchbotUpdateItem) {
    if (!Fits(h, l.updateItemSize, b.size())) return true;
    auto it = switchbotItems.find(ReadU8(b, InRecord(h, l.updateItemSlot)));
    // Only an item that PlaceItem stored earlier can be updated; a slot without one is ignored.
    if (it == switchbotItems.end()) return true;
    InventoryItem& item = it->second;
    item.count = ReadU16(b, InRecord(h, l.updateItemCount));
    const int64_t sockets = InRecord(h, l.updateItemSockets);
    for (int k = 0; k < 3; ++k) item.sockets[size_t(k)] = ReadI32(b, sockets < 0 ? -1 : sockets + 4 * k);
    const int64_t attrs = InRecord(h, l.updateItemAttrs);
    for (int k = 0; k < 7; ++k) {
      const int64_t at = attrs < 0 ? -1 : attrs + int64_t(k) * l.updateItemAttrWidth;
      item.attrType[size_t(k)] = ReadU8(b, at);
      item.attrValue[size_t(k)] = ReadI16(b, at < 0 ? -1 : at + 1);
    }
  } else if (sub == l.switchbotAttributes) {
    // The table is rebuilt from scratch out of nine-byte records. A later record with the same two
    // keys replaces the earlier one, and a tail shorter than nine bytes is ignored.
    switchbotAttributes.clear();
    for (int64_t at = h; Fits(at, 9, b.size()); at += 9)
      switchbotAttributes[ReadU8(b, at)][ReadI32(b, at + 1)] = ReadI32(b, at + 5);
  }
  return true;
}

}  // namespace r6net
