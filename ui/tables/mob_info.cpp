#include "ui/tables/mob_info.h"

#include <sstream>

namespace r6m {

void ReadMobTable(const std::string& text, MobInfoTable& table) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    long long race = 0, level = 0, grade = 0;
    if (!(fields >> race >> level >> grade)) continue;
    table.mobs[int32_t(race)] = MobInfo{int32_t(level), int32_t(grade)};
  }
}

const MobInfo* FindMobInfo(MobInfoTable& table, const AssetLoader& read, int32_t race) {
  if (!table.loaded) {
    table.loaded = true;  // a missing table is read once, not every frame
    if (read) {
      const std::vector<uint8_t> bytes = read("text/mob_table.txt");
      ReadMobTable(std::string(bytes.begin(), bytes.end()), table);
    }
  }
  auto it = table.mobs.find(race);
  return it == table.mobs.end() ? nullptr : &it->second;
}

}  // namespace r6m
