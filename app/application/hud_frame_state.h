#pragma once
// What the HUD frame keeps between frames: the alerts, the minimap area,
// the pending menu key, the automatic restart, the running-stamina estimate.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/press.h"
#include "ui/hud/hud_data.h"
#include "ui/kit/draw_types.h"

namespace r6app {

// Alert codes the press dispatch acts on.
enum AlertCode : int32_t { kAtlasAlert = 0, kSkillGroupAlert = 1, kEventBannerAlert = 2 };

// A game-menu key that opens its entries a while after it was set.
struct PendingMenuKey {
  std::string key;
  double time = 0;  // seconds; 0: not armed
};

struct HudFrameState {
  bool atlasAlert = false;
  bool skillGroupAlert = false;
  std::vector<std::string> alertNames;  // this frame's pictures
  std::vector<r6m::Box> alertBoxes;
  std::vector<int32_t> alertCodes;
  r6m::Box minimapArea;
  PendingMenuKey pendingMenuKey;
  bool autoRestart = false;
  double lastAutoRestart = -1;  // seconds; negative: none requested
  r6m::StaminaEstimate stamina;
  uint32_t staminaVid = 0;  // the character the estimate belongs to
  // Tests watch the rows run, by number, and the press rows whose step
  // takes a press.
  std::function<void(int row)> rowSeen;
  std::function<void(r6m::PressRow row)> pressSeen;
};

}  // namespace r6app
