#pragma once
// One item as the server describes it, copied down from the world state's
// item record so that the kit's item rules and tooltips can read it.
#include <array>
#include <cstdint>
#include <string>

namespace r6m {

struct ItemInstance {
  uint32_t vnum = 0;
  uint32_t count = 0;
  std::array<int32_t, 8> sockets{};
  std::array<uint8_t, 15> attrType{};
  std::array<int16_t, 15> attrValue{};
  std::array<uint8_t, 7> randomType{};
  std::array<int16_t, 7> randomValue{};
  std::string name;  // custom name in the server's code page; empty when none
  int32_t bind = 0;  // 0 free, 1 bound, above 1 the server time it frees itself
};

}  // namespace r6m
