// The way search over 200 grids of the terrain oracle's paths map: 50 from
// the quarter-blocked sector, 50 through the maze, 50 across the wall with
// one gap and 50 to the shut ring (the 30,000-expansion end), beside the
// tests' reference A* on the same searches, in the same run. Counters: mean
// and worst microseconds a search, mean expansions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/world/path_finder.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "tests/app/world/reference_way.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "world/terrain.h"

namespace {

constexpr float kSector = r6m::Terrain::kSectorSize;

struct Search {
  float px, py, gx, gy;
};

struct PathsRig {
  r6test::TempDir dir;
  r6m::Terrain terrain;
  std::vector<Search> grids[4];  // random, maze, wall, unreachable
  bool ready = false;

  PathsRig() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.log = [](bool, const char*) {};
    std::string error;
    r6gfx::init(init, error);
    const std::string root = dir.path() + "/data";
    std::filesystem::create_directories(root);
    r6m::SetDownloadRoot(root);
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_SOURCE_DIR) + "/tests/world/terrain_oracle.py", {"paths", root, "11"});
    std::istringstream out(made.out);
    std::string word;
    float gapX = 0, gapY = 0, ringX = 0, ringY = 0;
    out >> word >> gapX >> gapY >> word >> ringX >> ringY;
    auto read = [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
    ready = made.exitCode == 0 && terrain.LoadAt(read, 100, 100, error);
    if (!ready) {
      std::fprintf(stderr, "paths map: %s %s\n", made.out.c_str(), error.c_str());
      return;
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> local(300, kSector - 300);
    std::uniform_real_distribution<float> offset(-5500, 5500);
    for (int sector = 0; sector < 2; ++sector)
      while (grids[sector].size() < 50) {
        const float px = sector * kSector + local(rng), py = local(rng);
        if (terrain.Blocked(px, py)) continue;
        const float gx =
            std::clamp(px + offset(rng), sector * kSector + 50, (sector + 1) * kSector - 50);
        const float gy = std::clamp(py + offset(rng), 50.0f, kSector - 50);
        grids[sector].push_back({px, py, gx, gy});
      }
    std::uniform_real_distribution<float> across(1500, 5000), along(-4000, 4000);
    while (grids[2].size() < 50)
      grids[2].push_back(
          {gapX - across(rng), gapY + along(rng), gapX + across(rng), gapY + along(rng)});
    // From open ground far enough that the grid holds more than 30,000 free cells.
    std::uniform_real_distribution<float> far(13000, 13900);
    while (grids[3].size() < 50)
      grids[3].push_back({ringX + far(rng), ringY + far(rng), ringX, ringY});
  }
  ~PathsRig() {
    terrain.Destroy();
    r6gfx::shutdown();
    r6m::SetDownloadRoot("");
  }
};

PathsRig& Rig() {
  static PathsRig rig;
  return rig;
}

// Runs every search of the chosen kinds once a iteration; the counters hold
// the last iteration's figures.
template <typename Run>
void RunSearches(benchmark::State& state, Run run) {
  PathsRig& rig = Rig();
  if (!rig.ready) {
    state.SkipWithError("the paths map did not load");
    return;
  }
  const int first = int(state.range(0)), last = int(state.range(1));
  double total = 0, worst = 0, expansions = 0;
  int count = 0;
  for (auto _ : state) {
    total = worst = expansions = 0;
    count = 0;
    for (int kind = first; kind <= last; ++kind)
      for (const Search& s : rig.grids[kind]) {
        const auto t0 = std::chrono::steady_clock::now();
        const int expanded = run(rig.terrain, s);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        total += us;
        worst = std::max(worst, us);
        expansions += expanded;
        ++count;
      }
  }
  state.counters["mean_us"] = total / std::max(count, 1);
  state.counters["worst_us"] = worst;
  state.counters["expansions"] = expansions / std::max(count, 1);
}

void BM_FindWay(benchmark::State& state) {
  RunSearches(state, [](const r6m::Terrain& t, const Search& s) {
    std::vector<r6app::WayPoint> way;
    r6app::WaySearchStats stats;
    r6app::SearchWay(t, {}, s.px, s.py, s.gx, s.gy, way, &stats);
    benchmark::DoNotOptimize(way.data());
    return stats.expansions;
  });
}

void BM_ReferenceAStar(benchmark::State& state) {
  RunSearches(state, [](const r6m::Terrain& t, const Search& s) {
    const r6test::Reference r = r6test::ReferenceSearch(t, {}, s.px, s.py, s.gx, s.gy);
    benchmark::DoNotOptimize(r.cost);
    return r.expansions;
  });
}

// All 200 grids, then each kind alone (0 random, 1 maze, 2 wall, 3 unreachable).
void Kinds(benchmark::internal::Benchmark* b) {
  b->Args({0, 3})->Args({0, 0})->Args({1, 1})->Args({2, 2})->Args({3, 3});
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FindWay)->Apply(Kinds);
BENCHMARK(BM_ReferenceAStar)->Apply(Kinds);

}  // namespace

BENCHMARK_MAIN();
