#include "ui/layouts/layout_draw.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/monotonic_clock.h"
#include "ui/layouts/layout_element_draw.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

Box BoxNamed(const LayoutBoxes& boxes, std::string_view name) {
  const auto it = boxes.find(name);
  return it == boxes.end() ? Box{} : it->second;
}

LayoutBoxes DrawLayout(Hud& hud, uint16_t view, const HudShaders& shaders, std::string_view name,
                       float x, float y, const LayoutState& state) {
  LayoutBoxes boxes;
  const std::vector<UiElement>* elements = FindLayout(hud, name);
  if (!elements) return boxes;
  const float s = hud.uiScale;
  const float growW = state.screen[0] - 1920, growH = state.screen[1] - 1080;
  ElementFrame frame;
  frame.seconds = state.clock ? state.clock() : MonotonicSeconds();
  // Names of the open ancestors; the cache outlives the call, so views hold.
  std::vector<std::string_view> stack;
  std::string textKey;
  int32_t skipDepth = -1;
  // Most callers name elements plainly; then no "parent/name" key is formed.
  const bool keyedTexts = std::any_of(state.texts.begin(), state.texts.end(), [](const auto& t) {
    return t.first.find('/') != std::string::npos;
  });
  for (const UiElement& e : *elements) {
    // A negative depth is a top element, for the tree as for skipping.
    const int32_t depth = std::max(e.depth, 0);
    stack.resize(size_t(depth));
    // A padded level is a parent too, with an empty name: its key is "/name".
    const bool nested = !stack.empty();
    const std::string_view parent = nested ? stack.back() : std::string_view();
    stack.push_back(e.name);
    if (skipDepth >= 0 && depth > skipDepth) continue;

    LayoutOffset offset;
    if (!state.offsets.empty()) {
      if (auto it = state.offsets.find(e.name); it != state.offsets.end()) offset = it->second;
    }
    const Box box{x + (offset.dx + e.box.x + growW * e.anchor.x) * s,
                  y + (offset.dy + e.box.y + growH * e.anchor.y) * s,
                  std::max(0.0f, e.box.w + growW * e.anchor.w) * s,
                  std::max(0.0f, e.box.h + growH * e.anchor.h) * s};
    if (state.skipped.count(e.name)) {
      boxes.emplace(e.name, box);
      skipDepth = depth;
      continue;
    }
    skipDepth = -1;
    if (depth >= 1 && (box.y < state.clipTop - 0.5f ||
                       box.y + std::max(box.h, 12 * s) > state.clipBottom + 0.5f)) {
      continue;
    }
    boxes.insert_or_assign(e.name, box);
    if (state.hidden.count(e.name)) continue;

    frame.box = box;
    frame.callerText = nullptr;
    if (!state.texts.empty()) {
      if (nested && keyedTexts) {
        textKey.assign(parent).append("/").append(e.name);
        if (auto it = state.texts.find(textKey); it != state.texts.end()) {
          frame.callerText = &it->second;
        }
      }
      if (!frame.callerText) {
        if (auto it = state.texts.find(e.name); it != state.texts.end()) {
          frame.callerText = &it->second;
        }
      }
    }
    DrawElement(hud, view, shaders, e, frame, state, boxes);
  }
  hud.FlushText(view, shaders);
  return boxes;
}

}  // namespace r6m
