#pragma once
// The dragon-soul refine window: up to fifteen registered stones, the fee
// and the missing material, a grade, step or strength refine asked of the
// server, and the result stone the server answers with.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "features/items/dragon_soul.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
struct QuestionBox;
}  // namespace r6m

namespace r6app {

struct DragonSoulRefineView {
  bool open = false;
  float x = -1, y = -1;  // -1: the default place
  int32_t mode = 0;      // 0 grade, 1 step, 2 strength
  int32_t needed = 1;
  std::array<InventoryView::Slot, 15> cells{};
  std::array<bool, 15> present{};
  std::array<bool, 15> placeholder{};
  InventoryView::Slot result;
  bool resultShown = false;
  std::u32string fee;
};

// 23 boxes, zeroed by every drawing.
struct DragonSoulRefineButtons {
  r6m::Box panel, titleBar, close, refine;
  std::array<r6m::Box, 3> modes{};
  std::array<r6m::Box, 15> cells{};
  r6m::Box result;
};
static_assert(sizeof(DragonSoulRefineButtons) == 23 * sizeof(r6m::Box), "23 boxes");

// The registered stones and what the first one fixed.
struct SoulRefineState {
  std::map<int32_t, int32_t> stones;  // material cell -> item position
  bool known = false;
  int32_t typePart = 0, grade = 0, step = 0, strength = 0;
  int32_t fee = 0;
  int32_t resultPosition = 0;
};

// By the current grade or step, 0..3.
inline constexpr std::array<int32_t, 4> kSoulGradeNeed = {15, 10, 5, 3};
inline constexpr std::array<int32_t, 4> kSoulStepNeed = {4, 3, 2, 1};
inline constexpr std::array<int32_t, 4> kSoulGradeFee = {30000, 50000, 70000, 100000};
inline constexpr std::array<int32_t, 4> kSoulStepFee = {20000, 30000, 40000, 50000};
// The strength that can no longer be raised, by grade (row) and step (column).
inline constexpr int32_t kSoulStrengthMax[5][5] = {
    {2, 2, 3, 3, 4}, {3, 3, 3, 4, 4}, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 5}, {4, 4, 4, 5, 6}};
// The mode buttons' label keys and their x in design units.
inline constexpr const char* Modes[3] = {"GRADE_SELECT", "STEP_SELECT", "STRENGTH_SELECT"};
inline constexpr float ModeX[3] = {36, 118, 198};
// The material a strength refine lacks until its stone is registered.
inline constexpr uint32_t kSoulStrengthMaterial = 100300;

// The window's record: its view, boxes and registered stones.
struct SoulRefineWindow {
  DragonSoulRefineView view;
  DragonSoulRefineButtons buttons;
  SoulRefineState state;
};

// The fee of a refine stone; 0 for any other item.
int32_t SoulRefineStoneFee(const r6m::WindowContext& c, uint32_t vnum);
// Registers a stone (a bag position of window 1 or a stones' position of
// window 5); false while the window is closed.
bool SoulRefineAdd(SoulRefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                   int32_t position, uint32_t vnum);
// The dragon-soul window's way into this window: `SoulRefineAdd` on these.
SoulRefineHook SoulRefineHookOf(SoulRefineWindow& w, const r6m::WindowContext& c,
                                r6m::QuestionBox& question);
// Applies the server's refine events and refills the window; the server's
// opening opens the dragon-soul window and the inventory too.
void UpdateSoulRefine(SoulRefineWindow& w, DragonSoulView& soul, InventoryView& inventory,
                      const r6m::WindowContext& c);
// Beside the dragon-soul panel (`soulPanel`, zero while that is closed).
void DrawDragonSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c,
                          const r6m::Box& soulPanel, int32_t panelStyle, float mainHudHeight);
void DrawKitDragonSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c,
                             const r6m::Box& soulPanel);
// Close, title bar, refine, the mode buttons, the cells, the result, then the panel.
std::vector<const r6m::Box*> SoulRefinePressBoxes(const SoulRefineWindow& w);
bool PressSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     const r6m::Box& box);
bool DragSoulRefine(SoulRefineWindow& w, r6m::WindowDrag& drag, const r6m::Box* held,
                    int32_t press, r6m::HeldPoint finger, r6m::HeldPoint start);

inline constexpr char kWindowSoulRefine[] = "soulrefine";

}  // namespace r6app
