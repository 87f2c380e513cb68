/*
 * Lets the HUD work with the progression windows through plain functions, so that callers need not
 * know how ProgressionState is laid out. The record is created here and passed to each of the
 * other functions, which read or change one part of it or forward to the window concerned. Closing
 * a window or a tooltip only changes its field in the record. A press on the event banner goes out
 * as a request or a command through the window context.
 */
#include "features/progression/progression_hooks.h"

#include <utility>

#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "features/atlas/calendar.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/okey.h"
#include "features/progression/dungeons.h"
#include "features/progression/tracker.h"
#include "features/progression/zodiac.h"
#include "features/progression/progression_state.h"

namespace r6app {

ProgressionStateHolder MakeProgressionState() {
  // The deleter is written here, where ProgressionState is a complete type; the headers that only
  // declare it could not run its destructor.
  return ProgressionStateHolder(new ProgressionState(), [](ProgressionState* s) { delete s; });
}

void SetMultiFarm(ProgressionState& p, bool on) {
  // Set for "off" as well, which tells a reported "off" from a state not yet reported.
  p.multiFarm.known = true;
  p.multiFarm.on = on;
}

bool MultiFarmOn(const ProgressionState& p) { return p.multiFarm.on; }

double MultiFarmWait(const ProgressionState& p) { return p.multiFarm.wait; }

void WaitMultiFarm(ProgressionState& p, double until) { p.multiFarm.wait = until; }

int32_t DailyRewardButtonOf(const ProgressionState& p, bool inGame) {
  return DailyRewardButton(p.dailyReward, inGame);
}

bool ReportOpen(const ProgressionState& p) { return p.report.view.open; }

bool CloseProgressionWindowByKey(ProgressionState& p, const std::string& key) {
  // std::exchange returns the old flag, so the result is true only if the window was open and has
  // now been closed. A window already closed gives false, as does an unknown key.
  if (key == r6m::kMenuRanking) return std::exchange(p.ranking.view.open, false);
  if (key == r6m::kMenuBattlePass) return std::exchange(p.pass.view.open, false);
  if (key == r6m::kMenuBiologist) return std::exchange(p.biologist.view.open, false);
  if (key == kWindowTracker) return std::exchange(p.track.view.open, false);
  // The dungeon list is kept inside the tracker's record, yet it closes on its own and leaves the
  // tracker open.
  if (key == kWindowDungeons) return std::exchange(p.track.dungeons.view.open, false);
  return key == r6m::kMenuZodiac && std::exchange(p.zodiac.view.open, false);
}

float EventBannerLeft(const ProgressionState& p) { return p.eventBanner.left; }
const r6m::Box* EventBannerBox(const ProgressionState& p) { return &p.eventBanner.box; }
void PressEventBannerOf(const ProgressionState& p, const r6m::WindowContext& c) {
  // The kind was stored by UpdateEventBanner for the event on show. It is 0 when there is none,
  // which ends in the default case like other kinds without a window of their own.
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
  // The extended pass is asked first, and the other one gets the wheel only if that returns false,
  // so one turn is not used twice.
  return WheelBattlePassEx(p.passEx, x, y, delta) || WheelBattlePass(p.pass, x, y, delta);
}

void CloseBattlePassesOf(ProgressionState& p) {
  p.passEx.view.open = false;
  p.pass.view.open = false;
  // The biologist's window closes along with the two passes.
  p.biologist.view.open = false;
}

void ResetProgressionForCharacter(ProgressionState& p) { ResetBiologistForCharacter(p.biologist); }

const r6m::Box* ProgressionTooltipBox(const ProgressionState& p, ProgressionTooltip tip) {
  switch (tip) {
    // The pointer leads into the record itself, so it must not outlive `p`, and the box behind it
    // can change later.
    case ProgressionTooltip::kDailyReward: return &p.dailyReward.tooltip;
    case ProgressionTooltip::kBattlePass: return &p.pass.tipBox;
    case ProgressionTooltip::kSecondBattlePass: return &p.passEx.tipBox;
  }
  return nullptr;
}

// An index of -1 means that no tooltip is chosen; the window it belongs to stays open.
void CloseProgressionTooltip(ProgressionState& p, ProgressionTooltip tip) {
  switch (tip) {
    case ProgressionTooltip::kDailyReward: p.dailyReward.day = -1; return;
    case ProgressionTooltip::kBattlePass: p.pass.view.rewardTip = -1; return;
    case ProgressionTooltip::kSecondBattlePass: p.passEx.rewardTip = -1; return;
  }
}

}  // namespace r6app
