#pragma once
// The progression windows' readers of their own server words, least until
// the windows are built: the daily reward's words read nothing, a reward
// text gives no rewards, and the title texts and list are not loaded.
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace r6app {

inline void DailyRewardCommand(const std::string& /*word*/, std::istream& /*in*/,
                               double /*now*/) {}
inline std::vector<std::pair<uint32_t, int32_t>> PassExRewardList(const std::string& /*text*/) {
  return {};
}
inline void LoadTitleTexts() {}
inline void FillTitleList() {}

}  // namespace r6app
