// Client packets for NPC shops, offline shops, the shop search, the switchbot and the
// feature windows with packets of their own. Most structures here are laid out by the profile.
#include "net/family_packets.h"
#include "net/packet_send.h"
#include "net/packet_writer.h"
#include "net/session.h"

namespace r6net {
namespace {

// The number of listings is stored in a field that is one byte wide by default, and 80 stays well
// inside it.
constexpr size_t kMaxListings = 80;
// One text serves every refusal in SendBuildOfflineShop that concerns the listings or the
// structure sizes.
constexpr char kNothingToSell[] = "offline shop: nothing to sell, or the profile lacks its packets";

// The three bytes of an item position written at an offset, each only inside the packet.
void PutItemPos(Writer& w, int64_t offset, int32_t position) {
  // A negative offset stands for a field the profile does not have. It must stop here, because
  // adding i would turn -1 into the valid offsets 0 and 1.
  if (offset < 0) return;
  Writer pos;
  // The position is encoded into a writer of its own and then copied, so ItemPos stays the one
  // place that knows the byte form.
  ItemPos(pos, position);
  for (size_t i = 0; i < pos.bytes.size(); ++i) w.Put(offset + int64_t(i), pos.bytes[i], 1);
}

// Header and TPacketCGShop zero-filled, with the sub-header at its offset (at least 1).
void OfflineShopStructure(const Profile& profile, Writer& w, int32_t subHeader) {
  // The fill has to come first, since the sub-header is put into bytes that already exist. The
  // size is counted from the start of the packet, header included.
  w.ZerosUntil(profile.Size("TPacketCGShop", 58));
  int32_t at = profile.Offset("TPacketCGShop.subheader", 1);
  // Offset 0 holds the packet header, and a profile offset of 0 or below would overwrite it.
  if (at < 1) at = 1;
  w.Put(at, uint32_t(subHeader), 1);
}

}  // namespace

bool Session::SendShopBuy(uint32_t cell, std::string& error) {
  // Sub-header 1 with two payload bytes, a fixed 1 and the cell. The cast keeps one byte, so the
  // cell must lie between 0 and 255.
  return ShopPacket(profile, connection, 1, {1, uint8_t(cell)}, error);
}

bool Session::SendShopSell(int32_t position, uint32_t count, std::string& error) {
  Writer payload;
  // Only a profile that sets this constant above 0 gets the extra leading byte; otherwise the
  // payload starts with the cell.
  if (profile.Const("SHOP_SELL2_INVENTORY", 0) > 0) {
    const uint32_t bits = uint32_t(position);
    // The leading byte is the part of the position above bit 16, with 1 for everything up to
    // 65536: position 5 gives 1, and 131077 gives 2.
    payload.U8(bits <= 65536u ? 1u : bits >> 16);
  }
  payload.U8(uint32_t(position));
  // Here the width of the count comes from a constant, not from a structure size, and is one byte
  // without it.
  payload.Width(count, profile.Const("SHOP_SELL2_COUNT_BYTES", 1));
  return ShopPacket(profile, connection, 3, payload.bytes, error);
}

// Closing is sub-header 0 with an empty payload.
bool Session::SendShopEnd(std::string& error) { return ShopPacket(profile, connection, 0, {}, error); }

bool Session::SendOfflineShopBuy(uint32_t vid, uint32_t cell, std::string& error) {
  return OfflineShopPacket(profile, connection, 1, vid, int(cell), error);
}

bool Session::SendOfflineShopEnd(std::string& error) {
  // Closing refers to no shop or cell, so both are passed as zero.
  return OfflineShopPacket(profile, connection, 0, 0, 0, error);
}

bool Session::SendOfflineShopRequest(const std::string& request, uint32_t value, std::string& error) {
  // The request is the tail of a constant's name: "REMOVE_ITEM" looks up
  // SHOP_SUBHEADER_CG_REMOVE_ITEM. An unknown request is therefore refused with the name that was
  // looked for.
  const std::string constant = "SHOP_SUBHEADER_CG_" + request;
  const int32_t subHeader = profile.Const(constant, -1);
  if (subHeader < 0) {
    error = "profile has no " + constant;
    return false;
  }
  // REMOVE_ITEM is the only request that carries the value; for the others the parameter is
  // ignored.
  if (request != "REMOVE_ITEM") return OfflineShopPacket(profile, connection, subHeader, 0, 0, error);
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_OFFLINE_SHOP", w, error)) return false;
  OfflineShopStructure(profile, w, subHeader);
  // The value follows the complete structure and is not a field inside it. With the default size
  // of 58 it sits at offset 58 and the packet has 59 bytes.
  w.U8(value);
  return SendWritten(connection, "HEADER_CG_OFFLINE_SHOP", w, error);
}

bool Session::SendOfflineShopTitle(const std::string& title, std::string& error) {
  const int32_t subHeader = profile.Const("SHOP_SUBHEADER_CG_CHANGE_TITLE", -1);
  Writer w;
  // A missing sub-header ends the test before a packet is begun, and either failure leaves the
  // same text in error.
  if (subHeader < 0 || !BeginPacket(profile, "HEADER_CG_OFFLINE_SHOP", w, error)) {
    error = "profile has no offline shop title change";
    return false;
  }
  OfflineShopStructure(profile, w, subHeader);
  // The title is written into the zeroed structure, so the fill above has to happen first.
  PutTextField(w, profile, "TPacketCGShop", "title", title, 32, 2);
  return SendWritten(connection, "HEADER_CG_OFFLINE_SHOP", w, error);
}

bool Session::SendOfflineShopDecoration(const std::string& sign, uint32_t vnum, uint32_t type,
                                        std::string& error) {
  const int32_t subHeader = profile.Const("SHOP_SUBHEADER_CG_CHANGE_DECORATION", -1);
  // There is no usable default for the decoration record, so a profile without its size cannot
  // send this packet.
  const int32_t decoration = profile.Size("TShopDecoration", -1);
  Writer w;
  if (subHeader < 0 || decoration <= 0 || !BeginPacket(profile, "HEADER_CG_OFFLINE_SHOP", w, error)) {
    error = "profile has no offline shop decoration change";
    return false;
  }
  OfflineShopStructure(profile, w, subHeader);
  // The record starts where the shop structure ends, and its field offsets count from here. With a
  // structure of 58 bytes, a field at offset 4 lands at 62.
  const int64_t base = int64_t(w.bytes.size());
  w.ZerosUntil(base + decoration);
  auto at = [&](const char* field, int32_t fallback) -> int64_t {
    const int32_t offset = profile.Offset(std::string("TShopDecoration.") + field, fallback);
    // A missing field must stay -1. Added to the base it would point at the last byte of the shop
    // structure.
    return offset < 0 ? -1 : base + offset;
  };
  // The sign falls back to the start of the record, while the two fields after it have no fallback
  // and get -1 when the profile does not place them.
  w.PutText(at("sign", 0), sign, 32);
  w.Put(at("vnum", -1), vnum, 1);
  w.Put(at("type", -1), type, 1);
  return SendWritten(connection, "HEADER_CG_OFFLINE_SHOP", w, error);
}

bool Session::SendBuildOfflineShop(const std::string& sign, const std::vector<ShopListing>& listings,
                                   uint32_t shopVnum, uint32_t title, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_MY_OFFLINE_SHOP", w, error)) return false;
  const int32_t head = profile.Size("TPacketCGMyOfflineShop", -1);
  const int32_t record = profile.Size("TOfflineShopItemTable", -1);
  // Both sizes are needed to place the records, so neither has a fallback. An empty list and one
  // above the limit are refused in the same test.
  if (head <= 0 || record <= 0 || listings.empty() || listings.size() > kMaxListings) {
    error = kNothingToSell;
    return false;
  }
  // Worked out in 64 bits because the sizes come from the profile: 80 records of 40000000 bytes
  // would already exceed a 32-bit int.
  const int64_t total = int64_t(head) + int64_t(listings.size()) * record;
  if (total > int64_t(kMaxFieldBytes)) {  // a damaged profile; the packet would be cut short
    error = kNothingToSell;
    return false;
  }
  // Makes room for the head and all records at once, so the writes below fill fields in place and
  // their order does not matter.
  w.ZerosUntil(total);
  PutTextField(w, profile, "TPacketCGMyOfflineShop", "szSign", sign, 32, 1);
  PutField(w, profile, "TPacketCGMyOfflineShop", "bCount", listings.size(), 1);
  PutField(w, profile, "TPacketCGMyOfflineShop", "shopVnum", shopVnum, 4);
  PutField(w, profile, "TPacketCGMyOfflineShop", "shopTitle", title, 1);
  for (size_t i = 0; i < listings.size(); ++i) {
    const ShopListing& item = listings[i];
    // Records follow the head without gaps. With a head of 36 and records of 20 bytes, the second
    // one starts at 56.
    const int64_t base = int64_t(head) + int64_t(i) * record;
    auto at = [&](const char* field) -> int64_t {
      const int32_t offset = profile.Offset(std::string("TOfflineShopItemTable.") + field, -1);
      // As in the decoration packet, -1 is passed on unchanged so that a field the profile lacks
      // does not land in the record before it.
      return offset < 0 ? -1 : base + offset;
    };
    w.Put(at("vnum"), item.vnum, 4);
    w.Put(at("count"), uint32_t(item.count), 4);
    // The position is three encoded bytes, not a number, so it goes through PutItemPos, which also
    // skips a missing field.
    PutItemPos(w, at("pos"), item.position);
    w.Put(at("price"), uint64_t(item.price), 8);
    w.Put(at("display_pos"), uint32_t(item.displayPosition), 1);
  }
  return SendWritten(connection, "HEADER_CG_MY_OFFLINE_SHOP", w, error);
}

bool Session::SendShopSearch(const ShopSearchQuery& query, std::string& error) {
  const int32_t size = profile.Size("TPacketCGShopSearch", -1);
  Writer w;
  // The size is tested first, so no packet is begun for a profile without the structure, and both
  // failures report the same text.
  if (size <= 0 || !BeginPacket(profile, "HEADER_CG_SHOP_SEARCH", w, error)) {
    error = "profile has no shop search";
    return false;
  }
  w.ZerosUntil(size);
  const char* s = "TPacketCGShopSearch";
  PutField(w, profile, s, "ItemCat", uint32_t(query.category), 4);
  PutField(w, profile, s, "SubCat", uint32_t(query.subCategory), 4);
  auto range = [&](const char* field, int32_t low, int32_t high) {
    const int32_t at = profile.Offset(std::string(s) + "." + field, -1);
    // The two bounds are neighbouring bytes and are written together or not at all. In a packet of
    // 60 bytes offset 58 still works, while 59 would leave the upper bound outside.
    if (at < 0 || int64_t(at) + 2 > int64_t(w.bytes.size())) return;
    w.Put(at, uint32_t(low), 1);
    w.Put(int64_t(at) + 1, uint32_t(high), 1);
  };
  // These three ranges are constants and do not come from the query; only level and refine below
  // follow what the caller asked for.
  range("avg", 0, 30);
  range("skill", 0, 40);
  range("abs", 0, 30);
  range("level", query.minLevel, query.maxLevel);
  range("refine", query.minRefine, query.maxRefine);
  PutField(w, profile, s, "character", uint32_t(query.character), 1);
  const int32_t priceAt = profile.Offset(std::string(s) + ".price", -1);
  // The lower and upper price are two eight-byte values in a row, so all 16 bytes must fit or
  // neither is written. The sum is 64 bits wide so that a huge offset cannot overflow.
  if (priceAt >= 0 && int64_t(priceAt) + 16 <= int64_t(size)) {
    w.Put(priceAt, uint64_t(query.minPrice), 8);
    w.Put(int64_t(priceAt) + 8, uint64_t(query.maxPrice), 8);
  }
  PutTextField(w, profile, s, "searchInput", query.text, 49);
  return SendWritten(connection, "HEADER_CG_SHOP_SEARCH", w, error);
}

bool Session::SendSwitchbotStart(uint32_t slot, const int32_t (&types)[2][5], const int32_t (&values)[2][5],
                                 std::string& error) {
  uint8_t header = 0;
  bool sequenced = false;
  const int32_t subHeader = profile.Const("SUBHEADER_CG_SWITCHBOT_START", -1);
  // The header and the flag are not used afterwards; the call is made to learn whether the profile
  // has this packet at all.
  if (subHeader < 0 || !profile.ClientPacket("HEADER_CG_SWITCHBOT", header, sequenced)) {
    error = "profile has no switchbot";
    return false;
  }
  Writer payload;
  // Each set is written as five pairs of a one-byte type and a two-byte value, the first set
  // before the second: 2 * 5 * 3 = 30 bytes.
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < 5; ++i) {
      payload.U8(uint32_t(types[set][i]));
      payload.U16(uint32_t(values[set][i]));
    }
  }
  return SwitchbotPacket(profile, connection, subHeader, int(slot), payload.bytes, error);
}

