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

// A frame that draws nothing on the scene's renderer: what a HUD benchmark is read beside.
template <class Scene>
void EmptyFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}

}  // namespace r6bench
