#pragma once
// The window context the window benchmarks draw through: the HUD's view on a
// 1920 × 1080 window over the scene's snapshot.
#include "app/hud/window_context.h"

namespace r6bench {

inline r6m::WindowContext FullHdContext(r6m::Hud& hud, const r6m::HudShaders& shaders,
                                        const r6m::NetworkClient::Snapshot& snapshot) {
  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &shaders;
  c.view = 2;
  c.width = 1920;
  c.height = 1080;
  c.snapshot = &snapshot;
  return c;
}

}  // namespace r6bench
