#pragma once
// The server list and the player's last chosen server and channel ("server.txt":
// "server-index channel-index\n", both from 0).
#include <string>
#include <vector>

#include "net/client/net_config.h"
#include "net/client/server_list.h"

namespace r6app {

// The build's server list; when it names none, one server "Wexana2" made from
// the configuration's host and ports with one channel "CH1".
std::vector<r6m::ServerEntry> BuiltinServers(const std::string& listText,
                                             const r6m::NetConfig& config);

// Reads the two indices; a missing file leaves them, a number that cannot be
// read counts as 0.
void LoadServerChoice(const std::string& path, int& server, int& channel);
bool SaveServerChoice(const std::string& path, int server, int channel);

// Keeps both indices inside the list (which must not be empty).
void ClampServerChoice(const std::vector<r6m::ServerEntry>& servers, int& server, int& channel);

// Points the configuration at the server and channel.
void ApplyServerChoice(const r6m::ServerEntry& entry, int channel, r6m::NetConfig& config);

// The start-up sequence: the list, the saved choice read, clamped and applied.
void LoadServers(const std::string& serverPath, const std::string& listText,
                 r6m::NetConfig& config, std::vector<r6m::ServerEntry>& servers, int& server,
                 int& channel);

}  // namespace r6app