bool Session::SendSwitchbotStop(uint32_t slot, std::string& error) {
  uint8_t header = 0;
  bool sequenced = false;
  // Stop has its own constant, so it is looked up separately: a profile may define one of the two
  // and not the other.
  const int32_t subHeader = profile.Const("SUBHEADER_CG_SWITCHBOT_STOP", -1);
  if (subHeader < 0 || !profile.ClientPacket("HEADER_CG_SWITCHBOT", header, sequenced)) {
    error = "profile has no switchbot";
    return false;
  }
  // Stopping needs only the slot, so the payload is empty.
  return SwitchbotPacket(profile, connection, subHeader, int(slot), {}, error);
}

bool Session::SendBattlePass(uint32_t subHeader, uint32_t value, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_BATTLEPASS", w, error)) {
    // Replaces whatever error held with a text that names the feature.
    error = "profile has no battle pass";
    return false;
  }
  // One byte and one word follow the header, 6 bytes in all, whether or not the sub-header has a
  // use for the value.
  w.U8(subHeader);
  w.U32(value);
  return SendWritten(connection, "HEADER_CG_BATTLEPASS", w, error);
}

bool Session::SendDungeonInfo(uint32_t subHeader, uint32_t value, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_DUNGEON_INFO_SYSTEM", w, error)) {
    error = "profile has no dungeon info";
    return false;
  }
  // Same shape as the battle pass packet, a one-byte sub-header and then a four-byte value.
  w.U8(subHeader);
  w.U32(value);
  return SendWritten(connection, "HEADER_CG_DUNGEON_INFO_SYSTEM", w, error);
}

bool Session::SendCatchKing(uint32_t action, uint32_t value, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_MINI_GAME_CATCH_KING", w, error)) {
    error = "profile has no catch the king";
    return false;
  }
  // Only actions 0 and 2 carry a value; for the others the parameter is ignored and its byte left
  // out.
  const bool withValue = action == 0 || action == 2;
  // The length counts the header, these two bytes, the action and the value if there is one: 1 + 2
  // + 1 + 1 = 5, or 4. It must use the same condition as the write below.
  w.U16(withValue ? 5 : 4);
  w.U8(action);
  if (withValue) w.U8(value);
  return SendWritten(connection, "HEADER_CG_MINI_GAME_CATCH_KING", w, error);
}

}  // namespace r6net
