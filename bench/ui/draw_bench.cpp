// One HUD frame on the recording renderer: 5,000 glyphs through Hud::Text
// and 2,000 shapes, queued and flushed. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/platform.h"
#include "bench/ui/recording_hud.h"
#include "gfx/gfx.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

namespace {

// Must stay a multiple of 20, the length of a label: the scene makes kGlyphs / 20 labels, here
// 250, and the counter reports kGlyphs itself.
constexpr int kGlyphs = 5000;
constexpr int kShapes = 2000;

// The renderer, shaders and a HUD with every face loaded.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  std::vector<std::u32string> labels;  // 250 labels of 20 visible characters
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders)) return;
    const std::u32string words[] = {U"Inventario", U"Equipo", U"Nivel",  U"Experiencia",
                                    U"Misiones",   U"Gremio", U"Tienda", U"Almac\u00e9n"};
    for (int i = 0; i < kGlyphs / 20; ++i) {
      std::u32string label = words[i % 8];
      // Pads each word with digits to exactly 20 characters, starting at a digit that depends on
      // the label: label 0 is "Inventario0123456789". A word longer than 20 would break the glyph
      // count.
      for (int digit = 0; label.size() < 20; ++digit) label.push_back(U'0' + (i + digit) % 10);
      labels.push_back(label);
    }
    ready = true;
  }
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }

  // Lays the labels out in five columns and 50 rows and changes the face from label to label,
  // going round faces 3 to 6.
  void Glyphs() {
    for (size_t i = 0; i < labels.size(); ++i) {
      hud.Text(int(i % 4) + 3, labels[i], 10.0f + float(i % 5) * 150, 20.0f + float(i / 5) * 14,
               0xF0E0C0, false);
    }
  }

  // Panels and buttons (half of them bordered), discs, ring and level
  // gauges and lines: about 290,000 vertices.
  void Shapes() {
    r6m::Shapes& s = hud.shapes;
    for (int i = 0; i < kShapes; ++i) {
      const float x = float(i % 40) * 24, y = float(i / 40) * 16;
      // Fixes the mix: of every 20 shapes, 6 are bordered panels, 6 plain ones, 3 discs, 2 rings,
      // 1 level gauge and 2 lines. With 2,000 shapes that makes 600, 600, 300, 200, 100 and 200.
      // The case ranges are a GNU extension that GCC and Clang accept.
      switch (i % 20) {
        case 0 ... 5:
          s.RoundRect(r6m::Box{x, y, 22, 14}, 4, r6m::Paint{0x303848, 0.9f}, 1,
                      r6m::Paint{0xC0A060, 1});
          break;
        case 6 ... 11:
          s.RoundRect(r6m::Box{x, y, 22, 14}, 4, r6m::Paint{0x506070, 1}, 0, r6m::Paint{0, 0});
          break;
        case 12 ... 14:
          s.Disc(x + 8, y + 8, 7, r6m::Paint{0xE04040, 1});
          break;
        case 15 ... 16:
          s.Ring(x + 8, y + 8, 7, 2, r6m::Paint{0x40C0E0, 1}, 0.7f);
          break;
        case 17:
          s.DiscLevel(x + 8, y + 8, 7, 0.6f, r6m::Paint{0x4080FF, 0.8f});
          break;
        default:
          s.Line(x, y, x + 20, y + 12, 1.5f, r6m::Paint{0xFFFFFF, 0.5f});
      }
    }
  }

  // Submits the shapes before the text, so labels come after the panels they share the screen
  // with.
  void Flush() {
    hud.shapes.Flush(1, shaders.shapesProgram);
    hud.FlushText(1, shaders);
  }
};

// Built on first use and shared by all the benchmarks here, so the faces are loaded once. Each
// benchmark must therefore flush everything it queues, or the next one would pay for it.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Queuing and flushing, without the recorder's end-of-frame copy.
void BM_HudFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    scene.Shapes();
    scene.Glyphs();
    scene.Flush();
    // The frame still has to be ended in every iteration, but its cost is kept out of the time.
    // BM_HudFrameWithRecorder runs the same steps with it included.
    state.PauseTiming();
    r6gfx::frame();
    state.ResumeTiming();
  }
  state.counters["glyphs"] = kGlyphs;
  state.counters["shapes"] = kShapes;
  state.counters["transient_bytes"] = double(r6gfx::getStats()->transientVbUsed);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the recorder's frame() included.
void BM_HudFrameWithRecorder(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    scene.Shapes();
    scene.Glyphs();
    scene.Flush();
    r6gfx::frame();
  }
}
BENCHMARK(BM_HudFrameWithRecorder)->Unit(benchmark::kMicrosecond);

// The text half of BM_HudFrame; nothing queues shapes, so only the text is flushed.
void BM_GlyphsOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    scene.Glyphs();
    scene.hud.FlushText(1, scene.shaders);
    state.PauseTiming();
    r6gfx::frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GlyphsOnly)->Unit(benchmark::kMicrosecond);

// The other half: the same 2,000 shapes with no text queued or flushed.
void BM_ShapesOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    scene.Shapes();
    scene.hud.shapes.Flush(1, scene.shaders.shapesProgram);
    state.PauseTiming();
    r6gfx::frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShapesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
