// Login at the authentication server and a game core, and the character list.
#include "base/log.h"
#include "net/packet_writer.h"
#include "net/session.h"
#include "net/stream_keys.h"
#include "net/wire_read.h"

namespace r6net {
namespace {

constexpr int32_t kMaxSlots = 256;

// A field width the login packets cannot do without.
bool Width(const Profile& profile, const char* name, int32_t& width, std::string& error) {
  width = profile.Const(name, -1);
  if (width < 0) {
    error = std::string("profile has no ") + name;
    return false;
  }
  return true;
}

std::string StatusText(const Profile& profile, const Packet& packet) {
  return ReadText(packet.bytes, 1, int64_t(profile.Const("LOGIN_STATUS_MAX_LEN", 8)) + 1);
}

// "<server> refused: <status word>", or without the word when it sent none.
std::string Refusal(const std::string& server, const std::string& status) {
  return status.empty() ? server + " refused the login without a reason"
                        : server + " refused: " + status;
}

}  // namespace

bool Session::AuthLogin(const std::string& host, uint16_t port, const std::string& userName,
                        const std::string& password, uint32_t& keyOut, std::string& error) {
  if (!Connect(host, port, error)) return false;
  if (!WaitPhase(profile.Const("PHASE_AUTH", -1), timeouts.phaseMs, error)) return false;

  int32_t idMax = 0, passMax = 0;
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_LOGIN3", w, error) || !Width(profile, "ID_MAX_NUM", idMax, error) ||
      !Width(profile, "PASS_MAX_NUM", passMax, error))
    return false;
  w.Text(userName, size_t(idMax) + 1);
  SecretSpan secret{w.bytes.size(), 0};
  w.Text(password, size_t(passMax) + 1);
  for (uint32_t word : clientKey) w.U32(word);
  secret.end = w.bytes.size();
  if (int64_t(w.bytes.size()) != profile.Size("TPacketCGLogin3", -1)) {
    error = "login packet layout does not match the profile";
    return false;
  }
  if (!connection.cipherOn)
    r6m::LogHidden(true, "network: the password is sent unenciphered (the profile has no LEGACY_TEA)");
  if (!connection.Send("HEADER_CG_LOGIN3", std::move(w.bytes), error, secret)) return false;

  Packet packet;
  for (;;) {
    if (!Next(packet, timeouts.answerMs, error)) {
      if (error.empty()) error = "no answer from the auth server";
      return false;
    }
    if (HeaderIs(packet, "HEADER_GC_AUTH_SUCCESS")) {
      const uint32_t key = ReadU32(packet.bytes, profile.Offset("TPacketGCAuthSuccess.dwLoginKey", -1));
      const int32_t resultAt = profile.Offset("TPacketGCAuthSuccess.bResult", -1);
      const bool accepted = resultAt >= 0 && size_t(resultAt) < packet.bytes.size() &&
                            packet.bytes[size_t(resultAt)] != 0;
      connection.Close();
      if (key == 0 || !accepted) {
        error = "auth server rejected the login";
        return false;
      }
      keyOut = key;
      return true;
    }
    if (HeaderIs(packet, "HEADER_GC_LOGIN_FAILURE")) {
      // The client's status says "login failed: " before it.
      error = Refusal("auth server", StatusText(profile, packet));
      connection.Close();
      return false;
    }
  }
}

