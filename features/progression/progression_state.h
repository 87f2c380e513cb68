#pragma once
// What the HUD frame reads and writes of the progression windows (zodiac,
// battle pass, report) until they are built.
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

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

struct ReportView {
  int32_t open = 0;
  bool typing = false;
  std::u32string text;
  float keyboardTop = 0;
};

struct ProgressionState {
  ZodiacDial zodiacDial;
  ZodiacOpening zodiacOpening;
  bool battlePassSeen = false;
  ReportView report;
  bool rankingOpen = false, zodiacOpen = false;
  int32_t dailyRewardDay = -1;
  Box dailyRewardTooltip;
  int32_t battlePassEntry = -1;
  Box battlePassTooltip;
  int32_t battlePassExTooltip = -1;
  Box battlePassExTooltipBox;
  // The multi-farm state: none until the server tells it.
  bool multiFarmKnown = false, multiFarmOn = false;
  double multiFarmWait = 0;
};

}  // namespace r6m
