// LZO1X decoding in MB/s of output, ours against liblzo2's safe decoder on the same
// buffers in the same run: the 80 blocks of one mark image, and 16 MiB of mixed data,
// each compressed by lzo1x_1 and by lzo1x_999.
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "net/lzo1x_decompress.h"
#include "tests/net/support/lzo_samples.h"

namespace {

using r6test::Bytes;
using r6test::LzoLevel;

// One decoder call handles one stream, so an iteration produces `size` times the number of streams
// in output bytes.
struct Blocks {
  std::vector<Bytes> streams;  // each decodes to `size` bytes
  size_t size = 0;
};

enum Data { kMarkImage, kMixed };

// Builds the streams for a pair of data and level on first request and keeps them for the rest of
// the process, so both decoders time identical input and compression stays outside the timed
// loops. The returned reference stays valid while further pairs are added, because a std::map does
// not move its elements.
const Blocks& Prepared(Data data, LzoLevel level) {
  static std::map<std::pair<Data, LzoLevel>, Blocks> cache;
  auto [it, fresh] = cache.try_emplace({data, level});
  if (!fresh) return it->second;
  Blocks& blocks = it->second;
  if (data == kMarkImage) {
    const auto image = r6test::MarkImage(1, 60);
    blocks.size = r6test::kMarkBlockBytes;
    for (int p = 0; p < r6test::kMarkBlocks; ++p)
      blocks.streams.push_back(r6test::LzoCompress(r6test::MarkBlock(image, p), level));
  } else {
    // One stream of 16 * 1048576 = 16777216 decoded bytes.
    blocks.size = size_t(16) << 20;
    blocks.streams.push_back(r6test::LzoCompress(r6test::MixedData(blocks.size, 2), level));
  }
  return blocks;
}

void DecodeOurs(benchmark::State& state, Data data, LzoLevel level) {
  const Blocks& blocks = Prepared(data, level);
  // Sized once and overwritten by each stream, so no output allocation is timed.
  Bytes out(blocks.size);
  for (auto _ : state)
    for (const auto& stream : blocks.streams) {
      // A failed decode ends the process instead of yielding a rate for work that was not done.
      if (!r6net::Lzo1xDecompress(stream.data(), stream.size(), out.data(), out.size())) std::abort();
      benchmark::DoNotOptimize(out.data());
    }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blocks.size * blocks.streams.size()));
}

void DecodeLiblzo2(benchmark::State& state, Data data, LzoLevel level) {
  const Blocks& blocks = Prepared(data, level);
  Bytes out(blocks.size);
  for (auto _ : state)
    for (const auto& stream : blocks.streams) {
      // Capacity on entry and decoded length on return, so it is set again for each stream. The
      // comparison below also rejects a stream that decodes to fewer bytes than expected.
      lzo_uint written = out.size();
      if (lzo1x_decompress_safe(stream.data(), stream.size(), out.data(), &written, nullptr) != LZO_E_OK ||
          written != out.size())
        std::abort();
      benchmark::DoNotOptimize(out.data());
    }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blocks.size * blocks.streams.size()));
}

BENCHMARK_CAPTURE(DecodeOurs, MarkImage_lzo1x_1, kMarkImage, LzoLevel::Fast);
BENCHMARK_CAPTURE(DecodeLiblzo2, MarkImage_lzo1x_1, kMarkImage, LzoLevel::Fast);
BENCHMARK_CAPTURE(DecodeOurs, MarkImage_lzo1x_999, kMarkImage, LzoLevel::Best);
BENCHMARK_CAPTURE(DecodeLiblzo2, MarkImage_lzo1x_999, kMarkImage, LzoLevel::Best);
BENCHMARK_CAPTURE(DecodeOurs, Mixed16MiB_lzo1x_1, kMixed, LzoLevel::Fast);
BENCHMARK_CAPTURE(DecodeLiblzo2, Mixed16MiB_lzo1x_1, kMixed, LzoLevel::Fast);
BENCHMARK_CAPTURE(DecodeOurs, Mixed16MiB_lzo1x_999, kMixed, LzoLevel::Best);
BENCHMARK_CAPTURE(DecodeLiblzo2, Mixed16MiB_lzo1x_999, kMixed, LzoLevel::Best);

}  // namespace

BENCHMARK_MAIN();
