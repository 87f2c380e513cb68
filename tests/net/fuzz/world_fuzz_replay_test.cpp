// The world-state fuzz entry under g++: every seed, then a fixed number of seeded mutations.
// The libFuzzer build of the same entry runs where clang is found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/mutation_loop.h"
#include "tests/net/fuzz/world_fuzz.h"
#include "tests/net/fuzz/world_fuzz_seeds.h"

namespace {

std::vector<std::string> WorldCorpus() {
  std::vector<std::string> corpus;
  for (const auto& seed : r6fuzz::WorldSeeds()) corpus.emplace_back(seed.input.begin(), seed.input.end());
  return corpus;
}

void WorldFeed(const std::string& input) {
  r6fuzz::RunWorldInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(WorldFuzzReplay, SeedOfEveryBranch) {
  const auto corpus = WorldCorpus();
  ASSERT_GE(corpus.size(), 2 * r6test::GeneratedProfile::WorldPacketNames().size());
  for (const auto& input : corpus) WorldFeed(input);
}

TEST(WorldFuzzReplay, SeededMutations) {
  r6fuzz::MutationRun run;
  run.seed = 20240614;
  run.inputs = 10000;
  run.interesting = {0, 1, 2, 4, 5, 6, 0x7f, 0x80, 0xff};
  EXPECT_EQ(r6fuzz::RunMutations(WorldCorpus(), run, WorldFeed), run.inputs);
}

}  // namespace
