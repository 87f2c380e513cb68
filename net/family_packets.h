#pragma once
// Builders shared by several client packets of one kind.
#include <cstdint>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/profile.h"

namespace r6net {

// HEADER_CG_GUILD: sub-header from a profile constant (0xFF when missing), payload.
bool GuildPacket(const Profile& profile, Connection& connection, const std::string& subHeaderName,
                 const std::vector<uint8_t>& payload, std::string& error);
// The named packet: u32 value, then u8 extra only when extra is 0 or more.
bool PartyPacket(const Profile& profile, Connection& connection, const std::string& name,
                 uint32_t value, int extra, std::string& error);
// The named packet: u8 cell, item position.
bool SafeboxPacket(const Profile& profile, Connection& connection, const std::string& name, int cell,
                   int32_t position, std::string& error);
// HEADER_CG_SHOP: u8 sub-header, zeros up to the size of TPacketCGShop, payload.
bool ShopPacket(const Profile& profile, Connection& connection, int subHeader,
                const std::vector<uint8_t>& payload, std::string& error);
// HEADER_CG_OFFLINE_SHOP: TPacketCGShop laid out by the profile.
bool OfflineShopPacket(const Profile& profile, Connection& connection, int subHeader, uint32_t vid,
                       int position, std::string& error);
// HEADER_CG_SWITCHBOT: u32 length, u8 sub-header, u8 slot, zeros up to TPacketCGSwitchbot, payload.
bool SwitchbotPacket(const Profile& profile, Connection& connection, int subHeader, int slot,
                     const std::vector<uint8_t>& payload, std::string& error);
// HEADER_CG_MESSENGER: u8 sub-header, payload.
bool MessengerPacket(const Profile& profile, Connection& connection, int subHeader,
                     const std::vector<uint8_t>& payload, std::string& error);

}  // namespace r6net
