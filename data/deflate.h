#pragma once
// Whole-buffer zlib streams (header, deflate data, Adler-32 trailer), made
// and read in one call each. Every zlib reader reads what is made here, and
// every zlib stream reads here. Data that arrives in pieces (gzip transfers)
// goes through zlib's streaming inflate instead.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace r6m {

constexpr size_t kDeflateAnySize = std::numeric_limits<size_t>::max();

// Compresses `size` bytes at `level` (0 to 9, zlib's scale) into `out`.
// False, with `out` empty, for another level or when the stream would need
// more than `maxSize` bytes. Safe from any thread: each thread keeps its own
// compressor per level.
bool DeflateZlib(const uint8_t* data, size_t size, int level, size_t maxSize, std::vector<uint8_t>& out);

// Inflates a zlib stream that must yield exactly `length` bytes into `out`.
// False, with `out` empty, for a damaged stream or any other length. A
// length far beyond what the stream plausibly holds costs no more memory
// than the stream actually yields.
bool InflateZlibExact(const uint8_t* src, size_t srcLen, size_t length, std::vector<uint8_t>& out);

}  // namespace r6m
