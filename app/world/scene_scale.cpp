#include "app/world/scene_scale.h"

#include <time.h>

#include <algorithm>

#include "app/files/options_view.h"

namespace r6app {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

void TakeScaleChoice(SceneScalePick& p, bool& chosen, int& picked) {
  if (!chosen) return;
  chosen = false;
  if (!p.active) return;
  p.active = false;
  p.pending = -1;
  picked = -1;
}

bool SetSceneScaleAside(SceneScalePick& p, int& resolution, int& picked) {
  if (!p.active || p.away) return false;
  // A change decided at the world's last frame has not been applied yet.
  const int inUse = p.pending >= 0 ? p.pendingFrom : p.option;
  if (resolution != inUse) {
    p.active = false;
    picked = -1;
    return false;
  }
  p.pending = -1;
  p.away = true;
  p.settledSince = p.windowStart = -1;
  picked = 3;
  if (resolution == 3) return false;
  resolution = 3;
  return true;
}

void ResumeSceneScale(SceneScalePick& p, int resolution, int& picked) {
  if (!p.active || !p.away) return;
  p.away = false;
  if (resolution != 3) {
    p.active = false;
    picked = -1;
    return;
  }
  if (p.option == 3) return;
  p.pending = p.option;
  p.pendingFrom = 3;
  p.pendingFromProbe = false;
  p.pendingResumes = true;
}

int StepSceneScale(SceneScalePick& p, double now, double cpuMs, int inUse, bool settled) {
  if (!p.active) return -1;
  if (inUse != p.option) {
    p.active = false;  // the player's choice from here on
    return -1;
  }
  if (p.probed >= 0) {
    p.option = std::clamp(p.probed, 0, 3);
    p.probed = -1;
    p.lastStep = now;
    p.windowStart = -1;
    return p.option != inUse ? p.option : -1;
  }
  if (!settled) {
    p.settledSince = p.windowStart = -1;
    return -1;
  }
  if (p.settledSince < 0) p.settledSince = now;
  if (now - p.settledSince < kScaleSettleSeconds) return -1;
  if (p.windowStart < 0) {
    p.windowStart = now;
    p.windowCpuMs = cpuMs;
    p.windowFrames = 0;
    return -1;
  }
  ++p.windowFrames;
  if (now - p.windowStart < kScaleWindowSeconds) return -1;
  p.measuredMs = (cpuMs - p.windowCpuMs) / p.windowFrames;
  p.windowStart = now;
  p.windowCpuMs = cpuMs;
  p.windowFrames = 0;
  p.measuredAt[p.option] = p.measuredMs;
  p.measuredWhen[p.option] = now;
  if (now - p.lastStep < kScaleHoldSeconds) return -1;
  auto known = [&](int option) {
    return option >= 0 && option <= 3 && p.measuredAt[option] >= 0 &&
           now - p.measuredWhen[option] <= kScaleMemorySeconds;
  };
  // Fewer pixels that cost no less: the composite and the fixed work
  // outweigh what the smaller scene saves.
  bool dearerThanAbove = false;
  p.beside = -1;
  for (int k = p.option + 1; k <= 3; ++k) {
    if (known(k) && p.measuredMs >= p.measuredAt[k]) {
      dearerThanAbove = true;
      p.beside = k;
    }
  }
  int next = p.option;
  if (dearerThanAbove) {
    next = p.option + 1;
  } else if (p.measuredMs > p.budgetMs && !p.corrected) {
    // Down to the largest scale whose frame, shrunk with the scene's area,
    // keeps the budget: no less than the frame will cost there, so the
    // steps after go on down where it was not enough.
    auto area = [&](int option) {
      const double k = double(OptionsView::kSceneScales[option]) /
                       double(OptionsView::kSceneScales[p.option]);
      return k * k;
    };
    next = 0;
    for (int k = p.option - 1; k > 0 && next == 0; --k) {
      if (p.measuredMs * area(k) <= p.budgetMs) next = k;
    }
  } else if (p.measuredMs > p.budgetMs) {
    const bool below = p.option > 0 && known(p.option - 1);
    if (p.option > 0 && !(below && p.measuredAt[p.option - 1] >= p.measuredMs)) {
      next = p.option - 1;
    }
  } else if (p.option < 3) {
    const double grow = double(OptionsView::kSceneScales[p.option + 1]) /
                        double(OptionsView::kSceneScales[p.option]);
    if (p.measuredMs * grow * grow <= kScaleUpShare * p.budgetMs) next = p.option + 1;
  }
  p.corrected = true;
  if (next == p.option) return -1;
  p.option = next;
  p.lastStep = now;
  p.windowStart = -1;  // the next frames measure the new scale
  return next;
}

}  // namespace r6app
