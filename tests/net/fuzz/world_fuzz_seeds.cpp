#include "tests/net/fuzz/world_fuzz_seeds.h"

#include "tests/net/fuzz/world_fuzz.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace r6fuzz {
namespace {

// Entities in view, then the packet, then an update.
std::vector<uint8_t> SeedInput(const r6test::GeneratedProfile& gen, uint8_t seed, uint8_t layout, uint8_t trade,
                               const std::string& name, const std::vector<uint8_t>& packet) {
  std::vector<uint8_t> input = WorldInputHeader(seed, layout, trade);
  AppendNamedPacket(input, "HEADER_GC_MAIN_CHARACTER", r6test::SampleWorldPacket(gen, "HEADER_GC_MAIN_CHARACTER", 1, 0));
  for (uint32_t vid : {1u, 2u, 3u})
    AppendNamedPacket(input, "HEADER_GC_CHARACTER_ADD", r6test::SampleWorldPacket(gen, "HEADER_GC_CHARACTER_ADD", vid, 0));
  AppendNamedPacket(input, name, packet, 20);
  input.push_back(5);  // Update
  input.push_back(100);
  return input;
}

}  // namespace

std::vector<WorldSeed> WorldSeeds() {
  std::vector<WorldSeed> seeds;
  // World layouts, and item, shop, trade and guild layouts beside them.
  const struct {
    uint8_t layout, trade;
  } profiles[] = {{0, 0}, {1 | 2 | 16 | 32, 1 | 4 | 8 | 32 | 128}, {0, 2 | 16 | 64}};
  for (const auto& p : profiles) {
    const uint8_t seed = 1;
    r6test::GeneratedProfile gen(WorldFuzzOptions(seed, p.layout, p.trade));
    const std::string suffix = "." + std::to_string(p.layout) + "." + std::to_string(p.trade);
    for (const auto& name : r6test::GeneratedProfile::WorldPacketNames())
      seeds.push_back({name + suffix, SeedInput(gen, seed, p.layout, p.trade, name,
                                                r6test::SampleWorldPacket(gen, name, 2, 3))});
    // One packet of every sub-header, window and command word as well.
    for (const auto& v : r6test::SampleTradeVariants(gen, 2))
      seeds.push_back({v.name + "." + v.tag + suffix, SeedInput(gen, seed, p.layout, p.trade, v.name, v.bytes)});
  }
  return seeds;
}

}  // namespace r6fuzz
