// The game-master folder's entries in the window table: the bot
// administration panel, the mercenary guild and the mercenary's menu. Their
// designs do not exist yet, so each draws, gathers and presses through its
// hook (nothing) and closes.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "features/gm/gm_state.h"
#include "features/gm/gm_windows.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct BotAdminRecord { static auto& Of(auto& a) { return a.gm.botAdmin; } };
struct MercGuildRecord { static auto& Of(auto& a) { return a.gm.mercGuild; } };
struct MercMenuRecord { static auto& Of(auto& a) { return a.gm.mercMenu; } };

// Until their designs exist they draw no panel the offset table could move.
WindowGrip NoPanel(Application&) { return {}; }

// Rows 49, 50 and 84.
void BotAdminRow(HudPass& p) { DrawBotAdminWindow(p.app.gm.botAdmin, p.c, p.player); }
void MercGuildRow(HudPass& p) { DrawMercGuildWindow(p.app.gm.mercGuild, p.c, p.player); }
void MercMenuRow(HudPass& p) {
  DrawMercMenu(p.app.gm.mercMenu, p.c, p.app.gm.mercenaries, p.app.hudState.gameMenu);
}

// Each window's press on one of its boxes.
void PressBotAdminBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressBotAdmin(a.gm.botAdmin, c, box);
}
void PressMercGuildBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressMercGuild(a.gm.mercGuild, c, box);
}
void PressMercBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressMerc(a.gm.mercMenu, c, box);
}

}  // namespace

std::vector<WindowEntry> GmWindowEntries() {
  return {
      {.key = kWindowBotAdmin,
       .isOpen = FlagOpen<BotAdminRecord, &BotAdminWindow::open>,
       .close = ClearFlag<BotAdminRecord, &BotAdminWindow::open>,
       .hudRow = 49,
       .pressRow = PressRow::kBotAdmin,
       .draw = {"DrawBotAdminWindow", BotAdminRow},
       .gather = Gather<BotAdminRecord, BotAdminAreas>,
       .press = PressBotAdminBox,
       .routeOrder = 12,
       .keyedOrder = 22,
       .grip = NoPanel},
      {.key = kWindowMercGuild,
       .isOpen = FlagOpen<MercGuildRecord, &MercGuildWindow::open>,
       .close = CallOn<MercGuildRecord, CloseMercGuild>,
       .hudRow = 50,
       .pressRow = PressRow::kMercGuild,
       .draw = {"DrawMercGuildWindow", MercGuildRow},
       .gather = Gather<MercGuildRecord, MercGuildAreas>,
       .press = PressMercGuildBox,
       .routeOrder = 13,
       .keyedOrder = 23,
       .grip = NoPanel,
       .menuKey = r6m::kMenuMercs,
       .menuCommand = "/merc abrir",
       .wheel = {2, [](M a, const WheelPoint& p) { return WheelMercGuild(a.gm.mercGuild, p.bx, p.by, p.delta); }}},
      {.key = kWindowMercMenu,
       .isOpen = FlagOpen<MercMenuRecord, &MercMenuWindow::open>,
       .close = CallOn<MercMenuRecord, CloseMercMenu>,
       .hudRow = 84,
       .pressRow = PressRow::kMercMenu,
       .draw = {"DrawMercMenu", MercMenuRow},
       .gather = Gather<MercMenuRecord, MercAreas>,
       .press = PressMercBox,
       .routeOrder = 15},
  };
}

}  // namespace r6app
