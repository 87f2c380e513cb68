// Client packets that report movement and combat and that move, use, store and upgrade items.
#include <cmath>

#include "net/family_packets.h"
#include "net/packet_send.h"
#include "net/packet_writer.h"
#include "net/session.h"

namespace r6net {
namespace {

// A packet of one header and u32 values.
bool Words(const Profile& profile, Connection& connection, const char* name,
           std::initializer_list<uint32_t> values, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, name, w, error)) return false;
  for (uint32_t value : values) w.U32(value);
  return SendWritten(connection, name, w, error);
}

// Steps of 5 degrees; an angle that is not a number (a damaged server position) faces 0.
uint8_t RotationStep(float rotation) {
  // fmod of an infinity yields NaN, and turning NaN into an int is undefined, so both are caught
  // before any arithmetic.
  if (!std::isfinite(rotation)) return 0;
  double r = std::fmod(double(rotation), 360.0);
  // fmod keeps the sign of its first argument, so a negative angle is lifted by one turn: -90
  // becomes 270 and gives step 54.
  if (r < 0) r += 360.0;
  const int step = int(r / 5.0);
  // The valid steps are 0 to 71. A tiny negative angle such as -1e-20 rounds to exactly 360.0 when
  // the turn is added, which would give step 72, so the result is capped.
  return uint8_t(step > 71 ? 71 : step);
}

// The attack packet without its layout check; the skill travels in its first byte.
bool AttackPacket(const Profile& profile, Connection& connection, uint32_t skill, uint32_t vid,
                  bool checkLayout, std::string& error) {
  Writer w;
  // The header name given here and the one given to SendWritten below must stay the same.
  if (!BeginPacket(profile, "HEADER_CG_ATTACK", w, error)) return false;
  w.U8(skill);
  w.U32(vid);
  w.U8(0);
  w.U8(0);
  // The written size doubles as the fallback, so a profile without this entry passes and only one
  // that states another size is refused. The count includes the header byte: 1 + 1 + 4 + 1 + 1 =
  // 8.
  if (checkLayout && profile.Size("TPacketCGAttack", int32_t(w.bytes.size())) != int32_t(w.bytes.size())) {
    error = "attack packet layout does not match the profile";
    return false;
  }
  return SendWritten(connection, "HEADER_CG_ATTACK", w, error);
}

}  // namespace

// Builds a fixed sequence of header, function, argument, rotation step, x, y and time, and sends
// it only if its length agrees with the profile.
bool Session::SendMove(uint8_t function, float rotation, int32_t x, int32_t y, std::string& error,
                       uint8_t arg) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_MOVE", w, error)) return false;
  w.U8(function);
  w.U8(arg);
  w.U8(RotationStep(rotation));
  // The casts keep the bit pattern of a negative coordinate, so -1 travels as 0xFFFFFFFF.
  w.U32(uint32_t(x));
  w.U32(uint32_t(y));
  // The time is read while the packet is being built, so it belongs to this one move and is not
  // supplied by the caller.
  w.U32(ServerTime());
  // Same test as in AttackPacket: 1 + 1 + 1 + 1 + 4 + 4 + 4 = 16 bytes, and a profile that gives
  // no size accepts what was written.
  if (profile.Size("TPacketCGMove", int32_t(w.bytes.size())) != int32_t(w.bytes.size())) {
    error = "move packet layout does not match the profile";
    return false;
  }
  return SendWritten(connection, "HEADER_CG_MOVE", w, error);
}

bool Session::SendSyncPosition(uint32_t vid, int32_t x, int32_t y, std::string& error) {
  // A single position is a list of one, so both calls share the limit and the length calculation
  // below.
  return SendSyncPositions({{vid, x, y}}, error);
}

bool Session::SendSyncPositions(const std::vector<SyncElement>& list, std::string& error) {
  // The length field is 16 bits wide, which leaves room for (65535 - 3) / 12 = 5461 entries at the
  // very most. The limit is tested before anything is written.
  if (list.size() > kMaxSyncEntries) {
    error = "too many positions for one sync packet";
    return false;
  }
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SYNC_POSITION", w, error)) return false;
  // The length covers the whole packet: one header byte, these two length bytes and 12 bytes for
  // each entry. Two entries give 27, and an empty list still sends a packet of length 3.
  w.U16(uint32_t(3 + 12 * list.size()));
  for (const auto& e : list) {
    w.U32(e.vid);
    w.U32(uint32_t(e.x));
    w.U32(uint32_t(e.y));
  }
  return SendWritten(connection, "HEADER_CG_SYNC_POSITION", w, error);
}

bool Session::SendAttack(uint32_t vid, std::string& error) {
  // A plain attack is skill 0 and is the caller that asks for the layout check.
  return AttackPacket(profile, connection, 0, vid, true, error);
}

bool Session::SendSkillHit(uint32_t skill, uint32_t vid, std::string& error) {
  // Uses the same bytes as SendAttack with the skill in front, but skips the comparison with the
  // profile's size.
  return AttackPacket(profile, connection, skill, vid, false, error);
}

