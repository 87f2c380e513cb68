#pragma once
// Shots in flight (from the clips' fly events and the server's flies), their
// ribbon trails, the effects that burst where they hit, and the sparkles that
// mark ground items.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "world/effect_data.h"
#include "world/effect_instance.h"
#include "world/flight.h"

namespace r6m {
struct MotionScene;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct ServerFly;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct TrailSample {
  float time = 0;  // the flight's elapsed time
  float position[3] = {0, 0, 0};
};

struct Projectile {
  r6m::Flight flight;
  uint32_t targetVid = 0;       // 0: a shot at a point
  float target[3] = {0, 0, 0};  // x, height, y
  std::vector<std::unique_ptr<r6m::EffectInstance>> effects;
  std::deque<TrailSample> trail;  // newest first
};

// An effect left running in the world: where a shot hit, or a marker.
struct Burst {
  r6m::EffectInstance instance;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  uint32_t followVid = 0;  // 0: stays where it was put
  float height = 0;        // above the floor while it follows
  uint32_t fisherVid = 0;  // whose current fishing effect it is; 0: none
};

struct Flights {
  std::vector<std::unique_ptr<Projectile>> projectiles;  // in launch order
  std::vector<std::unique_ptr<Burst>> bursts;
  std::map<uint32_t, Burst> dropMarkers;  // by ground-item vid
};

// No server fly starts while this many shots are in flight.
constexpr size_t kMaxProjectiles = 32;

// The material of every trail: plain white, added over the scene.
extern const r6m::EffectMaterial kTrail;

void LaunchServerFly(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     const r6net::ServerFly& fly);
// A shot of `script` from `from` to `to` (x, height, y), homing on `targetVid`
// unless 0, with its attached effects.
void StartShot(WorldFrame& w, const WorldServices& g, const r6m::FlyData& script,
               const float* from, const float* to, uint32_t targetVid);
// The bursts and flights the clip events of character `vid` started this
// frame join the world's lists; a new fishing burst takes over from the
// character's previous one, which stops emitting.
void TakeMotionShots(WorldFrame& w, const WorldServices& g, const r6m::MotionScene& scene,
                     uint32_t vid);
// Moves, draws and ends the shots, runs the bursts, keeps the ground markers.
void UpdateProjectiles(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// Records the shot's trail sample and draws the ribbon; `origin` is the
// render origin subtracted from every corner.
void DrawFlyTrail(Projectile& p, const WorldServices& g, const float* origin);
// The sparkle `effect` over every ground item (null: none), while drop_level
// is below 1.
void KeepDropMarkers(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     const r6m::EffectData* effect);

}  // namespace r6app
