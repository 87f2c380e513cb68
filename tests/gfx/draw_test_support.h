#pragma once
// Shared by the drawing-kit tests: the recording renderer, Debian's DejaVu
// faces and whole-file reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/recording.h"

namespace r6test {

inline const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> DejaVu(const std::string& file) {
  std::vector<uint8_t> bytes = ReadBytes(kDejaVuFolder + file);
  EXPECT_FALSE(bytes.empty()) << "missing " << kDejaVuFolder << file
                              << " (Debian package fonts-dejavu-core)";
  return bytes;
}

inline void QuietLog(bool, const char*) {}

// Headless OpenGL (llvmpipe here) on a size x size back buffer, view 0 drawing
// in pixels from the top left; false, with the reason, without a context.
inline bool StartOpenGl(uint16_t size, std::string& error) {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::OpenGL;
  init.resolution.width = init.resolution.height = size;
  init.log = QuietLog;
  init.abortOnMisuse = false;
  if (!r6gfx::init(init, error)) return false;
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, size, size, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(0, 0, 0, size, size);
  r6gfx::setViewTransform(0, nullptr, proj);
  r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  return true;
}

// Stops the renderer when it goes out of scope, on every way out of a test
// (an ASSERT's return too), so that no later test finds it running.
struct RendererStop {
  RendererStop() = default;
  RendererStop(const RendererStop&) = delete;
  RendererStop& operator=(const RendererStop&) = delete;
  ~RendererStop() { r6gfx::shutdown(); }
};

// The recording renderer with the transient space the game asks for.
class Recording : public testing::Test {
 protected:
  void SetUp() override {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.limits.transientVbSize = 16u << 20;
    init.log = QuietLog;
    init.abortOnMisuse = false;
    std::string error;
    ASSERT_TRUE(r6gfx::init(init, error)) << error;
  }
  void TearDown() override {
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    r6gfx::shutdown();
  }

  // Ends the frame so that what was submitted can be read back.
  static const r6gfx::rec::Frame& EndFrame() {
    r6gfx::frame();
    return *r6gfx::rec::lastFrame();
  }
};

}  // namespace r6test
