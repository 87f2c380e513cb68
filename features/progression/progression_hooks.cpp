#include "features/progression/progression_hooks.h"

#include "features/progression/progression_state.h"

namespace r6app {

double MultiFarmWait(const ProgressionState& p) { return p.multiFarmWait; }

const r6m::Box* ProgressionTooltipBox(const ProgressionState& p, ProgressionTooltip tip) {
  switch (tip) {
    case ProgressionTooltip::kDailyReward: return &p.dailyRewardTooltip;
    case ProgressionTooltip::kBattlePass: return &p.battlePassTooltip;
    case ProgressionTooltip::kSecondBattlePass: return &p.battlePassExTooltipBox;
  }
  return nullptr;
}

}  // namespace r6app
