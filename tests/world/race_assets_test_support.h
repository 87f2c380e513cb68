#pragma once
// What the world-content tests share: race assets over packaged data held in
// memory and read through the program's asset reader, with the hooks the
// application gives them; race models written by race_model.py; the model
// drawing state made as graphics start makes it; and the lines logged since
// the case began.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/audio/sound_effects.h"
#include "app/files/asset_reader.h"
#include "base/log.h"
#include "gfx/gfx.h"
#include "tests/support/fake_platform.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace r6test {

// The log file goes to a folder of the test run, never the user's own.
inline const TempDir& WorldLogFolder() {
  static TempDir dir;
  return dir;
}
inline const bool kWorldLogIntoTestFolder =
    (setenv("R6M_DATA_DIR", WorldLogFolder().path().c_str(), 1), true);

inline void ClearWorldLog() {
  std::lock_guard<std::mutex> lock(r6m::RecentLogLock());
  r6m::RecentLogLines().clear();
}

inline bool WorldLogged(const std::string& text) {
  for (const std::string& line : r6m::RecentLog()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// A file of tests/world/, from the source folder of any test.
inline std::string WorldTestFile(const std::string& name) {
  const std::string source = R6M_TEST_SOURCE_DIR;
  return source.substr(0, source.rfind("/tests/") + 7) + "world/" + name;
}

// A race model with the named clips ("NAME:seconds[:loop distance]", or
// "image=URI" first), written by race_model.py; its bytes.
inline std::string RaceModelFile(const TempDir& dir, const std::vector<std::string>& clips) {
  static int n = 0;
  const std::string file = dir / ("race" + std::to_string(++n) + ".glb");
  std::vector<std::string> args = {file};
  args.insert(args.end(), clips.begin(), clips.end());
  EXPECT_EQ(RunPython(WorldTestFile("race_model.py"), args).exitCode, 0);
  return ReadWholeFile(file);
}

// Race assets whose game data is `platform.packed`, read through the
// program's asset reader, on a clock the test moves; sounds decode with the
// effect mixer's decoder and play nowhere.
struct RaceAssetsRig {
  RaceAssetsRig() {
    ClearWorldLog();
    assets.load = [this](const std::string& path) { return r6app::ReadAsset(&platform, path); };
    assets.clock = [this] { return now; };
    assets.decodeSound = [](const std::vector<uint8_t>& bytes) { return r6m::SoundEffects::Decode(bytes); };
  }
  int Asked(const std::string& path) const {
    return int(std::count(platform.asked.begin(), platform.asked.end(), path));
  }

  TempDir dir;
  FakePlatform platform;
  double now = 100;
  r6m::RaceAssets assets;
  std::set<int> titleStyles;  // the name tags' effect title styles
};

// The recording renderer (or another) with the world's shaders, the model
// sets and the bone texture with its CPU copy, as graphics start makes them,
// on the application's view numbers.
struct ModelDrawRig {
  bool Start(r6gfx::RendererType type, uint32_t width, uint32_t height, std::string& error) {
    r6gfx::Init init;
    init.type = type;
    init.resolution.width = width;
    init.resolution.height = height;
    init.resolution.reset = r6gfx::kResetVsync | r6gfx::kResetMaxAnisotropy;
    init.limits.transientVbSize = 16u << 20;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    if (!r6gfx::init(init, error)) return false;
    running = true;
    if (!r6m::RegisterWorldShaders(error)) return false;
    if (!r6m::CreateModelPrograms(draw.scene, draw.shadow, made, error)) return false;
    draw.views = {0, 7, 8};
    draw.sceneView = 0;
    draw.skinning = r6gfx::createTexture2D(uint16_t(r6m::kSkinningWidth), uint16_t(r6m::kSkinningHeight),
                                           false, 1, r6gfx::TextureFormat::RGBA32F,
                                           r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    draw.skinningBuffer.assign(size_t(r6m::kSkinningTexels) * 4, 0.0f);
    return true;
  }
  // Releases the sets and the bone texture; the renderer keeps running.
  void Release() {
    if (!running) return;
    r6m::DestroyShaderObjects(made);
    if (r6gfx::isValid(draw.skinning)) r6gfx::destroy(draw.skinning);
    draw = r6m::ModelDraw();
  }
  // Stops the renderer; what was left alive is in r6gfx::lastShutdownLeaks().
  void Stop() {
    if (!running) return;
    Release();
    r6gfx::shutdown();
    running = false;
  }

  bool running = false;
  r6m::ModelDraw draw;
  r6m::ShaderObjects made;
};

}  // namespace r6test
