#include "net/session.h"

#include "base/monotonic_clock.h"
#include "net/proof.h"
#include "net/stream_keys.h"
#include "net/wire_read.h"

namespace r6net {

Session::Session(const Profile& p) : profile(p), connection(p) {
  for (auto& word : clientKey) word = RandomWord();
}

void Session::Log(const std::string& text) const {
  if (log) log(text);
}

void Session::Note(const std::string& text) const {
  if (note) {
    note(text);
  } else {
    Log(text);
  }
}

bool Session::HeaderIs(const Packet& packet, const char* name) const {
  return profile.ServerHeader(name) == packet.header;
}

std::string Session::PacketName(const Packet& packet) const {
  const ServerPacket* entry = profile.FindServerPacket(packet.header);
  return entry ? entry->name : std::to_string(packet.header);
}

bool Session::Connect(const std::string& host, uint16_t port, std::string& error) {
  phase = -1;
  connection.stop = stop;
  if (!connection.Connect(host, port, timeouts.connectMs, error)) return false;
  Log("connected to " + host + ":" + std::to_string(port));
  return true;
}

bool Session::Next(Packet& packet, int timeoutMs, std::string& error) {
  error.clear();
  if (timeoutMs <= 0) return false;
  connection.stop = stop;
  const int64_t deadline = r6m::MonotonicMs() + timeoutMs;
  // A phase of -1 means none announced yet; it never matches a constant the profile lacks.
  auto phaseIs = [&](const char* name, int32_t fallback) {
    return phase >= 0 && phase == profile.Const(name, fallback);
  };
  for (;;) {
    if (Stopped()) {
      error = "stopped";
      return false;
    }
    int64_t left = deadline - r6m::MonotonicMs();
    if (left <= 0) return false;
    if (!connection.Receive(packet, static_cast<int>(left), error)) return false;

    if (HeaderIs(packet, "HEADER_GC_HANDSHAKE")) {
      const uint32_t number = ReadU32(packet.bytes, 1);
      const uint32_t time = ReadU32(packet.bytes, 5);
      const uint32_t delta = ReadU32(packet.bytes, 9);
      serverTimeBase = time + delta;
      handshakeMs = r6m::MonotonicMs();
      const char* answer = (phaseIs("PHASE_HANDSHAKE", -1) || phase < 0) ? "HEADER_CG_HANDSHAKE"
                                                                         : "HEADER_CG_TIME_SYNC";
      uint8_t header = 0;
      bool sequenced = false;
      if (!profile.ClientPacket(answer, header, sequenced)) {
        error = std::string("profile has no client packet ") + answer;
        return false;
      }
      std::vector<uint8_t> bytes = {header};
      for (uint32_t word : {number, time + 2 * delta, 0u})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
      if (!connection.Send(answer, std::move(bytes), error)) return false;
      continue;
    }
    if (HeaderIs(packet, "HEADER_GC_PING")) {
      uint8_t header = 0;
      bool sequenced = false;
      if (!profile.ClientPacket("HEADER_CG_PONG", header, sequenced)) {
        error = "profile has no client packet HEADER_CG_PONG";
        return false;
      }
      if (!connection.Send("HEADER_CG_PONG", {header}, error)) return false;
      continue;
    }
    if (HeaderIs(packet, "HEADER_GC_PHASE") && packet.bytes.size() >= 2) {
      phase = packet.bytes[1];
      Log("phase " + std::to_string(phase));
      connection.deadPhase = phase == profile.Const("PHASE_DEAD", 6);
    }
    if (profile.Const("LEGACY_TEA", 0) > 0 && !connection.cipherOn && phase >= 0 &&
        !phaseIs("PHASE_HANDSHAKE", -1) && !phaseIs("PHASE_CLOSE", -1)) {
      const TeaKey key = connection.hasProofKey ? connection.proofKey : LegacyKey();
      connection.StartCipher(key, key);
      Note("legacy TEA on");
    }
    if (phaseIs("PHASE_CLOSE", -1)) {
      error = "server closed the session";
      return false;
    }
    if (observer) observer(packet);
    return true;
  }
}

bool Session::WaitPhase(int wanted, int timeoutMs, std::string& error) {
  error.clear();
  const int64_t start = r6m::MonotonicMs();
  Packet packet;
  for (;;) {
    if (phase >= 0 && phase == wanted) return true;
    int64_t left = start + timeoutMs - r6m::MonotonicMs();
    if (left <= 0 || !Next(packet, static_cast<int>(left), error)) break;
  }
  if (error.empty()) error = "timed out waiting for phase " + std::to_string(wanted);
  return false;
}

bool Session::Pump(int durationMs, std::map<std::string, int>* counts, std::string& error) {
  error.clear();
  if (durationMs <= 0) return true;
  const int64_t end = r6m::MonotonicMs() + durationMs;
  Packet packet;
  for (;;) {
    int64_t left = end - r6m::MonotonicMs();
    if (left <= 0) return true;
    if (!Next(packet, static_cast<int>(left), error)) return error.empty();
    if (counts) ++(*counts)[PacketName(packet)];
  }
}

bool Session::KeepAlive(int durationMs, std::string& error) { return Pump(durationMs, nullptr, error); }

bool Session::Pump(int durationMs, std::map<std::string, int>& counts, std::string& error) {
  return Pump(durationMs, &counts, error);
}

uint32_t Session::ServerTime() const {
  return serverTimeBase + static_cast<uint32_t>(r6m::MonotonicMs() - handshakeMs);
}

std::vector<std::string> Session::MissingProfileEntries() const {
  static const std::vector<std::string> kWanted = {
      "const ID_MAX_NUM", "const PASS_MAX_NUM", "const PLAYER_PER_ACCOUNT4",
      "const CHARACTER_NAME_MAX_LEN", "const PHASE_HANDSHAKE", "const PHASE_LOGIN",
      "const PHASE_SELECT", "const PHASE_LOADING", "const PHASE_GAME", "const PHASE_AUTH",
      "const PHASE_CLOSE", "size TPacketCGLogin3", "size TPacketCGLogin2", "size TPacketCGHandshake",
      "size TSimplePlayerInformation", "offset TPacketGCAuthSuccess.dwLoginKey",
      "offset TPacketGCAuthSuccess.bResult", "offset TPacketGCLoginSuccess4.akSimplePlayerInformation",
      "offset TSimplePlayerInformation.dwID", "offset TSimplePlayerInformation.szName",
      "cg HEADER_CG_HANDSHAKE", "cg HEADER_CG_TIME_SYNC", "cg HEADER_CG_PONG", "cg HEADER_CG_LOGIN2",
      "cg HEADER_CG_LOGIN3", "cg HEADER_CG_CHARACTER_SELECT", "cg HEADER_CG_ENTERGAME"};
  std::vector<std::string> missing = profile.Missing(kWanted);
  for (const char* name : {"HEADER_GC_HANDSHAKE", "HEADER_GC_PHASE", "HEADER_GC_PING",
                           "HEADER_GC_AUTH_SUCCESS", "HEADER_GC_LOGIN_FAILURE",
                           "HEADER_GC_LOGIN_SUCCESS4"})
    if (profile.ServerHeader(name) < 0) missing.push_back(std::string("gc ") + name);
  return missing;
}

}  // namespace r6net
