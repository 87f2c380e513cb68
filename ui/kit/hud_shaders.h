#pragma once
// The program, sampler and uniform handles of all 2D drawing, made once the
// renderer is up and handed to every drawing function.
#include <string>

#include "gfx/gfx.h"

namespace r6m {

struct HudShaders {
  r6gfx::ProgramHandle shapesProgram;   // "vs_color" + "fs_color"
  r6gfx::ProgramHandle textProgram;     // "vs_text" + "fs_text"
  r6gfx::UniformHandle glyphSampler;    // "s_glyphs"
  r6gfx::ProgramHandle quadProgram;     // "vs_ui" + "fs_ui"
  r6gfx::UniformHandle textureSampler;  // "s_texColor"
  r6gfx::UniformHandle tint;            // "u_tint", four floats
  r6gfx::ProgramHandle colorProgram;    // the shapes program again
};

// Makes every handle; on failure releases what was made and names the cause.
bool CreateHudShaders(HudShaders& shaders, std::string& error);
// Releases every handle and sets it back to none.
void DestroyHudShaders(HudShaders& shaders);

}  // namespace r6m
