// The HUD frame in the world: the gate, the player's numbers, the view, the
// windows' rows in their order and the press stage.
#include <algorithm>
#include <utility>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/application/held_hud_events.h"
#include "app/application/hud_data_fill.h"
#include "app/application/hud_frame_state.h"
#include "app/application/hud_rows.h"
#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "features/pets_games/pets_games_hooks.h"
#include "gfx/math.h"

namespace r6app {

const r6net::Entity& Application::PlayerEntity() const {
  static const r6net::Entity kNone;
  // The snapshot keeps its entities in ascending vid.
  const auto& all = snapshot.entities;
  const auto before = [](const r6net::Entity& e, uint32_t vid) { return e.vid < vid; };
  const auto it = std::lower_bound(all.begin(), all.end(), snapshot.mainVid, before);
  return it != all.end() && it->vid == snapshot.mainVid ? *it : kNone;
}

namespace {

// The press stage after the rows: the help overlay takes every tap, a dead
// player's restart buttons come first, then the dispatcher gathers the rest
// and acts on the presses.
void PressStage(Application& a, const r6net::Entity& player, const r6m::HudData& data,
                const r6m::WindowContext& c, double now) {
  // The window areas stay as the last gathering left them: the skill bar
  // lays its buttons out against them before this frame's gathering.
  r6m::TouchControls& touch = a.hudState.touchControls;
  if (a.screens.help_open) {
    // Any tap closes the help and reaches nothing else this frame.
    const std::vector<int32_t> taken = std::move(touch.presses);
    touch.presses.clear();
    touch.pressRects.clear();
    for (size_t i = 0; i < taken.size(); ++i) {
      a.screens.help_open = false;
      r6m::UiSound(c, "click");
    }
    touch.buttons = {{0, 0, float(a.gfx.windowWidth), float(a.gfx.windowHeight)}};
    return;
  }
  // The death screen's restart buttons lead the dispatcher's list while the
  // screen shows them (its own flag, with the panel's drawing).
  a.UpdateSkillButtons(player, c);
  if (!data.dead) return;
  const bool wanted = r6m::AutoHuntRestartsHere(a.hudState.autoHunt) || a.hudFrame.autoRestart;
  const double last = a.hudFrame.lastAutoRestart;
  if (wanted && data.restartHereWait <= 0 && (last < 0 || now - last > 3)) {
    a.network.Chat("/restart_here", 0);
    a.hudFrame.lastAutoRestart = now;
  }
}

}  // namespace

void Application::DrawHud(const r6net::Entity& player, double now) {
  // Outside the game nothing of the HUD runs; the touch controls keep the
  // last frame's rectangles.
  if (!snapshot.inGame) return;
  ReturnHudEvents(heldHudEvents, snapshot);
  const r6m::WindowContext c = Context(kViewHud, now);
  const bool desktop = hudState.touchControls.desktop;
  if (snapshot.mainVid != hudFrame.staminaVid) {
    // A new character starts without a stamina estimate.
    hudFrame.staminaVid = snapshot.mainVid;
    hudFrame.stamina = r6m::StaminaEstimate{};
  }
  r6m::HudData data = FillHudData(
      c, {player, snapshot, network, hudFrame.stamina, world.antiExp, desktop, now});

  const float dw = float(gfx.hudWidth), dh = float(gfx.hudHeight);
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, dw, dh, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewHud, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewHud, nullptr, proj);
  r6gfx::setViewMode(kViewHud, r6gfx::ViewMode::Sequential);

  const r6m::TouchControls::Point at = hudState.pointer.lastPointer;
  const float px = at.x * dw / float(std::max<uint32_t>(gfx.windowWidth, 1));
  const float py = at.y * dh / float(std::max<uint32_t>(gfx.windowHeight, 1));
  HudPass pass{*this, player, c, data, now, dw, dh, desktop, px, py};
  RunHudRows(pass);
  PressStage(*this, player, data, c, now);
}

void Application::RefreshSceneBuffer() {
  if (!running || gfx.windowWidth == 0) return;
  const r6app::OptionsView& o = settings.options;
  uint32_t w = 0, h = 0;
  SceneSize(gfx.windowWidth, gfx.windowHeight, o.resolution, w, h);
  w = std::max<uint32_t>(w, 1);
  h = std::max<uint32_t>(h, 1);
  if (w == gfx.sceneWidth && h == gfx.sceneHeight && o.antialias == gfx.antialiasInUse &&
      SceneDirect(o) == gfx.sceneDirect) {
    return;
  }
  gfx.sceneWidth = w;
  gfx.sceneHeight = h;
  CreateSceneBuffer();
  r6m::LogHidden(false, "scene at %ux%u, antialiasing %d", w, h, o.antialias);
}

}  // namespace r6app
