// CPU time of one character-selection frame with four dressed fixture figures
// on the turning stage (a touch screen: every slot stands on the stage),
// beside one frame of the model showcase turning the same figure, both on
// OpenGL without a window (Mesa's llvmpipe). "process_time" rows add the
// rasteriser's own threads. Needs the fixture models; run it as
//   R6M_FIXTURES_DIR=/path/to/fixtures build/bench/app/app_select_frame_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/screens/select_screen_fixture.h"
#include "tests/support/run_process.h"

namespace {

std::string FixtureModels() {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  return std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
}

constexpr int kRaces[4] = {0, 2, 5, 7};
constexpr unsigned kMainPart = 1;  // the body shape the data lays out

// Selection opened over OpenGL with four characters, one of each race, each
// wearing main part 1 and the hat as hair.
class Selection : public r6test::SelectFlow {
 public:
  // False with the reason when the figures cannot be set up or drawn.
  bool Open(std::string& why) {
    const std::string models = FixtureModels();
    if (access((models + "/greenman.glb").c_str(), R_OK) != 0) {
      why = "no fixture figure in " + models;
      return false;
    }
    const std::string data = world.dir / "data";
    if (r6test::RunPython(std::string(R6M_BENCH_SOURCE_DIR) + "/select_figures.py",
                          {models, data})
            .exitCode != 0) {
      why = "select_figures.py failed";
      return false;
    }
    // Race 0's folder serves every race, each with its own copy of the models.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = std::filesystem::relative(entry.path(), data).string();
      const std::string bytes = r6test::ReadWholeFile(entry.path().string());
      world.platform.packed[name] = bytes;
      if (name.rfind("races/0/", 0) != 0) continue;
      for (int race : kRaces) {
        world.platform.packed["races/" + std::to_string(race) + name.substr(7)] = bytes;
      }
    }
    world.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    world.platform.surface.nativeWindow = nullptr;  // headless
    std::vector<r6net::CharacterSlot> four;
    for (int k = 0; k < 4; ++k) {
      four.push_back(Character(k, std::string("Figura") + char('A' + k), kRaces[k], 10 + k));
      four.back().mainPart = uint16_t(kMainPart);
    }
    OpenSelection(four, 1, true, 0);
    if (!app || !app->Running()) {
      why = "no headless OpenGL context";
      return false;
    }
    for (int race : kRaces) {
      r6net::Entity figure;
      figure.parts[0] = kMainPart;
      const r6m::Outfit look = app->raceAssets.wardrobe.Dress(race, figure);
      if (!look.body || !look.hair) {
        why = "race " + std::to_string(race) + " is not dressed";
        return false;
      }
    }
    const bool placed = FramesUntil([&] {
      for (const r6m::Actor& actor : app->screens.stageActors) {
        if (!actor.model) return false;
      }
      return true;
    }, 1.0 / 60);
    if (!placed) why = "the four figures never stood on the stage";
    return placed;
  }

  void Next() {
    now += 1.0 / 60;
    app->Frame();
  }

  ~Selection() override { TearDown(); }
  void TestBody() override {}
};

// The model showcase with the fixture figure at the data root.
struct Showcase {
  bool Open(std::string& why) {
    const std::string file = FixtureModels() + "/greenman.glb";
    if (access(file.c_str(), R_OK) != 0) {
      why = "no fixture figure at " + file;
      return false;
    }
    world.platform.packed["greenman.glb"] = r6test::ReadWholeFile(file);
    world.platform.rootNames = {"greenman.glb"};
    world.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
    world.platform.surface.nativeWindow = nullptr;
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    if (!app->Running()) {
      why = "no headless OpenGL context";
      return false;
    }
    if (app->showcaseName != "greenman.glb") {
      why = "the showcase did not load the figure";
      return false;
    }
    return true;
  }
  void Next() {
    now += 1.0 / 60;
    app->Frame();
  }
  ~Showcase() {
    if (app && app->Running()) app->WindowDestroyed();
  }

  r6test::AppWorld world;
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

template <typename Scene>
void Frame(benchmark::State& state) {
  Scene scene;
  std::string why;
  if (!scene.Open(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (int i = 0; i < 60; ++i) scene.Next();
  for (auto _ : state) scene.Next();
}

BENCHMARK_TEMPLATE(Frame, Showcase)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Frame, Selection)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Frame, Showcase)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_TEMPLATE(Frame, Selection)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
