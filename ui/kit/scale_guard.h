#pragma once
// A window that draws at its own scale puts the HUD back when it is done:
// the interface scale as it was and the client font at its usual 11.
#include "ui/kit/hud.h"

namespace r6m {

struct ScaleGuard {
  Hud& hud;
  float saved;  // the interface scale before the window changed it
  explicit ScaleGuard(Hud& h) : hud(h), saved(h.uiScale) {}
  ~ScaleGuard() {
    hud.uiScale = saved;
    hud.clientFont = 11;
  }
  ScaleGuard(const ScaleGuard&) = delete;
  ScaleGuard& operator=(const ScaleGuard&) = delete;
};

}  // namespace r6m
