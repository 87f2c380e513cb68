#pragma once
// The titles' texts of "text/title_list.txt".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace r6m {

// One title of "text/title_list.txt".
struct TitleText {
  int32_t style = 0;
  std::u32string name, description;
};
using TitleTexts = std::map<int32_t, TitleText>;

// TAB-separated rows whose first field starts with a digit: number, style,
// name (UTF-8), optional description; other lines are skipped, a later row
// of a number wins.
TitleTexts ParseTitleTexts(std::string_view text);
// The name tags' colour of a title's name by its style.
uint32_t TitleNameColour(int32_t style);

}  // namespace r6m
