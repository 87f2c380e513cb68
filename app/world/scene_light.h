#pragma once
// The frame's fog, clear colour and scene light, from the map environment.
#include <cstdint>

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct MapEnvironment;
struct WorldFrame;
struct WorldServices;

struct SceneFog {
  float fog[4] = {0, 0, 0, 0};     // u_fog: 0, reach, on, 0
  float colour[4] = {0, 0, 0, 1};  // u_fogColor
  uint32_t clearRgba = 0;          // the fog colour as 0xRRGGBBFF
};
SceneFog FogOf(const MapEnvironment& env, bool fogOption, float fogReach);

// Toward the light, and the diffuse and ambient colours; each with a zero fourth.
struct SceneLight {
  float direction[4] = {0.3f, 0.6f, 0.75f, 0};
  float diffuse[4] = {0.7f, 0.7f, 0.7f, 0};
  float ambient[4] = {0.3f, 0.3f, 0.3f, 0};
};
// The environment's light when it gave a direction, else the defaults.
SceneLight SceneLightOf(const MapEnvironment& env);

// Sets the fog uniforms and clears the scene and backdrop views to the fog colour.
void ApplyFog(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// Writes the scene light into the model programs and the terrain shaders.
void ApplySceneLight(const WorldFrame& w, const WorldServices& g);

}  // namespace r6app
