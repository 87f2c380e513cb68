#pragma once
// One fuzz input for what the patcher and the packs read from outside: byte 0 picks
// the reader (taken modulo kPatchReaders), the rest is what it reads.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

enum PatchReader : uint8_t {
  kManifestText = 0,   // a manifest text, also read back as "manifest.serial"
  kSignedAsSent = 1,   // a signed manifest as the server sends it
  kSignedBody = 2,     // the body of a signed manifest: the entry signs it under the trusted key
  kPackFile = 3,       // a ".vek" file as it lies on disk
  kPackPlain = 4,      // a ".vek" file with bytes 8 on unscrambled: the entry scrambles them
  kPackIndex = 5,      // u16 n, an inflated index of n bytes, then the entries' plain bytes:
                       // the entry builds the pack around them
  kZlibStream = 6,     // u32 length, then a zlib stream that must inflate to it
  kNewsText = 7,       // "news/news.txt"
  kPatchReaders = 8,
};

// The key the pack readers open the fuzzed packs under.
constexpr uint64_t kFuzzPackKey = 0x6A09E667BB67AE85ull;

// The seed from which the trusted manifest key of kSignedBody is made.
constexpr uint8_t kFuzzSigningSeed = 0x5A;

// Runs one input; traps on any broken invariant.
void RunPatchInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
