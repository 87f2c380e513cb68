// The builders of the model and terrain shader sets.
#include "world/shader_sets.h"

namespace r6m {

namespace {

using UT = r6gfx::UniformType;

// Each maker records what it made in `made` and a failure in `error`.
struct Maker {
  ShaderObjects& made;
  std::string& error;
  // Goes to false at the first failure and is not set back. The making goes on regardless, so one
  // run can gather the messages of several failures.
  bool ok = true;

  r6gfx::ShaderHandle Shader(const char* name) {
    r6gfx::ShaderHandle s = r6gfx::createShader(name);
    if (r6gfx::isValid(s)) {
      made.shaders.push_back(s);
    } else {
      Fail(std::string("shader ") + name + ": " + r6gfx::lastError());
    }
    return s;
  }
  // Programs that share a shader object keep their shaders; the shaders go
  // on their own.
  r6gfx::ProgramHandle SharedProgram(r6gfx::ShaderHandle vs, r6gfx::ShaderHandle fs) {
    r6gfx::ProgramHandle p;
    // With a bad shader no program is made, and p keeps its default handle and takes the failure
    // branch below.
    if (r6gfx::isValid(vs) && r6gfx::isValid(fs)) p = r6gfx::createProgram(vs, fs, false);
    if (r6gfx::isValid(p)) {
      made.programs.push_back(p);
    } else {
      ok = false;  // its shader has said why
    }
    return p;
  }
  // Loads a pair by name. The two shaders are not entered in `made` as those from Shader are, so
  // DestroyShaderObjects gets just the program.
  r6gfx::ProgramHandle Program(const char* vs, const char* fs) {
    std::string why;
    r6gfx::ProgramHandle p = r6gfx::loadProgram(vs, fs, why);
    if (r6gfx::isValid(p)) {
      made.programs.push_back(p);
    } else {
      Fail(std::string("shader program ") + vs + " + " + fs + ": " + why);
    }
    return p;
  }
  r6gfx::UniformHandle Uniform(const char* name, UT type, uint16_t num = 1) {
    r6gfx::UniformHandle u = r6gfx::createUniform(name, type, num);
    if (r6gfx::isValid(u)) {
      made.uniforms.push_back(u);
    } else {
      Fail(std::string("uniform ") + name + ": " + r6gfx::lastError());
    }
    return u;
  }
  void Fail(const std::string& line) {
    ok = false;
    // Appended as a line of its own, so text the caller already had in `error` stays.
    error += line + "\n";
  }
};

}  // namespace

// Handles copied from here into the program sets are dead after this call and must not be used.
// The lists are reset at the end so that a second call destroys nothing.
void DestroyShaderObjects(ShaderObjects& objects) {
  for (auto& p : objects.programs) r6gfx::destroy(p);
  for (auto& s : objects.shaders) r6gfx::destroy(s);
  for (auto& u : objects.uniforms) r6gfx::destroy(u);
  objects = ShaderObjects();
}

// In each pair, index 0 takes vs_model and index 1 vs_skinned. On false, whatever could be made
// still stands in `made`, and the caller has to release it from there.
bool CreateModelPrograms(Programs& scene, Programs& shadow, ShaderObjects& made,
                         std::string& error) {
  Maker m{made, error};
  // The two vertex shaders are made once and go into four programs each: the normal, lit, plain
  // and shadow ones.
  const r6gfx::ShaderHandle vsModel = m.Shader("vs_model");
  const r6gfx::ShaderHandle vsSkinned = m.Shader("vs_skinned");
  const r6gfx::ShaderHandle fsModel = m.Shader("fs_model");
  scene.programs[0] = m.SharedProgram(vsModel, fsModel);
  scene.programs[1] = m.SharedProgram(vsSkinned, fsModel);
  const r6gfx::ShaderHandle fsLit = m.Shader("fs_model_lit");
  scene.lit[0] = m.SharedProgram(vsModel, fsLit);
  scene.lit[1] = m.SharedProgram(vsSkinned, fsLit);
  const r6gfx::ShaderHandle fsPlain = m.Shader("fs_model_plain");
  scene.plain[0] = m.SharedProgram(vsModel, fsPlain);
  scene.plain[1] = m.SharedProgram(vsSkinned, fsPlain);
  scene.texColor = m.Uniform("s_texColor", UT::Sampler);
  scene.bones = m.Uniform("s_bones", UT::Sampler);
  scene.boneBase = m.Uniform("u_boneBase", UT::Vec4);
  scene.sphere = m.Uniform("s_sphere", UT::Sampler);
  scene.lightmap = m.Uniform("s_lightmap", UT::Sampler);
  scene.specular = m.Uniform("u_specular", UT::Vec4);
  scene.alphaUniform = m.Uniform("u_alpha", UT::Vec4);
  scene.light = m.Uniform("u_light", UT::Vec4);
  scene.lightDiffuse = m.Uniform("u_lightDiffuse", UT::Vec4);
  scene.lightAmbient = m.Uniform("u_lightAmbient", UT::Vec4);
  scene.baseColour = m.Uniform("u_baseColor", UT::Vec4);

  // The copy has to come after the uniforms are made, so that both sets use the same handles. The
  // shadow set then loses its lit and plain pairs and gets programs of its own; those of the scene
  // stay as they are.
  shadow = scene;
  shadow.lit[0] = shadow.lit[1] = r6gfx::ProgramHandle();
  shadow.plain[0] = shadow.plain[1] = r6gfx::ProgramHandle();
  const r6gfx::ShaderHandle fsShadow = m.Shader("fs_shadowcast");
  shadow.programs[0] = m.SharedProgram(vsModel, fsShadow);
  shadow.programs[1] = m.SharedProgram(vsSkinned, fsShadow);
  return m.ok;
}

bool CreateTerrainShaders(TerrainShaders& t, ShaderObjects& made, std::string& error) {
  Maker m{made, error};
  const r6gfx::ShaderHandle vsTerrain = m.Shader("vs_terrain");
  const r6gfx::ShaderHandle fsTerrain = m.Shader("fs_terrain");
  t.program = m.SharedProgram(vsTerrain, fsTerrain);
  // Shares the fragment shader of the program above. The vertex shader made in the call has no
  // name here but is still recorded in `made`.
  t.compose = m.SharedProgram(m.Shader("vs_terrain_compose"), fsTerrain);
  const r6gfx::ShaderHandle vsGround = m.Shader("vs_terrain_ground");
  t.pictured = m.SharedProgram(vsGround, m.Shader("fs_terrain_ground"));
  t.picturedPlain = m.SharedProgram(vsGround, m.Shader("fs_terrain_ground_plain"));
  t.picturedShadowed = m.SharedProgram(vsGround, m.Shader("fs_terrain_ground_shadowed"));
  t.water = m.Program("vs_particle", "fs_water");
  t.ground = m.Uniform("s_ground", UT::Sampler);
  t.terrain = m.Uniform("s_terrain", UT::Sampler);
  t.tiles = m.Uniform("s_tiles", UT::Sampler);
  t.attributes = m.Uniform("s_attributes", UT::Sampler);
  t.sector = m.Uniform("u_sector", UT::Vec4);
  t.terrainInfo = m.Uniform("u_terrain", UT::Vec4);
  // An array of 16 vectors under one name; the other uniforms here take the default count of 1.
  t.layers = m.Uniform("u_layers", UT::Vec4, 16);
  t.shadow = m.Uniform("s_shadow", UT::Sampler);
  t.charShadow = m.Uniform("s_charshadow", UT::Sampler);
  t.shadowMtx = m.Uniform("u_shadowMtx", UT::Mat4);
  t.shadowInfo = m.Uniform("u_shadowInfo", UT::Vec4);
  t.shadowBox = m.Uniform("u_shadowBox", UT::Vec4);
  // CreateModelPrograms asks for these three names as well. Each request adds its own entry to
  // `made`, and each entry is destroyed once.
  t.light = m.Uniform("u_light", UT::Vec4);
  t.lightDiffuse = m.Uniform("u_lightDiffuse", UT::Vec4);
  t.lightAmbient = m.Uniform("u_lightAmbient", UT::Vec4);
  return m.ok;
}

bool CreateParticleShaders(ParticleShaders& p, ShaderObjects& made, std::string& error) {
  Maker m{made, error};
  p.particle = m.Program("vs_particle", "fs_particle");
  // Tree leaves use the fragment shader of the particles, so a change to fs_particle or to its
  // uniforms reaches them too.
  p.treeLeaf = m.Program("vs_treeleaf", "fs_particle");
  p.texColor = m.Uniform("s_texColor", UT::Sampler);
  p.particleUniform = m.Uniform("u_particle", UT::Vec4);
  return m.ok;
}

}  // namespace r6m
