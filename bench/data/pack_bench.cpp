// Pack benchmarks: keystream throughput against memcpy, reading every
// entry of a ~200 MB pack against reading the same stored bytes as loose
// files plus zlib inflate, and the pack's content encoding against zlib
// compress2 at the writers' two levels. Prints the ratios after the runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/smoke.h"
#include "data/pack_format.h"
#include "data/pack_scramble.h"
#include "data/pack_set.h"
#include "data/pack_writer.h"

namespace {

// One key serves the whole file. The writer, the index read, the descrambling of the loose copies
// and the mount must agree on it, or the pack cannot be read back.
constexpr uint64_t kKey = 0x1F83D9ABFB41BD6Bull;
// Each constant hands r6bench::Sized a large and a small size in bytes: 16 or 1 MiB to scramble,
// 200 or 2 MiB of pack content, and 40 or 1 MiB to encode.
const size_t kScrambleBytes = r6bench::Sized<size_t>(16u << 20, 1u << 20);
const size_t kPackContentBytes = r6bench::Sized<size_t>(200u << 20, 2u << 20);
const size_t kEncodeSampleBytes = r6bench::Sized<size_t>(40u << 20, 1u << 20);

// A xorshift generator: the same seed gives the same numbers on each run, so the content is
// repeatable. The state must not start at zero, because zero only ever produces zero.
struct Rng {
  uint64_t s;
  uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
};

// Game-data-like content: prose, number tables, noisy binary and
// incompressible picture-like bytes.
std::vector<uint8_t> MakeFile(Rng& rng, size_t size, int kind) {
  // Sixteen entries, to match the four low bits that pick one; a change in their number needs a
  // new mask.
  static const char* words[] = {"the ", "sword ", "of ", "ancient ", "dragon ", "guard ", "village ", "north ",
                                "potion ", "heals ", "quest ", "reward ", "gold ", "\n", ", ", "level "};
  std::vector<uint8_t> out;
  // The loop may run past size by part of its last piece. The longest piece is a table row of 12
  // bytes, such as 99999, 499 and 6 with two tabs and a newline, so at most size + 11 bytes are
  // written and the buffer never has to grow.
  out.reserve(size + 16);
  while (out.size() < size) {
    uint64_t r = rng.Next();
    switch (kind) {
      case 0:
        for (const char* w = words[r & 15]; *w; ++w) out.push_back(static_cast<uint8_t>(*w));
        break;
      case 1: {
        char buf[32];
        // The three columns come from different shifts of one random number, with ranges of 0 to
        // 99999, 0 to 499 and 0 to 6.
        int n = std::snprintf(buf, sizeof buf, "%u\t%u\t%u\n", static_cast<unsigned>(r % 100000),
                              static_cast<unsigned>((r >> 20) % 500), static_cast<unsigned>((r >> 40) % 7));
        out.insert(out.end(), buf, buf + n);
        break;
      }
      case 2:
        // A byte with its top bit set becomes zero and the others stay, so 0x9C turns into 0 and
        // 0x41 is kept. About half the output is zeros, which leaves zlib something to gain.
        for (int i = 0; i < 8; ++i) out.push_back((r >> (8 * i)) & 0x80 ? 0 : static_cast<uint8_t>(r >> (8 * i)));
        break;
      default:
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(r >> (8 * i)));
        break;
    }
  }
  // Cuts off the overrun, so the file has exactly the size that callers add to their totals.
  out.resize(size);
  return out;
}

// One stored entry as a file of its own. The length is that of the content, not of the file on
// disk, because inflating needs to know the size of its result beforehand.
struct Loose {
  std::string path;
  uint32_t length;
  bool compressed;
};

// Built once: the pack in a folder of its own and the same stored bytes as loose files.
struct Fixture {
  // The temporary folder that holds both pack and loose; the destructor deletes it with everything
  // inside.
  std::string root;
  std::vector<std::string> names;
  std::vector<Loose> loose;
  uint64_t contentBytes = 0;
  r6m::PackSet set;

