// The number a channel shows and moves to: the digits of its name.
#include <algorithm>
#include <climits>
#include <string>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/screens/screens.h"

namespace r6app {

int32_t ChannelNumberOf(const std::string& name, int index) {
  int64_t n = 0;
  for (char ch : name) {
    // A name of many digits stops at the largest number rather than wrapping.
    if (ch >= '0' && ch <= '9') n = std::min<int64_t>(n * 10 + (ch - '0'), INT32_MAX);
  }
  return n >= 1 ? int32_t(n) : index + 1;
}

int32_t Application::ChannelNumber(int index) const {
  const auto& servers = screens.servers;
  if (screens.serverIndex < 0 || size_t(screens.serverIndex) >= servers.size()) return 0;
  const auto& channels = servers[size_t(screens.serverIndex)].channels;
  if (index < 0 || size_t(index) >= channels.size()) return 0;
  return ChannelNumberOf(channels[size_t(index)].name, index);
}

}  // namespace r6app
