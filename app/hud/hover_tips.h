#pragma once
// The desktop hover tip: what lies under the pointer among the quick cells,
// the character window's emotion boxes, the trade window's and the cube's
// cells, and
// whether a skill's values are wanted for it. It only chooses; the
// application builds the lines and draws the card. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct SkillInfo;
struct WindowContext;
}  // namespace r6m

namespace r6m {

// The game-string key of an emotion code; null for a code without one.
const char* EmotionKey(int32_t code);

// What the tip is chosen from this frame, boxes in drawable pixels.
struct HoverInputs {
  float px = -1, py = -1;  // the pointer
  bool desktop = false;
  bool carrying = false;        // the pointer carries an item or a skill
  int32_t cellDragSource = -1;  // a finger drags this cell's item, -1 none
  // The fixed HUD boxes by FixedButton (the page's quick slots and the quick
  // bar's cells are read); a shorter list leaves the missing ones undrawn.
  const r6m::Box* fixedBoxes = nullptr;
  size_t fixedCount = 0;
  int32_t quickPage = 0;
  std::array<int32_t, 3> rowPages{};
  // The character window's emote cells as it drew them, paired in order
  // with their emote numbers; they count while the window is open.
  bool characterOpen = false;
  std::span<const r6m::Box> emotionBoxes;
  std::span<const int32_t> emotions;
  // The trade window's cell boxes, the own 12 then the partner's 12; null
  // while it is not drawn.
  const r6m::Box* tradeBoxes = nullptr;
  // The classic cube's 24 grid boxes, each cell's covering cell (-1 none)
  // and the bag cell registered at each cell (-1 none); null while closed.
  const r6m::Box* cubeBoxes = nullptr;
  const int32_t* cubeCovering = nullptr;
  const int32_t* cubeBagCells = nullptr;
};

enum class HoverKind {
  kNone,     // nothing to show
  kWaiting,  // a skill is under the pointer; its values come next frame
  kSkill,
  kItem,
  kEmotion,
};

struct HoverTip {
  HoverKind kind = HoverKind::kNone;
  r6m::Box box;                          // where the tip is placed beside
  const r6m::SkillInfo* skill = nullptr;  // kSkill
  r6net::InventoryItem item;              // kItem
  const char* emotionKey = nullptr;       // kEmotion
};

// Chooses the frame's tip and updates `skillValuesWanted` as the quick cell
// under the pointer asks. A skill tip needs the values the last frame asked
// for (`haveValues`); the first frame over a skill shows nothing.
HoverTip ChooseHoverTip(const r6m::WindowContext& c, const r6net::Entity& player,
                        const HoverInputs& in, bool haveValues, bool& skillValuesWanted);

}  // namespace r6m