  Fixture() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char templ[] = "/tmp/r6-pack-bench-XXXXXX";
    root = mkdtemp(templ);
    std::filesystem::create_directories(root + "/pack");
    std::filesystem::create_directories(root + "/loose");
    std::string packPath = root + "/pack/data.vek";
    std::fprintf(stderr, "building a %zu MB pack in %s ...\n", kPackContentBytes >> 20, root.c_str());
    r6m::PackWriter writer;
    std::string error;
    if (!writer.Open(packPath, kKey, error)) std::abort();
    // EncodeSample starts from the same seed and draws in the same order, first the size and then
    // the content, so its files equal the first ones here. A change to the draws must be made in
    // both places.
    Rng rng{0x9E3779B97F4A7C15ull};
    // Stops on the total of content, not of stored bytes. Sizes run from 16,384 to 630,783 bytes,
    // so the total can pass the limit by less than one file.
    for (int i = 0; contentBytes < kPackContentBytes; ++i) {
      size_t size = 16384 + rng.Next() % (600 * 1024);
      // Out of every ten files four are prose, three number tables, two noisy binary and one
      // incompressible. File 17 has remainder 7, so it is kind 2 and is named data/2/f17.bin.
      int kind = i % 10 < 4 ? 0 : i % 10 < 7 ? 1 : i % 10 < 9 ? 2 : 3;
      std::string name = "data/" + std::to_string(kind) + "/f" + std::to_string(i) + ".bin";
      if (!writer.Add(name, MakeFile(rng, size, kind), error)) std::abort();
      names.push_back(name);
      contentBytes += size;
    }
    if (!writer.Finish(error)) std::abort();

    // Reads the finished pack back to copy out each entry exactly as stored, so both read
    // benchmarks start from the same compressed data.
    int fd = open(packPath.c_str(), O_RDONLY);
    struct stat st;
    fstat(fd, &st);
    r6m::PackIndexPlace place;
    std::vector<r6m::PackRecord> records;
    if (!r6m::ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), kKey, place, records, error)) std::abort();
    std::vector<uint8_t> stored;
    for (size_t i = 0; i < records.size(); ++i) {
      const r6m::PackEntry& e = records[i].entry;
      if (!r6m::ReadPackStored(fd, static_cast<uint64_t>(st.st_size), e, stored, error)) std::abort();
      // The keystream depends on the position in the pack, so each entry is descrambled with its
      // own. The loose files then hold plain zlib streams or plain content, and reading them costs
      // no keystream work.
      r6m::PackScramble(kKey, e.position, stored.data(), stored.size());
      std::string path = root + "/loose/" + std::to_string(i);
      FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(stored.data(), 1, stored.size(), f);
      std::fclose(f);
      loose.push_back({path, e.length, e.compressed});
    }
    close(fd);
    // Mounted by folder, and only after Finish has completed the pack.
    set.Mount(root + "/pack", kKey);
    std::fprintf(stderr, "%zu files, %llu content bytes, pack of %lld bytes\n", names.size(),
                 static_cast<unsigned long long>(contentBytes), static_cast<long long>(st.st_size));
  }
  // This body runs before the members are destroyed, so the folder goes while set still exists.
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// Built by the first read benchmark that runs. Both call it ahead of their timed loop, so building
// the pack is not measured, and a run filtered to other benchmarks never builds it.
Fixture& TheFixture() {
  static Fixture f;
  return f;
}

