#pragma once
// What the application's own stages ask of the progression folder, on its
// record declared only, so that a unit that names none of the folder's
// windows compiles without their headers.
#include <cstdint>

namespace r6m {
struct Box;
}  // namespace r6m

namespace r6app {

struct ProgressionState;

// When the multi-farm icon may ask again (the clock's seconds).
double MultiFarmWait(const ProgressionState& p);

// The progression windows' tooltips: among the window areas, and a tooltip
// button closes each.
enum class ProgressionTooltip : uint8_t { kDailyReward, kBattlePass, kSecondBattlePass };
const r6m::Box* ProgressionTooltipBox(const ProgressionState& p, ProgressionTooltip tip);

}  // namespace r6app
