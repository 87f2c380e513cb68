#include "tests/net/fuzz/world_fuzz_seeds.h"

#include "tests/net/fuzz/world_fuzz.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace r6fuzz {

std::vector<WorldSeed> WorldSeeds() {
  std::vector<WorldSeed> seeds;
  const uint8_t layouts[] = {0, 1 | 2 | 16 | 32};
  for (uint8_t layout : layouts) {
    const uint8_t seed = 7;
    r6test::GeneratedProfile gen(WorldFuzzOptions(seed, layout));
    for (const auto& name : r6test::GeneratedProfile::WorldPacketNames()) {
      std::vector<uint8_t> input = WorldInputHeader(seed, layout);
      AppendNamedPacket(input, "HEADER_GC_MAIN_CHARACTER", r6test::SampleWorldPacket(gen, "HEADER_GC_MAIN_CHARACTER", 1, 0));
      for (uint32_t vid : {1u, 2u, 3u})
        AppendNamedPacket(input, "HEADER_GC_CHARACTER_ADD", r6test::SampleWorldPacket(gen, "HEADER_GC_CHARACTER_ADD", vid, 0));
      AppendNamedPacket(input, name, r6test::SampleWorldPacket(gen, name, 2, 3), 20);
      input.push_back(5);  // Update
      input.push_back(100);
      seeds.push_back({name + "." + std::to_string(layout), std::move(input)});
    }
  }
  return seeds;
}

}  // namespace r6fuzz
