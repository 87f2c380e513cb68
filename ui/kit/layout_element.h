#pragma once
// One element (one line) of a desktop layout file, as the Hud's layout cache
// keeps it; ui/layouts/ reads and draws them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

struct UiElement {
  int32_t depth = 0;  // as written; the tree treats a negative one as 0
  std::string name;
  std::string type;
  Box box;  // x, y, w, h in units of a 1920 x 1080 screen
  // How far x, y, w and h follow the screen's growth beyond 1920 x 1080
  // (the attribute "screen"); all 0 when absent.
  Box anchor;
  // Attributes in key order; a later duplicate key replaced the earlier value.
  std::map<std::string, std::string, std::less<>> values;
};

}  // namespace r6m
