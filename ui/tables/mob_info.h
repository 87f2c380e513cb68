#pragma once
// The monster table "text/mob_table.txt": level and rank by monster number,
// read on first use from a stream of integers taken three at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct MobInfo {
  int32_t level = 0;
  int32_t rank = 0;  // callers clamp it to 0..5; above 3 a boss
};

struct MobInfoTable {
  std::map<int32_t, MobInfo> mobs;
  // While the table is empty the file is looked for again, but at most once
  // a second: every monster's tag asks every frame.
  bool tried = false;
  double triedAt = 0;
  std::function<double()> clock;  // monotonic seconds; null: the base clock
};

// Takes the integers of `text` three at a time (number, level, rank) until
// one is missing or is no integer; a later number replaces an earlier one.
void ReadMobTable(const std::string& text, MobInfoTable& table);
// The record of a monster number, null when unknown. While the table is
// empty the file is read through `read` first (once a second at most).
const MobInfo* FindMobInfo(MobInfoTable& table, const AssetLoader& read, int32_t race);

}  // namespace r6m
