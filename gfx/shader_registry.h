#pragma once
// GLSL sources built into the program, found by name ("vs_ui", "fs_ui", ...).
// Files under gfx/shaders/ and assets/shaders/ named <name>.glsl are embedded
// at build time, with the variants a file declares (shader_variants.cmake);
// the prefix vs_ or fs_ gives the stage.
#include <string>
#include <string_view>
#include <vector>

namespace r6gfx {

enum class ShaderStage : unsigned char { Vertex, Fragment };

struct ShaderSource {
  std::string name;
  ShaderStage stage = ShaderStage::Vertex;
  std::string text;
};

// Null when no source has that name.
const ShaderSource* findShaderSource(std::string_view name);
// Adds or replaces a source at run time (tests, tools). Fails on a name
// without the vs_ or fs_ prefix.
bool registerShaderSource(std::string_view name, std::string_view text, std::string& error);
std::vector<std::string> shaderSourceNames();

}  // namespace r6gfx
