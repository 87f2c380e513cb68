// The server command router's fuzz entry: its seed corpus of hostile lines,
// then the seeded mutation loop, with the router itself built under the
// address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/fuzz/command_fuzz.h"
#include "tests/support/mutation_loop.h"

namespace {

std::vector<std::string> Corpus() {
  return r6fuzz::ReadCorpus(std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/command_corpus");
}

void Feed(const std::string& input) {
  r6fuzz::RunCommandInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(CommandFuzzReplay, SeedCorpus) {
  auto corpus = Corpus();
  ASSERT_GE(corpus.size(), 5u);
  for (const auto& input : corpus) Feed(input);
}

TEST(CommandFuzzReplay, SeededMutations) {
  auto corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  r6fuzz::MutationRun run;
  run.inputs = 5000;
  // Separators of the lines, their words and their packed tokens; digits and signs.
  run.interesting = {'\n', ' ', '\t', '|', '#', '-', '0', '9', 0, 0xFF};
  EXPECT_GT(r6fuzz::RunMutations(corpus, run, Feed), 0);
}

}  // namespace
