/*
 * Keeps shader sources in one process-wide map keyed by name. The map is filled from the embedded
 * table on first use, whichever function asks first, and registerShaderSource then adds to it or
 * overwrites entries. StageOf guards both ways in, so each stored source has a stage that matches
 * its prefix.
 */
#include "gfx/shader_registry.h"

#include <map>

#include "gfx/embedded_shaders.h"

namespace r6gfx {
namespace {

bool StageOf(std::string_view name, ShaderStage& stage) {
  // The size test refuses a bare prefix with no name after it.
  if (name.size() > 3 && name.substr(0, 3) == "vs_") {
    stage = ShaderStage::Vertex;
    return true;
  }
  if (name.size() > 3 && name.substr(0, 3) == "fs_") {
    stage = ShaderStage::Fragment;
    return true;
  }
  return false;
}

std::map<std::string, ShaderSource, std::less<>>& Sources() {
  static std::map<std::string, ShaderSource, std::less<>> sources = [] {
    std::map<std::string, ShaderSource, std::less<>> m;
    for (size_t i = 0; i < kEmbeddedShaderCount; ++i) {
      const EmbeddedShader& e = kEmbeddedShaders[i];
      ShaderSource s;
      s.name = e.name;
      if (!StageOf(s.name, s.stage)) continue;
      s.text.assign(e.text, e.size);
      // operator[] copies the key before the assignment moves s; a repeated name keeps the last
      // text.
      m[s.name] = std::move(s);
    }
    return m;
  }();
  return sources;
}

}  // namespace

// Map nodes stay in place, so the pointer survives later registrations, but registering the same
// name again changes the text behind it.
const ShaderSource* findShaderSource(std::string_view name) {
  auto& sources = Sources();
  auto it = sources.find(name);
  return it == sources.end() ? nullptr : &it->second;
}

bool registerShaderSource(std::string_view name, std::string_view text, std::string& error) {
  ShaderSource s;
  if (!StageOf(name, s.stage)) {
    error = "shader name " + std::string(name) + " does not start with vs_ or fs_";
    return false;
  }
  s.name = std::string(name);
  s.text = std::string(text);
  Sources()[s.name] = std::move(s);
  return true;
}

std::vector<std::string> shaderSourceNames() {
  std::vector<std::string> names;
  for (const auto& [name, source] : Sources()) names.push_back(name);
  return names;
}

}  // namespace r6gfx
