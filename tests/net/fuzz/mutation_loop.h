#pragma once
// The fuzz entry points under g++: their seed corpus, then a seeded random-mutation
// loop of a fixed count, so that what it covers does not depend on the machine. The libFuzzer builds of the same entries run where
// clang is found.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace r6fuzz {

// Every file of `folder` (dot files left out), in name order.
std::vector<std::string> ReadCorpus(const std::string& folder);

struct MutationRun {
  uint32_t seed = 20240607;
  int inputs = 20000;                   // this many mutated inputs
  std::vector<uint8_t> interesting;     // bytes worth inserting or writing over others
};

// Feeds `inputs` mutated copies of corpus entries (bit flips, inserted, erased and
// overwritten bytes, pieces of other entries) to `feed`. Returns the number fed.
int RunMutations(const std::vector<std::string>& corpus, const MutationRun& run,
                 const std::function<void(const std::string&)>& feed);

}  // namespace r6fuzz
