#pragma once
// The monster details table "text/mob_info.txt": one TAB-separated row of at
// least 21 fields a monster, its number first. Read once, on first use.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct MobDetailsTable {
  std::map<uint32_t, std::vector<std::string>> rows;
};

// Rows with 21 fields or more, by the number in their first field; a later row
// of the same number replaces the earlier one.
void ReadMobDetails(const std::string& text, MobDetailsTable& table);
// The row of a monster number, null when it has none. The first call reads
// the file through `read`; a missing or unusable file is not read again.
const std::vector<std::string>* FindMobDetails(MobDetailsTable& table, const AssetLoader& read,
                                               uint32_t race);
// The row marks its monster aggressive: a 22nd field that is exactly "1".
bool MobAggressive(const std::vector<std::string>* row);

}  // namespace r6m
