// The open shop (merchant, player and offline shops) with its error notices, the signs
// above shops, and the results of a search across offline shops.
#include <algorithm>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Both limits are the last valid index, not a count. ShopState::slots has 80 entries, so neither
// may go above 79 without enlarging that array.
constexpr int kMerchantLast = 39;
constexpr int kOfflineLast = 79;
constexpr int64_t kSignLength = 33;
constexpr int64_t kTitleLength = 33;
constexpr int64_t kBuyerLength = 25;
enum ShopSub : int32_t { kShopStart = 0, kShopEnd = 1, kShopUpdate = 2 };

// The notice key of an error sub-header, shared by both shop families; null when it has none.
const char* NoticeKey(int32_t sub) {
  switch (sub) {
    case 5: return "NOT_ENOUGH_MONEY";
    case 6: return "SOLDOUT";
    case 7: return "INVENTORY_FULL";
    case 8: return "INVALID_POS";
    case 9: return "SOLDOUT";
    case 11: return "NOT_ENOUGH_MONEY_EX";
    default: return nullptr;
  }
}

uint64_t ReadU64(const std::vector<uint8_t>& b, int64_t offset) {
  // The low half comes first. An absent field must stay negative for the high half too, since -1 +
  // 4 would read real bytes at offset 3.
  return uint64_t(ReadU32(b, offset)) | uint64_t(ReadU32(b, offset < 0 ? -1 : offset + 4)) << 32;
}

// A leading digit of a sign or title is its decoration number; it is not shown.
uint32_t TakeStyle(std::string& text) {
  // Only one digit is taken: "3Swords" gives 3 and leaves "Swords", while "12ab" gives 1 and
  // leaves "2ab". A text that is just a digit becomes empty, which callers have to expect.
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  const uint32_t style = uint32_t(text[0] - '0');
  text.erase(0, 1);
  return style;
}

}  // namespace

ShopState World::TakeShop() {
  // The copy is made before the clearing, so each notice is handed out by a single call while the
  // rest of the shop stays for the next one.
  ShopState taken = shop;
  shop.notices.clear();
  return taken;
}

namespace {

void ReadGoods(const ShopLayout& l, const std::vector<uint8_t>& b, int64_t at, ShopState::Slot& slot) {
  // A record that does not fit leaves the slot untouched. After a shop start that means empty,
  // after an update it means the earlier offer stays.
  if (l.goodsSize < 1 || !Fits(at, l.goodsSize, b.size())) return;
  slot.vnum = ReadU32(b, InRecord(at, l.vnum));
  const int64_t priceAt = InRecord(at, l.price);
  // The price width follows from the distance to the next field. With price at 4, a count at 12
  // leaves 8 bytes and a 64-bit price; a count at 8 leaves 4 and a 32-bit one.
  slot.price = int64_t(l.count.at) - l.price.at > 7 ? ReadU64(b, priceAt) : ReadU32(b, priceAt);
  const int64_t countAt = InRecord(at, l.count);
  // The count width is derived in the same way: with count at 8, a vnumBuy at 9 means a single
  // byte, one at 13 a 32-bit count. Without vnumBuy the count is one byte.
  slot.count = l.vnumBuy.present() && int64_t(l.vnumBuy.at) - l.count.at >= 5 ? ReadU32(b, countAt) : ReadU8(b, countAt);
  slot.itemVnumBuy = ReadU32(b, InRecord(at, l.vnumBuy));
  slot.itemCountBuy = ReadU32(b, InRecord(at, l.countBuy));
}

// Reads an offline goods record; positions no longer for sale stay empty.
void ReadOfflineGoods(const ShopLayout& l, const std::vector<uint8_t>& b, int64_t at, ShopState& shop,
                      ShopState::Slot& slot) {
  const auto& o = l.offline;
  // The slot is emptied before any check, so unlike in ReadGoods a sold, missing or cut-off record
  // removes the earlier offer.
  slot = {};
  if (l.offlineSize <= 0 || !Fits(at, l.offlineSize, b.size())) return;
  const uint32_t vnum = ReadU32(b, InRecord(at, o.vnum));
  if (vnum == 0 || (o.status.present() && ReadU8(b, at + o.status.at) != 0)) return;
  slot.vnum = vnum;
  if (o.ownerId.present()) {
    const uint32_t owner = ReadU32(b, at + o.ownerId.at);
    // The owner id is repeated in the goods records, so the shop takes it from whichever are for
    // sale. The last nonzero one stands.
    if (owner != 0) shop.ownerId = owner;
  }
  const int64_t priceAt = InRecord(at, o.price);
  slot.price = o.price.width == 8 ? ReadU64(b, priceAt) : uint64_t(int64_t(ReadI32(b, priceAt)));
  slot.count = ReadU32(b, InRecord(at, o.count));
  const int64_t c = o.sockets.at, a = o.attrs.at;
  // The number of sockets is the gap up to the attributes divided by 4: sockets at 12 and
  // attributes at 24 give 3. The limit of 8 is the size of the slot's array. Without an attribute
  // offset there is no gap to measure, and the sockets stay 0.
  if (c >= 0 && c < a && a - c > 3) {
    const int64_t sockets = std::min<int64_t>((a - c) / 4, 8);
    for (int64_t i = 0; i < sockets; ++i) slot.sockets[size_t(i)] = ReadI32(b, at + c + 4 * i);
  }
  if (o.attrs.present()) {
    // An attribute takes three bytes, a type and a 16-bit value. Seven are assumed unless the
    // status field follows them: attributes at 24 and status at 69 give 15, which is also the most
    // the arrays hold.
    int64_t entries = 7;
    if (o.status.present() && o.status.at > a) entries = std::min<int64_t>((o.status.at - a) / 3, 15);
    for (int64_t i = 0; i < entries; ++i) {
      slot.attrType[size_t(i)] = ReadU8(b, at + a + 3 * i);
      slot.attrValue[size_t(i)] = ReadI16(b, at + a + 3 * i + 1);
    }
  }
}

// The title at `at`: an empty text changes nothing.
void ReadTitle(const std::vector<uint8_t>& b, int64_t at, ShopState& shop) {
  std::string text = ReadText(b, at, kTitleLength);
  if (text.empty()) return;
  // The digit has to be stripped before the text is moved into the title.
  shop.signStyle = TakeStyle(text);
  shop.title = std::move(text);
}

}  // namespace

