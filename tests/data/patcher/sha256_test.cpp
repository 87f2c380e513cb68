/*
 * Compares the SHA-256 code with the sha256sum tool over many lengths, piece sizes and both code
 * paths.
 */
#include "data/patcher/sha256.h"

#include <gtest/gtest.h>

#include <random>

#include "base/hex.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds the data in pieces of `chunk` bytes, the last one cut to what remains. Empty data never
// reaches Update, so Finish alone must give the right digest.
std::string Digest(const std::string& data, size_t chunk) {
  r6m::Sha256 h;
  for (size_t at = 0; at < data.size(); at += chunk)
    h.Update(reinterpret_cast<const uint8_t*>(data.data()) + at, std::min(chunk, data.size() - at));
  uint8_t out[32];
  h.Finish(out);
  return r6m::HexText(out, 32);
}

// Lengths around the padding edges and several blocks, fed in uneven pieces,
// against sha256sum; with the CPU's SHA instructions (where it has them) and
// without.
TEST(Sha256, MatchesSha256sumAcrossBlockEdges) {
  r6test::TempDir dir;
  std::mt19937 rng(7);
  // Padding adds at least 9 bytes: 55 + 9 fills one 64-byte block, 56 spills into a second; 119
  // and 120 do the same one block later.
  for (size_t size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000, 100000}) {
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(rng());
    std::string path = dir / ("f" + std::to_string(size));
    ASSERT_TRUE(r6test::WriteWholeFile(path, data));
    // The tool prints 64 hex digits before the file name.
    std::string oracle = r6test::RunProcess({"sha256sum", path}).out.substr(0, 64);
    for (bool instructions : {true, false}) {
      r6m::AllowShaInstructions(instructions);
      for (size_t chunk : {1, 7, 64, 65536}) {
        EXPECT_EQ(Digest(data, chunk), oracle) << size << " in " << chunk << (instructions ? "" : " portable");
      }
    }
    // The switch is process-wide, so it is put back.
    r6m::AllowShaInstructions(true);
  }
  if (!r6m::ShaInstructionsInUse()) std::printf("note: this CPU has no SHA instructions; one path tested\n");
}

}  // namespace
