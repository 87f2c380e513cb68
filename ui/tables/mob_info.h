#pragma once
// The monster table's level and grade by monster number, read from
// "text/mob_table.txt" (number, level, grade a line) on first use.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct MobInfo {
  int32_t level = 0;
  int32_t grade = -1;
};

struct MobInfoTable {
  bool loaded = false;
  std::map<int32_t, MobInfo> mobs;
};


// Reads lines of three integers; other lines are skipped.
void ReadMobTable(const std::string& text, MobInfoTable& table);
// The record of a monster number, null when unknown; the first call reads
// the file through `read` (a missing file leaves the table empty).
const MobInfo* FindMobInfo(MobInfoTable& table, const AssetLoader& read, int32_t race);

}  // namespace r6m
