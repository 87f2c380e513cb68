#pragma once
// The dungeon and world-boss tracker rows the application starts with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace r6app {

struct TrackEntry {
  int32_t kind = 0;  // 0 dungeon, 1 world boss
  std::string nameKey;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  bool partyNeeded = false;
  int32_t cooldown = 0;  // seconds
  std::string picture;
  std::vector<std::pair<uint32_t, uint32_t>> entryItems;  // item number, count
  int32_t bossNumber = 0;
  std::string mapKey;  // empty: none
  int32_t bossIndex = -1;
  double availableAt = 0;  // monotonic seconds
  int32_t state = 0;
  int32_t channel = 99;
  bool alive = false;
  bool ready = true;
};

std::vector<TrackEntry> DefaultTracks();

}  // namespace r6app
