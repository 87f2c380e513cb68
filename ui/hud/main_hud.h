#pragma once
// The main HUD: the player panel in its style, the death screen, the skill
// bar's arrangement panel, the chat button and the skill bar, drawn once a
// frame from the frame's HudData. Its boxes are rewritten (or zeroed) by
// every frame's drawing, so a press can only hit what the last frame drew.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/fixed_buttons.h"
#include "app/hud/quick_slots.h"
#include "app/hud/skill_slot.h"
#include "ui/hud/hud_data.h"
#include "ui/hud/taskbar.h"
#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;

// The player panel styles; any other value draws the portrait.
enum PanelStyle : int32_t {
  kPanelGauge = 0,
  kPanelCentral = 2,
  kPanelRings = 3,
  kPanelTaskbar = 4,
};

// What the frame derives once from HudData and hands every panel style.
struct HudPlayerState {
  bool dead = false;  // maxHp above 0 and hp below 1, before the server says so
  bool hpLow = false, spLow = false;
  float hpRatio = 0, spRatio = 0;
};
HudPlayerState HudPlayerStateOf(const HudData& data);

// The white flash over a slot whose cool time just ended, by flash frame.
inline constexpr std::array<float, 12> kFinishFlash = {0,   1.0f, 0.9f, 0.8f, 0.7f, 0.6f,
                                                       0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0};
// The flash frame of a slot `seconds` after its cool time ended; 0 none.
int FinishFlashFrame(float seconds);

// The short countdown of a cooling slot: "%.1f" below 3 s, "%d" up to 99 s, "%dm" above.
std::u32string Countdown(float seconds);

// The low-HP heartbeat: its period and the vignette's alpha at `now`.
struct Heartbeat {
  float period = 0, alpha = 0;
};
Heartbeat HeartbeatAt(float hpRatio, double now);

// The main HUD's own record: its style and the boxes its drawing writes.
struct MainHud {
  int32_t panelStyle = kPanelGauge;  // 4 on a desktop-scaled screen, set at graphics start
  float screenHeight = 0;
  bool editingSkills = false;
  Box doneBox, portraitBox, antiExpBox, restartHereBox, restartTownBox;
  float deathWaitMax = 0;  // the longest restart wait since death; 0 while alive
  float partyListRight = 0;  // the party list's right edge this frame; 0 without one
  bool onOwnLand = false;     // the guild master stands on the guild's land this frame
  // The chat button as the press dispatch laid it out last frame; width 0: none.
  Box chatBox;
  bool chatOpen = false, chatPressed = false;
  int32_t chatUnread = 0;
  TaskbarBoxes taskbar;
  std::u32string pendingTip;  // one line drawn by the taskbar this frame, then cleared
  float pendingTipX = 0, pendingTipY = 0;
  // Read by the press dispatch: the pages of the three quick-slot rows and
  // the taskbar's height in pixels (0 without the taskbar).
  std::array<int32_t, 3> quickRowPages{3, 2, 1};
  float taskbarHeight = 0;
  int64_t taskbarClockStart = -1;  // monotonic ns of the taskbar's first drawing; -1: none yet
};

// What the HUD frame hands the main HUD this frame besides the HudData.
struct MainHudFrame {
  const std::vector<SkillSlot>* skillSlots = nullptr;
  const std::vector<r6m::QuickCell>* pageCells = nullptr;  // the page's 8
  const std::vector<r6m::QuickCell>* allCells = nullptr;   // all 32 on a desktop screen
  TaskbarSwitches switches;
  float pointerX = -1, pointerY = -1;  // pixels; x below 0: no pointer
  uint16_t markTexture = kNoPicture;   // the guild-mark atlas the central style's quad uses
  bool guildMark = false;             // the player's guild has a mark in that atlas
  std::array<float, 4> markUv{};       // where: left u, top v, right u, bottom v
};

// Draws the main HUD into the view (pixels, y downward). Nothing before the
// HUD has fonts (graphics not started).
void DrawMainHud(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                 float height, const HudData& data, const MainHudFrame& frame, double now);

// The 75 fixed HUD boxes of the press dispatch, in its order; zero where
// nothing was drawn this frame.
inline constexpr size_t kFixedHudBoxes = r6m::kFixedButtons;
std::array<Box, kFixedHudBoxes> FixedHudBoxes(const MainHud& m);

}  // namespace r6m