bool Session::GameLogin(const std::string& host, uint16_t port, const std::string& userName,
                        uint32_t key, std::vector<CharacterSlot>& slots, std::string& error) {
  if (!Connect(host, port, error)) return false;
  if (!WaitPhase(profile.Const("PHASE_LOGIN", -1), timeouts.phaseMs, error)) return false;
  gamePort = port;

  int32_t idMax = 0;
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_LOGIN2", w, error) || !Width(profile, "ID_MAX_NUM", idMax, error))
    return false;
  w.Text(userName, size_t(idMax) + 1);
  SecretSpan secret{w.bytes.size(), 0};
  w.U32(key);
  for (uint32_t word : clientKey) w.U32(word);
  secret.end = w.bytes.size();
  if (int64_t(w.bytes.size()) != profile.Size("TPacketCGLogin2", -1)) {
    error = "game login packet layout does not match the profile";
    return false;
  }
  if (!connection.Send("HEADER_CG_LOGIN2", std::move(w.bytes), error, secret)) return false;

  if (profile.Const("LEGACY_TEA", 0) > 0) {
    // The core answers under the client key enciphered with the game-core key.
    uint8_t derived[16];
    for (int i = 0; i < 16; ++i) derived[i] = uint8_t(clientKey[size_t(i / 4)] >> (8 * (i % 4)));
    TeaEncrypt(derived, sizeof derived, GameCoreKey());
    connection.StartCipher(clientKey, TeaKeyFromBytes(derived));
  }

  const int32_t perAccount = profile.Const("PLAYER_PER_ACCOUNT4", -1);
  const int32_t recordSize = profile.Size("TSimplePlayerInformation", -1);
  const int32_t listAt = profile.Offset("TPacketGCLoginSuccess4.akSimplePlayerInformation", -1);
  const int32_t guildAt = profile.Offset("TPacketGCLoginSuccess4.guild_name", -1);
  const int64_t guildWidth = int64_t(profile.Const("GUILD_NAME_MAX_LEN", 12)) + 1;
  bool listArrived = false;
  Packet packet;
  for (;;) {
    if (!Next(packet, timeouts.answerMs, error)) {
      if (error.empty()) error = "no character list from the game server";
      return false;
    }
    if (HeaderIs(packet, "HEADER_GC_LOGIN_FAILURE")) {
      error = Refusal("game server", StatusText(profile, packet));
      return false;
    }
    if (HeaderIs(packet, "HEADER_GC_EMPIRE") && packet.bytes.size() >= 2) empire = packet.bytes[1];
    if (HeaderIs(packet, "HEADER_GC_LOGIN_SUCCESS4")) {
      slots.clear();
      // Slot indexes travel as one byte (selection, creation), so a longer list is a damaged profile.
      for (int32_t i = 0; i < perAccount && i < kMaxSlots && recordSize > 0 && listAt >= 0; ++i) {
        const int64_t base = int64_t(listAt) + int64_t(i) * recordSize;
        if (base >= int64_t(packet.bytes.size())) break;
        CharacterSlot slot = ReadCharacter(packet.bytes, base);
        if (slot.id == 0) continue;
        slot.index = i;
        if (guildAt >= 0) slot.guildName = ReadText(packet.bytes, guildAt + i * guildWidth, guildWidth);
        slots.push_back(std::move(slot));
      }
      listArrived = true;
    }
    if (listArrived && phase >= 0 && phase == profile.Const("PHASE_SELECT", -1)) return true;
  }
}

CharacterSlot Session::ReadCharacter(const std::vector<uint8_t>& bytes, int64_t base) const {
  // A field the profile does not place reads 0.
  auto at = [&](const char* field) -> int64_t {
    int32_t offset = profile.Offset(std::string("TSimplePlayerInformation.") + field, -1);
    return offset < 0 ? -1 : base + offset;
  };
  CharacterSlot slot;
  slot.id = ReadU32(bytes, at("dwID"));
  slot.name = ReadText(bytes, at("szName"), int64_t(profile.Const("CHARACTER_NAME_MAX_LEN", 24)) + 1);
  slot.job = ReadU8(bytes, at("byJob"));
  slot.level = ReadU8(bytes, at("byLevel"));
  slot.changeName = ReadU8(bytes, at("bChangeName")) != 0;
  slot.playMinutes = ReadU32(bytes, at("dwPlayMinutes"));
  slot.st = ReadU8(bytes, at("byST"));
  slot.ht = ReadU8(bytes, at("byHT"));
  slot.dx = ReadU8(bytes, at("byDX"));
  slot.iq = ReadU8(bytes, at("byIQ"));
  slot.mainPart = ReadU16(bytes, at("wMainPart"));
  slot.hairPart = ReadU16(bytes, at("wHairPart"));
  slot.x = static_cast<int32_t>(ReadU32(bytes, at("x")));
  slot.y = static_cast<int32_t>(ReadU32(bytes, at("y")));
  slot.addr = ReadU32(bytes, at("lAddr"));
  slot.port = ReadU16(bytes, at("wPort"));
  return slot;
}

