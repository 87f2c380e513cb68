// Selecting a character, entering the game and following warps.
#include <cstdint>
#include <cstring>

#include "net/packet_writer.h"
#include "net/session.h"
#include "net/wire_read.h"

namespace r6net {
namespace {

constexpr char kLoadFailure[] =
    "server did not load the character (already online, or the database failed to load it; "
    "check the game core log)";

// The structure of each main-character packet that carries position and music fields.
const char* VariantStructure(const std::string& name) {
  if (name == "HEADER_GC_MAIN_CHARACTER") return "TPacketGCMainCharacter";
  if (name == "HEADER_GC_MAIN_CHARACTER2_EMPIRE") return "TPacketGCMainCharacter2_EMPIRE";
  if (name == "HEADER_GC_MAIN_CHARACTER3_BGM") return "TPacketGCMainCharacter3_BGM";
  if (name == "HEADER_GC_MAIN_CHARACTER4_BGM_VOL") return "TPacketGCMainCharacter4_BGM_VOL";
  return nullptr;
}

const CharacterSlot* FindById(const std::vector<CharacterSlot>& slots, uint32_t id) {
  for (const auto& slot : slots)
    if (slot.id == id) return &slot;
  return nullptr;
}

}  // namespace

bool Session::WarpTarget(const Packet& packet, std::string& host, uint16_t& port) const {
  if (!HeaderIs(packet, "HEADER_GC_WARP")) return false;
  host = DottedQuad(ReadU32(packet.bytes, profile.Offset("TPacketGCWarp.lAddr", -1)));
  port = ReadU16(packet.bytes, profile.Offset("TPacketGCWarp.wPort", -1));
  return true;
}

void Session::ReadMainCharacter(const Packet& packet, const std::string& name, MainCharacter& character) {
  const auto& b = packet.bytes;
  character.vid = ReadU32(b, profile.Offset("TPacketGCMainCharacter.dwVID", 1));
  character.race = ReadU16(b, profile.Offset("TPacketGCMainCharacter.wRaceNum", 5));
  character.name = ReadText(b, profile.Offset("TPacketGCMainCharacter.szName", 7),
                            int64_t(profile.Const("CHARACTER_NAME_MAX_LEN", 24)) + 1);

  const char* structure = VariantStructure(name);
  if (!structure) return;
  auto offset = [&](const char* field) { return profile.Offset(std::string(structure) + "." + field, -1); };
  const int32_t xAt = offset("lX");
  if (xAt < 0) return;
  character.x = static_cast<int32_t>(ReadU32(b, xAt));
  character.y = static_cast<int32_t>(ReadU32(b, offset("lY")));
  const int32_t zAt = offset("lZ");
  character.z = static_cast<int32_t>(ReadU32(b, zAt));
  if (int32_t at = offset("szBGMName"); at >= 0) character.music = ReadText(b, at, 25);
  if (int32_t at = offset("fBGMVol"); at >= 0) {
    uint32_t bits = ReadU32(b, at);
    std::memcpy(&character.musicVolume, &bits, sizeof bits);
  }
  const int32_t empireAt = offset("byEmpire");
  if (empireAt >= 0) empire = ReadU8(b, empireAt);
  // Wide arithmetic: a damaged profile may place byEmpire or lZ at the top of the int range.
  int64_t groupFallback = empireAt >= 0 ? int64_t(empireAt) + 1 : (zAt >= 0 ? int64_t(zAt) + 4 : -1);
  if (groupFallback > INT32_MAX) groupFallback = -1;  // past the end of any packet anyway
  const int32_t groupAt =
      profile.Offset(std::string(structure) + ".bySkillGroup", static_cast<int32_t>(groupFallback));
  if (groupAt >= 0 && size_t(groupAt) < b.size()) character.skillGroup = b[size_t(groupAt)];
}

bool Session::SelectCharacter(int index, MainCharacter& character, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_CHARACTER_SELECT", w, error)) return false;
  w.U8(uint32_t(index));
  if (!connection.Send("HEADER_CG_CHARACTER_SELECT", std::move(w.bytes), error)) return false;
  warpPort = 0;

  Packet packet;
  std::string name;
  for (;;) {
    if (!Next(packet, timeouts.selectMs, error)) {
      if (error.empty()) error = kLoadFailure;
      return false;
    }
    if (WarpTarget(packet, warpHost, warpPort)) {
      error = "the character is on another core";
      return false;
    }
    name = PacketName(packet);
    if (name.rfind("HEADER_GC_MAIN_CHARACTER", 0) == 0) break;
  }
  ReadMainCharacter(packet, name, character);
  Log("main character packet: " + name + (character.music.empty() ? "" : ", music " + character.music));

  const int32_t timestamp = profile.Const("CLIENT_VERSION_TIMESTAMP", -1);
  uint8_t header = 0;
  bool sequenced = false;
  const char* versionName = profile.ClientPacket("HEADER_CG_CLIENT_VERSION2", header, sequenced)
                                ? "HEADER_CG_CLIENT_VERSION2"
                            : profile.ClientPacket("HEADER_CG_CLIENT_VERSION", header, sequenced)
                                ? "HEADER_CG_CLIENT_VERSION"
                                : nullptr;
  if (!versionName || timestamp < 0) {
    Log("profile has no client version; the server may disconnect after entering the game");
    return true;
  }
  BeginPacket(profile, versionName, w, error);
  w.Text("sarnu2-mobile", 33);
  w.Text(std::to_string(timestamp), 33);
  const int32_t size = profile.Size("TPacketCGClientVersion2", -1);
  if (size >= 0 && size_t(size) != w.bytes.size()) {
    error = "client version packet layout does not match the profile";
    return false;
  }
  return connection.Send(versionName, std::move(w.bytes), error);
}

bool Session::EnterGame(std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ENTERGAME", w, error)) return false;
  const int32_t size = profile.Size("TPacketCGEnterGame", 1);
  if (size > 1) {
    const int32_t locale = profile.Const("LOCALE_ES", -1);
    w.U8(uint32_t(language > 0 ? language : locale > 0 ? locale : 1));
    w.ZerosUntil(size);
  }
  if (!connection.Send("HEADER_CG_ENTERGAME", std::move(w.bytes), error)) return false;
  return WaitPhase(profile.Const("PHASE_GAME", -1), timeouts.enterMs, error);
}

bool Session::Enter(int slotIndex, const std::vector<CharacterSlot>& slots, MainCharacter& character,
                    std::string& error) {
  std::vector<CharacterSlot> list = slots;
  const CharacterSlot* chosen = nullptr;
  for (const auto& slot : list)
    if (slotIndex < 0 || slot.index == slotIndex) {
      chosen = &slot;
      break;
    }
  if (!chosen) {
    error = "character slot " + std::to_string(slotIndex) + " is empty";
    return false;
  }
  CharacterSlot slot = *chosen;

  auto known = corePorts.find(slot.id);
  const uint16_t corePort = known != corePorts.end() ? known->second : slot.port;
  const uint16_t current = gamePort != 0 ? gamePort : loginPort;
  if (corePort != 0 && corePort != current) {
    const std::string host = slot.addr != 0 ? DottedQuad(slot.addr) : loginHost;
    Log("character lives on core " + host + ":" + std::to_string(corePort));
    if (!GameLogin(host, corePort, user, loginKey, list, error)) return false;
    const CharacterSlot* there = FindById(list, slot.id);
    if (!there) {
      error = "character missing on its core";
      return false;
    }
    slot = *there;
  }

  characterId = slot.id;
  Log("select " + slot.name);
  if (!SelectCharacter(slot.index, character, error)) {
    if (warpPort == 0) return false;
    const std::string host = warpHost.empty() || warpHost == "0.0.0.0" ? loginHost : warpHost;
    const uint16_t port = warpPort;
    Log("character sent to core " + host + ":" + std::to_string(port));
    if (!GameLogin(host, port, user, loginKey, list, error)) return false;
    const CharacterSlot* there = FindById(list, characterId);
    if (!there) {
      error = "character missing on its core";
      return false;
    }
    if (!SelectCharacter(there->index, character, error)) return false;
  }
  Log("enter game");
  if (!EnterGame(error)) return false;
  corePorts[characterId] = gamePort;
  return true;
}

bool Session::LoginAndEnter(const std::string& host, uint16_t authPort, uint16_t port,
                            const std::string& userName, const std::string& password, int slotIndex,
                            MainCharacter& character, std::string& error) {
  std::vector<CharacterSlot> slots;
  if (!Login(host, authPort, port, userName, password, slots, error)) return false;
  if (slots.empty()) {
    error = "the account has no characters";
    return false;
  }
  return Enter(slotIndex, slots, character, error);
}

bool Session::Rejoin(const std::string& host, uint16_t port, MainCharacter& character, std::string& error) {
  Log("warp to " + host + ":" + std::to_string(port));
  std::vector<CharacterSlot> list;
  if (!GameLogin(host, port, user, loginKey, list, error)) return false;
  const CharacterSlot* slot = FindById(list, characterId);
  if (!slot) {
    error = "character missing after the warp";
    return false;
  }
  if (!SelectCharacter(slot->index, character, error) || !EnterGame(error)) return false;
  corePorts[characterId] = gamePort;
  return true;
}

}  // namespace r6net
