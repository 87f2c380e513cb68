#pragma once
// The progression folder's record: one record per window (both battle
// passes, biologist, zodiac, tracker with its dungeon list, daily reward,
// ranking, report, event banner, help sheet), with what the server's words
// set of titles and multi-farm. The one record the application holds for
// this folder.
#include <cstdint>
#include <map>

#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/biologist.h"
#include "features/progression/daily_reward.h"
#include "features/progression/event_banner.h"
#include "features/progression/help.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/ranking.h"
#include "features/progression/report.h"
#include "features/progression/tracker.h"
#include "features/progression/zodiac.h"

namespace r6app {

// The titles the server says the character owns (id -> value), complete
// once "TitleEquipped" came, and the one worn.
struct OwnedTitles {
  std::map<int32_t, int32_t> owned;
  bool complete = false;
  int32_t equipped = 0;
};

// The multi-farm state: none until the server tells it; when the icon may
// ask again (the clock's seconds).
struct MultiFarm {
  bool known = false, on = false;
  double wait = 0;
};

struct ProgressionState {
  BattlePassExWindow passEx;
  BattlePassWindow pass;
  BiologistWindow biologist;
  ZodiacWindow zodiac;
  TrackWindow track;
  DailyRewardWindow dailyReward;
  RankingState ranking;
  ReportState report;
  EventBannerState eventBanner;  // beside the minimap group
  HelpSheet help;
  OwnedTitles titles;
  MultiFarm multiFarm;
};

}  // namespace r6app
