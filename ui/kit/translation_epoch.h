#pragma once
// Counts the interface language's changes, so a text built once and kept
// knows when to rebuild. Main thread only.
#include <cstdint>

namespace r6m {

uint64_t AppLanguageEpoch();

}  // namespace r6m
