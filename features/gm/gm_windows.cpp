// The hooks of the windows not designed yet: nothing drawn, nothing taken.
#include "features/gm/gm_windows.h"

#include <utility>

#include "app/hud/game_menu.h"

namespace r6app {

void DrawBotAdminWindow(BotAdminWindow&, const r6m::WindowContext&, const r6net::Entity&) {}

void DrawMercGuildWindow(MercGuildWindow&, const r6m::WindowContext&, const r6net::Entity&) {}

// The exchange stores the new switch and yields the old one, so the menu is emptied once per
// change, not at every drawing. The record starts at false, so a first call with false empties
// nothing.
void DrawMercMenu(MercMenuWindow& w, const r6m::WindowContext&, bool mercenaries,
                  r6m::GameMenu& menu) {
  if (std::exchange(w.mercenariesSeen, mercenaries) == mercenaries) return;
  menu.entries.clear();
  menu.indices.clear();
}

std::vector<const r6m::Box*> BotAdminAreas(const BotAdminWindow&) { return {}; }

std::vector<const r6m::Box*> MercAreas(const MercMenuWindow&) { return {}; }

std::vector<const r6m::Box*> MercGuildAreas(const MercGuildWindow&) { return {}; }

// Leaves the window closed and returns whether it had been open, so a second call in a row returns
// false.
bool CloseMercGuild(MercGuildWindow& w) { return std::exchange(w.open, false); }

bool CloseMercMenu(MercMenuWindow& w) { return std::exchange(w.open, false); }

// False in this and the two hooks below leaves the right button to the caller's next taker.
bool MercRightDown(MercMenuWindow&, float, float) { return false; }

bool MercRightUp(MercMenuWindow&, float, float) { return false; }

bool MercTakesRightClick(MercMenuWindow&, float, float) { return false; }

void PressBotAdmin(BotAdminWindow&, const r6m::WindowContext&, const r6m::Box&) {}

void PressMerc(MercMenuWindow&, const r6m::WindowContext&, const r6m::Box&) {}

void PressMercGuild(MercGuildWindow&, const r6m::WindowContext&, const r6m::Box&) {}

// The turn is never taken, so the caller may offer it to another list.
bool WheelMercGuild(MercGuildWindow&, float, float, float) { return false; }

}  // namespace r6app
