#pragma once
// The turn and place of anything the map puts in the world (objects, ambient
// effects) or a clip places on a character: one convention for all of them.
namespace r6app {

// Column-major, acting on column vectors: L = Rz(-r1) * Rx(r2) * Ry(r3) in
// scene axes (x east, y up, z north), then the translation (x, y, z). So the
// thing turns first by r3 about the up axis, then by r2 about x, then by -r1
// about z. Angles in degrees, in the order of the map's records.
void PlacementMatrix(float out[16], const float angles[3], float x, float y, float z);

}  // namespace r6app
