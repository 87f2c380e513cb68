#pragma once
// Handle records of the world's shader programs, filled when graphics start
// and handed to every drawing function. Handles are none until then.
#include "gfx/gfx.h"
#include "ui/kit/hud_shaders.h"  // NameTagShaders

namespace r6m {

// The model shader set; the application keeps a scene set and a shadow set.
struct Programs {
  r6gfx::ProgramHandle rigid;    // vs_model + fs_model (shadow: fs_shadowcast)
  r6gfx::ProgramHandle skinned;  // vs_skinned + fs_model (shadow: fs_shadowcast)
  r6gfx::UniformHandle texColor;  // s_texColor
  r6gfx::UniformHandle bones;     // s_bones
  r6gfx::UniformHandle boneBase;  // u_boneBase
  r6gfx::UniformHandle sphere;    // s_sphere
  r6gfx::UniformHandle specular;  // u_specular
  r6gfx::UniformHandle lightmap;  // s_lightmap
  r6gfx::UniformHandle light;         // u_light
  r6gfx::UniformHandle lightDiffuse;  // u_lightDiffuse
  r6gfx::UniformHandle lightAmbient;  // u_lightAmbient
  float lightDir[4] = {0.3f, -1.0f, 0.4f, 0.0f};
  float diffuse[4] = {1, 1, 1, 1};
  float ambient[4] = {0.45f, 0.45f, 0.5f, 1};
  float alphaValue[4] = {1, 0, 0, 0};
  r6gfx::UniformHandle alpha;  // u_alpha
};

struct TerrainShaders {
  r6gfx::ProgramHandle program;     // vs_terrain + fs_terrain
  r6gfx::UniformHandle terrain;     // s_terrain
  r6gfx::UniformHandle tiles;       // s_tiles
  r6gfx::UniformHandle attributes;  // s_attributes
  r6gfx::UniformHandle sector;      // u_sector
  r6gfx::UniformHandle terrainInfo; // u_terrain
  r6gfx::UniformHandle layers;      // u_layers, 16 vectors
  r6gfx::UniformHandle shadow;      // s_shadow
  r6gfx::UniformHandle light;         // copies of the model set's handles
  r6gfx::UniformHandle lightDiffuse;
  r6gfx::UniformHandle lightAmbient;
  r6gfx::UniformHandle charShadow;  // s_charshadow
  r6gfx::UniformHandle shadowMtx;   // u_shadowMtx
  r6gfx::UniformHandle shadowInfo;  // u_shadowInfo
};

}  // namespace r6m
