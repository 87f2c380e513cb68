/*
 * Supplies the starting rows of the tracker, dungeons and world bosses together in one list. The
 * fixed columns come from the table, while the changing ones keep their defaults until something
 * updates them. A row's place in the list is also its identity: PressTrack sends that index with
 * the teleport command, so inserting or reordering rows changes what a press asks for.
 */
#pragma once
// The dungeon and world-boss tracker rows the progression windows start with.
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
  // Zero means no wait is known. UpdateTrack makes the row ready once the clock reaches a value
  // above zero.
  double availableAt = 0;  // monotonic seconds
  // The card reads only the value 1, in a dungeon row that isn't ready, and then offers to enter
  // again.
  int32_t state = 0;
  int32_t channel = 99;
  // While set, each UpdateTrack makes the row ready, whatever `availableAt` says.
  bool alive = false;
  bool ready = true;
};

// Kept in the header: the folder has no library of its own yet.
inline std::vector<TrackEntry> DefaultTracks() {
  // Sets only the fixed columns, so each row starts out ready, with no wait and not alive.
  auto row = [](int32_t kind, const char* key, int32_t minLevel, int32_t maxLevel, bool party,
                int32_t cooldown, const char* picture,
                std::vector<std::pair<uint32_t, uint32_t>> items, int32_t boss, const char* map,
                int32_t bossIndex) {
    TrackEntry e;
    e.kind = kind;
    e.nameKey = key;
    e.minLevel = minLevel;
    e.maxLevel = maxLevel;
    e.partyNeeded = party;
    e.cooldown = cooldown;
    e.picture = picture;
    e.entryItems = std::move(items);
    e.bossNumber = boss;
    e.mapKey = map;
    e.bossIndex = bossIndex;
    return e;
  };
  return {
      row(0, "SPIDERBARONESA", 50, 90, false, 3600, "baroness", {{71095, 1}, {30324, 1}}, 2092, "", -1),
      row(0, "BERANSETAOU", 75, 105, false, 3600, "beran", {{30190, 1}, {30179, 3}}, 2493, "", -1),
      row(0, "CATACUMB", 75, 105, true, 1800, "azrael", {}, 2598, "", -1),
      row(0, "FLAMEDUNGEON", 100, 120, true, 1800, "razador", {{71095, 1}}, 6091, "", -1),
      row(0, "SNOWDUNGEON", 100, 120, true, 3600, "nemere", {}, 6191, "", -1),
      row(0, "HYDRADUNGEON", 100, 120, false, 10800, "hidra", {{71095, 1}}, 9018, "", -1),
      row(0, "MELEYDUNGEON", 75, 120, true, 10800, "meley", {{71201, 1}}, 20442, "", -1),
      row(1, "TRACK_WB_1", 40, 60, false, 172800, "wu", {}, 9844, "TRACK_WB_1_MAP", 0),
      row(1, "TRACK_WB_2", 65, 85, false, 172800, "you", {}, 9836, "TRACK_WB_1_MAP", 1),
      row(1, "TRACK_WB_3", 80, 100, false, 172800, "chou", {}, 9838, "TRACK_WB_1_MAP", 2),
      row(1, "TRACK_WB_4", 95, 115, false, 172800, "xu", {}, 9840, "TRACK_WB_1_MAP", 3),
      row(1, "TRACK_WB_5", 105, 120, false, 172800, "chen", {}, 9842, "TRACK_WB_1_MAP", 4),
  };
}

}  // namespace r6app
