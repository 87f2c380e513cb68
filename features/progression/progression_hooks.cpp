#include "features/progression/progression_hooks.h"

#include <utility>

#include "app/hud/window_context.h"
#include "features/atlas/calendar.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/okey.h"
#include "features/progression/zodiac.h"
#include "features/progression/progression_state.h"

namespace r6app {

void SetMultiFarm(ProgressionState& p, bool on) {
  p.multiFarmKnown = true;
  p.multiFarmOn = on;
}

bool MultiFarmOn(const ProgressionState& p) { return p.multiFarmOn; }

double MultiFarmWait(const ProgressionState& p) { return p.multiFarmWait; }

void WaitMultiFarm(ProgressionState& p, double until) { p.multiFarmWait = until; }

int32_t DailyRewardButtonOf(const ProgressionState& p, bool inGame) {
  return DailyRewardButton(p, inGame);
}

bool ReportOpen(const ProgressionState& p) { return p.report.view.open; }

bool CloseProgressionWindowByKey(ProgressionState& p, const std::string& key) {
  if (key == "ranking") return std::exchange(p.ranking.view.open, false);
  if (key == "battlepass") return std::exchange(p.battlePass.open, false);
  if (key == "biologist") return std::exchange(p.biologist.open, false);
  if (key == "track") return std::exchange(p.track.open, false);
  if (key == "dungeons") return std::exchange(p.dungeons.open, false);
  return key == "zodiac" && std::exchange(p.zodiac.open, false);
}

float EventBannerLeft(const ProgressionState& p) { return p.eventBanner.left; }
const r6m::Box* EventBannerBox(const ProgressionState& p) { return &p.eventBanner.box; }
void PressEventBannerOf(const ProgressionState& p, const r6m::WindowContext& c) {
  switch (p.eventBanner.view.kind) {
    case 17:
      r6m::Request(c, kRequestOpenCatchKing);
      break;
    case 16:
      r6m::Request(c, kRequestOpenOkey);
      break;
    case -12:
      r6m::Request(c, kRequestOpenZodiac);
      r6m::SendCommand(c, "/cz_reward 0");
      break;
    default:
      r6m::Request(c, kRequestOpenCalendar);
  }
}

bool WheelRankingOf(ProgressionState& p, float x, float y, float delta) {
  return WheelRanking(p.ranking, x, y, delta);
}

bool WheelBattlePassesOf(ProgressionState& p, float x, float y, float delta) {
  return WheelBattlePassEx(p, x, y, delta) || WheelBattlePass(p, x, y, delta);
}

void CloseBattlePassesOf(ProgressionState& p) {
  p.battlePassEx.open = false;
  p.battlePass.open = false;
  p.biologist.open = false;
}

void ResetProgressionForCharacter(ProgressionState& p) { ResetBiologistForCharacter(p); }

const r6m::Box* ProgressionTooltipBox(const ProgressionState& p, ProgressionTooltip tip) {
  switch (tip) {
    case ProgressionTooltip::kDailyReward: return &p.dailyRewardTooltip;
    case ProgressionTooltip::kBattlePass: return &p.battlePassTipBox;
    case ProgressionTooltip::kSecondBattlePass: return &p.passExTipBox;
  }
  return nullptr;
}

void CloseProgressionTooltip(ProgressionState& p, ProgressionTooltip tip) {
  switch (tip) {
    case ProgressionTooltip::kDailyReward: p.dailyRewardDay = -1; return;
    case ProgressionTooltip::kBattlePass: p.battlePass.rewardTip = -1; return;
    case ProgressionTooltip::kSecondBattlePass: p.passExRewardTip = -1; return;
  }
}

}  // namespace r6app
