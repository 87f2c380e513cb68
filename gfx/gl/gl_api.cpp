/*
 * Fills the function table through the given lookup, one entry at a time in the order of the list,
 * and stops at the first null pointer with that function's name in the error.
 */
#include "gfx/gl/gl_api.h"

namespace r6gfx::detail {

bool loadGlApi(GlApi& gl, void* (*getProcAddress)(const char*), std::string& error) {
#define R6GFX_GL_LOAD(type, name)                                            \
  gl.name = reinterpret_cast<type>(getProcAddress("gl" #name));            \
  if (!gl.name) {                                                          \
    error = "OpenGL function gl" #name " is missing";                      \
    return false;                                                          \
  }
  R6GFX_GL_FUNCTIONS(R6GFX_GL_LOAD)
#undef R6GFX_GL_LOAD
  return true;
}

}  // namespace r6gfx::detail
