// Init on a GL context that the caller made current, as the windowed shell
// does: the layer uses it, presents through the caller and sets the swap
// interval through it.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "gfx/gfx.h"
#include "gfx/readback.h"

namespace {

// Makes a surfaceless EGL context current, hands the layer callbacks for finding GL functions,
// swapping and setting the interval, and checks that frames and resets come back through them. The
// callbacks only record into these globals, which the test reads after each step. The order
// matters: the context has to be current before init and is destroyed only after the layer has
// shut down.
int gSwaps = 0;
int gInterval = -1;
// Only its address matters: it plays the window, and the callbacks ignore a call with another
// pointer, so the counts also prove that the right window was passed.
int gWindow = 0;

void Swap(void* window) {
  if (window == &gWindow) ++gSwaps;
}

void SetInterval(void* window, int interval) {
  if (window == &gWindow) gInterval = interval;
}

void* Proc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

TEST(CurrentGlContext, IsUsedAndPresentedThroughTheCaller) {
  // The function belongs to an EGL extension, so it is looked up at run time and may be null; the
  // test is then skipped.
  auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = platformDisplay
                           ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                           : EGL_NO_DISPLAY;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    GTEST_SKIP() << "no surfaceless EGL display";
  }
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }

  r6gfx::Init init;
  init.type = r6gfx::RendererType::OpenGL;
  init.platformData.nativeWindow = &gWindow;
  init.platformData.getProcAddress = Proc;
  init.platformData.swapBuffers = Swap;
  init.platformData.setSwapInterval = SetInterval;
  init.resolution.reset = r6gfx::kResetVsync;
  std::string error;
  ASSERT_TRUE(r6gfx::init(init, error)) << error;
  EXPECT_EQ(gInterval, 1);
  r6gfx::touch(0);
  r6gfx::frame();
  r6gfx::frame();
  EXPECT_EQ(gSwaps, 2);
  r6gfx::reset(800, 600, r6gfx::kResetNone);
  EXPECT_EQ(gInterval, 0);
  std::vector<uint8_t> rgba;
  uint32_t w, h;
  EXPECT_FALSE(r6gfx::readBackBuffer(rgba, w, h, error));
  r6gfx::shutdown();
  // The caller's context is still current and usable.
  EXPECT_EQ(eglGetCurrentContext(), context);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  eglTerminate(display);
}

}  // namespace
