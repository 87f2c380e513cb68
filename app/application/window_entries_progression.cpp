// The progression folder's entries in the window table (the report, the
// help sheet) and its row that no window runs (the pending menu key).
#include <algorithm>
#include <cstdint>

#include "app/application/application.h"
#include "app/application/hud_frame_state.h"
#include "app/application/hud_rows.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "base/platform.h"
#include "features/progression/help.h"
#include "features/progression/menu_key.h"
#include "features/progression/progression_state.h"
#include "features/progression/report.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

namespace {

using namespace window_entry_args;

// Row 36: a menu key set by another window opens its entries 6 s later.
void PendingMenuKeyRow(HudPass& p) {
  PendingMenuKey& k = p.app.hudFrame.pendingMenuKey;
  if (k.key.empty()) return;
  if (k.time == 0) {
    k.time = p.now + 6;
    return;
  }
  if (!(p.now > k.time)) return;
  r6app::ProgressionState& progression = p.app.progression;
  PresetForMenuKey(progression, k.key, p.now);
  for (size_t row = 0; row < r6m::kMenuEntries.size(); ++row) {
    if (k.key != r6m::kMenuEntries[row].key) continue;
    r6m::OpenMenuEntry(p.app.hudState.gameMenu, p.c, row, p.now);
    MenuEntryOpened(progression, k.key);
  }
  // The time stays: a key set later opens at once.
  k.key.clear();
}

// Row 78: the report window's copy of the typed text and where the keyboard
// starts; its drawing waits for the report window.
void ReportRow(HudPass& p) {
  Application& a = p.app;
  const r6m::TypingLine& line = a.hudState.typing;
  // The on-screen keyboard as last drawn, else the platform's.
  const float onScreen = line.keyboard.visible ? a.mainHud.keyboard.panel.h : 0;
  const float keyboard = a.platform.KeyboardHeight();
  const float keyboardTop =
      onScreen > 0   ? p.dh - onScreen
      : keyboard > 0 ? p.dh - keyboard * p.dh / float(std::max<uint32_t>(a.gfx.windowHeight, 1))
                     : 0;
  UpdateReportTyping(a.progression.report, line, keyboardTop);
}

// Row 90: the help sheet over everything while it is shown.
void HelpRow(HudPass& p) {
  Application& a = p.app;
  if (!a.screens.help_open) return;
  DrawHelp(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, HelpLines(a.hud), a.progression.helpClose);
}

}  // namespace

std::vector<WindowEntry> ProgressionWindowEntries() {
  return {
      {.key = "report",
       .isOpen = [](A a) { return a.progression.report.open != 0; },
       .close = [](M a) { a.progression.report.open = 0; },
       .hudRow = 78,
       .draw = {"DrawReport", ReportRow}},
      // While the help sheet shows, the press stage takes every tap.
      {.key = "help",
       .isOpen = [](A a) { return a.screens.help_open; },
       .close = [](M a) { a.screens.help_open = false; },
       .hudRow = 90,
       .draw = {"DrawHelp", HelpRow}},
  };
}

// The pending menu key's opening, which belongs to no window.
std::vector<HudRow> ProgressionHudRows() { return {{36, "PendingMenuKey", PendingMenuKeyRow}}; }

}  // namespace r6app
