#pragma once
// The extended battle pass: the missions the server describes with its
// "BattlePass..." words, five at a time with gauges and rewards, the
// selected mission's details, the pass tab (status, month, time left,
// progress, rewards) and the claim once every mission is complete.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/held_presses.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the pass (its game-menu row posts it).
inline constexpr char kRequestOpenBattlePassEx[] = "OpenBattlePassEx";

using PassRewards = std::vector<std::pair<uint32_t, int32_t>>;  // item number, count

// One mission of the extended battle pass.
struct PassExMission {
  int32_t kind = 0;
  PassRewards rewards;
  int64_t progress = 0, target = 0;
  int32_t detail = 0;
  int32_t order = 0;
};

// One row of the mission kinds: its game-string key, the sub-key naming its
// detail (null: none) and its picture's name.
struct PassExKind {
  const char* key;
  const char* subKey;
  const char* picture;
};
extern const std::array<PassExKind, 25> kPassExKinds;
// The kind's row; row 0 for numbers outside 0..24.
const PassExKind& PassExKindOf(int kind);

// "item|count" entries joined by '#': an entry is kept when both numbers
// read in full, in range (item 32 bits unsigned, count 32 bits signed), and
// the item is not 0; "" and "Empty" give none.
PassRewards PassExRewardList(const std::string& text);

// One drawn item cell: its picture, its height in cells (1..3), its count.
struct PassCell {
  std::string icon;  // empty: an empty cell
  int32_t cells = 1;
  int32_t count = 0;
};

struct BattlePassExView {
  struct Row {
    std::string icon;
    std::u32string title;
    float fraction = 0;  // not clamped
    bool done = false, selected = false;
    std::vector<PassCell> rewards;
  };
  struct Field {
    std::u32string label, value;
    uint32_t colour = 0xFFFFFF;
  };
  bool open = false;
  int32_t tab = 0, count = 0, scroll = 0;
  std::vector<Row> rows;
  std::string icon = "none";
  std::u32string title, missionTitle, infoHeading, descHeading;
  std::vector<std::u32string> description;
  std::u32string passHeading, progressHeading;
  float totalFraction = 0;
  std::vector<PassCell> rewards;
  std::vector<Field> missionInfo, passInfo;
  float missionFraction = 0;
  bool claimable = false, notice = false;
  std::u32string noticeLine1, noticeLine2;
};

// Written by every drawing; all zero while the window is closed.
struct BattlePassExButtons {
  r6m::Box panel, close, missionsTab, passTab, shop, claim, notice, noticeOk;
  std::vector<r6m::Box> rows, rewards;
  float rowPitch = 0;  // pixels between two mission rows
};

// Names and times the update reads beyond the context; an empty function
// knows none.
struct PassNames {
  std::function<std::u32string(uint32_t)> itemName;
  std::function<std::u32string(uint32_t)> mobName;
  // The wall clock the pass line's month and year are taken from, locally.
  std::function<std::time_t()> wallClock;
};

// The extended pass's window with what the server's words set of the pass.
struct BattlePassExWindow {
  BattlePassExView view;
  BattlePassExButtons buttons;
  std::vector<PassExMission> missions;
  PassRewards rewards;
  int32_t status = 0;         // 0 not active, 1 active, 2 reward received
  double end = 0;             // monotonic seconds
  bool requested = false;     // "/battle_pass info" went out this run
  bool noticeClosed = false;  // since the window was last opened
  int32_t selected = 0, scroll = 0, tab = 0;
  bool dragging = false, dragMoved = false;
  float dragY = 0;  // pixels
  int32_t dragScroll = 0;
  float wheelCarry = 0;
  int32_t rewardTip = -1;  // the pass reward whose card shows, -1 none
  r6m::TooltipLines tip;
  float tipWidth = 200;
  r6m::Box tipBox;
};

// Opens the window (kRequestOpenBattlePassEx); asks the server for the pass
// once a run.
void OpenBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c);

// "|cXXRRGGBB" at the start: the colour read into `colour` and the code cut.
std::u32string PassExColored(const std::u32string& text, uint32_t& colour);
// The time template filled with days, hours, minutes and seconds.
std::u32string PassExTime(const r6m::Hud& hud, int64_t seconds);
// 1234567 -> "1.234.567"; below 0 as 0.
std::u32string PassExNumber(int64_t number);

// Refills the view while the window is open; sorts the missions by order.
void UpdateBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c, const PassNames& names);
// The scroll thumb's top and length in the window's units (a track from 32
// to 288); none (length 0) with five missions or fewer.
struct PassExThumb {
  float top = 0, length = 0;
};
PassExThumb PassExThumbOf(int32_t count, int32_t scroll);
void DrawBattlePassEx(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                      float height, const BattlePassExView& v, BattlePassExButtons& b);
// The pass reward's card beside its cell (near the panel without it), built
// by `tooltip` from the reward's item and count.
using PassTooltip =
    std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)>;
void DrawPassExTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                       float height, BattlePassExWindow& w, const PassTooltip& tooltip);

// The notice's boxes over everything, then close, tabs, shop, claim, the
// rows, the rewards, the tooltip and the panel.
std::vector<const r6m::Box*> BattlePassExPressList(const BattlePassExWindow& w);
void PressBattlePassEx(BattlePassExWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);
// The wheel at (x, y) HUD pixels: true when it was over the open panel.
bool WheelBattlePassEx(BattlePassExWindow& w, float x, float y, float delta);
// One frame of the list drag: `held` while a press is held on the window's
// press row, `start` where it went down, `finger` where it is now (HUD
// pixels); `hold` marks a hold already looked at.
void DragBattlePassEx(BattlePassExWindow& w, r6m::ListDrag& hold, bool held, r6m::HeldPoint finger,
                      r6m::HeldPoint start);

inline constexpr char kWindowBattlePassEx[] = "battlepassex";

}  // namespace r6app
