/*
 * Computes the starting content size and the drawable-to-window pixel ratio.
 */
#include "shell/window_rules.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace r6shell {

void ContentSize(double visibleWidth, double visibleHeight, int& width, int& height) {
  double w = std::min(0.9 * visibleWidth, 1600.0);
  // For 1000 × 500, w is 900 and 506.25 is capped to 450; the width stays 900.
  double h = std::min(w * 9.0 / 16.0, 0.9 * visibleHeight);
  width = int(std::lround(w));
  height = int(std::lround(h));
}

float PixelScale(SDL_Window* window) {
  if (!window) return 1.0f;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  // A zero width would divide by zero, so it gives 1.
  return w > 0 && pw > 0 ? float(pw) / float(w) : 1.0f;
}

}  // namespace r6shell
