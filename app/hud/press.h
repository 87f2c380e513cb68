#pragma once
// One frame's presses: the rectangles every window's boxes became, in
// gathering order (an earlier rectangle wins where they overlap), the range
// each window's rows took, and the window areas that keep the joystick off
// the windows. Built by the gathering after the drawing, read by the
// dispatch and the held presses of the same frame; nothing outlives it but
// the rectangles handed to the touch overlay.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// The windows' rows, in append order.
enum class PressRow : uint8_t {
  kQuestion, kMercMenu, kFishGame, kOkey, kCatchKing, kAutoHunt, kBeltPouch,
  kTooltipButtons, kKeyboard, kPet, kItemShop, kGameMenu, kCalendar, kMissions,
  kBattlePassEx, kTrack, kWiki, kZodiac, kRanking, kBattlePass, kBiologist,
  kDungeons, kGemShop, kDailyReward, kPetOfficial, kMercGuild, kBotAdmin,
  kShopSearch, kSpecialStorage, kSwitchbot, kShop, kQuestDialog, kTargetBoard,
  kCube, kSash, kCubeRenewal, kAttr67, kDragonSoul, kSoulRefine, kChat, kChatLog,
  kAutoSkill, kMusicList, kOptions, kGuildWar, kItemActions, kInventory,
  kCharacter, kMinimap, kAlertIcons, kQuestNotices, kMessenger, kStorageGroup,
  kParty, kExchange, kBuildPlacer, kBuild, kMarkPicker, kGuild, kWhisper, kAtlas,
  kAffectIcons, kShopSigns,
  kCount
};
inline constexpr size_t kPressRows = size_t(PressRow::kCount);

// A row's range of press indices. `boxes` names the box behind each index
// (boxes[i - start]); rows converted directly keep it empty and are read by
// position, `count` long.
struct PressGroup {
  size_t start = 0;
  size_t count = 0;
  std::vector<const Box*> boxes;
};

// The first stretch, before the windows' rows: the death screen's two restart
// buttons while shown (restart -1 otherwise), the skill ring, the chat button,
// the eight action buttons and the 75 fixed HUD buttons.
struct PressStretch {
  int64_t restart = -1;
  size_t ring = 0, ringCount = 0;
  size_t chat = 0, actions = 0, fixed = 0;
  int64_t editing = -1;  // the skill-editing panel, appended after the rows
};

struct PressFrame {
  // Drawable pixels per input unit, once per frame.
  float sx = 1, sy = 1;
  PressStretch first;
  std::vector<TouchControls::Area> rects;
  std::array<PressGroup, kPressRows> groups;
  std::vector<TouchControls::Area> windows;  // the window areas
};

// What one frame's dispatch remembers between its presses: a shared dialog
// answers one press a frame, since its callback may open it anew.
struct PressTurn {
  bool asked = false, typed = false;
};

// Empties the frame for the next gathering, keeping its storage.
void ResetPressFrame(PressFrame& frame);

// The scale of a frame drawn `drawW` x `drawH` pixels whose input arrives in
// `inputW` x `inputH` units.
void SetPressScale(PressFrame& frame, float drawW, float drawH, float inputW, float inputH);
// A drawable box in input units.
TouchControls::Area PressRect(const PressFrame& frame, const Box& box);
// Appends `row`'s boxes as rectangles, recording where the row starts; a
// closed window appends nothing but still records its (empty) range.
void AppendGroup(PressFrame& frame, PressRow row, std::vector<const Box*> boxes);
// Appends a row converted directly: `count` boxes from `first`, no box list.
void AppendDirect(PressFrame& frame, PressRow row, const Box* first, size_t count);
// Appends `count` all-zero rectangles for `row` (its indices keep their place).
void AppendZeros(PressFrame& frame, PressRow row, size_t count);
// Adds `box` when it was drawn (width above 0) — "when positive".
void AddPositive(std::vector<const Box*>& boxes, const Box& box);
// Removes the boxes not drawn, keeping the order — "filtered afterwards".
void FilterDrawn(std::vector<const Box*>& boxes);

// Whether press `index` lies in `row`'s range; `box` is its box (null for a
// row converted directly) and `offset` its place in the row.
bool PressIn(const PressFrame& frame, PressRow row, size_t index, const Box** box = nullptr,
             size_t* offset = nullptr);
// The row whose range holds `index`; kCount when none does.
PressRow RowOf(const PressFrame& frame, size_t index);

// Strict overlap on both axes: rectangles that only touch do not overlap.
bool Overlaps(const TouchControls::Area& a, const TouchControls::Area& b);
// Zeroes every drawn rectangle of rects[from, to) (clipped to the list) that
// overlaps one of `covering`.
void CoverRects(std::vector<TouchControls::Area>& rects, size_t from, size_t to,
                const std::vector<TouchControls::Area>& covering);

}  // namespace r6m
