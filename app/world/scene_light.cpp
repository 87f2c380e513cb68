/*
 * Works out fog, clear colour and light from the map environment, then hands them to the renderer.
 * FogOf and SceneLightOf only compute; ApplyFog and ApplySceneLight write their results to the
 * uniforms, the view clears and the shader sets.
 */
#include "app/world/scene_light.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "world/posed.h"
#include "world/shader_sets.h"

namespace r6app {

SceneFog FogOf(const MapEnvironment& env, bool fogOption, float fogReach) {
  SceneFog f;
  f.fog[1] = env.fogFar * 1.5f * fogReach;
  f.fog[2] = env.fogEnabled && fogOption ? 1.0f : 0.0f;
  uint32_t rgba = 0xFF;
  for (int i = 0; i < 3; ++i) {
    f.colour[i] = env.fogColor[i];
    // NaN clamps to 0 through the comparisons below.
    const float v = std::round(255 * env.fogColor[i]);
    // Red lands in the top byte, then green and blue, above the 0xFF already in the lowest. A red
    // of 0.5 gives 127.5, rounded to 128, so the top byte is 0x80.
    const uint32_t byte = v > 0 ? uint32_t(std::min(v, 255.0f)) : 0;
    rgba |= byte << (24 - 8 * i);
  }
  f.colour[3] = env.fogFourth;
  f.clearRgba = rgba;
  return f;
}

SceneLight SceneLightOf(const MapEnvironment& env) {
  SceneLight l;
  // Without a direction the environment's colours are passed over too.
  if (!env.lightDirectionGiven) return l;
  const float* d = env.lightDirection;
  // Turns the direction round to point at the light and moves height from third to second place:
  // light falling straight down, (0, 0, -1), becomes (0, 1, 0).
  l.direction[0] = -d[0];
  l.direction[1] = -d[2];
  l.direction[2] = d[1];
  for (int i = 0; i < 3; ++i) {
    l.diffuse[i] = env.materialDiffuse[i] * env.backgroundDiffuse[i];
    // The emissive part joins the ambient, so it shows whichever way a surface faces.
    l.ambient[i] = env.materialAmbient[i] * env.backgroundAmbient[i] + env.materialEmissive[i];
  }
  return l;
}

void ApplyFog(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  const bool fogOption = c.settings ? c.settings->options.fog_on : true;
  const SceneFog f = FogOf(w.mapEnvironment, fogOption, g.fogReach);
  if (r6gfx::isValid(g.fog)) r6gfx::setUniform(g.fog, f.fog);
  if (r6gfx::isValid(g.fogColor)) r6gfx::setUniform(g.fogColor, f.colour);
  r6gfx::setViewClear(g.views.scene, r6gfx::kClearColor | r6gfx::kClearDepth, f.clearRgba, 1.0f, 0);
  // Nothing on the backdrop tests or writes depth; the scene clears it after.
  r6gfx::setViewClear(g.views.backdrop, r6gfx::kClearColor, f.clearRgba, 1.0f, 0);
}

void ApplySceneLight(const WorldFrame& w, const WorldServices& g) {
  const SceneLight l = SceneLightOf(w.mapEnvironment);
  auto write = [&l](float* direction, float* diffuse, float* ambient) {
    // Copies all four floats, so each destination must have room for the zero fourth.
    std::memcpy(direction, l.direction, sizeof l.direction);
    std::memcpy(diffuse, l.diffuse, sizeof l.diffuse);
    std::memcpy(ambient, l.ambient, sizeof l.ambient);
  };
  if (g.models) {
    write(g.models->scene.lightDirection, g.models->scene.diffuseColour,
          g.models->scene.ambientColour);
  }
  if (g.terrainShaders) {
    write(g.terrainShaders->lightDirection, g.terrainShaders->diffuseColour,
          g.terrainShaders->ambientColour);
  }
}

}  // namespace r6app
