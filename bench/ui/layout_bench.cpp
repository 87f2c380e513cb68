// Desktop layouts: reading a 5,000-line layout file beside reading its bytes
// from disk (MB/s both), and drawing a 300-element layout on the recording
// renderer beside an empty frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/local_file.h"
#include "bench/ui/recording_hud.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace {

// One element line of a window as layouts write them: nesting, a box,
// pictures, texts and colours.
std::string Line(int i) {
  const std::string n = std::to_string(i);
  const std::string box = std::to_string(i % 37 * 11) + " " + std::to_string(i % 23 * 17) + " " +
                          std::to_string(40 + i % 5) + " " + std::to_string(20 + i % 3);
  const int depth = i == 0 ? 0 : 1 + i % 3;
  const std::string head = std::to_string(depth) + "\tElement_" + n + "\t";
  // Ten lines in a row hold one board, two buttons, three texts, two images, a bar and a line.
  switch (i % 10) {
    case 0:
      return head + "board_with_titlebar\t0 0 600 500";
    case 1:
    case 2:
      // These picture names must match the sprites that Scene registers below.
      return head + "button\t" + box +
             "\tdefault_image=layout/button\tover_image=layout/button_over\t"
             "down_image=layout/button_down\ttext=Aceptar";
    case 3:
    case 4:
    case 5:
      return head + "text\t" + box + "\ttext=Nivel " + n + "\tcolor=4294958765";
    case 6:
    case 7:
      return head + "image\t" + box + "\timage=layout/icon";
    case 8:
      // Colours are written as decimal 32-bit numbers: 2147483648 is 0x80000000.
      return head + "bar\t" + box + "\tcolor=2147483648";
    default:
      return head + "line\t" + box + "\tcolor=4288256409\tscreen=0 0 1 0";
  }
}

// A shorter text is the beginning of a longer one, so the 300 drawn lines are also the first 300
// parsed.
std::string LayoutText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += Line(i) + "\n";
  return text;
}

void BM_ReadLayoutBytes(benchmark::State& state) {
  const r6test::TempDir folder;
  const std::string path = folder / "layout.txt";
  // The same text as in BM_ParseLayout5000Lines, so the two byte rates can be compared directly.
  r6test::WriteWholeFile(path, LayoutText(5000));
  size_t bytes = 0;
  for (auto _ : state) {
    // A new buffer each pass, so its allocation counts as part of the read.
    std::vector<uint8_t> read;
    if (!r6m::ReadFile(path, read)) return state.SkipWithError("unreadable");
    bytes = read.size();
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}
BENCHMARK(BM_ReadLayoutBytes)->Unit(benchmark::kMicrosecond);

void BM_ParseLayout5000Lines(benchmark::State& state) {
  const std::string text = LayoutText(5000);
  size_t elements = 0;
  for (auto _ : state) {
    // The elements are freed at the end of each pass, and that is timed too.
    const std::vector<r6m::UiElement> parsed = r6m::ParseLayout(text);
    elements = parsed.size();
    benchmark::DoNotOptimize(parsed.data());
  }
  state.SetBytesProcessed(int64_t(text.size()) * state.iterations());
  state.counters["elements"] = double(elements);
}
BENCHMARK(BM_ParseLayout5000Lines)->Unit(benchmark::kMicrosecond);

// A HUD with one window, "benchwindow", whose layout, sprite sheet and pictures are all made in
// memory.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::LayoutState layoutState;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    std::string sheet;
    for (const char* name : {"button", "button_over", "button_down", "icon"}) {
      files["ui/layout/" + std::string(name) + ".png"] = r6test::SolidPng(32, 32);
      // Each sheet row ties a sprite name to its picture: "layout/icon layout/icon.png 0 0 32 32
      // 32 32".
      sheet += "layout/" + std::string(name) + " layout/" + name + ".png 0 0 32 32 32 32\n";
    }
    files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
    const std::string layout = LayoutText(300);
    files["ui/pc/layouts/benchwindow.txt"] = std::vector<uint8_t>(layout.begin(), layout.end());
    // After a failed start ready stays false, but the object is complete, so the destructor still
    // calls StopRecordingHud.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    // Sets 30 texts, Element_1 to Element_291. Their numbers end in 1, which Line makes buttons.
    for (int i = 1; i < 300; i += 10) layoutState.texts["Element_" + std::to_string(i)] = U"Hola";
    layoutState.screen = {1920, 1080};
    // Asking for the layout here turns a missing window into a skipped benchmark instead of a loop
    // that draws nothing.
    ready = r6m::FindLayout(hud, "benchwindow") != nullptr;
  }
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }
};

// Uses this same Scene, so the difference to BM_DrawLayout300Elements is the cost of the layout.
BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

void BM_DrawLayout300Elements(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  size_t boxes = 0;
  int submits = 0;
  for (auto _ : state) {
    boxes = r6m::DrawLayout(scene.hud, 0, scene.shaders, "benchwindow", 100, 50, scene.layoutState)
                .size();
    r6gfx::frame();
    // lastFrame gives the frame that the call above has just ended, so the order of the two
    // matters.
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["boxes"] = double(boxes);
  state.counters["submits"] = double(submits);
}
BENCHMARK(BM_DrawLayout300Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
