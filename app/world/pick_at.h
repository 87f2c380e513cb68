#pragma once
// What lies under a point of the backbuffer: characters by their pick bodies,
// ground items by a point above the ground, the ground by a marched ray.
#include <cstdint>

#include "net/client/network_client.h"

namespace r6app {

struct WorldFrame;

// The frame's view-projection (relative to the player, column-major) and the
// backbuffer it maps onto, in pixels.
struct PickView {
  const float* viewProjection = nullptr;
  float width = 0, height = 0;
};

// A world point relative to the player projected: screen pixels (y down) and
// the clip w as its depth; `ok` false when w is not above 1.
struct Projected {
  float x = 0, y = 0, w = 0;
  bool ok = false;
};
Projected ProjectPoint(const PickView& v, float dx, float height, float dz);

// The character and the ground item under (x, y); 0 for none. `precise`: the
// desktop pointer's narrow thresholds, else a finger's wide ones.
void PickAt(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const PickView& v,
            float x, float y, bool precise, uint32_t& entityVid, uint32_t& itemVid);
// The ground point under (x, y). The outputs are written only when the ray
// reached the ground; true only when that point lies on the loaded terrain.
bool PickGround(const WorldFrame& w, const PickView& v, float x, float y, float& worldX,
                float& worldY);
// (x, y) lies on the own character's pick body.
bool OwnBodyAt(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const PickView& v,
               float x, float y);

}  // namespace r6app
