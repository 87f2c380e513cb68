/*
 * Opens a surfaceless EGL display and makes an OpenGL 3.3 core context current on it without a
 * surface. The caller's struct is filled only once every step has succeeded, and a step that fails
 * after eglInitialize terminates the display again.
 */
#include "gfx/gl/egl_headless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace r6gfx::detail {

namespace {

// eglGetError reports on the thread's latest EGL call, so this has to run before any clean-up
// call.
std::string EglError(const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", what, unsigned(eglGetError()));
  return text;
}

}  // namespace

void* eglProcAddress(const char* name) {
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool createHeadlessGl(HeadlessGl& gl, std::string& error) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL has no platform displays";
    return false;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) {
    error = EglError("opening a surfaceless EGL display");
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = EglError("eglInitialize");
    return false;
  }
  // EGL creates OpenGL ES contexts by default, so this comes before eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglError("eglBindAPI(OpenGL)");
    eglTerminate(display);
    return false;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3,
                               EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  // No config is needed because no surface has to match the context.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    error = EglError("creating an OpenGL 3.3 core context");
    eglTerminate(display);
    return false;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = EglError("eglMakeCurrent");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return false;
  }
  gl.display = display;
  gl.context = context;
  return true;
}

void destroyHeadlessGl(HeadlessGl& gl) {
  if (!gl.display) return;
  // A context that is still current is not destroyed until it is released.
  eglMakeCurrent(gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (gl.context) eglDestroyContext(gl.display, gl.context);
  eglTerminate(gl.display);
  gl = HeadlessGl();
}

}  // namespace r6gfx::detail
