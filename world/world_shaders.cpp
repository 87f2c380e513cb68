/*
 * Walks the built-in shader table in order, registering each missing name and stopping at the
 * first refusal.
 */
#include "world/world_shaders.h"

#include "gfx/shader_registry.h"
#include "world/world_shader_table.h"

namespace r6m {

bool RegisterWorldShaders(std::string& error) {
  for (const WorldShaderSource* s = kWorldShaders; s->name; ++s) {
    // A name already registered keeps its existing text; the table's is ignored.
    if (r6gfx::findShaderSource(s->name)) continue;
    if (!r6gfx::registerShaderSource(s->name, s->text, error)) {
      error = std::string(s->name) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace r6m
