#pragma once
// The world frame's camera: the angles and distance the player drags and
// zooms, and this frame's matrices, frustum planes and billboard basis.
#include "world/effect_instance.h"

namespace r6app {

struct WorldCamera {
  float yaw = 0;           // radians, around the player
  float pitch = 0.6f;      // radians, kept in [-0.5, 1.35]
  float distance = 1500;   // world units, kept in [400, 2500] or [400, 3500]
  // This frame, relative to the player.
  float eye[3] = {0, 0, 0};
  float target[3] = {0, 0, 0};
  float skyAngle = 0;  // the eye's elevation above its target, radians
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float frustumPlanes[4][4] = {};  // left, right, bottom, top; not normalised
  // The billboard basis of particles, leaves and effects.
  r6m::EffectCamera effectCamera;
  float effectPhase = 0;  // in [0, 1)
  float effectDt = 0;
};

// True when the sphere lies wholly outside one of the four frustum planes.
bool OffScreen(const WorldCamera& camera, float x, float y, float z, float radius);

}  // namespace r6app
