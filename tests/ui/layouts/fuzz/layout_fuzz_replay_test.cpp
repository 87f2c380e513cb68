// The layout fuzz entry under g++: every seed, then a fixed number of seeded
// mutations; the libFuzzer build of the same entry runs where clang is found.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/mutation_loop.h"
#include "tests/ui/layouts/fuzz/layout_fuzz.h"

namespace {

std::vector<std::string> Corpus() {
  return r6fuzz::ReadCorpus(std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/corpus");
}

void Feed(const std::string& input) {
  r6fuzz::RunLayoutInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(LayoutFuzzReplay, SeedCorpus) {
  const auto corpus = Corpus();
  ASSERT_GE(corpus.size(), 9u);
  for (const auto& input : corpus) Feed(input);
}

TEST(LayoutFuzzReplay, SeededMutations) {
  r6fuzz::MutationRun run;
  run.seed = 20261215;
  run.inputs = 5000;
  run.interesting = {'\t', '\n', '\r', '=', ' ', ',', ';', '-', '9', 0x80, 0xff};
  EXPECT_EQ(r6fuzz::RunMutations(Corpus(), run, Feed), run.inputs);
}

// Downloaded numbers cannot make the reader or the drawing run long: a huge
// depth is ignored and a huge grid is cut to its cap.
TEST(LayoutFuzzReplay, HugeDepthsAndGridsEndAtOnce) {
  const std::string inputs[] = {
      std::string(1, '\0') + "2000000000\tdeep\tboard\t1 2 3 4\n",
      std::string(1, '\0') + "0\tG\tgrid_table\t0 0 1 1\tx_count=1000000000\ty_count=1000000000\n",
      std::string(1, ' ') + std::string(100000, '\t') + "\n" + std::string(50000, '\n'),
  };
  for (const std::string& input : inputs) {
    const auto start = std::chrono::steady_clock::now();
    Feed(input);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

}  // namespace
