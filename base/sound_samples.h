#pragma once
// The sample buffer every short sound is decoded into and shared as.
#include <cstdint>
#include <memory>
#include <vector>

namespace r6m {

// Immutable 16-bit mono samples at the effect mixer's rate; null when nothing
// decoded. Shared by every voice that plays it.
using SoundSamples = std::shared_ptr<const std::vector<int16_t>>;

}  // namespace r6m
