#include "app/hud/character_clicks.h"

#include <algorithm>
#include <string>

#include "app/hud/desktop_keys.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"

namespace r6m {
namespace {

// The first box of a pair list under the point; -1 for none. Boxes without
// width never count.
template <typename T>
int PairAt(const std::vector<r6m::TouchControls::Area>& boxes, const std::vector<T>& values,
           float x, float y) {
  const size_t n = std::min(boxes.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    const auto& b = boxes[i];
    if (b.w > 0 && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return int(i);
  }
  return -1;
}

}  // namespace

bool RightClickCharacter(const CharacterBoxes& boxes, const r6m::WindowContext& c, float x,
                         float y, uint32_t targetVid) {
  if (!boxes.open) return false;
  if (const int i = PairAt(boxes.skillBoxes, boxes.skills, x, y); i >= 0) {
    r6m::Request(c, r6m::kRequestUseSkill, std::to_string(boxes.skills[size_t(i)]));
    return true;
  }
  if (const int i = PairAt(boxes.supportBoxes, boxes.supportSkills, x, y); i >= 0) {
    const uint32_t skill = boxes.supportSkills[size_t(i)];
    // The learned support skill only once it has a level; the server's own
    // support skill always.
    const auto* levels = c.snapshot ? &c.snapshot->skillLevels : nullptr;
    const bool learned = levels && skill < levels->size() && (*levels)[skill].level > 0;
    if ((skill == kLearnedSupportSkill && learned) || skill == kServerSupportSkill) {
      r6m::Request(c, r6m::kRequestUseSkill, std::to_string(skill));
    }
    return true;
  }
  if (const int i = PairAt(boxes.emotionBoxes, boxes.emotions, x, y); i >= 0) {
    r6m::UiSound(c, "click");
    PressEmotion(c, boxes.emotions[size_t(i)], targetVid);
    return true;
  }
  return false;
}

}  // namespace r6m