bool Session::SendUseSkill(uint32_t skill, uint32_t vid, std::string& error) {
  // The skill takes four bytes here, unlike the single byte in SendSkillHit and SendShoot.
  return Words(profile, connection, "HEADER_CG_USE_SKILL", {skill, vid}, error);
}

bool Session::SendShoot(uint32_t skill, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SHOOT", w, error)) return false;
  w.U8(skill);
  return SendWritten(connection, "HEADER_CG_SHOOT", w, error);
}

bool Session::SendFlyTarget(uint32_t vid, int32_t x, int32_t y, bool add, std::string& error) {
  // Both variants carry the same three words, so the flag changes nothing but the header.
  const char* name = add ? "HEADER_CG_ADD_FLY_TARGETING" : "HEADER_CG_FLY_TARGETING";
  return Words(profile, connection, name, {vid, uint32_t(x), uint32_t(y)}, error);
}

bool Session::SendFishing(uint32_t direction, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_FISHING", w, error)) return false;
  w.U8(direction);
  return SendWritten(connection, "HEADER_CG_FISHING", w, error);
}

bool Session::SendTarget(uint32_t vid, std::string& error) {
  return Words(profile, connection, "HEADER_CG_TARGET", {vid}, error);
}

bool Session::SendTargetInfoLoad(uint32_t vid, std::string& error) {
  return Words(profile, connection, "HEADER_CG_TARGET_INFO_LOAD", {vid}, error);
}

bool Session::SendPickUp(uint32_t vid, std::string& error) {
  return Words(profile, connection, "HEADER_CG_ITEM_PICKUP", {vid}, error);
}

bool Session::SendItemUse(int32_t position, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_USE", w, error)) return false;
  // ItemPos turns the single position number into the three-byte form that the item packets of
  // this family share.
  ItemPos(w, position);
  return SendWritten(connection, "HEADER_CG_ITEM_USE", w, error);
}

bool Session::SendItemUseToItem(int32_t position, int32_t target, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_USE_TO_ITEM", w, error)) return false;
  // The order matters: the item being used comes first and the item it is applied to second.
  ItemPos(w, position);
  ItemPos(w, target);
  return SendWritten(connection, "HEADER_CG_ITEM_USE_TO_ITEM", w, error);
}

bool Session::SendItemMove(int32_t from, int32_t to, uint32_t count, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_MOVE", w, error)) return false;
  ItemPos(w, from);
  ItemPos(w, to);
  // The width of the count is taken from the profile, with one byte when it names none. The fields
  // before it have fixed sizes.
  w.Width(count, profile.Size("TPacketCGItemMove.num", 1));
  return SendWritten(connection, "HEADER_CG_ITEM_MOVE", w, error);
}

bool Session::SendItemDrop(int32_t position, uint32_t count, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_DROP2", w, error)) return false;
  ItemPos(w, position);
  // This is the gold field of the packet that SendGoldDrop shares. It stays zero for an item but
  // must be written so that the count keeps its place.
  w.U32(0);
  w.Width(count, profile.Size("TPacketCGItemDrop2.count", 1));
  return SendWritten(connection, "HEADER_CG_ITEM_DROP2", w, error);
}

bool Session::SendGoldDrop(uint32_t gold, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_DROP2", w, error)) return false;
  // Three zero bytes stand where SendItemDrop writes the item position, so the gold amount lands
  // at the same offset, 4, counted from the header.
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.U32(gold);
  // The item count is zero for gold, but it still takes the profile's width so that the packet has
  // the same length as an item drop.
  w.Width(0, profile.Size("TPacketCGItemDrop2.count", 1));
  return SendWritten(connection, "HEADER_CG_ITEM_DROP2", w, error);
}

bool Session::SendGiveItem(uint32_t vid, int32_t position, uint32_t count, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ITEM_GIVE", w, error)) return false;
  // The receiver comes before the item position here, and the count again has a width set by the
  // profile.
  w.U32(vid);
  ItemPos(w, position);
  w.Width(count, profile.Size("TPacketCGGiveItem.byItemCount", 1));
  return SendWritten(connection, "HEADER_CG_ITEM_GIVE", w, error);
}

bool Session::SendQuickSlotAdd(uint32_t slot, uint32_t kind, uint32_t position, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_QUICKSLOT_ADD", w, error)) return false;
  // All three values travel as single bytes, so each must lie between 0 and 255.
  w.U8(slot);
  w.U8(kind);
  w.U8(position);
  return SendWritten(connection, "HEADER_CG_QUICKSLOT_ADD", w, error);
}

bool Session::SendQuickSlotDel(uint32_t slot, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_QUICKSLOT_DEL", w, error)) return false;
  w.U8(slot);
  return SendWritten(connection, "HEADER_CG_QUICKSLOT_DEL", w, error);
}

bool Session::SendRefine(uint32_t cell, uint32_t type, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_REFINE", w, error)) return false;
  w.U8(cell);
  w.U8(type);
  // The size counts the header, so the fallback of 3 is exactly header, cell and type, and nothing
  // is added below.
  const int32_t size = profile.Size("TPacketCGRefine", 3);
  // A longer layout has a fourth byte, filled from the INVENTORY constant or 1 without it;
  // whatever remains is zero. With size 5 the packet is header, cell, type, that byte and one
  // zero.
  if (size > 3) w.U8(uint32_t(profile.Const("INVENTORY", 1)));
  w.ZerosUntil(size);
  return SendWritten(connection, "HEADER_CG_REFINE", w, error);
}

