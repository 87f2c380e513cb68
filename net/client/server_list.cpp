#include "net/client/server_list.h"

#include <charconv>
#include <string_view>

#include "base/text_lines.h"

namespace r6m {
namespace {

std::vector<std::string_view> Words(std::string_view line) { return SplitWords(line, " \t\r"); }

// A decimal number at the start of the word (optional sign); stored as its low 16 bits.
bool ReadPort(const std::vector<std::string_view>& words, size_t at, uint16_t& port) {
  if (at >= words.size()) return false;
  std::string_view w = words[at];
  if (!w.empty() && w[0] == '+') w.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  if (ec != std::errc() || end == w.data()) return false;
  port = static_cast<uint16_t>(value & 0xFFFF);
  return true;
}

}  // namespace

std::vector<ServerEntry> ParseServerList(const std::string& text) {
  std::vector<ServerEntry> servers;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    auto words = Words(std::string_view(text).substr(at, end - at));
    at = end + 1;
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "server") {
      ServerEntry entry;
      if (words.size() < 4 || !ReadPort(words, 3, entry.port)) continue;
      entry.name = std::string(words[1]);
      entry.host = std::string(words[2]);
      if (!ReadPort(words, 4, entry.mark_port)) entry.mark_port = 0;
      servers.push_back(std::move(entry));
    } else if (words[0] == "channel" && !servers.empty()) {
      ServerEntry::Channel channel;
      if (words.size() < 3 || !ReadPort(words, 2, channel.port)) continue;
      channel.name = std::string(words[1]);
      servers.back().channels.push_back(std::move(channel));
    }
  }
  return servers;
}

}  // namespace r6m
