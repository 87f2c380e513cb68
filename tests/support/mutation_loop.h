#pragma once
// The fuzz entry points under the ordinary compiler: their seed corpus, then a seeded
// random-mutation loop of a fixed count, so that what it covers does not depend on the
// machine. The libFuzzer builds of the same entries come with -DR6M_FUZZ=ON or scripts/fuzz.sh.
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
  size_t maxLength = 0;                 // mutated inputs are cut to this length; 0: no limit
};

// Feeds `inputs` mutated copies of corpus entries (bit flips, inserted, erased and
// overwritten bytes, pieces of other entries) to `feed`. Returns the number fed.
int RunMutations(const std::vector<std::string>& corpus, const MutationRun& run,
                 const std::function<void(const std::string&)>& feed);

}  // namespace r6fuzz