bool Session::SendSafeboxCheckin(int32_t safeboxCell, int32_t position, std::string& error) {
  // The three storage calls pass the storage cell before the item position whichever way the item
  // moves; the header alone tells them apart.
  return SafeboxPacket(profile, connection, "HEADER_CG_SAFEBOX_CHECKIN", safeboxCell, position, error);
}

bool Session::SendSafeboxCheckout(int32_t safeboxCell, int32_t position, std::string& error) {
  return SafeboxPacket(profile, connection, "HEADER_CG_SAFEBOX_CHECKOUT", safeboxCell, position, error);
}

bool Session::SendMallCheckout(int32_t mallCell, int32_t position, std::string& error) {
  return SafeboxPacket(profile, connection, "HEADER_CG_MALL_CHECKOUT", mallCell, position, error);
}

// Tells whether an amount survives being written at the width the profile gives the exchange's
// first argument.
bool Session::ExchangeFits(uint64_t first) const {
  const int32_t width = profile.Size("TPacketCGExchange.arg1", 4);
  // Eight bytes hold every uint64_t. Returning here also keeps the shift below under 64 bits,
  // since a shift by 64 is undefined.
  if (width >= 8) return true;
  // A field without bytes can carry no amount, so only zero loses nothing.
  if (width <= 0) return first == 0;
  // Any bit left above the field means the amount is too large. With width 4, 4294967295 leaves 0
  // and fits, while 4294967296 leaves 1 and does not.
  return first >> (8 * width) == 0;
}

bool Session::SendExchange(uint8_t subHeader, uint64_t first, uint8_t second, int32_t position,
                           std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_EXCHANGE", w, error)) return false;
  // A gold amount cut to the field's low bytes would trade another sum.
  if (!ExchangeFits(first)) {
    error = "exchange amount " + std::to_string(first) + " does not fit the profile's field";
    return false;
  }
  w.U8(subHeader);
  // The width lookup and its fallback must match those in ExchangeFits, or the check above would
  // vouch for a different field.
  w.Width(first, profile.Size("TPacketCGExchange.arg1", 4));
  w.U8(second);
  ItemPos(w, position);
  return SendWritten(connection, "HEADER_CG_EXCHANGE", w, error);
}

bool Session::SendDragonSoulRefine(uint8_t subHeader, const std::vector<int32_t>& list, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_DRAGON_SOUL_REFINE", w, error)) return false;
  w.U8(subHeader);
  // The packet has a fixed 15 entries of three bytes. A shorter list is filled up with zeros and
  // entries after the fifteenth are not sent, so the length is 1 + 1 + 45 = 47 bytes in every
  // case.
  for (size_t i = 0; i < 15; ++i) {
    const uint32_t entry = i < list.size() ? uint32_t(list[i]) : 0;
    // The value is split at bit 16, upper part first: 65541 becomes 1 followed by 5.
    w.U8(entry >> 16);
    w.U16(entry);
  }
  return SendWritten(connection, "HEADER_CG_DRAGON_SOUL_REFINE", w, error);
}

bool Session::SendSash(uint8_t subHeader, uint32_t slot, int32_t position, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SASH", w, error)) return false;
  w.U8(subHeader);
  // Fields without a parameter are sent as zeros to hold their places. These five bytes put the
  // slot at offset 7 and the position at 8, and the twelve zeros after it bring the packet to 23
  // bytes.
  w.U8(0);
  w.U32(0);
  w.U8(slot);
  ItemPos(w, position);
  w.U32(0);
  w.U32(0);
  w.U32(0);
  return SendWritten(connection, "HEADER_CG_SASH", w, error);
}

bool Session::SendCubeRenewal(uint8_t subHeader, uint32_t first, uint32_t second, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_CUBE_RENEWAL", w, error)) return false;
  w.U8(subHeader);
  // Both words are written for every sub-header, so the packet stays at 10 bytes even when a
  // request has no use for them.
  w.U32(first);
  w.U32(second);
  return SendWritten(connection, "HEADER_CG_CUBE_RENEWAL", w, error);
}

bool Session::Send67Attr(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_67_ATTR", w, error)) return false;
  // The widths differ within the packet: the first two values get one byte each, the last two get
  // two bytes each, which makes 7 with the header.
  w.U8(first);
  w.U8(second);
  w.U16(third);
  w.U16(fourth);
  return SendWritten(connection, "HEADER_CG_67_ATTR", w, error);
}

bool Session::Send67AttrClose(std::string& error) {
  Writer w;
  // The header is the whole message, so nothing is written between beginning and sending.
  if (!BeginPacket(profile, "HEADER_CG_CLOSE_67_ATTR", w, error)) return false;
  return SendWritten(connection, "HEADER_CG_CLOSE_67_ATTR", w, error);
}

}  // namespace r6net