void BM_Memcpy(benchmark::State& state) {
  // Filling both buffers here touches their memory before timing starts, so the loop does not pay
  // for first-use page faults.
  std::vector<uint8_t> src(kScrambleBytes, 1), dst(kScrambleBytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    // Together these two calls make the compiler assume the copy is read, so it cannot drop it.
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  // Gives the run its bytes_per_second counter, which RatioReporter collects for the closing
  // summary.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScrambleBytes);
}
BENCHMARK(BM_Memcpy);

void BM_PackScramble(benchmark::State& state) {
  std::vector<uint8_t> buf(kScrambleBytes, 1);
  uint64_t position = 3;  // an unaligned start, as entries have
  for (auto _ : state) {
    // Works in place, so each pass scrambles the result of the one before.
    r6m::PackScramble(kKey, position, buf.data(), buf.size());
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScrambleBytes);
}
BENCHMARK(BM_PackScramble);

// Reads every entry by name through the mounted set, in the order they were written, reusing one
// buffer so that its capacity carries over between entries.
void BM_PackReadAll(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    for (const std::string& name : f.names) {
      if (!f.set.Read(name, bytes)) state.SkipWithError("pack read failed");
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.contentBytes));
}
BENCHMARK(BM_PackReadAll)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(2.0));

// The counterpart of BM_PackReadAll: open, read and close each loose file, then inflate it where
// needed. Both report the same content bytes, so their throughputs compare directly.
void BM_LooseReadInflateAll(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::vector<uint8_t> stored, bytes;
  for (auto _ : state) {
    for (const Loose& l : f.loose) {
      int fd = open(l.path.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat st;
      fstat(fd, &st);
      stored.resize(static_cast<size_t>(st.st_size));
      if (read(fd, stored.data(), stored.size()) != st.st_size) state.SkipWithError("short read");
      close(fd);
      if (l.compressed) {
        bytes.resize(l.length);
        // uncompress takes the room available through this variable and overwrites it with the
        // size produced, so it is set afresh for each file.
        uLongf out = l.length;
        if (uncompress(bytes.data(), &out, stored.data(), stored.size()) != Z_OK) state.SkipWithError("inflate");
      } else {
        // An entry stored without compression is still copied, so that both branches end with the
        // content in the same buffer.
        bytes = stored;
      }
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.contentBytes));
}
BENCHMARK(BM_LooseReadInflateAll)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(2.0));

// The first files of the pack's content mix, held in memory.
const std::vector<std::vector<uint8_t>>& EncodeSample() {
  static const std::vector<std::vector<uint8_t>> sample = [] {
    std::vector<std::vector<uint8_t>> files;
    Rng rng{0x9E3779B97F4A7C15ull};
    size_t total = 0;
    // Like the pack's loop, this ends with the first file that reaches the limit, so the sample is
    // never empty and its total can divide the stored size.
    for (int i = 0; total < kEncodeSampleBytes; ++i) {
      size_t size = 16384 + rng.Next() % (600 * 1024);
      files.push_back(MakeFile(rng, size, i % 10 < 4 ? 0 : i % 10 < 7 ? 1 : i % 10 < 9 ? 2 : 3));
      total += size;
    }
    return files;
  }();
  return sample;
}

// Both sizes are sums over one pass of the sample. Throughput multiplies the input by the
// iterations, while the ratio needs only one pass: 40 MB kept as 10 MB gives 0.25.
void SetEncodeCounters(benchmark::State& state, size_t in, size_t out) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in));
  state.counters["stored_ratio"] = static_cast<double>(out) / static_cast<double>(in);
}

// What the pack keeps under zlib: the stream when strictly shorter, else the content.
void BM_ZlibCompress2(benchmark::State& state) {
  // The level comes from Arg at registration, 6 or 9, and also becomes part of the benchmark's
  // name, which main looks up.
  const int level = static_cast<int>(state.range(0));
  std::vector<uint8_t> out;
  std::string error;
  size_t in = 0, kept = 0;
  for (auto _ : state) {
    in = kept = 0;
    for (const std::vector<uint8_t>& c : EncodeSample()) {
      // compressBound gives the worst case, so the output always fits. The variable goes in as the
      // room available and comes back as the stream's length.
      uLongf size = compressBound(static_cast<uLong>(c.size()));
      out.resize(size);
      if (compress2(out.data(), &size, c.data(), static_cast<uLong>(c.size()), level) != Z_OK)
        state.SkipWithError("compress2");
      in += c.size();
      // Counts the shorter of the two: content of 1,000 bytes with a stream of 1,005 counts as
      // 1,000.
      kept += std::min<size_t>(size, c.size());
    }
  }
  SetEncodeCounters(state, in, kept);
}
BENCHMARK(BM_ZlibCompress2)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(2.0));

