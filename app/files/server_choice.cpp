/*
 * Builds the server list, restores the saved pair of indices and copies the chosen server's
 * address into the network configuration. The order in LoadServers matters: the fallback server is
 * made from the configuration before the choice overwrites it, and the indices are clamped before
 * one of them subscripts the list.
 */
#include "app/files/server_choice.h"

#include <algorithm>

#include "base/local_file.h"
#include "base/log.h"
#include "app/files/number_text.h"

namespace r6app {

std::vector<r6m::ServerEntry> BuiltinServers(const std::string& listText,
                                             const r6m::NetConfig& config) {
  std::vector<std::string> refused;
  std::vector<r6m::ServerEntry> servers = r6m::ParseServerList(listText, &refused);
  for (const std::string& key : refused) {
    r6m::LogHidden(true, "config/build.txt: a %s line has a port that is not a number from 1 "
                   "to 65535; that port is not used", key.c_str());
  }
  // This fallback means the result has at least one entry, which LoadServers needs because it
  // subscripts the list without a check.
  if (servers.empty()) {
    r6m::ServerEntry entry;
    entry.name = "Wexana2";
    entry.host = config.host;
    entry.port = config.auth_port;
    entry.mark_port = config.mark_port;
    entry.channels.push_back({"CH1", config.game_port});
    servers.push_back(entry);
  }
  return servers;
}

void LoadServerChoice(const std::string& path, int& server, int& channel) {
  std::string text;
  if (!r6m::ReadSmallFile(path, text)) return;
  size_t pos = 0;
  int32_t first = 0, second = 0;
  // If either number fails, the channel becomes 0 while the server keeps what was read: "2 x"
  // gives server 2, channel 0. Ranges are not checked here.
  if (!ReadInt32(text, pos, first) || !ReadInt32(text, pos, second)) second = 0;
  server = first;
  channel = second;
}

bool SaveServerChoice(const std::string& path, int server, int channel) {
  return r6m::WriteFileAtomic(path, std::to_string(server) + " " + std::to_string(channel) + "\n");
}

void ClampServerChoice(const std::vector<r6m::ServerEntry>& servers, int& server, int& channel) {
  const int count = static_cast<int>(servers.size());
  // With three servers, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound from
  // going below 0 for an empty list.
  server = server < 0 ? 0 : std::min(server, std::max(count - 1, 0));
  if (servers.empty()) {
    channel = 0;
    return;
  }
  const int channels = static_cast<int>(servers[server].channels.size());
  // With four channels, 9 becomes 3; a server with one channel or none gives 0.
  channel = channels < 2 || channel < 0 ? 0 : std::min(channel, channels - 1);
}

void ApplyServerChoice(const r6m::ServerEntry& entry, int channel, r6m::NetConfig& config) {
  config.host = entry.host;
  config.auth_port = entry.port;
  // A zero mark port keeps the configuration's value, just as a server without channels keeps its
  // game port.
  if (entry.mark_port != 0) config.mark_port = entry.mark_port;
  if (!entry.channels.empty()) {
    int index = std::clamp(channel, 0, static_cast<int>(entry.channels.size()) - 1);
    config.game_port = entry.channels[index].port;
  }
}

void LoadServers(const std::string& serverPath, const std::string& listText,
                 r6m::NetConfig& config, std::vector<r6m::ServerEntry>& servers, int& server,
                 int& channel) {
  servers = BuiltinServers(listText, config);
  LoadServerChoice(serverPath, server, channel);
  ClampServerChoice(servers, server, channel);
  ApplyServerChoice(servers[server], channel, config);
}

}  // namespace r6app
