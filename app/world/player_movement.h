#pragma once
// The player's character moved on the client: the walking direction from the
// keys, the joystick or the combat's wish, blocked ground and other bodies
// kept out, the facing turned and the server told where it goes.
#include <cstdint>
#include <vector>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// What the movement keeps besides the place and facing the frame shares.
struct PlayerMovement {
  uint32_t playerVid = 0;      // the character the local place belongs to
  bool positionKnown = false;  // the local place was taken from that character
  float serverX = 0, serverY = 0;  // its last position seen in the snapshot
  float sideStep = 1;              // the side of the last deflection that worked
  // The last point the player stood on free ground; from blocked ground the
  // player may only walk back toward it (or anywhere once far from it).
  float safeX = 0, safeY = 0;
  double lastFishingAsk = -1e9;  // when a fishing request last went out
};

// How far a step of `dt` seconds carries the walking player: the race's (or
// its mount's) speed at the entity's own percentage.
float WalkStep(const WorldServices& g, const r6net::Entity& self, float dt);

// Takes the local place and facing from `self` when it is a character the
// movement does not know yet; true when it did. The combat places the player
// so before its first step, which measures from the local place.
bool PlaceNewPlayer(WorldFrame& w, const r6net::Entity& self);

// The movement keys', the joystick's or the run lock's direction in screen
// terms (x right, y down), of unit length; false without input.
bool InputDirection(const r6m::WindowContext& c, float& ix, float& iy);

// One movement step of the player's character `self` (the own entity of the
// frame's snapshot). `steer` is the unit direction the combat or the hunting
// wants when nobody steers, or null. Sends at most one movement report.
void UpdatePlayer(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now, float dt, const float* steer);

// After a step from (fromX, fromY) to the local place: slides the player along
// one soft body in the way, or undoes the step against a solid one or a second
// body.
void CollideWithActors(WorldFrame& w, const std::vector<r6net::Entity>& entities,
                       const r6net::Entity& self, bool skillSwing, float fromX, float fromY,
                       float dt);

}  // namespace r6app
