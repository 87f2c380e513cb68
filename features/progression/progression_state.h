#pragma once
// The progression windows' record (zodiac, daily reward, both battle passes,
// biologist, dungeon and boss trackers, ranking, report, event banner), with
// what the server's words set of titles and multi-farm.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/biologist.h"
#include "features/progression/event_banner.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/ranking.h"
#include "features/progression/report.h"
#include "features/progression/track_table.h"
#include "features/progression/daily_reward.h"
#include "features/progression/dungeons.h"
#include "features/progression/tracker.h"
#include "features/progression/zodiac.h"
#include "ui/kit/draw_types.h"

namespace r6app {

// The zodiac window's dial, preset by the "zodiac_dial" menu key.
struct ZodiacDial {
  std::array<int32_t, 2> pair{};
  int32_t first = 0, second = 0;
  double duration = 0;  // seconds
  double endTime = 0;   // steady-clock seconds
  int32_t pending = -1;
};

// The numbers the server's zodiac opening command carries, once set.
struct ZodiacOpening {
  bool set = false;
  std::array<int32_t, 4> numbers{};
};

struct ProgressionState {
  ZodiacDial zodiacDial;
  ZodiacOpening zodiacOpening;
  bool battlePassSeen = false;
  ReportState report;
  ZodiacView zodiac;  // open with the status panel; the server opens the board
  ZodiacButtons zodiacButtons;
  int32_t dailyRewardDay = -1;  // the day last tapped, -1 none
  int32_t dailyPrizeShown = 0;  // which of its prizes the card shows
  r6m::Box dailyRewardTooltip;
  DailyRewardState dailyReward;
  DailyRewardView dailyRewardView;
  DailyRewardButtons dailyRewardButtons;
  // The multi-farm state: none until the server tells it.
  bool multiFarmKnown = false, multiFarmOn = false;
  double multiFarmWait = 0;
  // Titles: owned (id -> value), the list complete once "TitleEquipped" came.
  std::map<int32_t, int32_t> ownedTitles;
  bool titleListComplete = false;
  int32_t equippedTitle = 0;
  // The extended battle pass.
  std::vector<PassExMission> passExMissions;
  std::vector<std::pair<uint32_t, int32_t>> passExRewards;
  int32_t passExStatus = 0;  // 0 not active, 1 active, 2 reward received
  double passExEnd = 0;      // monotonic seconds
  bool passExRequested = false;     // "/battle_pass info" went out this run
  bool passExNoticeClosed = false;  // since the window was last opened
  int32_t passExSelected = 0, passExScroll = 0, passExTab = 0;
  bool passExDragging = false, passExDragMoved = false;
  float passExDragY = 0;  // pixels
  int32_t passExDragScroll = 0;
  float passExWheelCarry = 0;
  int32_t passExRewardTip = -1;  // the pass reward whose card shows, -1 none
  r6m::TooltipLines passExTip;
  float passExTipWidth = 200;
  r6m::Box passExTipBox;
  BattlePassExView battlePassEx;
  BattlePassExButtons battlePassExButtons;
  // The simple battle pass, from the snapshot's missions.
  BattlePassView battlePass;
  BattlePassButtons battlePassButtons;
  r6m::TooltipLines battlePassTip;
  float battlePassTipWidth = 200;
  r6m::Box battlePassTipBox;
  double battlePassOpenedAt = 0;  // monotonic seconds
  int32_t battlePassSecondsSeen = 0;
  double battlePassSecondsAt = 0;  // monotonic seconds
  float battlePassWheelCarry = 0;
  // The biologist: state 0 none, 1 handing in, 2 stone, 3 bonus choice.
  int32_t bioState = 0, bioMission = 0, bioDelivered = 0;
  int64_t bioReadyAt = 0;  // server clock seconds
  // No notice is due until a "biodata" with a future end arms it.
  bool bioNotified = true;
  bool bioUseAidA = false, bioUseAidB = false;  // not saved
  BiologistView biologist;
  BiologistButtons biologistButtons;
  // The dungeon and boss trackers.
  std::vector<TrackEntry> tracks = DefaultTracks();
  TrackView track;
  TrackButtons trackButtons;
  int32_t trackPressedRow = -1;  // the table row whose card button was pressed last
  double trackPressedAt = 0;     // frame clock seconds
  DungeonView dungeons;
  DungeonButtons dungeonButtons;
  r6m::Box helpClose;  // the help sheet's close button, as last drawn
  // The ranking window, its download and its last lists.
  RankingState ranking;
  // The event banner, beside the minimap group.
  EventBannerState eventBanner;
};

}  // namespace r6app
