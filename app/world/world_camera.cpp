/*
 * Orbits a camera around the player, who stands at the origin of x and z, so world positions
 * appear here only as offsets from the player. PlaceCamera turns the input into eye, matrices and
 * side planes, and has to run before OffScreen and SightOf, which read what it stored. Points
 * given to OffScreen must be relative to the player too.
 */
#include "app/world/world_camera.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

#include "app/files/options_view.h"
#include "gfx/math.h"

namespace r6app {

namespace {

// A zero vector counts as the smallest normal length, so nothing divides by zero.
void Normalise(float v[3]) {
  const float length = std::max(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]),
                                std::numeric_limits<float>::min());
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

void Cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

void PlaceCamera(WorldCamera& camera, const CameraInput& in) {
  // Sensitivity 0 to 1 scales the drag from 0.25 to 3; 0.5 gives 1.625.
  const float s = 0.25f + 2.75f * std::clamp(in.sensitivity, 0.0f, 1.0f);
  camera.yaw += in.dragX * -0.006f * s;
  // The upper limit stays short of a quarter turn, so the view never runs parallel to the up
  // vector, which would leave the cross products below without a direction.
  camera.pitch = std::clamp(camera.pitch + in.dragY * 0.004f * s, -0.5f, 1.35f);
  const float longest = in.longCamera ? 3500.0f : 2500.0f;
  camera.distance = std::max(400.0f, std::min(camera.distance * in.zoom, longest));

  const float d = camera.distance;
  float* t = camera.target;
  float* e = camera.eye;
  t[0] = 0;
  t[1] = in.floor + 120;
  t[2] = 0;
  e[0] = d * std::sin(camera.yaw) * std::cos(camera.pitch);
  e[1] = in.floor + 120 + d * std::sin(camera.pitch);
  e[2] = d * std::cos(camera.yaw) * std::cos(camera.pitch);
  // Never below the ground at the eye's own place.
  float ground = 0;
  if (!in.groundAt || !in.groundAt(in.playerX + e[0], in.playerY + e[2], ground)) ground = 0;
  e[1] = std::max(e[1], ground + 100);
  // Measured after the lift above the ground, so it can differ from the pitch.
  camera.skyAngle = std::atan2(e[1] - t[1], std::sqrt(e[0] * e[0] + e[2] * e[2]));

  const float up[3] = {0, 1, 0};
  r6gfx::mtxLookAt(camera.view, e, t, up, r6gfx::Handedness::Right);
  camera.fov = 30 + 70 * std::clamp(in.fov, 0.0f, 1.0f);
  camera.aspect = in.aspect;
  r6gfx::mtxProj(camera.projection, camera.fov, camera.aspect, 50, kCameraFar, in.homogeneousDepth,
                 r6gfx::Handedness::Right);
  // Applied to a point: view first, then projection.
  r6gfx::mtxMul(camera.viewProjection, camera.view, camera.projection);

  // Rows of the combined matrix as it acts on a column point: row 4 ± rows 1 and 2.
  const float* m = camera.viewProjection;
  for (int plane = 0; plane < 4; ++plane) {
    const int row = plane / 2;
    const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
    // Planes 0 and 1 bound x, 2 and 3 bound y; near and far have none. They stay unnormalised.
    for (int c = 0; c < 4; ++c) camera.frustumPlanes[plane][c] = m[c * 4 + 3] + sign * m[c * 4 + row];
  }

  r6m::EffectCamera& ec = camera.effectCamera;
  for (int i = 0; i < 3; ++i) ec.forward[i] = t[i] - e[i];
  Normalise(ec.forward);
  Cross(ec.forward, up, ec.right);
  Normalise(ec.right);
  Cross(ec.right, ec.forward, ec.up);
  camera.effectPhase += 0.42f * in.dt;
  // Keeps the phase in 0 to 1: 1.1 wraps to 0.1.
  camera.effectPhase -= std::floor(camera.effectPhase);
  camera.effectDt = in.dt;
}

bool OffScreen(const WorldCamera& camera, float x, float y, float z, float radius) {
  for (const auto& p : camera.frustumPlanes) {
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // Scaling the radius by the normal's length replaces normalising the plane; a sphere that just
    // touches it still counts as visible.
    if (p[0] * x + p[1] * y + p[2] * z + p[3] < -radius * length) return true;
  }
  return false;
}

void TakeCameraReturn(WorldCamera& camera, const r6app::OptionsView& options) {
  camera.cameraReturn = options.camera_return;
}

r6m::Terrain::WaterSight SightOf(const WorldCamera& camera) {
  r6m::Terrain::WaterSight sight;
  std::memcpy(sight.eye, camera.eye, sizeof sight.eye);
  std::memcpy(sight.planes, camera.frustumPlanes, sizeof sight.planes);
  return sight;
}

}  // namespace r6app
