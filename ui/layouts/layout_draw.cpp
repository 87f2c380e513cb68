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

// Everything the caller's state says about one name, gathered once per call
// so that each element costs one look-up however many sets name it.
struct NameStateOfLayout {
  bool skipped = false, hidden = false, down = false;
  const LayoutOffset* offset = nullptr;
  const std::u32string* text = nullptr;
};

class NameStatesOfLayout {
 public:
  explicit NameStatesOfLayout(const LayoutState& state)
      : table_(state.skipped.size() + state.hidden.size() + state.down.size() +
               state.offsets.size() + state.texts.size()) {
    for (const std::string& name : state.skipped) table_.Add(name).skipped = true;
    for (const std::string& name : state.hidden) table_.Add(name).hidden = true;
    for (const std::string& name : state.down) table_.Add(name).down = true;
    for (const auto& [name, offset] : state.offsets) table_.Add(name).offset = &offset;
    for (const auto& [name, text] : state.texts) table_.Add(name).text = &text;
  }

  // Null when the state names it nowhere.
  const NameStateOfLayout* Find(std::string_view name, uint32_t hash) const {
    return table_.Find(name, hash);
  }

 private:
  LayoutNameTable<NameStateOfLayout> table_;
};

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
  // Texts keyed "parent/name", matched against each nested element without
  // forming its key; most callers name elements plainly and have none.
  std::vector<const std::pair<const std::string, std::u32string>*> keyedTexts;
  for (const auto& t : state.texts) {
    if (t.first.find('/') != std::string::npos) keyedTexts.push_back(&t);
  }
  // Names of the open ancestors, kept only for keyed texts; the cache
  // outlives the call, so views hold.
  std::vector<std::string_view> stack;
  int32_t skipDepth = -1;
  const NameStatesOfLayout names(state);
  const NameStateOfLayout none;
  for (const UiElement& e : *elements) {
    // A negative depth is a top element, for the tree as for skipping.
    const int32_t depth = std::max(e.depth, 0);
    std::string_view parent;
    if (!keyedTexts.empty()) {
      stack.resize(size_t(depth));
      // A padded level is a parent too, with an empty name: its key is "/name".
      if (depth > 0) parent = stack.back();
      stack.push_back(e.name);
    }
    if (skipDepth >= 0 && depth > skipDepth) continue;

    const uint32_t hash = e.nameHash;
    const NameStateOfLayout* named = names.Find(e.name, hash);
    const NameStateOfLayout& st = named ? *named : none;
    const LayoutOffset offset = st.offset ? *st.offset : LayoutOffset{};
    const Box box{x + (offset.dx + e.box.x + growW * e.anchor.x) * s,
                  y + (offset.dy + e.box.y + growH * e.anchor.y) * s,
                  std::max(0.0f, e.box.w + growW * e.anchor.w) * s,
                  std::max(0.0f, e.box.h + growH * e.anchor.h) * s};
    if (st.skipped) {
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
    if (st.hidden) continue;

    frame.box = box;
    frame.down = st.down;
    frame.callerText = nullptr;
    if (depth > 0) {
      for (const auto* keyed : keyedTexts) {
        if (IsParentSlashName(keyed->first, parent, e.name)) {
          frame.callerText = &keyed->second;
          break;
        }
      }
    }
    if (!frame.callerText) frame.callerText = st.text;
    DrawElement(hud, view, shaders, e, frame, state, boxes);
  }
  hud.FlushText(view, shaders);
  return boxes;
}

}  // namespace r6m