bool World::OnShop(const Packet& packet, int64_t) {
  const ShopLayout& l = Layout().shop;
  const auto& b = packet.bytes;
  const int64_t h = l.header, s = l.goodsSize;
  const int32_t sub = ReadU8(b, l.subheader.at);
  if (sub == kShopStart) {
    // Starting from a fresh state drops the goods of the previous shop and also notices that
    // TakeShop has not yet fetched.
    shop = ShopState{};
    shop.open = true;
    shop.ownerVid = ReadU32(b, h);
    // The owner's vid takes four bytes after the header and the goods follow back to back, so with
    // h = 5 and s = 50 position 2 starts at 109. Positions past the end of the packet stay empty.
    for (int i = 0; i <= kMerchantLast; ++i) ReadGoods(l, b, h + 4 + s * i, shop.slots[size_t(i)]);
  } else if (sub == kShopEnd) {
    // Only the open mark changes; goods and waiting notices can still be taken.
    shop.open = false;
  } else if (sub == kShopUpdate) {
    const int pos = ReadU8(b, h);
    // The position is one byte and can reach 255, so it is checked before it indexes the slots.
    if (pos <= kMerchantLast) ReadGoods(l, b, h + 1, shop.slots[size_t(pos)]);
  } else if (l.vnumBuy.present() && sub == l.notEnoughCount) {
    // This number comes from the profile and is tested before NoticeKey, so it wins if it equals
    // one of the fixed numbers there.
    shop.notices.push_back("NOT_ENOUGH_COUNT");
  } else if (const char* key = NoticeKey(sub)) {
    shop.notices.push_back(key);
  }
  return true;
}

bool World::OnOfflineShop(const Packet& packet, int64_t) {
  const ShopLayout& l = Layout().shop;
  const auto& b = packet.bytes;
  const int64_t h = l.offlineHeader, s = l.offlineSize;
  // An absent field must stay at -1. Adding the header size to it would point at a real byte.
  auto at = [h](const FieldAt& field) { return field.present() ? h + field.at : -1; };
  const int32_t sub = ReadU8(b, l.offlineSubheader.at);
  if (sub == kShopStart) {
    const auto& f = l.start;
    shop = ShopState{};
    shop.offline = true;
    shop.open = true;
    shop.ownerVid = ReadU32(b, at(f.ownerVid));
    // This test is needed although absent fields give -1: adding s * i would move later positions
    // onto real bytes.
    if (f.items.present())
      for (int i = 0; i <= kOfflineLast; ++i)
        ReadOfflineGoods(l, b, at(f.items) + s * i, shop, shop.slots[size_t(i)]);
    shop.isOwner = ReadU8(b, at(f.isOwner)) != 0;
    // Without this field the flag keeps the default of -1 from the fresh state.
    if (f.flag.present()) shop.flag = int64_t(ReadU64(b, at(f.flag)));
    if (f.type.present()) shop.type = ReadU32(b, at(f.type));
    if (f.displayed.present()) shop.displayedCount = ReadU32(b, at(f.displayed));
    if (f.watchers.present()) shop.realWatcherCount = ReadU32(b, at(f.watchers));
    if (f.money.present()) shop.money = ReadU64(b, at(f.money));
    ReadTitle(b, at(f.title), shop);
  } else if (sub == kShopEnd) {
    shop.open = false;
  } else if (sub == kShopUpdate) {
    const auto& f = l.update;
    const int pos = ReadU8(b, at(f.pos));
    if (pos <= kOfflineLast) ReadOfflineGoods(l, b, at(f.item), shop, shop.slots[size_t(pos)]);
    if (f.flag.present()) shop.flag = int64_t(ReadU64(b, at(f.flag)));
    if (f.type.present()) {
      const uint32_t type = ReadU32(b, at(f.type));
      // In an update a type of 0 leaves the known one in place, whereas a start stores it as sent.
      if (type != 0) shop.type = type;
    }
    ReadTitle(b, at(f.title), shop);
    if (f.displayed.present()) shop.displayedCount = ReadU32(b, at(f.displayed));
    if (f.watchers.present()) shop.realWatcherCount = ReadU32(b, at(f.watchers));
  } else if (sub == l.refreshMoney) {
    // This and the next three kinds carry bare numbers right behind the header, so they are read
    // at h and not through a field offset.
    shop.money = ReadU64(b, h);
  } else if (sub == l.refreshDisplayCount) {
    shop.displayedCount = ReadU32(b, h);
  } else if (sub == l.realWatcherCount) {
    shop.realWatcherCount = ReadU32(b, h);
  } else if (sub == l.refreshCount) {
    shop.displayedCount = ReadU32(b, h);
    shop.realWatcherCount = ReadU32(b, h + 4);
  } else if (const char* key = NoticeKey(sub)) {
    shop.notices.push_back(key);
  }
  return true;
}

