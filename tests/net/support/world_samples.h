#pragma once
// One plausible packet for every world branch, with every optional part present: the
// packets cut at every length, the fuzz seeds and the reference for the per-branch tests.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/profile_gen.h"

namespace r6test {

// The named packet about `vid` (a second entity, where one takes part, is `other`).
std::vector<uint8_t> SampleWorldPacket(const GeneratedProfile& gen, const std::string& name, uint32_t vid,
                                       uint32_t other);

// `fields` without those `structure` does not have, for layouts that leave fields out.
Fields OnlyPresent(const GeneratedProfile& gen, const std::string& structure, const Fields& fields);

}  // namespace r6test
