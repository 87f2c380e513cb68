#pragma once
// Desktop layout files, "ui/pc/layouts/<name>.txt": one element a line (LF
// only, nothing trimmed, so a CR stays in the last field), fields split at
// every TAB: depth, name, type, "x y w h", then key=value attributes. Lines
// of fewer than four fields are ignored. They are downloaded data: any bytes
// parse, in memory bounded by their size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/hud.h"

namespace r6m {

// Real layouts nest a handful of levels; a line deeper than this is ignored
// as malformed, so a huge depth cannot grow the tree's name stack.
inline constexpr int32_t kMaxLayoutDepth = 48;

// The elements of a layout file in file order.
std::vector<UiElement> ParseLayout(std::string_view text);

// The attribute's value; empty when the element has none of that key.
const std::string& LayoutValue(const UiElement& element, std::string_view key);

// The attributes drawing asks for on every frame. The parser notes which of
// them an element has (UiElement::knownKeys), so asking for an absent one
// costs a bit test.
enum class LayoutKey : uint8_t {
  kDefaultImage,
  kDownImage,
  kOverImage,
  kText,
  kTextX,
  kImage,
  kTextHorizontalAlign,
  kHalign,
  kValign,
  kColor,
  kScaled,
  kRect,
  kSlot,
  kXCount,
  kYCount,
  kXStep,
  kYStep,
  kXBlank,
  kYBlank,
  kCount
};
static_assert(size_t(LayoutKey::kCount) <= 32, "one bit of UiElement::knownKeys a key");
std::string_view LayoutKeyName(LayoutKey key);
inline const std::string kNoLayoutValue;
inline const std::string& LayoutValue(const UiElement& element, LayoutKey key) {
  if (!(element.knownKeys >> unsigned(key) & 1)) return kNoLayoutValue;
  return element.knownValues[element.knownAt[size_t(key)]];
}

// The layout's elements from the Hud's cache, reading and parsing the file
// on the first call for a name; a missing or empty file is kept as empty.
// Null when the layout has no element.
const std::vector<UiElement>* FindLayout(Hud& hud, std::string_view name);

}  // namespace r6m