bool World::OnShopSign(const Packet& packet, int64_t) {
  const ShopLayout& l = Layout().shop;
  const uint32_t vid = ReadU32(packet.bytes, l.signVid.at);
  std::string text = ReadText(packet.bytes, l.signText.at, kSignLength);
  // An empty text takes the sign down. A leading digit stays part of the text here, unlike in
  // OnOfflineShopSign.
  if (text.empty()) shopSigns.erase(vid);
  else shopSigns[vid] = std::move(text);
  return true;
}

bool World::OnOfflineShopSign(const Packet& packet, int64_t) {
  const ShopLayout& l = Layout().shop;
  const uint32_t vid = ReadU32(packet.bytes, l.signVid.at);
  std::string text = ReadText(packet.bytes, l.signText.at, kSignLength);
  // The digit comes off before the test for an empty text, so a sign of just "4" counts as none.
  // The text and style maps are then changed together, so that both have an entry for this vid or
  // neither has.
  const uint32_t style = TakeStyle(text);
  if (text.empty()) {
    shopSigns.erase(vid);
    shopSignStyles.erase(vid);
  } else {
    shopSigns[vid] = std::move(text);
    shopSignStyles[vid] = style;
  }
  return true;
}

bool World::OnShopSearch(const Packet& packet, int64_t) {
  const ShopLayout& l = Layout().shop;
  const auto& f = l.search;
  const auto& b = packet.bytes;
  const int64_t h = l.searchHeader, s = l.searchSize;
  // This check comes before the clearing, so a packet too short for its count leaves the earlier
  // results and their revision alone.
  if (int64_t(b.size()) < h + 2 || s < 1) return true;
  const int count = ReadU16(b, h);
  shopSearch.clear();
  for (int k = 0; k < count; ++k) {
    const int64_t at = h + 2 + int64_t(k) * s;
    // The count is only a claim by the packet; the list ends at the first record that is not there
    // in full.
    if (!Fits(at, s, b.size())) break;
    ShopSearchItem result;
    result.item.vnum = ReadU32(b, InRecord(at, f.vnum));
    // An empty record is skipped without ending the list, so results can be fewer than the count.
    if (result.item.vnum == 0) continue;
    result.id = ReadU32(b, InRecord(at, f.id));
    result.ownerId = ReadU32(b, InRecord(at, f.ownerId));
    result.item.count = uint32_t(Wide(b, InRecord(at, f.count), f.count.width));
    result.price = Wide(b, InRecord(at, f.price), f.price.width);
    result.displayPos = ReadU8(b, InRecord(at, f.displayPos));
    if (f.sockets.present())
      for (int i = 0; i < 3; ++i) result.item.sockets[size_t(i)] = ReadI32(b, at + f.sockets.at + 4 * i);
    // A result fills only the first seven attributes, and above them the first three sockets; the
    // rest of the item's arrays stay 0.
    if (f.attrs.present())
      for (int i = 0; i < 7; ++i) {
        result.item.attrType[size_t(i)] = ReadU8(b, at + f.attrs.at + 3 * i);
        result.item.attrValue[size_t(i)] = ReadI16(b, at + f.attrs.at + 3 * i + 1);
      }
    if (f.buyer.present()) result.buyerName = ReadText(b, at + f.buyer.at, kBuyerLength);
    shopSearch.push_back(std::move(result));
  }
  // The revision rises even when nothing was found, so a reader can tell a new empty answer from
  // no answer.
  ++shopSearchRevision;
  return true;
}

}  // namespace r6net
