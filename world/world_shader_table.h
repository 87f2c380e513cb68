#pragma once
// The table the build writes from world/shaders (gfx/embed_shaders.cmake).

namespace r6m {

struct WorldShaderSource {
  const char* name;  // null ends the table
  const char* text;
};
extern const WorldShaderSource kWorldShaders[];

}  // namespace r6m
