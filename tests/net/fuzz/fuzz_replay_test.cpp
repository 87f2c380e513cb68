// The profile and framing fuzz entry under g++: the seed corpus, then the seeded mutation loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/mutation_loop.h"
#include "tests/net/fuzz/net_fuzz.h"

namespace {

std::vector<std::string> Corpus() { return r6fuzz::ReadCorpus(std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/corpus"); }

void Feed(const std::string& input) {
  r6fuzz::RunNetInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(NetFuzzReplay, SeedCorpus) {
  auto corpus = Corpus();
  ASSERT_GE(corpus.size(), 3u);
  for (const auto& input : corpus) Feed(input);
}

TEST(NetFuzzReplay, SeededMutations) {
  auto corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  r6fuzz::MutationRun run;
  run.interesting = {0, 1, 2, 4, 0x7f, 0x80, 0xff, '\n', ' ', '-', '%'};
  EXPECT_GT(r6fuzz::RunMutations(corpus, run, Feed), 0);
}

}  // namespace
