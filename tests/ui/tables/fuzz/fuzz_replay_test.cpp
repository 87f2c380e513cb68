// The kit's fuzz entry under g++: the seed corpus, then a fixed number of
// seeded random mutations. The libFuzzer build of the same entry runs where
// clang is found.
#include <dirent.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/ui/tables/fuzz/kit_fuzz.h"

namespace {

// A folder that can't be opened gives an empty list, and the tests' size checks turn that into a
// failure.
std::vector<std::string> Corpus() {
  std::vector<std::string> inputs;
  const std::string folder = std::string(R6M_TEST_SOURCE_DIR) + "/fuzz/corpus";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return inputs;
  while (dirent* entry = readdir(dir)) {
    // Skips "." and "..", which are directories, along with hidden files.
    if (entry->d_name[0] != '.')
      inputs.push_back(r6test::ReadWholeFile(folder + "/" + entry->d_name));
  }
  closedir(dir);
  return inputs;
}

// A broken invariant traps, so it ends the whole test program instead of marking one test as
// failed.
void Feed(const std::string& input) {
  r6fuzz::RunKitInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(KitFuzzReplay, SeedCorpus) {
  const auto corpus = Corpus();
  ASSERT_GE(corpus.size(), 3u);
  for (const auto& input : corpus) Feed(input);
}

TEST(KitFuzzReplay, SeededMutations) {
  const auto corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  // The fixed seed makes the generator's sequence the same in each run.
  std::mt19937 rng(20240611);
  // A char array and not a string literal, so sizeof is the number of choices and the NUL is one
  // of them.
  const char interesting[] = {'\0', '\t', '\n', '\r', ' ', '(', ')',
                              '-',  ',',  ':',  '.',  'e', 'x', '9'};
  for (int i = 0; i < 20000; ++i) {
    std::string input = corpus[rng() % corpus.size()];
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      // Never picks byte 0 of a longer input, because that byte chooses the reader: ten bytes give
      // 1 to 9. With fewer than two bytes the position is the end, where inserting works but the
      // other edits must be skipped.
      const size_t at = input.size() < 2 ? input.size() : 1 + rng() % (input.size() - 1);
      switch (rng() % 5) {
        case 0:
          if (at < input.size()) input[at] = char(input[at] ^ (1 << (rng() % 8)));
          break;
        case 1:
          input.insert(input.begin() + long(at), interesting[rng() % sizeof interesting]);
          break;
        case 2:
          if (at < input.size()) input.erase(at, 1 + rng() % 4);
          break;
        case 3: {
          const std::string& other = corpus[rng() % corpus.size()];
          // Splices in up to 24 bytes of a seed. Seeds must not be empty, as their size is the
          // divisor.
          input.insert(at, other.substr(rng() % other.size(), 1 + rng() % 24));
          break;
        }
        default:
          if (at < input.size()) input[at] = interesting[rng() % sizeof interesting];
      }
    }
    Feed(input);
  }
}

}  // namespace
