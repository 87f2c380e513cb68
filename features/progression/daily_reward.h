#pragma once
// The daily reward calendar: the month's day cells with their prizes and
// marks, today's animated cell, the claim and two countdowns. The month data
// behind it would come from the server's "daily_reward_" words, whose form
// the client does not know: they are read and dropped, so the calendar shows
// 28 empty cells and "..." until it knows more.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct Entity;
struct InventoryItem;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {


struct DailyPrize {
  uint32_t item = 0;
  int32_t count = 0;
  bool bound = false;
};

// The month data as far as the client has it.
struct DailyRewardState {
  bool complete = false;
  int32_t year = 0, month = 0, today = 0, days = 0, minLevel = 0;
  uint32_t claimed = 0;  // bit d - 1: day d claimed
  double nextDayAt = 0, monthEndAt = 0;  // frame clock seconds
  double lastRequest = -1e9;             // frame clock seconds
  uint32_t playerVid = 0;                // whose data was last asked for
  std::map<int32_t, std::vector<DailyPrize>> prizes, incoming;  // by day number
};

struct DailyRewardView {
  struct Prize {
    std::string icon;  // empty: not in the item table
    int32_t cells = 1;
    int32_t count = 0;
    bool bound = false;
  };
  struct Day {
    int32_t state = 0;  // 0 future, 1 today unclaimed, 2 claimed, 3 missed
    std::vector<Prize> prizes;
  };
  bool open = false;
  int32_t daysInMonth = 0;  // 0 until the month data is complete
  int32_t today = 0;
  int32_t hovered = -1;  // day index 0..30 whose prizes are looked at
  std::array<Day, 31> days{};
  std::u32string nextDayText, monthEndText;
  float dayProgress = 0, monthProgress = 0;
  bool canClaim = false;
};

struct DailyRewardButtons {
  r6m::Box panel, close, claim;
  std::array<r6m::Box, 31> days{};
};

// The calendar's window: the month's data, the day last tapped (-1 none)
// and which of its prizes the card shows.
struct DailyRewardWindow {
  DailyRewardState month;
  DailyRewardView view;
  DailyRewardButtons buttons;
  int32_t day = -1;
  int32_t prizeShown = 0;
  r6m::Box tooltip;
};

// The day's state: claimed, else missed before today, else today, else future.
int32_t DailyDayState(const DailyRewardState& s, int32_t day);
// "%dh %02dm %02ds" to the next day, capped at a day; "%dd %dh %02dm" to the
// month's end; "..." for no data (a negative count).
std::u32string DailyNextDayText(double seconds);
std::u32string DailyMonthEndText(double seconds);
// The minimap's daily button: 0 none, 1 a reward waits, 2 nothing to claim.
int32_t DailyRewardButton(const DailyRewardWindow& w, bool inGame);
// Opens the closed window and asks for the month; closes the open one.
void OpenDailyReward(DailyRewardWindow& w, const r6m::WindowContext& c);

using DailyTooltip = std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;
// The refill, its requests, the drawing and the hovered prize's card.
void DrawDailyRewardWindow(DailyRewardWindow& w, const r6m::WindowContext& c,
                           const r6net::Entity& player, const DailyTooltip& tooltip);
void DrawDailyReward(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const DailyRewardView& v, DailyRewardButtons& b, double now);

// Close, claim, the days, the tooltip, then the panel.
std::vector<const r6m::Box*> DailyRewardAreas(const DailyRewardWindow& w);
void PressDailyReward(DailyRewardWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);

inline constexpr char kWindowDailyReward[] = "dailyreward";

}  // namespace r6app
