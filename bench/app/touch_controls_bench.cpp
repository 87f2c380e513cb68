// The touch overlay's hot paths beside the least work they could do: the
// button under a point over 1,000 rectangles, and a 10,000-event gesture
// script through OnEvent, each beside a plain containment loop over the same
// points; and making the three generated textures on the recording renderer.
// Run: build/bench/app/app_touch_controls_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/hud/touch_controls.h"

namespace {

using r6m::TouchControls;
using r6m::TouchEvent;

// A 1280 × 800 touch screen with a 40 × 25 grid of 24-pixel buttons, gaps between.
TouchControls Screen() {
  TouchControls c;
  c.Layout(1280, 800);
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 40; ++col) {
      c.buttons.push_back({float(col) * 32 + 4, float(row) * 32 + 4, 24, 24});
    }
  }
  return c;
}

std::vector<TouchControls::Point> Points(int n) {
  std::vector<TouchControls::Point> out;
  uint32_t seed = 12345;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525 + 1013904223;
    const float x = float(seed >> 8 & 0x7FF) * 1280 / 2048;
    seed = seed * 1664525 + 1013904223;
    const float y = float(seed >> 8 & 0x3FF) * 800 / 1024;
    out.push_back({x, y});
  }
  return out;
}

// The least a hit test does: the first rectangle that holds the point.
int Plain(const std::vector<TouchControls::Area>& boxes, float x, float y) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const TouchControls::Area& b = boxes[i];
    if (x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h) return int(i);
  }
  return -1;
}

void ButtonAt(benchmark::State& state) {
  const TouchControls c = Screen();
  const std::vector<TouchControls::Point> points = Points(1024);
  size_t i = 0;
  for (auto _ : state) {
    const TouchControls::Point p = points[i++ & 1023];
    benchmark::DoNotOptimize(c.ButtonAt(p.x, p.y));
  }
}
BENCHMARK(ButtonAt);

void PlainContainment(benchmark::State& state) {
  const TouchControls c = Screen();
  const std::vector<TouchControls::Point> points = Points(1024);
  size_t i = 0;
  for (auto _ : state) {
    const TouchControls::Point p = points[i++ & 1023];
    benchmark::DoNotOptimize(Plain(c.buttons, p.x, p.y));
  }
}
BENCHMARK(PlainContainment);

// 10,000 events: fingers going down, moving and lifting over buttons, the
// joystick corner and open ground, two fingers at a time.
std::vector<TouchEvent> Script() {
  std::vector<TouchEvent> events;
  const std::vector<TouchControls::Point> points = Points(10000);
  for (size_t i = 0; i + 5 <= points.size(); i += 5) {
    const int id = int(i / 5 % 2);
    auto one = [&](int phase, TouchControls::Point p) {
      TouchEvent e;
      e.phase = phase;
      e.touches.push_back({id, p.x, p.y});
      events.push_back(e);
    };
    one(0, points[i]);
    for (size_t k = 1; k < 4; ++k) one(2, points[i + k]);
    one(3, points[i + 4]);
  }
  return events;
}

void GestureScript(benchmark::State& state) {
  const std::vector<TouchEvent> events = Script();
  for (auto _ : state) {
    TouchControls c = Screen();
    for (const TouchEvent& e : events) c.OnEvent(e, 1);
    benchmark::DoNotOptimize(c.presses.size());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(events.size()));
}
BENCHMARK(GestureScript)->Unit(benchmark::kMicrosecond);

void GesturePlainContainment(benchmark::State& state) {
  const std::vector<TouchEvent> events = Script();
  for (auto _ : state) {
    TouchControls c = Screen();
    int hits = 0;
    for (const TouchEvent& e : events) {
      hits += Plain(c.buttons, e.touches[0].x, e.touches[0].y) >= 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(events.size()));
}
BENCHMARK(GesturePlainContainment)->Unit(benchmark::kMicrosecond);

void Quiet(bool, const char*) {}

void CreateTextures(benchmark::State& state) {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::Recording;
  init.log = Quiet;
  init.abortOnMisuse = false;
  std::string error;
  if (!r6gfx::init(init, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TouchControls c;
  for (auto _ : state) {
    c.CreateTextures();
    c.DestroyTextures();
    r6gfx::frame();
  }
  r6gfx::shutdown();
}
BENCHMARK(CreateTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
