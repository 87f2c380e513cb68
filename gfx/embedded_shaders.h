#pragma once
// The table written by the build from the shader files (embed_shaders.cmake).
#include <cstddef>

namespace r6gfx {

struct EmbeddedShader {
  const char* name;
  const char* text;
  size_t size;
};

extern const EmbeddedShader kEmbeddedShaders[];
extern const size_t kEmbeddedShaderCount;

}  // namespace r6gfx
