/*
 * Builds client packets whose kinds share a body layout, and sends them. Each function starts a
 * writer with BeginPacket, appends the fields in wire order and passes the result to SendWritten
 * under the same packet name. No state is kept between calls, and a failed BeginPacket ends the
 * call before anything is sent.
 */
#include "net/family_packets.h"

#include "net/packet_send.h"
#include "net/packet_writer.h"

namespace r6net {

bool GuildPacket(const Profile& profile, Connection& connection, const std::string& subHeaderName,
                 const std::vector<uint8_t>& payload, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_GUILD", w, error)) return false;
  // Looked up by name, so the number follows the profile.
  w.U8(static_cast<uint32_t>(profile.Const(subHeaderName, -1)));
  w.Append(payload);
  return SendWritten(connection, "HEADER_CG_GUILD", w, error);
}

bool PartyPacket(const Profile& profile, Connection& connection, const std::string& name,
                 uint32_t value, int extra, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, name, w, error)) return false;
  w.U32(value);
  // Zero is a real value and is written; a negative one makes the packet a byte shorter.
  if (extra >= 0) w.U8(static_cast<uint32_t>(extra));
  return SendWritten(connection, name, w, error);
}

bool SafeboxPacket(const Profile& profile, Connection& connection, const std::string& name, int cell,
                   int32_t position, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, name, w, error)) return false;
  w.U8(static_cast<uint32_t>(cell));
  ItemPos(w, position);
  return SendWritten(connection, name, w, error);
}

bool ShopPacket(const Profile& profile, Connection& connection, int subHeader,
                const std::vector<uint8_t>& payload, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SHOP", w, error)) return false;
  w.U8(static_cast<uint32_t>(subHeader));
  // The payload must start where the profile's struct ends, so a struct size of 4 puts zeros
  // between the sub-header and the payload.
  w.ZerosUntil(profile.Size("TPacketCGShop", 2));
  w.Append(payload);
  return SendWritten(connection, "HEADER_CG_SHOP", w, error);
}

bool OfflineShopPacket(const Profile& profile, Connection& connection, int subHeader, uint32_t vid,
                       int position, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_OFFLINE_SHOP", w, error)) return false;
  // The struct is filled with zeros first and the fields are then placed inside it, so bytes that
  // no field covers stay zero.
  w.ZerosUntil(profile.Size("TPacketCGShop", 58));
  PutField(w, profile, "TPacketCGShop", "subheader", static_cast<uint32_t>(subHeader), 1);
  PutField(w, profile, "TPacketCGShop", "vid", vid, 4);
  PutField(w, profile, "TPacketCGShop", "pos", static_cast<uint32_t>(position), 1);
  return SendWritten(connection, "HEADER_CG_OFFLINE_SHOP", w, error);
}

bool SwitchbotPacket(const Profile& profile, Connection& connection, int subHeader, int slot,
                     const std::vector<uint8_t>& payload, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SWITCHBOT", w, error)) return false;
  const int32_t size = profile.Size("TPacketCGSwitchbot", 7);
  // The length covers the fixed part and the payload: a size of 7 with 10 payload bytes gives 17.
  // The fallback of 7 is the header, this u32, the sub-header and the slot, 1 + 4 + 1 + 1.
  w.U32(static_cast<uint32_t>(size + static_cast<int64_t>(payload.size())));
  w.U8(static_cast<uint32_t>(subHeader));
  w.U8(static_cast<uint32_t>(slot));
  w.ZerosUntil(size);
  w.Append(payload);
  return SendWritten(connection, "HEADER_CG_SWITCHBOT", w, error);
}

bool MessengerPacket(const Profile& profile, Connection& connection, int subHeader,
                     const std::vector<uint8_t>& payload, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_MESSENGER", w, error)) return false;
  w.U8(static_cast<uint32_t>(subHeader));
  // Follows the sub-header directly, with no padding to a struct size.
  w.Append(payload);
  return SendWritten(connection, "HEADER_CG_MESSENGER", w, error);
}

}  // namespace r6net
