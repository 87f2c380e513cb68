#pragma once
// The HUD drawing object on the recording renderer (or headless OpenGL), as
// the HUD benchmarks draw with it: Debian's DejaVu face stands for every font.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/system_face.h"

namespace r6bench {

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts the renderer (the recording one unless asked) with the HUD's programs
// and creates `hud` for a window `width` × `height` pixels, its pictures read
// from `files`; false, with the reason on standard error, when any of it fails.
inline bool StartRecordingHud(r6m::Hud& hud, r6m::HudShaders& shaders,
                              const std::map<std::string, std::vector<uint8_t>>& files = {},
                              float height = 840,
                              r6gfx::RendererType type = r6gfx::RendererType::Recording,
                              float width = 0) {
  r6gfx::Init init;
  init.type = type;
  if (width > 0) {  // an OpenGL drawable; the recording renderer keeps its own size
    init.resolution.width = uint32_t(width);
    init.resolution.height = uint32_t(height);
  }
  init.limits.transientVbSize = 16u << 20;  // as the game asks
  init.log = [](bool, const char*) {};
  std::string error;
  if (!r6gfx::init(init, error) || !r6m::CreateHudShaders(shaders, error)) {
    std::fprintf(stderr, "renderer: %s\n", error.c_str());
    return false;
  }
  r6m::SystemFontFolders().clear();
  // The HUD keeps its reader for pictures asked for later: it holds copies.
  const auto read = [face = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                     files](const std::string& path) {
    if (path.starts_with("fonts/")) return face;
    const auto it = files.find(path);
    return it == files.end() ? std::vector<uint8_t>() : it->second;
  };
  if (!hud.Create(read, height, error)) {
    std::fprintf(stderr, "hud: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Ends what StartRecordingHud began.
inline void StopRecordingHud(r6m::Hud& hud, r6m::HudShaders& shaders) {
  hud.Destroy();
  r6m::DestroyHudShaders(shaders);
  r6gfx::shutdown();
}

// A digest of the last recorded frame's draws (program, state, scissor,
// vertices, indices, textures and uniform values), below 2^53 so a benchmark
// counter keeps it exactly (read it with --benchmark_format=json): equal
// digests across builds mean the same draws.
inline double FrameDigest() {
  const r6gfx::rec::Frame* frame = r6gfx::rec::lastFrame();
  if (!frame) return 0;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  auto value = [&](const auto& v) { mix(&v, sizeof(v)); };
  for (const r6gfx::rec::Draw& d : frame->draws) {
    value(d.view), value(d.program.idx), value(d.state), value(d.scissored);
    value(d.scissor.x), value(d.scissor.y), value(d.scissor.width), value(d.scissor.height);
    value(d.numVertices), value(d.numIndices);
    mix(d.vertices.data(), d.vertices.size());
    mix(d.indices.data(), d.indices.size());
    for (const auto& t : d.textures) value(t.stage), value(t.texture.idx), value(t.samplerFlags);
    for (const auto& u : d.uniforms) mix(u.data, sizeof(float) * 4 * u.num);
  }
  return double(h % (uint64_t(1) << 53));
}

// A frame that draws nothing on the scene's renderer: what a HUD benchmark is read beside.
template <class Scene>
void EmptyFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}

}  // namespace r6bench
