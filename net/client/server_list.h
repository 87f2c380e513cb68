#pragma once
// The server list: "server" name host port [mark port] and "channel" name port lines.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

struct ServerEntry {
  struct Channel {
    std::string name;
    uint16_t port = 0;  // game port of the channel
  };
  std::string name;
  std::string host;
  uint16_t port = 11000;  // authentication port
  uint16_t mark_port = 0;  // 0 = none given
  std::vector<Channel> channels;
};

// The servers of a server-list text in text order; malformed lines are
// skipped. A port that is not one (see ParsePort) skips its line, a mark port
// that is not one leaves it 0; either adds the line's key ("server",
// "channel") to `refused` when given.
std::vector<ServerEntry> ParseServerList(const std::string& text,
                                         std::vector<std::string>* refused = nullptr);

}  // namespace r6m
