/*
 * Estimates which scene scale the machine can keep up with. MeasureFillMs times textured fills of
 * a window-sized target, IdleWorldMs turns that time into the cost of a world frame at one option,
 * and SceneScaleFor picks the largest option within the budget. The measurement submits whole
 * frames of its own and destroys the graphics objects it made before returning.
 */
#include "app/world/scene_probe.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/files/options_view.h"
#include "app/world/scene_scale.h"
#include "gfx/readback.h"
#include "gfx/vertex_layout.h"

namespace r6app {

double IdleWorldMs(double fillMs, double pixels, int resolution) {
  const double s = OptionsView::kSceneScales[std::clamp(resolution, 0, 3)];
  // fillMs / pixels is the cost of one pixel. For 1600 x 900 (1.44 million pixels) filled in 3 ms,
  // s = 1 gives 4.8 + 3.3 = 8.1 million fills, about 16.9 ms; s = 0.5 gives about 11.7 ms.
  return fillMs / pixels * (kIdleWorldFixedPixels + kIdleWorldFillsAPixel * s * s * pixels);
}

int SceneScaleFor(double fillMs, double pixels, double budgetMs) {
  // Written as negations so that NaN is turned away too; this also keeps the division in
  // IdleWorldMs from a zero.
  if (!(fillMs > 0) || !(pixels > 0)) return 0;
  // Option 0 needs no test, being the answer when no larger one fits.
  for (int option = 3; option > 0; --option) {
    if (IdleWorldMs(fillMs, pixels, option) <= budgetMs) return option;
  }
  return 0;
}

double MeasureFillMs(uint32_t width, uint32_t height, r6gfx::ViewId view) {
  if (width == 0 || height == 0) return 0;
  const auto w = uint16_t(std::min<uint32_t>(width, 0xFFFF));
  const auto h = uint16_t(std::min<uint32_t>(height, 0xFFFF));
  std::string error;
  const r6gfx::ProgramHandle program = r6gfx::loadProgram("vs_ui", "fs_ui", error);
  const r6gfx::UniformHandle sampler =
      r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
  const r6gfx::UniformHandle tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
  // A patterned picture, repeated across the window as the ground's is.
  std::vector<uint8_t> texels(64 * 64 * 4);
  for (size_t k = 0; k < texels.size(); ++k) texels[k] = uint8_t(k * 7919 % 251);
  const r6gfx::TextureHandle picture = r6gfx::createTexture2D(
      64, 64, false, 1, r6gfx::TextureFormat::RGBA8, r6gfx::kTextureNone,
      r6gfx::copy(texels.data(), uint32_t(texels.size())));
  const r6gfx::TextureHandle target =
      r6gfx::createTexture2D(w, h, false, 1, r6gfx::TextureFormat::RGBA8, r6gfx::kTextureRt);
  const r6gfx::FrameBufferHandle frameBuffer =
      r6gfx::isValid(target) ? r6gfx::createFrameBuffer(1, &target, true) : r6gfx::FrameBufferHandle();
  double ms = 0;
  r6gfx::VertexLayout layout;
  layout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .end();
  if (r6gfx::isValid(program) && r6gfx::isValid(picture) && r6gfx::isValid(frameBuffer)) {
    r6gfx::setViewFrameBuffer(view, frameBuffer);
    r6gfx::setViewRect(view, 0, 0, w, h);
    // No transforms: the corners below are already in clip space.
    r6gfx::setViewTransform(view, nullptr, nullptr);
    r6gfx::setViewClear(view, r6gfx::kClearNone);
    const float white[4] = {1, 1, 1, 1};
    auto fill = [&] {
      // Too little transient room fails the draw, and with it the whole measurement.
      if (r6gfx::getAvailTransientVertexBuffer(6, layout) < 6) return false;
      r6gfx::TransientVertexBuffer tvb;
      r6gfx::allocTransientVertexBuffer(&tvb, 6, layout);
      if (!tvb.data) return false;
      const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
      auto* out = reinterpret_cast<float*>(tvb.data);
      // Texture coordinates run from -6 to 6 and from -4 to 4, so the picture repeats 12 times
      // across and 8 times down.
      for (const auto& c : corners) {
        *out++ = c[0], *out++ = c[1], *out++ = 0;
        *out++ = 6 * c[0], *out++ = 4 * c[1];
      }
      r6gfx::setVertexBuffer(0, &tvb);
      r6gfx::setTexture(0, sampler, picture);
      r6gfx::setUniform(tint, white);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
      r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
      r6gfx::frame();
      return true;
    };
    std::vector<uint8_t> back;
    // The first draw builds the rasteriser's code; reading the target back
    // waits for its threads. The least of a few rounds: what other
    // processes cost the caches and the scheduler now and then is not the
    // machine's fill; the world's measured frames correct the rest.
    constexpr int kRounds = 3, kFrames = 2;
    bool drawn = fill() && r6gfx::readTexture(target, 0, back, error);
    for (int round = 0; drawn && round < kRounds; ++round) {
      const double start = ProcessCpuMs();
      for (int k = 0; drawn && k < kFrames; ++k) drawn = fill();
      // Read back inside the timed span, so the rasteriser's threads have finished their work
      // before the clock is read.
      drawn = drawn && r6gfx::readTexture(target, 0, back, error);
      const double each = (ProcessCpuMs() - start) / kFrames;
      // The first round is taken as it is, because ms starts at 0 and nothing could be less.
      // Rounds of 8, 6 and 7 ms give 6.
      if (drawn && (round == 0 || each < ms)) ms = each;
    }
    // A failure in a later round discards the earlier ones as well.
    if (!drawn) ms = 0;
    r6gfx::setViewFrameBuffer(view, r6gfx::FrameBufferHandle());
  }
  // The frame buffer was created owning its texture, so destroying it frees the target; the target
  // is destroyed by itself only when no frame buffer was made.
  if (r6gfx::isValid(frameBuffer)) {
    r6gfx::destroy(frameBuffer);
  } else if (r6gfx::isValid(target)) {
    r6gfx::destroy(target);
  }
  for (r6gfx::TextureHandle t : {picture}) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
  }
  if (r6gfx::isValid(program)) r6gfx::destroy(program);
  for (r6gfx::UniformHandle u : {sampler, tint}) {
    if (r6gfx::isValid(u)) r6gfx::destroy(u);
  }
  return ms;
}

}  // namespace r6app
