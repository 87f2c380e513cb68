/*
 * Parses the server list line by line into entries, attaching each channel to the server line
 * accepted just before it. `lastServerSkipped` carries that link from line to line.
 */
#include "net/client/server_list.h"

#include <string_view>

#include "base/text_lines.h"
#include "net/client/net_config.h"

namespace r6m {
namespace {

// The carriage return is a separator so that a line ending in "\r\n" does not leave it on the
// port, which ParsePort would refuse.
std::vector<std::string_view> Words(std::string_view line) { return SplitWords(line, " \t\r"); }

}  // namespace

std::vector<ServerEntry> ParseServerList(const std::string& text, std::vector<std::string>* refused) {
  std::vector<ServerEntry> servers;
  auto bad = [refused](std::string_view key) {
    if (refused) refused->emplace_back(key);
  };
  // The channels of a skipped server line belong to no server.
  bool lastServerSkipped = true;
  size_t at = 0;
  // A last line without a newline is still read; `at` then becomes size + 1 and ends the loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    auto words = Words(std::string_view(text).substr(at, end - at));
    at = end + 1;
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "server") {
      ServerEntry entry;
      // Set before the checks, so every early exit below also drops the channels that follow.
      lastServerSkipped = true;
      if (words.size() < 4) continue;
      if (!ParsePort(words[3], entry.port)) {
        bad(words[0]);
        continue;
      }
      lastServerSkipped = false;
      entry.name = std::string(words[1]);
      entry.host = std::string(words[2]);
      if (words.size() > 4 && !ParsePort(words[4], entry.mark_port)) {
        entry.mark_port = 0;
        bad(words[0]);
      }
      servers.push_back(std::move(entry));
    } else if (words[0] == "channel" && !lastServerSkipped) {
      ServerEntry::Channel channel;
      // A line with too few words is skipped without an entry in `refused`.
      if (words.size() < 3) continue;
      if (!ParsePort(words[2], channel.port)) {
        bad(words[0]);
        continue;
      }
      channel.name = std::string(words[1]);
      servers.back().channels.push_back(std::move(channel));
    }
  }
  return servers;
}

}  // namespace r6m
