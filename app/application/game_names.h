#pragma once
// The item and monster names the windows' inputs hand down, from the name tags'
// tables: one namer each, whatever number type a window's record takes.
#include <cstdint>

#include "app/application/application.h"

namespace r6app {

inline auto ItemNamer(const Application& a) {
  return [&a](auto vnum) { return a.nameTags.ItemName(uint32_t(vnum)); };
}

inline auto MobNamer(const Application& a) {
  return [&a](auto race) { return a.nameTags.MobName(uint32_t(race)); };
}

}  // namespace r6app
