/*
 * Builds the record of program and uniform handles that 2D drawing uses, and releases it. One
 * overload completes a set around three handles it is given; the other makes those three and
 * passes them on. When a program fails to load, what was made is destroyed and the record is left
 * reset.
 */
#include "ui/kit/hud_shaders.h"

namespace r6m {

bool CreateHudShaders(HudShaders& s, r6gfx::ProgramHandle quadProgram,
                      r6gfx::UniformHandle textureSampler, r6gfx::UniformHandle tint,
                      std::string& error) {
  s = HudShaders();
  s.textProgram = r6gfx::loadProgram("vs_text", "fs_text", error);
  if (r6gfx::isValid(s.textProgram)) {
    s.colorProgram = r6gfx::loadProgram("vs_color", "fs_color", error);
  }
  if (r6gfx::isValid(s.colorProgram)) s.dotsProgram = r6gfx::loadProgram("vs_dot", "fs_dot", error);
  // Each program is loaded only if the one before it succeeded, so a valid last one proves all
  // three.
  if (!r6gfx::isValid(s.dotsProgram)) {
    for (r6gfx::ProgramHandle p : {s.textProgram, s.colorProgram}) {
      if (r6gfx::isValid(p)) r6gfx::destroy(p);
    }
    s = HudShaders();
    return false;
  }
  s.glyphSampler = r6gfx::createUniform("s_glyphs", r6gfx::UniformType::Sampler);
  s.quadProgram = quadProgram;
  s.textureSampler = textureSampler;
  s.tint = tint;
  s.shapesProgram = s.colorProgram;
  return true;
}

bool CreateHudShaders(HudShaders& s, std::string& error) {
  s = HudShaders();
  r6gfx::ProgramHandle quad = r6gfx::loadProgram("vs_ui", "fs_ui", error);
  if (!r6gfx::isValid(quad)) return false;
  r6gfx::UniformHandle sampler = r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
  r6gfx::UniformHandle tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
  if (CreateHudShaders(s, quad, sampler, tint, error)) return true;
  r6gfx::destroy(quad);
  r6gfx::destroy(sampler);
  r6gfx::destroy(tint);
  return false;
}

void DestroyHudShaders(HudShaders& s) {
  // shapesProgram is left out because it is the same handle as colorProgram and would be destroyed
  // twice.
  for (r6gfx::ProgramHandle p : {s.textProgram, s.quadProgram, s.colorProgram, s.dotsProgram}) {
    if (r6gfx::isValid(p)) r6gfx::destroy(p);
  }
  for (r6gfx::UniformHandle u : {s.glyphSampler, s.textureSampler, s.tint}) {
    if (r6gfx::isValid(u)) r6gfx::destroy(u);
  }
  s = HudShaders();
}

}  // namespace r6m
