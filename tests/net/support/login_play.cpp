/*
 * Plays the server's half of a client's login over a scripted link, as steps that return false at
 * the first failure so a script can chain them. Opening a connection runs the optional proof, the
 * handshake exchange and a switch to the wanted phase; login, selection and entering the game then
 * follow on the same link. PlayState carries keys from step to step: the proof's stream key is
 * used when the first cipher starts, and the client key read from a login packet feeds the cipher
 * swap at game login.
 */
#include "tests/net/support/login_play.h"

#include "net/stream_keys.h"

namespace r6test {

Play::Play() : legacyKey(r6net::LegacyKey()), coreKey(r6net::GameCoreKey()) {}

// The lowest byte holds the first octet, so 127 fills bits 0 to 7 and the final 1 sits in bits 24
// to 31, giving 0x0100007F.
uint32_t Loopback() { return 127u | 1u << 24; }

bool SendPhase(ServerLink& link, const Play& play, int phase, PlayState& state) {
  const auto& p = link.profile;
  if (!link.Send("HEADER_GC_PHASE", {{"phase", phase}})) return false;
  // The phase packet has already gone out, so the client reads it before the cipher starts. The
  // sendCipher() test makes this a one-time start: later phase changes leave the running keys
  // alone, including those swapped in at game login.
  if (p.Options().legacyTea > 0 && !link.sendCipher() && phase != p.Const("PHASE_HANDSHAKE") &&
      phase != p.Const("PHASE_CLOSE")) {
    // Both directions begin with the same key; the key agreed in the proof wins over the
    // configured legacy key.
    const r6net::TeaKey key = state.hasStreamKey ? state.streamKey : play.legacyKey;
    link.StartSendCipher(key);
    link.StartReceiveCipher(key);
  }
  return true;
}

bool OpenConnection(ServerLink& link, const Play& play, int phase, PlayState& state) {
  // The proof has to come before any phase, because it fills the stream key that SendPhase picks
  // when it first turns the cipher on.
  if (play.identity) {
    if (!link.ServeProof(*play.identity, &state.streamKey)) return false;
    state.hasStreamKey = true;
  }
  const auto& p = link.profile;
  if (!SendPhase(link, play, p.Const("PHASE_HANDSHAKE"), state)) return false;
  if (!link.Send("HEADER_GC_HANDSHAKE",
                 {{"dwHandshake", int64_t(play.handshake)}, {"dwTime", int64_t(play.serverTime)},
                  {"lDelta", int64_t(play.delta)}}))
    return false;
  std::vector<uint8_t> answer;
  if (!link.Expect("HEADER_CG_HANDSHAKE", &answer)) return false;
  if (answer.size() != 13) return link.Fail("handshake answer is not 13 bytes");
  return SendPhase(link, play, phase, state);
}

// Reads a fixed-width text field up to its first zero byte. A field filled to its full width has
// no terminator and is still read whole, and a packet shorter than the field ends the text early.
static std::string FieldText(const std::vector<uint8_t>& packet, int offset, int width) {
  std::string text;
  for (int i = offset; i < offset + width && size_t(i) < packet.size() && packet[size_t(i)]; ++i)
    text += char(packet[size_t(i)]);
  return text;
}

static r6net::TeaKey ClientKeyOf(const std::vector<uint8_t>& packet, int offset) {
  return r6net::TeaKeyFromBytes(packet.data() + offset);
}

bool ReadAuthLogin(ServerLink& link, std::string& user, std::string& password, PlayState& state) {
  const auto& p = link.profile;
  std::vector<uint8_t> packet;
  if (!link.Expect("HEADER_CG_LOGIN3", &packet)) return false;
  user = FieldText(packet, p.Offset("TPacketCGLogin3", "login"), p.FieldWidth("TPacketCGLogin3", "login"));
  password = FieldText(packet, p.Offset("TPacketCGLogin3", "passwd"), p.FieldWidth("TPacketCGLogin3", "passwd"));
  state.clientKey = ClientKeyOf(packet, p.Offset("TPacketCGLogin3", "adwClientKey"));
  return true;
}

// Starts from the packet the profile builds and writes each character into its place in two
// parallel arrays, the records and the guild names. A character with index 3 goes into record 3
// even when it is first in the vector, and gets x 1003 and y 2003. Positions must lie within the
// packet's slots, and a repeated position overwrites the earlier character.
std::vector<uint8_t> LoginSuccess(const GeneratedProfile& p, const std::vector<PlayCharacter>& list) {
  std::vector<uint8_t> bytes = p.Build("HEADER_GC_LOGIN_SUCCESS4");
  const int listAt = p.Offset("TPacketGCLoginSuccess4", "akSimplePlayerInformation");
  const int guildAt = p.Offset("TPacketGCLoginSuccess4", "guild_name");
  const int record = p.Size("TSimplePlayerInformation");
  const int guildWidth = p.Const("GUILD_NAME_MAX_LEN") + 1;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& c = list[i];
    const int at = c.index >= 0 ? c.index : int(i);
    p.Put(bytes, size_t(listAt + at * record), "TSimplePlayerInformation",
          {{"dwID", int64_t(c.id)}, {"szName", c.name}, {"byJob", c.job}, {"byLevel", c.level},
           {"lAddr", int64_t(c.addr)}, {"wPort", int(c.port)}, {"x", 1000 + at}, {"y", 2000 + at}});
    // Guild names are packed one after another, guildWidth bytes apart; longer names are cut at
    // that width.
    for (size_t k = 0; k < c.guild.size() && int(k) < guildWidth; ++k)
      bytes[size_t(guildAt + at * guildWidth) + k] = uint8_t(c.guild[k]);
  }
  return bytes;
}

