#pragma once
// The simple battle pass: the monthly missions the server keeps in the world
// state, six a page with their sentence, progress bar and numbers; the
// tapped mission's four rewards and the claim of its reward.
#include <cstdint>
#include <string>
#include <vector>

#include "features/progression/battle_pass_ex.h"
#include "net/world.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {


struct BattlePassView {
  struct Row {
    std::u32string text, countText;
    float fraction = 0;  // 0..1
    bool done = false, claimed = false;
  };
  bool open = false;
  std::vector<Row> rows;
  int32_t page = 0, pages = 1;
  int32_t selected = -1;   // row of the page whose rewards show
  int32_t rewardTip = -1;  // reward cell 0..3 whose card shows
  std::vector<PassCell> rewards;
  bool claimable = false, claimed = false;
  std::u32string header;
};

// Written by every drawing; all zero while the window is closed.
struct BattlePassButtons {
  r6m::Box panel, close, prev, next, claim;
  std::vector<r6m::Box> rows, rewards;
};

// A snapshot mission as the pass reads it: the packet's thirteen numbers
// are type, value, target, progress, claimed and four reward pairs.
struct PassMission {
  uint32_t type = 0, value = 0;
  int32_t target = 0, progress = 0;
  bool claimed = false;
  PassRewards rewards;  // four pairs; item 0 an empty place
};
PassMission PassMissionOf(const r6net::World::BattlePassMission& m);

// The mission's sentence in the player's language, its numbers filled in.
std::u32string PassMissionText(const PassMission& m, const PassNames& names);

// The simple pass's window, from the snapshot's missions, with its reward's
// card and the server's seconds left as last seen.
struct BattlePassWindow {
  BattlePassView view;
  BattlePassButtons buttons;
  r6m::TooltipLines tip;
  float tipWidth = 200;
  r6m::Box tipBox;
  double openedAt = 0;  // monotonic seconds
  int32_t secondsSeen = 0;
  double secondsAt = 0;  // monotonic seconds
  float wheelCarry = 0;
  bool seen = false;  // a menu key's entries opened since the start
};

void UpdateBattlePass(BattlePassWindow& w, const r6m::WindowContext& c, const PassNames& names,
                      const PassTooltip& tooltip);
void DrawBattlePass(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                    float height, const BattlePassView& v, BattlePassButtons& b);
// The reward's card beside its cell, near the panel without it.
void DrawBattlePassTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, BattlePassWindow& w);

// Close, the page buttons, claim, rows, rewards, the tooltip and the panel.
std::vector<const r6m::Box*> BattlePassPressList(const BattlePassWindow& w);
void PressBattlePass(BattlePassWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);
// Whole wheel steps over the open panel turn pages: true when over it.
bool WheelBattlePass(BattlePassWindow& w, float x, float y, float delta);

inline constexpr char kWindowBattlePass[] = "battlepass";

}  // namespace r6app
