#pragma once
// One element (one line) of a desktop layout file, as the Hud's layout cache
// keeps it; ui/layouts/ reads and draws them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/kit/sprite_hint.h"

namespace r6m {

// What an element's `type` draws; kNone for a type nothing draws.
enum class UiKind : uint8_t {
  kNone,
  kBoard,
  kThinBoard,
  kTitledBoard,
  kGoldBoard,
  kCircleBoard,
  kSlotBar,
  kLine,
  kTitleBar,
  kHorizontalBar,
  kBar,
  kExpandedImage,
  kImage,
  kAnimation,
  kButton,
  kGrid,
  kSlot,
  kText,
};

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

  // Worked out once by the parser from the fields above, so that drawing a
  // frame neither hashes names nor searches attributes it could know absent.
  UiKind kind = UiKind::kNone;
  uint32_t nameHash = 0;   // the name's hash as ui/layouts looks names up
  uint32_t knownKeys = 0;  // one bit per attribute ui/layouts asks for: present
  // Those attributes' values, and where each bit's value sits among them, so
  // a frame reads a value without walking `values`.
  std::vector<std::string> knownValues;
  std::array<uint8_t, 32> knownAt{};
  // The file's "text" as drawn when no caller text replaces it; empty when
  // it names an interface string ("@key"), which is looked up at draw time.
  std::u32string fileLabel;
  bool labelIsKey = false;  // "text" names an interface string
  // The Hud's answers for the picture the element shows at rest (a button's
  // "default_image", otherwise its "image"), kept from frame to frame.
  mutable SpriteHint pictureHint;
};

}  // namespace r6m
