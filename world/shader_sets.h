#pragma once
// Handle records of the world's shader programs, filled when graphics start
// and handed to every drawing function. Handles are none until then. And
// one builder per set, so that graphics start, the tests and the benchmarks
// make each set the same way.
#include <array>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/hud_shaders.h"  // NameTagShaders

namespace r6m {

// The model shader set handed to Model::Draw. The application keeps a scene
// set and a shadow-cast set, copies but for the program pair. Whoever draws
// fills the light values and the alpha; the set starts with a plain light
// and alpha 1, so that a model draws before any world frame has set them.
struct Programs {
  // By the primitive's skinned flag: vs_model and vs_skinned, each with
  // fs_model (scene) or fs_shadowcast (shadow).
  r6gfx::ProgramHandle programs[2];
  // The same with fs_model_lit, for primitives with neither a light map nor
  // shine, and with fs_model_plain for those that also have no image; none
  // (the shadow set) draws those with `programs` too.
  r6gfx::ProgramHandle lit[2];
  r6gfx::ProgramHandle plain[2];
  r6gfx::UniformHandle texColor;  // s_texColor, stage 0
  r6gfx::UniformHandle bones;     // s_bones, stage 1
  r6gfx::UniformHandle boneBase;  // u_boneBase
  r6gfx::UniformHandle sphere;    // s_sphere, stage 2
  r6gfx::UniformHandle specular;  // u_specular
  r6gfx::UniformHandle lightmap;  // s_lightmap, stage 3
  r6gfx::UniformHandle light;         // u_light
  r6gfx::UniformHandle lightDiffuse;  // u_lightDiffuse
  r6gfx::UniformHandle lightAmbient;  // u_lightAmbient
  r6gfx::UniformHandle baseColour;    // u_baseColor: the material's factor
  float lightDirection[4] = {0.4f, 1.0f, 0.6f, 0.0f};  // toward the light
  float diffuseColour[4] = {0.75f, 0.75f, 0.75f, 1.0f};
  float ambientColour[4] = {0.4f, 0.4f, 0.42f, 1.0f};
  r6gfx::UniformHandle alphaUniform;  // u_alpha; none when the set has none
  float alpha = 1;  // 0 or less draws nothing, below 1 draws blended
};

struct TerrainShaders {
  r6gfx::ProgramHandle program;     // vs_terrain + fs_terrain
  r6gfx::ProgramHandle compose;     // vs_terrain_compose + fs_terrain: a sector's ground picture
  r6gfx::ProgramHandle pictured;    // vs_terrain_ground + fs_terrain_ground: from the picture
  // vs_terrain_ground + fs_terrain_ground_plain: from the picture where no
  // character shadow can fall, blocked cells not tinted
  r6gfx::ProgramHandle picturedPlain;
  // vs_terrain_ground + fs_terrain_ground_shadowed: the cells the character
  // shadow can fall on drawn again from the picture, blocked cells not tinted
  r6gfx::ProgramHandle picturedShadowed;
  r6gfx::ProgramHandle water;       // vs_particle + fs_water: the sectors' water
  r6gfx::UniformHandle ground;      // s_ground
  // Sectors draw from ground pictures composed on this view, which must run
  // before the scene's; without it every pixel blends the layers itself.
  bool composeGround = false;
  r6gfx::ViewId groundView = 0;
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
  float lightDirection[4] = {0.4f, 1.0f, 0.6f, 0.0f};
  float diffuseColour[4] = {0.75f, 0.75f, 0.75f, 1.0f};
  float ambientColour[4] = {0.4f, 0.4f, 0.42f, 1.0f};
  r6gfx::UniformHandle charShadow;  // s_charshadow
  r6gfx::UniformHandle shadowMtx;   // u_shadowMtx
  r6gfx::UniformHandle shadowInfo;  // u_shadowInfo
  r6gfx::TextureHandle charShadowTexture;  // the frame's character-shadow target
  float shadowMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Strength, flip v, sampling offset, ignore the baked shadow map.
  float shadowInfoValues[4] = {0, 0, 0, 0};
  // Where in the shadow target's clip space anything can cast (minimum x,
  // y, then maximum): the ground from its picture reads it only there.
  r6gfx::UniformHandle shadowBox;  // u_shadowBox
  float shadowBoxValues[4] = {-2, -2, 2, 2};
  // Each caster's own box within it: the cells shaded again are the union
  // of their footprints. Empty: the shadow box is the one.
  std::vector<std::array<float, 4>> casterBoxes;
  // The scene's camera (positions relative to it) and its view's size in
  // pixels: the shaded cells are drawn again only inside the screen
  // rectangle the casters' box can fall on. A size of 0: no such rectangle.
  float sceneView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float sceneProjection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  uint16_t sceneWidth = 0, sceneHeight = 0;
};

// Particles, cloud and snow quads, and tree branches and leaves: both
// programs draw with the model set's s_texColor and their own u_particle.
struct ParticleShaders {
  r6gfx::ProgramHandle particle;  // vs_particle + fs_particle; also tree branches
  r6gfx::ProgramHandle treeLeaf;  // vs_treeleaf + fs_particle
  r6gfx::UniformHandle texColor;  // s_texColor
  r6gfx::UniformHandle particleUniform;  // u_particle
};

// The GPU objects a builder made. Whoever holds them destroys each exactly
// once (DestroyShaderObjects): programs before the shaders they share.
struct ShaderObjects {
  std::vector<r6gfx::ShaderHandle> shaders;
  std::vector<r6gfx::ProgramHandle> programs;
  std::vector<r6gfx::UniformHandle> uniforms;
};
// Destroys everything listed and empties the lists.
void DestroyShaderObjects(ShaderObjects& objects);

// The scene set (vs_model and vs_skinned, each with fs_model) and the
// shadow-cast set (the same two vertex shaders with fs_shadowcast, and the
// scene set's uniforms). The world's shaders must be registered. A piece
// that cannot be made stays none and adds one line to `error`; false then.
bool CreateModelPrograms(Programs& scene, Programs& shadow, ShaderObjects& made,
                         std::string& error);
// vs_terrain + fs_terrain with its uniforms. The light uniforms are asked for
// by name, so they are the model set's handles when that set exists.
bool CreateTerrainShaders(TerrainShaders& terrain, ShaderObjects& made, std::string& error);
// The particle and tree-leaf programs with their uniforms.
bool CreateParticleShaders(ParticleShaders& particles, ShaderObjects& made, std::string& error);

}  // namespace r6m
