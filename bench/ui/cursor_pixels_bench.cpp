// The desktop cursor's picture: CursorPixels of a 64 x 64 cursor (a 64 x 64
// sprite at desktop point 1, and a 32 x 32 sprite doubled at point 2) from a
// 128 x 128 sheet, beside decoding the same sheet alone, which every build
// of a cursor picture pays first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/look.h"
#include "gfx/image/picture_file.h"
#include "tests/support/png_bytes.h"
#include "ui/layouts/cursor_pixels.h"

namespace {

std::vector<uint8_t> Sheet() {
  std::vector<uint8_t> rgba(128 * 128 * 4);
  uint32_t seed = 41;
  for (uint8_t& v : rgba) {
    seed = seed * 1664525u + 1013904223u;
    v = uint8_t(seed >> 24);
  }
  return r6test::Png(128, 128, rgba);
}

void Build(benchmark::State& state, float spriteSide, float point) {
  const std::vector<uint8_t> sheet = Sheet();
  r6m::Hud hud;
  hud.loader = [&](const std::string&) { return sheet; };
  const float uv = spriteSide / 128;
  hud.classicSprites["official/cursor/cursor"] = {"cursors.png", 0.25f, 0.25f, 0.25f + uv,
                                                  0.25f + uv, spriteSide, spriteSide};
  const float saved = r6m::gDesktopPoint;
  r6m::gDesktopPoint = point;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0, hx = 0, hy = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r6m::CursorPixels(hud, "cursor", pixels, w, h, hx, hy));
    benchmark::DoNotOptimize(pixels.data());
  }
  r6m::gDesktopPoint = saved;
  if (w != 64 || h != 64) state.SkipWithError("not a 64 x 64 cursor");
}

void BM_CursorPixels64FromSprite64(benchmark::State& state) { Build(state, 64, 1); }
BENCHMARK(BM_CursorPixels64FromSprite64)->Unit(benchmark::kMicrosecond);

void BM_CursorPixels64FromSprite32AtPoint2(benchmark::State& state) { Build(state, 32, 2); }
BENCHMARK(BM_CursorPixels64FromSprite32AtPoint2)->Unit(benchmark::kMicrosecond);

// Baseline: the sheet's decoding alone.
void BM_DecodeSheet(benchmark::State& state) {
  const std::vector<uint8_t> sheet = Sheet();
  for (auto _ : state) {
    r6m::Picture picture;
    benchmark::DoNotOptimize(r6m::DecodePictureRgba8(sheet, picture));
    benchmark::DoNotOptimize(picture.data.data());
  }
}
BENCHMARK(BM_DecodeSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
