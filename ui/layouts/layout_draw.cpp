#include "ui/layouts/layout_draw.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/monotonic_clock.h"
#include "ui/layouts/layout_element_draw.h"
#include "ui/layouts/layout_file.h"
#include "ui/layouts/layout_names.h"

namespace r6m {

namespace {

// Whether `key` is parent + "/" + name.
bool IsParentSlashName(std::string_view key, std::string_view parent, std::string_view name) {
  return key.size() == parent.size() + 1 + name.size() && key[parent.size()] == '/' &&
         key.starts_with(parent) && key.ends_with(name);
}

}  // namespace

Box BoxNamed(const LayoutBoxes& boxes, std::string_view name) {
  const auto it = boxes.find(name);
  return it == boxes.end() ? Box{} : it->second;
}

LayoutBoxes DrawLayout(Hud& hud, uint16_t view, const HudShaders& shaders, std::string_view name,
                       float x, float y, const LayoutState& state) {
  LayoutBoxes boxes;
  const std::vector<UiElement>* elements = FindLayout(hud, name);
  if (!elements) return boxes;
  boxes.Reserve(elements->size());
  const float s = hud.uiScale;
  const float growW = state.screen[0] - 1920, growH = state.screen[1] - 1080;
  ElementFrame frame;
  frame.seconds = state.clock ? state.clock() : MonotonicSeconds();
  std::u32string label;
  frame.scratch = &label;
  // Names of the open ancestors; the cache outlives the call, so views hold.
  std::vector<std::string_view> stack;
  int32_t skipDepth = -1;
  // Texts keyed "parent/name", matched against each nested element without
  // forming its key; most callers name elements plainly and have none.
  std::vector<const std::pair<const std::string, std::u32string>*> keyedTexts;
  for (const auto& t : state.texts) {
    if (t.first.find('/') != std::string::npos) keyedTexts.push_back(&t);
  }
  const LayoutNames skipped(state.skipped), hidden(state.hidden), down(state.down);
  const LayoutNames texts(state.texts);
  const LayoutNames offsets(state.offsets);
  for (const UiElement& e : *elements) {
    // A negative depth is a top element, for the tree as for skipping.
    const int32_t depth = std::max(e.depth, 0);
    stack.resize(size_t(depth));
    // A padded level is a parent too, with an empty name: its key is "/name".
    const bool nested = !stack.empty();
    const std::string_view parent = nested ? stack.back() : std::string_view();
    stack.push_back(e.name);
    if (skipDepth >= 0 && depth > skipDepth) continue;

    const uint32_t hash = e.nameHash;
    LayoutOffset offset;
    if (const auto* o = offsets.Find(e.name, hash)) offset = o->second;
    const Box box{x + (offset.dx + e.box.x + growW * e.anchor.x) * s,
                  y + (offset.dy + e.box.y + growH * e.anchor.y) * s,
                  std::max(0.0f, e.box.w + growW * e.anchor.w) * s,
                  std::max(0.0f, e.box.h + growH * e.anchor.h) * s};
    if (skipped.Find(e.name, hash)) {
      boxes.Keep(e.name, hash, box);
      skipDepth = depth;
      continue;
    }
    skipDepth = -1;
    if (depth >= 1 && (box.y < state.clipTop - 0.5f ||
                       box.y + std::max(box.h, 12 * s) > state.clipBottom + 0.5f)) {
      continue;
    }
    boxes.Set(e.name, hash, box);
    if (hidden.Find(e.name, hash)) continue;

    frame.box = box;
    frame.down = down.Find(e.name, hash) != nullptr;
    frame.callerText = nullptr;
    if (!state.texts.empty()) {
      if (nested) {
        for (const auto* keyed : keyedTexts) {
          if (IsParentSlashName(keyed->first, parent, e.name)) {
            frame.callerText = &keyed->second;
            break;
          }
        }
      }
      if (!frame.callerText) {
        if (const auto* t = texts.Find(e.name, hash)) frame.callerText = &t->second;
      }
    }
    DrawElement(hud, view, shaders, e, frame, state, boxes);
  }
  hud.FlushText(view, shaders);
  return boxes;
}

}  // namespace r6m
