#pragma once
// The HUD frame's rows 4 to 91: every window's refresh and drawing in the
// one order that is the interface's stacking order. Each row is named for
// what it runs.
#include <array>
#include <cstddef>
#include <vector>

#include "app/hud/window_context.h"
#include "ui/hud/hud_data.h"

namespace r6net {
struct Entity;
}

namespace r6app {

class Application;

// What a row works with this frame.
struct HudPass {
  Application& app;
  const r6net::Entity& player;
  const r6m::WindowContext& c;
  r6m::HudData& data;
  double now = 0;
  float dw = 0, dh = 0;  // drawable pixels
  bool desktop = false;
  float px = -1, py = -1;  // the pointer in drawable pixels
};

// What a row runs, under the name of what it runs.
struct HudStep {
  const char* name = nullptr;
  void (*run)(HudPass& pass) = nullptr;
};

struct HudRow {
  int number;
  const char* name;
  void (*run)(HudPass& pass);  // null: nothing to run yet
};

// Rows 4 to 91: the rows of no window and each window's row from its entry
// in the window table.
inline constexpr size_t kHudRowCount = 88;
extern const std::array<HudRow, kHudRowCount> kHudRows;

// The rows of a window folder that no one entry runs (a window's second
// row, a row that reads two folders), from the folder's entries unit.
std::vector<HudRow> SocialHudRows();
std::vector<HudRow> AtlasHudRows();
std::vector<HudRow> ProgressionHudRows();
// Row 63's item windows' tooltips, after the character window's.
void DrawItemWindowTooltips(HudPass& p);

// Runs the rows in order; `rowSeen`, when set, watches each one.
void RunHudRows(HudPass& pass);

}  // namespace r6app
