#include "features/gm/gm_hooks.h"

namespace r6app {

void DrawBotAdminWindow(GmState&, const r6m::WindowContext&, const r6net::Entity&) {}

void DrawMercGuildWindow(GmState&, const r6m::WindowContext&, const r6net::Entity&) {}

void DrawMercMenu(GmState&, const r6m::WindowContext&) {}

std::vector<const r6m::Box*> BotAdminAreas(const GmState&) { return {}; }

std::vector<const r6m::Box*> MercAreas(const GmState&) { return {}; }

std::vector<const r6m::Box*> MercGuildAreas(const GmState&) { return {}; }

bool CloseMercGuild(GmState&) { return false; }

bool CloseMercMenu(GmState&) { return false; }

bool MercRightDown(GmState&, float, float) { return false; }

bool MercRightUp(GmState&, float, float) { return false; }

bool MercTakesRightClick(GmState&, float, float) { return false; }

void PressBotAdmin(GmState&, const r6m::WindowContext&, const r6m::Box&) {}

void PressMerc(GmState&, const r6m::WindowContext&, const r6m::Box&) {}

void PressMercGuild(GmState&, const r6m::WindowContext&, const r6m::Box&) {}

bool WheelMercGuild(GmState&, float, float, float) { return false; }

}  // namespace r6app
