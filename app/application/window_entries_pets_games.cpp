// The pets and games folder's entries in the window table: the automatic
// hunt's settings window and the skill-group choice (the pets and the
// mini-games land beside them).
#include "app/application/application.h"
#include "app/application/auto_hunt_inputs.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "features/pets_games/auto_hunt_window.h"
#include "features/pets_games/pets_games_state.h"
#include "features/pets_games/skill_group.h"
#include "app/screens/studio_screen.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// The automatic hunt: its settings are the HUD's record (the world frame's
// hunt reads them), its boxes the folder's.
struct AutoHuntRecord {
  static auto& Of(auto& a) { return a.hudState.autoHunt; }
};

// Row 83: the window over the HUD; the hunt's step refreshes it while open.
void AutoHuntRow(HudPass& p) {
  Application& a = p.app;
  DrawAutoHunt(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.hudState.autoHunt.view,
               a.petsGames.autoHuntButtons);
}

void GatherAutoHunt(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = AutoHuntPressList(std::as_const(a.hudState.autoHunt), a.petsGames.autoHuntButtons);
}

void PressAutoHuntBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressAutoHunt(a.hudState.autoHunt, a.petsGames.autoHuntButtons, a.world, r6m::Typing(a.hudState),
                c, AutoHuntInputsOf(a), box, c.now);
}

void OpenAutoHuntOf(M a, C c) { OpenAutoHunt(a.hudState.autoHunt, c, AutoHuntInputsOf(a), c.now); }

// The skill-group choice.
struct AutoSkillRecord {
  static auto& Of(auto& a) { return a.petsGames.autoSkill; }
};

// Row 68: the choice over the HUD.
void AutoSkillRow(HudPass& p) {
  SkillGroupChoice& s = p.app.petsGames.autoSkill;
  DrawAutoSkill(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, s.view, s.buttons);
}

void PressAutoSkillBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressAutoSkill(a.petsGames.autoSkill, c, box);
}

// Studio mode stages the choice for its player, opened once.
void DrawStudioAutoSkill(M a, C c) {
  SkillGroupChoice& s = a.petsGames.autoSkill;
  if (!s.view.open) OpenAutoSkill(s, c);
  DrawAutoSkill(*c.hud, c.view, *c.shaders, c.width, c.height, s.view, s.buttons);
}

}  // namespace

std::vector<WindowEntry> PetsGamesWindowEntries() {
  using Arg = const std::string&;
  return {
      {.key = "autohunt",
       .isOpen = ViewOpen<AutoHuntRecord>,
       .close = CallOn<AutoHuntRecord, CloseAutoHunt>,
       .open = [](M a) { OpenAutoHuntOf(a, a.Context(kViewHud, a.clock())); },
       .hudRow = 83,
       .pressRow = PressRow::kAutoHunt,
       .draw = {"DrawAutoHunt", AutoHuntRow},
       .gather = GatherAutoHunt,
       .lead = {5, PressAutoHuntBox},
       .escape = {{{13, [](A a) { return &a.petsGames.autoHuntButtons.close; }}}},
       .keyedOrder = 16,
       .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.autoHuntButtons.panel}; },
       .menuKey = "autohunt",
       .requests = {{r6m::kRequestOpenAutoHunt, [](M a, C c, Arg) { OpenAutoHuntOf(a, c); }}}},
      {.key = "autoskill",
       .isOpen = ViewOpen<AutoSkillRecord>,
       .close = CloseView<AutoSkillRecord>,
       .hudRow = 68,
       .pressRow = PressRow::kAutoSkill,
       .draw = {"DrawAutoSkill", AutoSkillRow},
       .gather = Gather<AutoSkillRecord, AutoSkillPressList>,
       .press = PressAutoSkillBox,
       .routeOrder = 50,
       .areas = {{{40, ButtonBox<AutoSkillRecord, &AutoSkillButtons::panel>, Covers::kInOrder}}},
       .requests = {{r6m::kRequestDrawStudioAutoSkill,
                     [](M a, C c, Arg) { DrawStudioAutoSkill(a, c); }}}},
  };
}

}  // namespace r6app
