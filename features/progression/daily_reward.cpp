// The daily reward's month data, refill, requests and presses.
#include "features/progression/daily_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/hud/window_context.h"
#include "features/progression/progression_hooks.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

constexpr double kDay = 86400;

// A day number indexes the 31 records only within 1..31.
bool DayInMonth(int32_t day) { return day >= 1 && day <= 31; }

void Ask(DailyRewardState& s, const r6m::WindowContext& c) {
  // The refill reads this time to space its repeated requests. Opening the window and a change of
  // character ask without waiting.
  s.lastRequest = c.now;
  r6m::SendCommand(c, "/daily_reward info");
}

}  // namespace

void DailyRewardCommand(const std::string& /*word*/, std::istream& in, double /*now*/) {
  // The words' form is not known: the rest of the line is read and dropped.
  std::string rest;
  std::getline(in, rest);
}

int32_t DailyDayState(const DailyRewardState& s, int32_t day) {
  // Must come before the shift below: day 0 would shift a 32-bit value by far more than its width.
  if (!DayInMonth(day)) return 0;
  // With days 1 and 3 claimed (bits 101) and today 4, day 1 gives 2, day 2 gives 3, day 4 gives 1
  // and day 5 gives 0.
  if ((s.claimed >> uint32_t(day - 1)) & 1u) return 2;
  if (day < s.today) return 3;
  return day == s.today ? 1 : 0;
}

std::u32string DailyNextDayText(double seconds) {
  // Written as a negated test so that a NaN also ends in "...".
  if (!(seconds >= 0)) return U"...";
  // Capped before the cast, so a huge value still fits. 3725 gives "1h 02m 05s"; the hours are not
  // wrapped, so a full day reads "24h 00m 00s".
  const int64_t t = int64_t(std::min(seconds, kDay));
  char text[48];
  std::snprintf(text, sizeof text, "%dh %02dm %02ds", int(t / 3600), int((t / 60) % 60),
                int(t % 60));
  return r6m::DecodeUtf8(text);
}

std::u32string DailyMonthEndText(double seconds) {
  if (!(seconds >= 0)) return U"...";
  // The cap of 40 days is longer than a month and just bounds the numbers: 93784 gives "1d 2h
  // 03m".
  const int64_t t = int64_t(std::min(seconds, 40 * kDay));
  char text[48];
  std::snprintf(text, sizeof text, "%dd %dh %02dm", int(t / 86400), int((t / 3600) % 24),
                int((t / 60) % 60));
  return r6m::DecodeUtf8(text);
}

int32_t DailyRewardButton(const DailyRewardWindow& w, bool inGame) {
  if (!inGame) return 0;
  // The refill works out canClaim while the window is closed too, so the button does not depend on
  // its being open.
  return w.view.canClaim ? 1 : 2;
}

void OpenDailyReward(DailyRewardWindow& w, const r6m::WindowContext& c) {
  DailyRewardView& v = w.view;
  v.open = !v.open;
  // Cleared both ways, so the window does not reopen on a day tapped earlier.
  w.day = -1;
  if (v.open) Ask(w.month, c);
}

