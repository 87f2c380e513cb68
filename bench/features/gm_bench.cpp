// CPU time of 10,000 community map-name lookups once the index file is read
// and the names made, beside 10,000 lookups of the same names in a plain
// std::map. The lookup runs once per friend row a frame, so it must stay
// near the map's cost.
// Run: build/bench/features/r6_gm_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "features/social/community.h"
#include "ui/kit/text_codec.h"

namespace {

constexpr int kMaps = 400;
constexpr int kLookups = 10000;

std::string IndexFile() {
  std::string text;
  for (int i = 1; i <= kMaps; ++i) text += std::to_string(i) + " Mapa " + std::to_string(i) + "\n";
  return text;
}

// Indexes as the server sends them: some multiplied by 10000, some unlisted.
std::vector<int32_t> Questions() {
  std::vector<int32_t> q;
  for (int i = 0; i < kLookups; ++i) {
    const int32_t index = 1 + (i * 37) % (kMaps + 20);
    q.push_back(i % 3 == 0 ? index * 10000 : index);
  }
  return q;
}

void CommunityMapNames(benchmark::State& state) {
  r6app::CommunityState s;
  r6app::CommunityInputs in;
  const std::string file = IndexFile();
  in.readAsset = [&file](const std::string&) { return std::vector<uint8_t>(file.begin(), file.end()); };
  in.mapName = [](const std::string& key) { return r6m::DecodeUtf8(key); };
  const std::vector<int32_t> q = Questions();
  for (int32_t index : q) r6app::CommunityMapName(s, in, index);  // the first read
  for (auto _ : state) {
    for (int32_t index : q) benchmark::DoNotOptimize(r6app::CommunityMapName(s, in, index));
  }
}

void PlainMap(benchmark::State& state) {
  std::map<int32_t, std::u32string> names;
  for (int i = 1; i <= kMaps; ++i) names[i] = r6m::DecodeUtf8("Mapa " + std::to_string(i));
  const std::vector<int32_t> q = Questions();
  for (auto _ : state) {
    for (int32_t index : q) {
      if (index >= 10000) index /= 10000;
      const auto it = names.find(index);
      benchmark::DoNotOptimize(it != names.end() ? it->second
                                                 : r6m::DecodeUtf8(std::to_string(index)));
    }
  }
}

BENCHMARK(CommunityMapNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
