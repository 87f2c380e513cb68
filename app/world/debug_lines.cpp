/*
 * Prints the debug text of the world frame and acts on the top-edge taps. DrawStatusLine has to
 * come before DrawDebugLines in a frame, because it clears the text that the other adds to. Both
 * stay silent while the typing line is open or there is no snapshot.
 */
#include "app/world/debug_lines.h"

#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "world/race_assets.h"

namespace r6app {

void DrawStatusLine(const WorldServices& g, const r6m::WindowContext& c) {
  // Cleared ahead of the checks, so the last frame's text also goes when debug is off or the
  // typing line opens.
  r6gfx::dbgTextClear();
  if (!g.debug || g.typingLineOpen || !c.snapshot) return;
  r6gfx::dbgTextPrintf(1, 16, 0x0F, "%s", c.snapshot->status.c_str());
}

void HandleDebugTaps(WorldFrame& w, bool debug, r6m::TouchControls& touch, float width) {
  std::vector<r6m::TouchControls::Point> taps;
  // The swap empties the queue even with debug off; otherwise old taps would pile up and act once
  // it is turned on.
  taps.swap(touch.topTaps);
  if (!debug) return;
  for (const auto& tap : taps) {
    if (tap.x < 0.3f * width) {
      // Counts 0, 1, 2, 3, 4 and then 0 again.
      touch.debugCounter = (touch.debugCounter + 1) % 5;
    } else {
      w.showCollisions = !w.showCollisions;
    }
  }
}

void DrawDebugLines(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  if (!g.debug || g.typingLineOpen || !c.snapshot) return;
  // Without loaded assets these three counters show 0.
  const int particles = g.assets ? g.assets->effectRenderer.quads : 0;
  const size_t models = g.assets ? g.assets->raceModels.size() : 0;
  const int trees = g.assets ? g.assets->treeRenderer.drawn : 0;
  r6gfx::dbgTextPrintf(
      1, 17, 0x0F,
      "%d visibles de %zu entidades, %d en movimiento, %zu modelos, %d particulas, %d objetos, "
      "%d arboles, %d sonidos",
      w.entities.drawn, c.snapshot->entities.size(), w.entities.moving, models, particles,
      w.objects.drawn, trees, g.sounds);
  r6gfx::dbgTextPrintf(1, 18, 0x0F, "colisiones: %s (toca arriba)%s",
                       w.showCollisions ? "visibles" : "ocultas",
                       w.blockedAhead ? "  |  bloqueado" : "");
}

}  // namespace r6app
