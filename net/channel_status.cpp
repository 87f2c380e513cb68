/*
 * Asks a game server for its channel states over a connection that lives for one call.
 * QueryChannelStates checks that the profile knows both packets, connects and sends the request.
 * ReadAnswerHeader then skips other packets until the answer's header, and ReadStates decodes the
 * count and the entries. The map is filled only once all entries have arrived, so a failed query
 * leaves it empty.
 */
#include "net/channel_status.h"

#include <vector>

#include "net/connection.h"

namespace r6net {
namespace {

constexpr int32_t kMaxChannels = 256;

// Keeps an error already set by a failed read, and returns false so that callers can return its
// result directly.
bool Unexpected(uint8_t header, std::string& error) {
  if (error.empty()) error = "unexpected packet " + std::to_string(header) + " before the channel states";
  return false;
}

// Reads up to the answer's header, skipping the known fixed packets before it.
bool ReadAnswerHeader(Connection& connection, const std::string& host, int answer, int timeoutMs,
                      std::string& error) {
  std::vector<uint8_t> bytes;
  for (;;) {
    if (!connection.ReadBytes(1, bytes, timeoutMs, error)) {
      if (error.empty()) error = "no channel states from " + host;
      return false;
    }
    const uint8_t header = bytes[0];
    if (header == answer) return true;
    const ServerPacket* known = connection.profile.FindServerPacket(header);
    // Without a fixed size there is no telling where the next packet starts, so reading cannot go
    // on.
    if (!known || known->dynamic || known->size == 0) return Unexpected(header, error);
    // The size includes the header byte, which is already read.
    if (known->size > 1 && !connection.ReadBytes(known->size - 1, bytes, timeoutMs, error))
      return Unexpected(header, error);
  }
}

bool ReadStates(Connection& connection, std::map<uint16_t, ChannelState>& states, int timeoutMs,
                std::string& error) {
  std::vector<uint8_t> bytes;
  if (!connection.ReadBytes(4, bytes, timeoutMs, error)) return false;
  const int32_t count = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24);
  // The limit is checked before the count sizes a read, which keeps that read to 768 bytes.
  if (count < 0 || count > kMaxChannels) return false;
  if (count == 0) return true;
  if (!connection.ReadBytes(size_t(count) * 3, bytes, timeoutMs, error)) return false;
  // An entry is a port, low byte first, and a state: C8 32 01 sets port 13000 to state 1. A
  // repeated port keeps the last state.
  for (size_t at = 0; at < bytes.size(); at += 3)
    states[uint16_t(bytes[at] | bytes[at + 1] << 8)].state = bytes[at + 2];
  return true;
}

}  // namespace

bool QueryChannelStates(const Profile& profile, const std::string& host, uint16_t port,
                        std::map<uint16_t, ChannelState>& states, std::string& error, int timeoutMs,
                        const std::atomic<bool>* stop) {
  states.clear();
  error.clear();
  // -1 cannot be a header byte, so it marks a missing constant.
  const int answer = profile.Const("HEADER_GC_RESPOND_CHANNELSTATUS", -1);
  if (answer < 0) {
    error = "profile lacks HEADER_GC_RESPOND_CHANNELSTATUS (regenerate it)";
    return false;
  }
  Connection connection(profile);
  connection.stop = stop;
  if (!connection.Connect(host, port, timeoutMs, error)) return false;

  bool ok = false;
  uint8_t request = 0;
  bool sequenced = false;
  if (!profile.ClientPacket("HEADER_CG_STATE_CHECKER", request, sequenced))
    error = "profile lacks HEADER_CG_STATE_CHECKER";
  else if (connection.Send("HEADER_CG_STATE_CHECKER", {request}, error) &&
           ReadAnswerHeader(connection, host, answer, timeoutMs, error))
    ok = ReadStates(connection, states, timeoutMs, error);
  connection.Close();
  return ok;
}

}  // namespace r6net
