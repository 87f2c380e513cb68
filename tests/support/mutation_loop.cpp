/*
 * Loads seed files and feeds mutated copies of them to a callback. Each random choice comes from
 * one generator started with the run's seed, so the same corpus order, settings and seed give the
 * same inputs again.
 */
#include "tests/support/mutation_loop.h"

#include <dirent.h>

#include <algorithm>
#include <random>

#include "tests/support/temp_dir.h"

namespace r6fuzz {

std::vector<std::string> ReadCorpus(const std::string& folder) {
  std::vector<std::string> names, inputs;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return inputs;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  closedir(dir);
  // readdir promises no order, and RunMutations picks entries by index, so unsorted names would
  // change the inputs from machine to machine.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) inputs.push_back(r6test::ReadWholeFile(folder + "/" + name));
  return inputs;
}

int RunMutations(const std::vector<std::string>& corpus, const MutationRun& run,
                 const std::function<void(const std::string&)>& feed) {
  // Both sizes are used as divisors of % below, so neither may be zero.
  if (corpus.empty() || run.interesting.empty()) return 0;
  std::mt19937 rng(run.seed);
  const auto& interesting = run.interesting;
  int fed = 0;
  for (; fed < run.inputs; ++fed) {
    std::string input = corpus[rng() % corpus.size()];
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      // An input that is empty, or erased to nothing on the way, can only grow again through the
      // two inserting cases; the others skip it.
      const size_t at = input.empty() ? 0 : rng() % input.size();
      switch (rng() % 5) {
        case 0:
          if (!input.empty()) input[at] = char(input[at] ^ (1 << (rng() % 8)));
          break;
        case 1:
          input.insert(input.begin() + long(at), char(interesting[rng() % interesting.size()]));
          break;
        case 2:
          // Removes 1 to 4 bytes; erase stops at the end of the string, as substr does below for
          // pieces of 1 to 16.
          if (!input.empty()) input.erase(at, 1 + rng() % 4);
          break;
        case 3: {
          const std::string& other = corpus[rng() % corpus.size()];
          if (other.empty()) break;
          const size_t from = rng() % other.size();
          input.insert(at, other.substr(from, 1 + rng() % 16));
          break;
        }
        default:
          if (!input.empty()) input[at] = char(interesting[rng() % interesting.size()]);
      }
    }
    if (run.maxLength && input.size() > run.maxLength) input.resize(run.maxLength);
    feed(input);
  }
  return fed;
}

}  // namespace r6fuzz
