#pragma once
// The server and channel list: the record it fills each frame and the hit
// boxes its drawing writes back (a box of width 0 is absent).
#include <array>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct ServerView {
  std::vector<std::u32string> servers;
  std::vector<std::u32string> channels;  // of the selected server
  std::vector<int> channelStates;        // 0..3, -1 unknown
  int selectedServer = 0;
  int selectedChannel = 0;
  std::array<bool, 5> social{};
};

struct ServerButtons {
  std::vector<Box> servers;
  std::vector<Box> channels;
  Box accept;
  Box back;
  std::array<Box, 5> social{};
};

}  // namespace r6m
