#pragma once
// Reads the uniform declarations of a GLSL source, so that both backends know
// which uniforms a program reads without asking a driver.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"

namespace r6gfx {

// What a sampler samples: GL reads zeros when the bound texture is of
// another kind, so the layer checks it at submit.
enum class SamplerKind : uint8_t { None, Texture2D, Texture2DArray, Other };

struct UniformDecl {
  std::string name;
  UniformType type = UniformType::Vec4;
  uint16_t num = 1;
  SamplerKind samplerKind = SamplerKind::None;
  bool predefined = false;  // u_model, u_view, ...: filled in by the layer
};

// Transforms the layer fills in for every draw.
enum class Predefined : uint8_t { View, Proj, ViewProj, Model, ModelView, ModelViewProj, Count };
const char* predefinedName(Predefined which);

bool parseUniforms(std::string_view source, std::vector<UniformDecl>& out, std::string& error);

}  // namespace r6gfx
