#pragma once
// Internal: an OpenGL 3.3 core context without any window (EGL surfaceless,
// as Mesa's software renderer offers it), current on the calling thread.
#include <string>

namespace r6gfx::detail {

struct HeadlessGl {
  void* display = nullptr;
  void* context = nullptr;
};

bool createHeadlessGl(HeadlessGl& gl, std::string& error);
void destroyHeadlessGl(HeadlessGl& gl);
void* eglProcAddress(const char* name);

}  // namespace r6gfx::detail
