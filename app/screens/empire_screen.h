#pragma once
// The empire choice: the record it fills each frame and the hit boxes its
// drawing writes back (width 0: the look has no such control).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct EmpireView {
  int32_t empire = 1;  // 1, 2 or 3
  // Three groups in empire order 1, 2, 3: territory highlight, territory
  // flag, panel flag; the shown empire's move toward 1, the others' toward 0.
  std::array<float, 9> weights{};
  std::vector<std::u32string> lines;  // the current page as far as it is typed
  std::u32string title;
  std::string titlePicture;
};

struct EmpireButtons {
  std::array<Box, 3> empires{};  // territory or flag card of empires 1, 2, 3
  Box previousEmpire;
  Box nextEmpire;
  Box previousPage;
  Box nextPage;
  Box choose;
  Box back;
};

}  // namespace r6m