bool Session::CreateCharacter(int index, const std::string& name, int job, int shape,
                              CharacterSlot& slot, int& failureCode, std::string& error) {
  int32_t nameMax = 0;
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_CHARACTER_CREATE", w, error) ||
      !Width(profile, "CHARACTER_NAME_MAX_LEN", nameMax, error))
    return false;
  w.U8(uint32_t(index));
  w.Text(name, size_t(nameMax) + 1);
  w.U16(uint32_t(job));
  w.U8(uint32_t(shape));
  w.U32(0);
  if (!connection.Send("HEADER_CG_CHARACTER_CREATE", std::move(w.bytes), error)) return false;

  Packet packet;
  for (;;) {
    if (!Next(packet, timeouts.answerMs, error)) {
      if (error.empty()) error = "no answer to the character creation";
      return false;
    }
    if (HeaderIs(packet, "HEADER_GC_PLAYER_CREATE_SUCCESS")) {
      slot = ReadCharacter(packet.bytes, profile.Offset("TPacketGCPlayerCreateSuccess.player", 2));
      slot.index = ReadU8(packet.bytes, profile.Offset("TPacketGCPlayerCreateSuccess.bAccountCharacterIndex", 1));
      return true;
    }
    if (HeaderIs(packet, "HEADER_GC_PLAYER_CREATE_FAILURE")) {
      failureCode = ReadU8(packet.bytes, 1);
      error = "character creation refused";
      return false;
    }
  }
}

bool Session::DeleteCharacter(int index, const std::string& code, int& failureCode,
                              uint32_t& failureValue, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_CHARACTER_DELETE", w, error)) return false;
  w.U8(uint32_t(index));
  SecretSpan secret{w.bytes.size(), 0};
  w.Text(code, 8);
  secret.end = w.bytes.size();
  if (!connection.Send("HEADER_CG_CHARACTER_DELETE", std::move(w.bytes), error, secret)) return false;
  failureCode = 0;
  failureValue = 0;

  Packet packet;
  for (;;) {
    if (!Next(packet, timeouts.answerMs, error)) {
      if (error.empty()) error = "no answer to the character deletion";
      return false;
    }
    if (HeaderIs(packet, "HEADER_GC_PLAYER_DELETE_SUCCESS")) return true;
    if (HeaderIs(packet, "HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID")) {
      failureCode = ReadU8(packet.bytes, 1);
      if (packet.bytes.size() > 5) failureValue = ReadU32(packet.bytes, 2);
      error = "character deletion refused";
      return false;
    }
  }
}

bool Session::ChooseEmpire(int chosen, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_EMPIRE", w, error)) return false;
  w.U8(uint32_t(chosen));
  if (!connection.Send("HEADER_CG_EMPIRE", std::move(w.bytes), error)) return false;
  empire = chosen;
  return true;
}

bool Session::Login(const std::string& host, uint16_t authPort, uint16_t port,
                    const std::string& userName, const std::string& password,
                    std::vector<CharacterSlot>& slots, std::string& error) {
  Log("auth " + host + ":" + std::to_string(authPort));
  uint32_t key = 0;
  if (!AuthLogin(host, authPort, userName, password, key, error)) return false;
  Log("channel " + host + ":" + std::to_string(port));
  if (!GameLogin(host, port, userName, key, slots, error)) return false;
  user = userName;
  loginHost = host;
  loginPort = port;
  loginKey = key;
  corePorts.clear();
  return true;
}

}  // namespace r6net
