#pragma once
// The records of the five windows studio mode stages, as far as the studio
// fills them. They stand in until the windows themselves arrive, which grow
// them to their full form and draw them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct ShopSearchView {
  struct Row {
    ScreenImage icon;  // texture 0xFFFF: no picture
    int32_t count = 0;
    std::u32string name, price, seller, amount;
    bool flag = false;
  };
  bool open = false;
  std::u32string name;
  std::vector<std::u32string> categories;
  int32_t category = 0;
  std::vector<std::u32string> subCategories;
  std::vector<Row> rows;
  int32_t page = 0;
  int32_t pageCount = 0;
  int32_t selectedRow = -1;
  int32_t combo = 0;
  std::vector<std::u32string> classes;
  std::array<std::u32string, 6> ranges{};
  std::u32string status;
};
struct ShopSearchButtons {};

struct SwitchbotView {
  bool open = false;
  std::u32string status;
};
struct SwitchbotButtons {};

struct WikiView {
  bool open = false;
};
struct WikiButtons {};

struct AutoSkillView {
  bool open = false;
};
struct AutoSkillButtons {};

struct MinimapView {
  bool open = false;
  bool shown = false;
  int32_t index = -1;
  std::array<float, 4> rect{0, 0, 1, 1};
  float ratio = 4.0f / 3;
  std::u32string title;
};
struct MinimapButtons {};

}  // namespace r6m
