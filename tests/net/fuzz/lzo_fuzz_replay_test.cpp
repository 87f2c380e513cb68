// The LZO decoder's differential fuzz entry under g++: its seed corpus, then the seeded
// mutation loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/fuzz/lzo_fuzz.h"
#include "tests/support/mutation_loop.h"

namespace {

std::vector<std::string> LzoCorpus() {
  return r6fuzz::ReadCorpus(std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/lzo_corpus");
}

void LzoFeed(const std::string& input) {
  r6fuzz::RunLzoInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(LzoFuzzReplay, SeedCorpus) {
  auto corpus = LzoCorpus();
  ASSERT_GE(corpus.size(), 5u);
  for (const auto& input : corpus) LzoFeed(input);
}

TEST(LzoFuzzReplay, SeededMutations) {
  auto corpus = LzoCorpus();
  ASSERT_FALSE(corpus.empty());
  r6fuzz::MutationRun run;
  // Code bytes at the edges of the LZO1X code ranges, and the end marker's.
  run.interesting = {0, 1, 3, 4, 15, 16, 17, 18, 20, 21, 31, 32, 63, 64, 0xFF};
  EXPECT_GT(r6fuzz::RunMutations(corpus, run, LzoFeed), 0);
}

}  // namespace
