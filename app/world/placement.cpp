#include "app/world/placement.h"

#include <cmath>

#include "gfx/math.h"

namespace r6app {

void PlacementMatrix(float out[16], const float angles[3], float x, float y, float z) {
  constexpr float kRadians = 3.14159265358979f / 180;
  float rz[16], rx[16], ry[16], zx[16];
  r6gfx::mtxRotateZ(rz, -angles[0] * kRadians);
  r6gfx::mtxRotateX(rx, angles[1] * kRadians);
  r6gfx::mtxRotateY(ry, angles[2] * kRadians);
  // mtxMul(r, a, b) applies a first: Ry, then Rx, then Rz.
  r6gfx::mtxMul(zx, rx, rz);
  r6gfx::mtxMul(out, ry, zx);
  out[12] = x;
  out[13] = y;
  out[14] = z;
}

}  // namespace r6app
