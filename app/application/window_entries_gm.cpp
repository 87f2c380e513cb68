// The game-master folder's entries in the window table: the bot
// administration panel, the mercenary guild and the mercenary's menu. Their
// designs do not exist yet, so each only draws through its hook (nothing)
// and closes.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/window_context.h"
#include "features/gm/gm_hooks.h"
#include "features/gm/gm_state.h"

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
void MercMenuRow(HudPass& p) { DrawMercMenu(p.app.gm.mercMenu, p.c); }

}  // namespace

std::vector<WindowEntry> GmWindowEntries() {
  return {
      {.key = "botadmin",
       .isOpen = FlagOpen<BotAdminRecord, &BotAdminWindow::open>,
       .close = ClearFlag<BotAdminRecord, &BotAdminWindow::open>,
       .hudRow = 49,
       .draw = {"DrawBotAdminWindow", BotAdminRow},
       .keyedOrder = 22,
       .grip = NoPanel},
      {.key = "mercguild",
       .isOpen = FlagOpen<MercGuildRecord, &MercGuildWindow::open>,
       .close = CallOn<MercGuildRecord, CloseMercGuild>,
       .hudRow = 50,
       .draw = {"DrawMercGuildWindow", MercGuildRow},
       .keyedOrder = 23,
       .grip = NoPanel},
      {.key = "mercmenu",
       .isOpen = FlagOpen<MercMenuRecord, &MercMenuWindow::open>,
       .close = CallOn<MercMenuRecord, CloseMercMenu>,
       .hudRow = 84,
       .draw = {"DrawMercMenu", MercMenuRow}},
  };
}

}  // namespace r6app
