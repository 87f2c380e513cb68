// Rows of the window below the line hold ground: a ray leaving the eye above
// the ground and reaching below the lowest ground height before leaving the
// drawn rectangle has crossed the ground on the way.
#include "app/world/ground_cover.h"

#include <algorithm>
#include <cmath>

namespace r6app {

namespace {

void Normalise(float v[3]) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0) v[0] /= l, v[1] /= l, v[2] /= l;
}

}  // namespace

float GroundCoverLine(const float eye[3], const float target[3], float fovDegrees, float aspect,
                      const DrawnGround& ground, float farDepth) {
  // The vertex stage draws the ground 0.2 % farther from the eye than it lies:
  // its lowest point sinks by as much, and a unit of margin for rounding.
  const float drop = eye[1] - ground.lowest;
  const float lowest = ground.lowest - 0.002f * std::max(drop, 0.0f) - 1;
  const float height = eye[1] - lowest;
  // Room around the eye on every side; the rectangle is convex, so a ray
  // ending inside this circle never left it.
  const float reach = std::min({eye[0] - ground.minX, ground.maxX - eye[0], eye[2] - ground.minZ,
                                ground.maxZ - eye[2]});
  if (!(height > 0) || !(reach > 0) || !(aspect > 0)) return -2;
  float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  Normalise(f);
  float r[3] = {-f[2], 0, f[0]};  // forward x up
  Normalise(r);
  if (r[0] == 0 && r[2] == 0) return -2;  // looking straight up or down: no roll-free basis
  const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const float ty = std::tan(fovDegrees * 3.14159265f / 360), tx = ty * aspect;
  // A ray at window height y and the row's outer corner; view depth 1.
  auto covered = [&](float y) {
    const float dy = f[1] + y * ty * u[1];
    if (!(dy < 0)) return false;
    const float t = height / -dy;  // view depth where the ray is at `lowest`
    if (!(t <= farDepth)) return false;
    float far = 0;
    for (float x : {-1.0f, 1.0f}) {
      const float hx = f[0] + x * tx * r[0] + y * ty * u[0];
      const float hz = f[2] + x * tx * r[2] + y * ty * u[2];
      far = std::max(far, t * std::sqrt(hx * hx + hz * hz));
    }
    return far <= reach;
  };
  // Lower rows fall more steeply and reach less far: the covered rows are
  // those below one line.
  if (!covered(-1)) return -2;
  if (covered(1)) return 1;
  float lo = -1, hi = 1;
  for (int k = 0; k < 24; ++k) {
    const float mid = (lo + hi) / 2;
    (covered(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace r6app
