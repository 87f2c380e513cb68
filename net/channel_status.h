#pragma once
// The channel-status query: a short connection of its own that asks a game server once
// how busy each of its channels is.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "net/profile.h"

namespace r6net {

struct ChannelState {
  int32_t state = 0;  // the byte the server sent for the channel's port
};

// Connects, sends HEADER_CG_STATE_CHECKER and reads the answer byte by byte into `states`
// (by channel port). False with an error text, which stays empty when the count or the
// entries are bad or do not arrive in time. `timeoutMs` bounds the connect and each wait.
// Known fixed packets before the answer are skipped for as long as they come; `stop`,
// when given, ends the query soon after it turns true (error "stopped").
bool QueryChannelStates(const Profile& profile, const std::string& host, uint16_t port,
                        std::map<uint16_t, ChannelState>& states, std::string& error, int timeoutMs,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace r6net