void DrawDailyRewardWindow(DailyRewardWindow& w, const r6m::WindowContext& c,
                           const r6net::Entity& player, const DailyTooltip& tooltip) {
  DailyRewardState& s = w.month;
  DailyRewardView& v = w.view;
  // One test for the whole refill: without it the fields below fall back to 0 or -1. It also
  // ensures s.days is not 0 where the month's progress divides by it.
  const bool data = s.complete && DayInMonth(s.days);
  v.daysInMonth = data ? s.days : 0;
  v.today = data ? s.today : 0;
  for (int32_t d = 1; d <= 31; ++d) {
    DailyRewardView::Day& day = v.days[size_t(d - 1)];
    day.state = data ? DailyDayState(s, d) : 0;
    // The days persist from frame to frame, so without this their prizes would pile up.
    day.prizes.clear();
    const auto it = data ? s.prizes.find(d) : s.prizes.end();
    if (it == s.prizes.end()) continue;
    for (const DailyPrize& prize : it->second) {
      DailyRewardView::Prize shown;
      const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, prize.item) : nullptr;
      // An unknown item keeps an empty icon and one cell, but its count is still shown.
      if (info) {
        shown.icon = info->icon;
        shown.cells = std::clamp(info->size, 1, 3);
      }
      shown.count = prize.count;
      shown.bound = prize.bound;
      day.prizes.push_back(std::move(shown));
    }
  }
  const double toNextDay = data ? s.nextDayAt - c.now : -1;
  const double toMonthEnd = data ? s.monthEndAt - c.now : -1;
  // -1 stands for no data and reads "..."; a moment already past is held at 0 and reads "0h 00m
  // 00s".
  v.nextDayText = DailyNextDayText(data ? std::max(toNextDay, 0.0) : -1);
  v.monthEndText = DailyMonthEndText(data ? std::max(toMonthEnd, 0.0) : -1);
  // The share of the day gone by: with 21600 seconds left it is 0.75.
  v.dayProgress = data ? float(std::clamp(1 - toNextDay / kDay, 0.0, 1.0)) : 0;
  v.monthProgress =
      data ? float(std::clamp(1 - toMonthEnd / (double(s.days) * kDay), 0.0, 1.0)) : 0;
  const int32_t level = c.snapshot && c.snapshot->level != 0 ? c.snapshot->level : player.level;
  v.canClaim = data && DayInMonth(s.today) && DailyDayState(s, s.today) == 1 &&
               s.prizes.count(s.today) != 0 && level >= s.minLevel;
  // The hovered day: the cell under the pointer, else the one last tapped.
  v.hovered = w.day;
  // The boxes are those of the last drawing, since this frame's comes further down. A negative
  // pointerX skips the search and keeps the tapped day.
  if (c.hud && c.hud->pointerX >= 0) {
    for (size_t i = 0; i < w.buttons.days.size(); ++i) {
      if (r6m::BoxHolds(w.buttons.days[i], c.hud->pointerX, c.hud->pointerY)) {
        v.hovered = int32_t(i);
      }
    }
  }
  // Asked again for another character, and once a new day has begun.
  if (player.vid != 0 && player.vid != s.playerVid) {
    // Noted even while the window is closed; no request goes out then, because OpenDailyReward
    // asks on opening.
    s.playerVid = player.vid;
    if (v.open) Ask(s, c);
  }
  // Once nextDayAt has passed this holds on each frame until newer data arrives, so the 30 seconds
  // keep the command from being sent every frame.
  if (data && c.now >= s.nextDayAt && c.now - s.lastRequest > 30) Ask(s, c);
  if (c.hud && c.shaders) {
    DrawDailyReward(*c.hud, c.view, *c.shaders, c.width, c.height, v, w.buttons,
                    c.now);
  }
  // Cleared before the returns below, so a card no longer shown leaves no box behind to take
  // presses.
  w.tooltip = {};
  if (!v.open || v.hovered < 0 || v.hovered > 30 || !tooltip || !c.hud || !c.shaders) return;
  const std::vector<DailyPrize>* prizes = nullptr;
  // `hovered` counts from 0, the prize map from day 1.
  if (const auto it = s.prizes.find(v.hovered + 1); data && it != s.prizes.end()) {
    prizes = &it->second;
  }
  if (!prizes || prizes->empty()) return;
  // The remainder keeps an index left from a longer list in range: 3 with two prizes shows prize
  // 1.
  const DailyPrize& prize = (*prizes)[size_t(std::max(w.prizeShown, 0)) % prizes->size()];
  r6net::InventoryItem item;
  item.vnum = prize.item;
  // A negative count would turn into a huge unsigned one.
  item.count = uint32_t(std::max(prize.count, 0));
  r6m::TooltipLines lines;
  float width = 200;
  tooltip(item, lines, width);
  if (lines.empty()) return;
  w.tooltip = c.hud->DrawItemTooltipAt(c.view, *c.shaders, c.width, c.height, lines,
                                                  width, w.buttons.days[size_t(v.hovered)], 0);
}

std::vector<const r6m::Box*> DailyRewardAreas(const DailyRewardWindow& w) {
  if (!w.view.open) return {};
  const DailyRewardButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close, &b.claim};
  for (const r6m::Box& day : b.days) boxes.push_back(&day);
  boxes.push_back(&w.tooltip);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressDailyReward(DailyRewardWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  DailyRewardView& v = w.view;
  const DailyRewardButtons& b = w.buttons;
  if (r6m::SameBox(pressed, b.panel) || r6m::SameBox(pressed, w.tooltip)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.close)) {
    v.open = false;
  } else if (r6m::SameBox(pressed, b.claim)) {
    if (v.canClaim) {
      r6m::SendCommand(c, "/daily_reward claim");
    } else {
      // The range test guards the index, as today is 0 without data. Missing data, a missing prize
      // and a low level share the second text.
      const bool claimed = v.today >= 1 && v.today <= 31 && v.days[size_t(v.today - 1)].state == 2;
      r6m::PushNotice(c,
                      r6m::AppText(claimed ? U"Ya reclamaste la recompensa de hoy."
                                           : U"Hoy no hay recompensa que reclamar."),
                      r6m::kNoticeColour, c.now);
    }
  }
  for (size_t i = 0; i < b.days.size(); ++i) {
    // Days past the drawn month keep empty boxes, and the width test leaves those out.
    if (!r6m::SameBox(pressed, b.days[i]) || b.days[i].w <= 0) continue;
    // A tap shows the day's prizes one after another, then none.
    const size_t count = v.days[i].prizes.size();
    if (w.day != int32_t(i)) {
      w.day = int32_t(i);
      w.prizeShown = 0;
    } else if (size_t(w.prizeShown + 1) < count) {
      ++w.prizeShown;
    } else {
      w.day = -1;
      w.prizeShown = 0;
    }
  }
}

}  // namespace r6app
