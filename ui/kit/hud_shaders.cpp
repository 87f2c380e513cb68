#include "ui/kit/hud_shaders.h"

namespace r6m {

bool CreateHudShaders(HudShaders& s, std::string& error) {
  s = HudShaders();
  s.textProgram = r6gfx::loadProgram("vs_text", "fs_text", error);
  if (r6gfx::isValid(s.textProgram)) s.quadProgram = r6gfx::loadProgram("vs_ui", "fs_ui", error);
  if (r6gfx::isValid(s.quadProgram)) {
    s.colorProgram = r6gfx::loadProgram("vs_color", "fs_color", error);
  }
  if (!r6gfx::isValid(s.colorProgram)) {
    DestroyHudShaders(s);
    return false;
  }
  s.shapesProgram = s.colorProgram;
  s.glyphSampler = r6gfx::createUniform("s_glyphs", r6gfx::UniformType::Sampler);
  s.textureSampler = r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
  s.tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
  return true;
}

void DestroyHudShaders(HudShaders& s) {
  for (r6gfx::ProgramHandle p : {s.textProgram, s.quadProgram, s.colorProgram}) {
    if (r6gfx::isValid(p)) r6gfx::destroy(p);
  }
  for (r6gfx::UniformHandle u : {s.glyphSampler, s.textureSampler, s.tint}) {
    if (r6gfx::isValid(u)) r6gfx::destroy(u);
  }
  s = HudShaders();
}

}  // namespace r6m
