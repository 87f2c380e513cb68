// The trade window, the safebox and the mall storage.
#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// The last valid cell, so each side has cells 0 to 11.
constexpr uint32_t kTradeCellLast = 11;
enum ExchangeSub : int32_t {
  kExchangeStart = 0,
  kExchangeItemAdded = 1,
  kExchangeItemRemoved = 2,
  kExchangeGold = 3,
  kExchangeAccept = 4,
  kExchangeEnd = 5
};

}  // namespace

bool World::OnExchange(const Packet& packet, int64_t) {
  const StorageLayout& l = Layout().storage;
  const ItemLayout& items = Layout().item;
  const auto& b = packet.bytes;
  ExchangeState::Side& side = ReadU8(b, l.exchangeIsMe.at) != 0 ? exchange.mine : exchange.theirs;
  // The meaning of this argument depends on the sub-header: the partner's vid, an item's vnum, a
  // cell, an amount of gold or the accept state.
  const uint32_t arg1 = ReadU32(b, l.exchangeArg1.at);
  switch (ReadU8(b, l.exchangeSub.at)) {
    case kExchangeStart:
      // The reset comes first, since it would otherwise wipe the open mark and the partner set
      // below.
      exchange = ExchangeState{};
      exchange.open = true;
      exchange.targetVid = arg1;
      break;
    case kExchangeItemAdded: {
      const uint32_t cell = ReadU16(b, Within(l.exchangeArg2.at, items.posCell));
      if (cell > kTradeCellLast) break;
      InventoryItem& item = side.items[cell];
      // The cell is emptied before it is filled, so sockets or attributes of an item that lay
      // there before cannot show on the new one.
      item = InventoryItem{};
      item.vnum = arg1;
      item.count = ReadU32(b, l.exchangeArg3.at);
      ReadDetails(b, items.exchange, item);
      break;
    }
    case kExchangeItemRemoved:
      // The cell comes in the first argument here, while adding an item takes it from the second.
      if (arg1 <= kTradeCellLast) side.items[arg1] = InventoryItem{};
      break;
    case kExchangeGold:
      // Builds with 64-bit gold leave eight bytes for the first argument.
      side.gold = l.exchangeArg1.present() && l.exchangeArg2.present() && l.exchangeArg2.at - l.exchangeArg1.at >= 8
                      ? int64_t(ReadLe(b, l.exchangeArg1.at, 8))
                      : int64_t(arg1);
      break;
    // A value of 0 takes the acceptance back.
    case kExchangeAccept: side.accepted = arg1 != 0; break;
    case kExchangeEnd: exchange = ExchangeState{}; break;
    default: break;
  }
  return true;
}

void World::StoreItem(StorageState& storage, const Packet& packet) {
  const ItemLayout& l = Layout().item;
  const ItemFields& f = l.set2;
  const auto& b = packet.bytes;
  const int32_t cell = ReadU16(b, Within(f.cell.at, l.posCell));
  // Unlike the bag, nothing of an earlier item in the cell survives.
  InventoryItem& item = storage.items[cell];
  item = InventoryItem{};
  item.vnum = ReadU32(b, f.vnum.at);
  if (item.vnum == 0) {
    // The lookup above has already created an entry for this cell, so an empty item must be erased
    // again. That ends the life of the reference, hence the return at once.
    storage.items.erase(cell);
    return;
  }
  item.count = ItemCountOf(b, f);
  item.flags = ReadU32(b, f.flags.at);
  ReadDetails(b, f, item);
}

bool World::OnSafeboxSize(const Packet& packet, int64_t) {
  safebox.size = ReadU8(packet.bytes, Layout().storage.safeboxSize.at);
  // The size packet begins a new content: items stored before it are dropped, and the StoreItem
  // calls that follow fill the map again. The money stays as it was.
  safebox.items.clear();
  // The generation lets a reader notice a reopening even when the size is the same.
  ++safebox.generation;
  return true;
}

bool World::OnMallOpen(const Packet& packet, int64_t) {
  mall.size = ReadU8(packet.bytes, Layout().storage.mallSize.at);
  mall.items.clear();
  ++mall.generation;
  return true;
}

bool World::OnSafeboxSet(const Packet& packet, int64_t) {
  StoreItem(safebox, packet);
  return true;
}

bool World::OnMallSet(const Packet& packet, int64_t) {
  StoreItem(mall, packet);
  return true;
}

bool World::OnSafeboxDel(const Packet& packet, int64_t) {
  // Erasing a cell that holds nothing has no effect.
  safebox.items.erase(ReadU8(packet.bytes, Layout().storage.deletePos.at));
  return true;
}

bool World::OnMallDel(const Packet& packet, int64_t) {
  mall.items.erase(ReadU8(packet.bytes, Layout().storage.deletePos.at));
  return true;
}

bool World::OnSafeboxMoney(const Packet& packet, int64_t) {
  // The packet carries the total, which replaces the old amount and is not added to it.
  safebox.money = ReadU32(packet.bytes, Layout().storage.money.at);
  return true;
}

bool World::OnSafeboxWrongPassword(const Packet&, int64_t) {
  // A counter instead of a flag keeps two failures in a row distinguishable.
  ++safebox.wrongPasswords;
  return true;
}

// Nothing is read or changed here; the result is true, as in the other handlers.
bool World::OnStorageOther(const Packet&, int64_t) { return true; }

}  // namespace r6net
