#pragma once
// What the world frame draws with, handed down by the application each frame
// beside the window context: the renderer's objects made at graphics start,
// the world assets, the drawable's size and the renderer's conventions.
#include <cstdint>
#include <functional>
#include <string>

#include "gfx/gfx.h"

namespace r6m {
struct HudShaders;
struct ModelDraw;
struct RaceAssets;
struct TerrainShaders;
class NameTags;
}  // namespace r6m

namespace r6app {

// The views the world draws on; the application orders them.
struct WorldViews {
  r6gfx::ViewId scene = 0;     // the 3D scene
  r6gfx::ViewId nameTags = 1;  // name tags over the world
  r6gfx::ViewId backdrop = 5;  // the sky, in HUD pixels stretched onto the scene
  r6gfx::ViewId shadow = 8;    // characters into the shadow target
};

struct WorldServices {
  WorldViews views;
  r6m::RaceAssets* assets = nullptr;  // race models, renderers, ground, effect camera
  r6m::ModelDraw* models = nullptr;   // the model programs with their light block
  r6m::TerrainShaders* terrainShaders = nullptr;
  const r6m::HudShaders* hudShaders = nullptr;
  r6m::NameTags* nameTags = nullptr;
  r6gfx::ProgramHandle particleProgram;
  r6gfx::UniformHandle particle;  // u_particle
  r6gfx::ProgramHandle treeLeafProgram;
  r6gfx::UniformHandle fog, fogColor;
  float fogReach = 1;  // 1.4 with graded colours, else 1
  // The drawable (backbuffer) in pixels.
  uint32_t width = 0, height = 0;
  bool homogeneousDepth = false;
  bool originBottomLeft = true;  // the renderer's texture origin
  // Every pixel is shaded on the processor: passes whose result did not
  // change are worth skipping.
  bool softwareRasteriser = false;
  bool debug = false;            // the configuration's debug option
  bool typingLineOpen = false;
  int sounds = 0;  // sound voices playing
  // Asks the patcher for a folder; null when no patch server is configured.
  std::function<bool(const std::string& folder)> want;
};

}  // namespace r6app
