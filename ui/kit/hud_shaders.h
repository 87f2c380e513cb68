#pragma once
// The program, sampler and uniform handles of all 2D drawing, made once the
// renderer is up and handed to every drawing function.
#include <string>

#include "gfx/gfx.h"

namespace r6m {

// What the name tags draw with; the HUD's record holds the same handles.
struct NameTagShaders {
  r6gfx::ProgramHandle textProgram;     // "vs_text" + "fs_text"
  r6gfx::UniformHandle glyphSampler;    // "s_glyphs"
  r6gfx::ProgramHandle quadProgram;     // "vs_ui" + "fs_ui"
  r6gfx::UniformHandle textureSampler;  // "s_texColor"
  r6gfx::UniformHandle tint;            // "u_tint", four floats
  r6gfx::ProgramHandle colorProgram;    // "vs_color" + "fs_color"
};

// The shapes program (the colour program again) and the name tags' set.
struct HudShaders : NameTagShaders {
  r6gfx::ProgramHandle shapesProgram;
  r6gfx::ProgramHandle dotsProgram;  // "vs_dot" + "fs_dot"
};

// The text program, "s_glyphs" and the colour program around a quad program,
// texture sampler and tint that the caller made (graphics start makes those
// with the world's programs). On failure releases what it made and names the
// cause; the caller's handles stay theirs.
bool CreateHudShaders(HudShaders& shaders, r6gfx::ProgramHandle quadProgram,
                      r6gfx::UniformHandle textureSampler, r6gfx::UniformHandle tint,
                      std::string& error);
// Every handle, for 2D drawing without the world's programs.
bool CreateHudShaders(HudShaders& shaders, std::string& error);
// Releases every handle and sets it back to none.
void DestroyHudShaders(HudShaders& shaders);

}  // namespace r6m
