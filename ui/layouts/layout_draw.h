#pragma once
// Drawing a desktop layout for one frame: every element of the layout in
// file order at its place on the screen, under what the caller sets for
// this frame (texts, hidden and skipped parts, offsets, pressed buttons).
// Returns the screen box of every element by name, so the window can take
// its press boxes and draw its own content into them.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ui/kit/hud.h"
#include "ui/layouts/layout_boxes.h"

namespace r6m {

struct LayoutOffset {
  float dx = 0, dy = 0;  // design units
};

// What the caller sets for one DrawLayout call. Names are element names;
// `texts` also takes text keys ("parent/name").
struct LayoutState {
  Hud::ByName<std::u32string> texts;
  // Not drawn, their box returned; their subtree is neither drawn nor returned.
  std::set<std::string, std::less<>> skipped;
  // Not drawn, their box returned; their children are handled as usual.
  std::set<std::string, std::less<>> hidden;
  Hud::ByName<LayoutOffset> offsets;
  // The screen in design units (pixels over the Hud scale); anchored
  // elements follow what lies beyond 1920 x 1080.
  std::array<float, 2> screen = {1920, 1080};
  std::set<std::string, std::less<>> down;  // buttons shown pressed
  bool solidBars = false;                   // a "bar" without colour is opaque black
  // Nested elements above clipTop or reaching below clipBottom (screen y) are left out;
  // without a band no position is too far, however large a layout file's numbers.
  float clipTop = -std::numeric_limits<float>::infinity();
  float clipBottom = std::numeric_limits<float>::infinity();
  bool tileExpanded = false;                // "expanded_image" with a "rect" is tiled
  bool hover = true;                        // buttons change picture under the pointer
  // Seconds of a monotonic clock, read once per call for animated pictures.
  double (*clock)() = nullptr;  // null: the steady clock
};

// Draws the layout with its design origin at screen pixel (x, y). Besides
// each element's box, title bars add "<name>.close" and grids and slots
// "<name>#<index>". An unknown layout draws nothing and returns no box.
LayoutBoxes DrawLayout(Hud& hud, uint16_t view, const HudShaders& shaders, std::string_view name,
                       float x, float y, const LayoutState& state);

// The box drawn under `name`; an empty one when the layout drew none.
Box BoxNamed(const LayoutBoxes& boxes, std::string_view name);

}  // namespace r6m
