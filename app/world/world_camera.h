#pragma once
// The world frame's camera: the angles and distance the player drags and
// zooms, and this frame's matrices, frustum planes and billboard basis.
#include <functional>

#include "world/effect_instance.h"
#include "world/terrain.h"

namespace r6app {
struct OptionsView;
}

namespace r6app {

// The scene's far plane, a view depth.
constexpr float kCameraFar = 40000;

struct WorldCamera {
  float yaw = 0;           // radians, around the player
  float pitch = 0.6f;      // radians, kept in [-0.5, 1.35]
  float distance = 1500;   // world units, kept in [400, 2500] or [400, 3500]
  // The options window's copy of "camera_return": the camera turns back
  // behind the character by itself.
  bool cameraReturn = true;
  // This frame, relative to the player.
  float eye[3] = {0, 0, 0};
  float target[3] = {0, 0, 0};
  float skyAngle = 0;  // the eye's elevation above its target, radians
  float fov = 30;      // this frame's vertical field of view, degrees
  float aspect = 1;    // and its width / height
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float viewProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float frustumPlanes[4][4] = {};  // left, right, bottom, top; not normalised
  // The billboard basis of particles, leaves and effects.
  r6m::EffectCamera effectCamera;
  float effectPhase = 0;  // in [0, 1)
  float effectDt = 0;
};

// What moves and frames the camera this frame.
struct CameraInput {
  float dragX = 0, dragY = 0;  // pixels
  float zoom = 1;              // distance factor
  float sensitivity = 0;       // the "camera_sens" option
  bool longCamera = false;     // the "camera" option: 3500 instead of 2500
  float fov = 0;               // the "fov" option, 0 to 1
  float aspect = 1;            // drawable width / height
  bool homogeneousDepth = false;
  float floor = 0;             // the floor height at the player
  float dt = 0;
  // The ground height at a world point; false when the loaded map does not hold it.
  std::function<bool(float x, float y, float& height)> groundAt;
  float playerX = 0, playerY = 0;
};

// Turns and zooms by the input, then places the eye, keeps it above the ground,
// and builds the view, projection, frustum planes and billboard basis.
void PlaceCamera(WorldCamera& camera, const CameraInput& in);

// The options window's "camera_return" reaches the camera.
void TakeCameraReturn(WorldCamera& camera, const r6app::OptionsView& options);

// True when the sphere lies wholly outside one of the four frustum planes.
bool OffScreen(const WorldCamera& camera, float x, float y, float z, float radius);

// The camera's eye and side planes as the ground and the water leave out
// what cannot show; no fog end.
r6m::Terrain::WaterSight SightOf(const WorldCamera& camera);

}  // namespace r6app
