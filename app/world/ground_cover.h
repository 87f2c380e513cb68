#pragma once
// How much of the window the drawn ground surely covers, so the sky behind it
// need not be drawn there.

namespace r6app {

struct WorldFrame;

// The ground drawn this frame, relative to the player: a rectangle holding
// the eye, and the lowest height anywhere on it.
struct DrawnGround {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float lowest = 0;
};

// The highest normalised window height (-1 bottom, 1 top) at and below
// which every pixel's ray meets the drawn ground in front of the far plane;
// -2 when no row is sure to. eye and target as the camera has them
// (relative to the player); farDepth is the view depth the ground is still
// drawn at. The camera does not roll, so a row's rays all fall alike and the
// row's outer corners reach farthest.
float GroundCoverLine(const float eye[3], const float target[3], float fovDegrees, float aspect,
                      const DrawnGround& ground, float farDepth);

}  // namespace r6app
