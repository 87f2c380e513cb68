// The fuzz entry point under g++: the seed corpus, then a seeded random-mutation loop
// bounded in count and time. The libFuzzer build of the same entry runs where clang is found.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "tests/net/fuzz/net_fuzz.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Corpus() {
  std::vector<std::string> inputs;
  const std::string folder = std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/corpus";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return inputs;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') inputs.push_back(r6test::ReadWholeFile(folder + "/" + entry->d_name));
  closedir(dir);
  return inputs;
}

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
  std::mt19937 rng(20240607);
  const uint8_t interesting[] = {0, 1, 2, 4, 0x7f, 0x80, 0xff, '\n', ' ', '-', '%'};
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20000; ++i) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) break;
    std::string input = corpus[rng() % corpus.size()];
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = input.empty() ? 0 : rng() % input.size();
      switch (rng() % 5) {
        case 0:
          if (!input.empty()) input[at] = char(input[at] ^ (1 << (rng() % 8)));
          break;
        case 1:
          input.insert(input.begin() + long(at), char(interesting[rng() % sizeof interesting]));
          break;
        case 2:
          if (!input.empty()) input.erase(at, 1 + rng() % 4);
          break;
        case 3: {
          const std::string& other = corpus[rng() % corpus.size()];
          const size_t from = rng() % other.size();
          input.insert(at, other.substr(from, 1 + rng() % 16));
          break;
        }
        default:
          if (!input.empty()) input[at] = char(interesting[rng() % sizeof interesting]);
      }
    }
    Feed(input);
  }
}

}  // namespace