void BM_PackEncode(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<uint8_t> out;
  std::string error;
  size_t in = 0, kept = 0;
  for (auto _ : state) {
    in = kept = 0;
    for (const std::vector<uint8_t>& c : EncodeSample()) {
      bool compressed = false;
      if (!r6m::EncodePackContent(c.data(), c.size(), level, out, compressed, error)) state.SkipWithError("encode");
      in += c.size();
      // The output is counted as returned, whether or not it was compressed, so the flag is not
      // needed here.
      kept += out.size();
    }
  }
  SetEncodeCounters(state, in, kept);
}
BENCHMARK(BM_PackEncode)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(2.0));

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // All three maps are keyed by the full benchmark name, arguments and minimum time included; a
  // later run of the same name replaces the earlier value.
  std::map<std::string, double> seconds;
  std::map<std::string, double> bytesPerSecond;
  std::map<std::string, double> storedRatio;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      // The adjusted time is per iteration in the benchmark's own unit. Dividing by the units in a
      // second makes them comparable: 250 in milliseconds becomes 0.25.
      seconds[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) bytesPerSecond[name] = it->second;
      it = r.counters.find("stored_ratio");
      if (it != r.counters.end()) storedRatio[name] = it->second;
    }
  }
};

}  // namespace

// Written out instead of BENCHMARK_MAIN because the reporter has to be passed in and read again
// after the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& s = reporter.seconds;
  auto& b = reporter.bytesPerSecond;
  // Checks for both names first, since a filter may have left one out and operator[] would then
  // insert a zero and divide by it. Memcpy at 12 GB/s against a keystream at 4 prints as 3.00x the
  // time.
  if (b.count("BM_PackScramble") && b.count("BM_Memcpy"))
    std::printf("keystream: %.2f GB/s (target >= 1), %.2fx the time of memcpy (%.2f GB/s)\n",
                b["BM_PackScramble"] / 1e9, b["BM_Memcpy"] / b["BM_PackScramble"], b["BM_Memcpy"] / 1e9);
  // These must match the registered names to the letter. If the minimum time is anything other
  // than 2 seconds, the suffix differs, the lookup finds nothing and the comparison is left out.
  std::string pack = "BM_PackReadAll/min_time:2.000", loose = "BM_LooseReadInflateAll/min_time:2.000";
  if (s.count(pack) && s.count(loose))
    std::printf("pack read: %.3f s, loose read + inflate: %.3f s, ratio %.2f (target <= 0.6)\n", s[pack], s[loose],
                s[pack] / s[loose]);
  for (const char* level : {"6", "9"}) {
    std::string zlib = std::string("BM_ZlibCompress2/") + level + "/min_time:2.000";
    std::string ours = std::string("BM_PackEncode/") + level + "/min_time:2.000";
    if (!s.count(zlib) || !s.count(ours)) continue;
    // Speed is zlib's time over ours, so 2.0 s against 0.8 s prints 2.50x and higher is better.
    // Size is our stored ratio over zlib's, where lower is better.
    std::printf("encode level %s: %.3f s against zlib %.3f s, speed %.2fx (target >= 2); stored %.4f against %.4f "
                "of the content, size %.3fx zlib (target <= 1.02)\n",
                level, s[ours], s[zlib], s[zlib] / s[ours], reporter.storedRatio[ours], reporter.storedRatio[zlib],
                reporter.storedRatio[ours] / reporter.storedRatio[zlib]);
  }
  return 0;
}
