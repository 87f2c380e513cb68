#pragma once
// Ambience: the server's snow (flakes around the player, the terrain's snow
// ground) and the map's placed effects started near the player.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {
class EffectInstance;
class Platform;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct SnowFlake {
  float x = 0, y = 0;  // world units
  float height = 0;
  float fallSpeed = 0;  // units per second
  float size = 0;       // half the quad's edge, also the sway amplitude
  float swayFrequency = 0;  // radians per second
  float swayPhase = 0;      // radians
};

struct SnowState {
  bool serverSnow = false;  // "xmas_snow" asked for it
  double serverSnowTime = 0;
  uint32_t serverSnowVid = 0;
  std::vector<SnowFlake> flakes;  // at most 3000
  float carry = 0;                // flakes owed to the top, at most 60
  r6gfx::TextureHandle texture;
};

struct MapEffectState {
  std::unique_ptr<r6m::EffectInstance> instance;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool finished = false;
  MapEffectState();
  ~MapEffectState();
  MapEffectState(MapEffectState&&) noexcept;
  MapEffectState& operator=(MapEffectState&&) noexcept;
};

struct MapEffects {
  std::vector<MapEffectState> states;
  std::string mapName;
};

// Effect-script coordinates (x, y, z) to scene coordinates (x, z, -y). Stored
// as the matrices of this program are (column-major); read as rows for row
// vectors it is the same sixteen numbers. An effect placed like a map object
// has the world matrix "kEffectBasis, then PlacementMatrix" (placement.h).
extern const float kEffectBasis[16];
// The map folders whose snow shows no flakes (the ground still turns white).
bool NoSnowMap(const std::string& map);

void DrawSnow(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, float dt,
              float floor);
// The terrain's snow ground: the snow option or the server's snow.
void ApplySnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow);
// The "xmas_snow" word with its number.
void ServerSnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow, int n, double now,
                uint32_t ownVid);
// Starts the map's ambient effects within 4000 units (at most 48 running),
// updates and queues them for the effect renderer's flush.
void UpdateMapEffects(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// Frees the snow texture and drops the running map effects (graphics stop).
void ReleaseSnow(WorldFrame& w);

}  // namespace r6app
