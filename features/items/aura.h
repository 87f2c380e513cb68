#pragma once
// The aura costume's drop actions: another bag item dropped on an aura
// feeds, boosts, erases, is absorbed into it or lends it its look, each
// carried out by the server on "/aura".
#include <array>
#include <cstdint>
#include <string>

#include "features/items/items_hooks.h"

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

// The change of look between two auras costs this much money.
inline constexpr int64_t kAuraStyleCost = 1000000;

// One grade of an aura: its levels, the experience its last level needs,
// and what evolving out of it costs.
struct AuraGrade {
  int32_t grade, lowest, highest, experience;
  uint32_t resourceItem;
  int32_t resourceCount;
  int64_t cost;  // money
};
inline constexpr std::array<AuraGrade, 6> Grades = {{
    {1, 1, 49, 1000, 30617, 10, 5000000},
    {2, 50, 99, 2000, 31136, 10, 5000000},
    {3, 100, 149, 4000, 31137, 10, 5000000},
    {4, 150, 199, 8000, 31138, 10, 8000000},
    {5, 200, 249, 16000, 31138, 20, 10000000},
    {6, 250, 250, 0, 0, 0, 0},
}};
// The grade of an aura level; 250 and above the last.
const AuraGrade& AuraGradeOf(int32_t level);

// What the action button of a selected aura does.
enum class AuraStep : uint8_t { kNone, kGrow, kEvolve };
// Grow while below the grade's last level or its experience; else evolve
// up to grade 5; at grade 6 neither.
AuraStep AuraStepOf(const r6net::InventoryItem& aura);
// The action button's label for a bag item: empty for anything but an aura
// that can grow or evolve.
std::u32string AuraButtonLabel(const r6m::WindowContext& c, const r6net::InventoryItem& item);
// The action button pressed for the aura in bag cell `cell`: growth at once,
// evolution after a question naming its price.
void AuraGrowOrEvolve(const r6m::WindowContext& c, r6m::QuestionBox& question,
                      const r6m::NameTags& names, int32_t cell);

// The bag item at `from` dropped on the bag item at `to`: true when `to` is
// an aura and the drop is one of its actions (a command sent, a question
// asked or a refusal said); false leaves the drop to the inventory.
bool DropOnAura(const r6m::WindowContext& c, r6m::QuestionBox& question, int32_t from, int32_t to);

}  // namespace r6app
