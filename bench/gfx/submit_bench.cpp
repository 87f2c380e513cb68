// 20,000 textured quads through transient buffers in one frame, the way the
// HUD kit draws them, on the recording backend and on OpenGL (llvmpipe).
// "Submit" times the layer's calls alone; "Frame" adds the frame's execution.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "gfx/math.h"

namespace {

using namespace r6gfx;

constexpr int kQuads = 20000;

// Created by Start and destroyed by Stop; valid only between the two.
struct Scene {
  ProgramHandle program;
  UniformHandle sampler, tint;
  TextureHandle texture;
  VertexLayout layout;
};

bool Start(RendererType type, Scene& s, std::string& error) {
  Init init;
  init.type = type;
  init.resolution.width = 1280;
  init.resolution.height = 720;
  // 16 MiB. A frame needs 20,000 quads × 6 vertices × 20 bytes = 2,400,000 bytes, so all quads
  // fit.
  init.limits.transientVbSize = 16u << 20;
  if (!r6gfx::init(init, error)) return false;
  s.program = loadProgram("vs_ui", "fs_ui", error);
  s.sampler = createUniform("s_texColor", UniformType::Sampler);
  s.tint = createUniform("u_tint", UniformType::Vec4);
  const uint8_t texels[16] = {255, 255, 255, 255, 128, 128, 128, 255,
                              128, 128, 128, 255, 255, 255, 255, 255};
  s.texture = createTexture2D(2, 2, false, 1, TextureFormat::RGBA8, 0, copy(texels, 16));
  s.layout.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::TexCoord0, 2, AttribType::Float)
      .end();
  float proj[16];
  // One unit is one pixel, with y growing downwards from the top left. The depth range depends on
  // the backend, hence the question to its caps.
  mtxOrtho(proj, 0, 1280, 720, 0, -1, 1, getCaps()->homogeneousDepth);
  setViewRect(4, 0, 0, 1280, 720);
  setViewTransform(4, nullptr, proj);
  // Keeps the draws in the order they were submitted, which matters for blended quads.
  setViewMode(4, ViewMode::Sequential);
  setViewClear(4, kClearColor, 0x202020FF);
  return isValid(s.program);
}

void Stop(Scene& s) {
  destroy(s.program);
  destroy(s.sampler);
  destroy(s.tint);
  destroy(s.texture);
  shutdown();
}

void SubmitQuads(const Scene& s) {
  const float tint[4] = {1, 1, 1, 0.8f};
  for (int i = 0; i < kQuads; ++i) {
    // Stops early when the transient buffer is full; the draws_per_frame counter then shows fewer
    // than 20,000.
    if (getAvailTransientVertexBuffer(6, s.layout) < 6) return;
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 6, s.layout);
    // A grid of 160 × 90 cells of 8 pixels, with quads of 7. It is full after 14,400 quads, so
    // quad 14,400 is back at (0, 0) and the last 5,600 lie over the first 35 rows.
    const float x = float(i % 160) * 8, y = float(i / 160 % 90) * 8, w = 7, h = 7;
    float* v = reinterpret_cast<float*>(tvb.data);
    // Two triangles, five floats per vertex in the order of the layout: x, y, z, u, v.
    const float quad[30] = {x, y, 0, 0, 0, x + w, y, 0, 1, 0, x + w, y + h, 0, 1, 1,
                            x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x, y + h, 0, 0, 1};
    std::memcpy(v, quad, sizeof quad);
    // Buffer, texture, tint and state are set again for every quad, so their cost is part of each
    // submit.
    setVertexBuffer(0, &tvb);
    setTexture(0, s.sampler, s.texture, uint32_t(kSamplerUClamp | kSamplerVClamp));
    setUniform(s.tint, tint);
    setState(kStateWriteRgb | kStateBlendAlpha);
    submit(4, s.program);
  }
}

void Report(benchmark::State& state) {
  const Stats* stats = getStats();
  state.counters["draws_per_frame"] = stats->numDraw;
  state.counters["api_calls_per_frame"] = stats->numApiCalls;
  // Seconds per submit (shown with an SI prefix: 130n is 130 ns, 130 us per 1,000).
  state.counters["time_per_submit"] = benchmark::Counter(
      kQuads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Submit(benchmark::State& state, RendererType type) {
  Scene s;
  std::string error;
  if (!Start(type, s, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    SubmitQuads(s);
    // The frame still has to run in every pass, to use up the draws and free the transient space,
    // but its time is left out.
    state.PauseTiming();
    frame();
    state.ResumeTiming();
  }
  Report(state);
  Stop(s);
}

void Frame(benchmark::State& state, RendererType type) {
  Scene s;
  std::string error;
  if (!Start(type, s, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    SubmitQuads(s);
    // Inside the timing here, unlike in Submit, so the difference between the two is the frame's
    // execution.
    frame();
  }
  Report(state);
  Stop(s);
}

BENCHMARK_CAPTURE(Submit, Recording, RendererType::Recording)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Recording, RendererType::Recording)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Submit, OpenGL, RendererType::OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, OpenGL, RendererType::OpenGL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