bool ServeGameLogin(ServerLink& link, const Play& play, uint32_t expectedKey,
                    const std::vector<PlayCharacter>& list, int empire, PlayState& state) {
  return OpenConnection(link, play, link.profile.Const("PHASE_LOGIN"), state) &&
         ServeGameLoginOpen(link, play, expectedKey, list, empire, state);
}

bool ServeGameLoginOpen(ServerLink& link, const Play& play, uint32_t expectedKey,
                        const std::vector<PlayCharacter>& list, int empire, PlayState& state) {
  const auto& p = link.profile;
  std::vector<uint8_t> packet;
  if (!link.Expect("HEADER_CG_LOGIN2", &packet)) return false;
  const int keyAt = p.Offset("TPacketCGLogin2", "dwLoginKey");
  // The key travels lowest byte first. The top byte is widened to unsigned before its shift so
  // that it can't run into the sign bit.
  const uint32_t key = uint32_t(packet[size_t(keyAt)] | packet[size_t(keyAt) + 1] << 8 |
                                packet[size_t(keyAt) + 2] << 16 | uint32_t(packet[size_t(keyAt) + 3]) << 24);
  if (key != expectedKey) return link.Fail("game login with the wrong key");
  state.clientKey = ClientKeyOf(packet, p.Offset("TPacketCGLogin2", "adwClientKey"));
  if (p.Options().legacyTea > 0) {
    // The two directions get different keys from here on: the client's packets are read with its
    // own key, while the server sends with that key's bytes enciphered under the core key. Bytes
    // are taken lowest first from each word, so i = 5 is bits 8 to 15 of word 1. The swap comes
    // after the login was read under the old key and before the replies, which therefore already
    // use the new one.
    uint8_t derived[16];
    for (int i = 0; i < 16; ++i) derived[i] = uint8_t(state.clientKey[size_t(i / 4)] >> (8 * (i % 4)));
    r6net::TeaEncrypt(derived, 16, play.coreKey);
    link.StartReceiveCipher(state.clientKey);
    link.StartSendCipher(r6net::TeaKeyFromBytes(derived));
  }
  // An empire of 0 or less means that no empire packet is sent, and the list comes first.
  if (empire > 0 && !link.Send("HEADER_GC_EMPIRE", {{"bEmpire", empire}})) return false;
  if (!link.SendPacket(LoginSuccess(p, list))) return false;
  return SendPhase(link, play, p.Const("PHASE_SELECT"), state);
}

bool ServeSelect(ServerLink& link, int index, const std::string& mainPacket, const Fields& fields) {
  std::vector<uint8_t> packet;
  if (!link.Expect("HEADER_CG_CHARACTER_SELECT", &packet)) return false;
  // The chosen slot is the byte right after the header, hence the size check before it is read.
  if (packet.size() < 2 || packet[1] != index) return link.Fail("selected another slot");
  return link.Send(mainPacket, fields);
}

bool ServeEnter(ServerLink& link, const Play& play, PlayState& state) {
  const auto& p = link.profile;
  // A negative timestamp in the profile's options means no version packet is awaited; otherwise it
  // must come before the enter-game packet.
  if (p.Options().clientVersionTimestamp >= 0 && !link.Expect("HEADER_CG_CLIENT_VERSION2")) return false;
  if (!link.Expect("HEADER_CG_ENTERGAME")) return false;
  return SendPhase(link, play, p.Const("PHASE_LOADING"), state) &&
         SendPhase(link, play, p.Const("PHASE_GAME"), state);
}

}  // namespace r6test
