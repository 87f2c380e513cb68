// The full first patch run of a 2,000-file, 200 MB tree from 127.0.0.1
// against curl fetching the same files 16 at a time, and the no-op run
// that follows, each by wall time and by process CPU; before them, the
// update pack's encoding and adds of the same files against zlib compress2
// at the update pack's level. Prints the figures and their ratios to the
// targets.
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "bench/smoke.h"
#include "data/pack_format.h"
#include "data/patcher/patcher.h"
#include "data/update_pack.h"
#include "tests/data/patcher/patch_tree.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/run_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int RunToEnd(r6m::Patcher& patcher, const std::string& base, const std::string& root) {
  patcher.Start(base, root);
  for (int i = 0; i < 60000; ++i) {  // 10 minutes at most
    int s = patcher.state.load();
    if (s == r6m::Patcher::kDone || s == r6m::Patcher::kFailed) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return patcher.state.load();
}

// Sizes spread over three orders of magnitude, scaled to `total` bytes.
std::vector<size_t> MixedSizes(size_t count, size_t total) {
  std::vector<double> raw;
  double sum = 0;
  uint64_t x = 88172645463325252ull;
  for (size_t i = 0; i < count; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    double r = std::pow(1000.0, static_cast<double>(x % 10000) / 10000.0);  // 1 to 1000
    raw.push_back(r);
    sum += r;
  }
  std::vector<size_t> sizes;
  for (double r : raw) sizes.push_back(static_cast<size_t>(r / sum * static_cast<double>(total)));
  return sizes;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the pack keeps of one file under zlib: the compress2 stream when
// strictly shorter, else the content.
size_t ZlibStored(const std::vector<uint8_t>& content, std::vector<uint8_t>& out) {
  if (content.empty()) return 0;
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  out.resize(size);
  if (compress2(out.data(), &size, content.data(), static_cast<uLong>(content.size()), r6m::kPackLevelUpdate) != Z_OK)
    return content.size();
  return std::min<size_t>(size, content.size());
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall time and this thread's CPU time: on a busy machine the CPU time is
// the fairer comparison of two single-threaded steps.
struct Timing {
  double wall = 0, cpu = 0;
};

template <typename Step>
Timing Time(Step step) {
  auto start = Clock::now();
  double cpu = ThreadCpuSeconds();
  step();
  return {Since(start), ThreadCpuSeconds() - cpu};
}

// CPU seconds of this process (every thread) or of its waited-for children.
double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Single-threaded, the same files in the same order: zlib compress2, the
// pack's content encoding of whole content and with the update pack's head
// trial, and whole update-pack adds (encoding, keystream and write) into a
// fresh pack.
bool CompareCompression(const std::string& tmp, const r6test::Tree& tree) {
  std::vector<std::vector<uint8_t>> contents;
  size_t bytes = 0;
  for (const r6test::TreeFile& f : tree.files) {
    contents.push_back(ReadAll(tree.plain + "/" + f.name));
    bytes += contents.back().size();
  }
  std::vector<uint8_t> out;
  size_t zlibStored = 0, zlibShrunk = 0, oursStored = 0, oursShrunk = 0, triedStored = 0;
  size_t triedRaw = 0, wholeRaw = 0;
  bool ok = true;
  Timing zlib = Time([&] {
    for (const std::vector<uint8_t>& c : contents) {
      size_t stored = ZlibStored(c, out);
      zlibStored += stored;
      if (stored < c.size()) zlibShrunk += stored;
    }
  });
  Timing encode = Time([&] {
    std::string error;
    for (const std::vector<uint8_t>& c : contents) {
      bool compressed = false;
      ok = ok && r6m::EncodePackContent(c.data(), c.size(), r6m::kPackLevelUpdate, out, compressed, error);
      oursStored += out.size();
      if (compressed) oursShrunk += out.size();
      wholeRaw += compressed ? 0 : 1;
    }
  });
  Timing tried = Time([&] {
    std::string error;
    for (const std::vector<uint8_t>& c : contents) {
      bool compressed = false;
      ok = ok && r6m::EncodePackContentTried(c.data(), c.size(), r6m::kPackLevelUpdate, out,
                                             compressed, error);
      triedStored += out.size();
      triedRaw += compressed ? 0 : 1;
    }
  });
  r6m::UpdatePack pack;
  if (!ok || !pack.Open(tmp + "/adds/updates.vek", 0x0FEDCBA987654321ull)) return false;
  Timing adds = Time([&] {
    for (size_t i = 0; i < contents.size(); ++i) ok = ok && pack.Add(tree.files[i].name, contents[i]);
    ok = ok && pack.Commit();
  });
  if (!ok) return false;
  std::printf("compression of the %zu files (%.0f MB), one thread, level %d (wall / CPU seconds):\n",
              contents.size(), bytes / 1e6, r6m::kPackLevelUpdate);
  std::printf("  zlib compress2:        %.2f / %.2f s  stored %.2f MB, of it compressed files %.2f MB\n", zlib.wall,
              zlib.cpu, zlibStored / 1e6, zlibShrunk / 1e6);
  std::printf("  pack content encoding: %.2f / %.2f s  stored %.2f MB, of it compressed files %.2f MB\n", encode.wall,
              encode.cpu, oursStored / 1e6, oursShrunk / 1e6);
  std::printf("  with the head trial:   %.2f / %.2f s  stored %.2f MB, %zu files raw"
              " (whole content: %zu)\n",
              tried.wall, tried.cpu, triedStored / 1e6, triedRaw, wholeRaw);
  std::printf("  update-pack adds:      %.2f / %.2f s\n", adds.wall, adds.cpu);
  std::printf("  encoding speed %.2fx zlib by wall time, %.2fx by CPU time (target >= 2); adds %.2fx / %.2fx\n",
              zlib.wall / encode.wall, zlib.cpu / encode.cpu, zlib.wall / adds.wall, zlib.cpu / adds.cpu);
  std::printf("  stored size %.4fx zlib, compressed files alone %.3fx (target <= 1.02)\n",
              static_cast<double>(oursStored) / static_cast<double>(zlibStored),
              zlibShrunk ? static_cast<double>(oursShrunk) / static_cast<double>(zlibShrunk) : 0.0);
  std::printf("  head trial: %.2fx faster by CPU time, stored size %.4fx the whole-content"
              " encoding\n",
              encode.cpu / tried.cpu,
              static_cast<double>(triedStored) / static_cast<double>(oursStored));
  return true;
}

}  // namespace

int main() {
  const size_t kFiles = r6bench::Sized<size_t>(2000, 40);
  const size_t kBytes = r6bench::Sized<size_t>(200u * 1000 * 1000, 2u * 1000 * 1000);
  // A folder of this run's own: others may run the benchmark at the same time.
  std::string tmp = (std::filesystem::temp_directory_path() / "r6_patcher_bench_XXXXXX").string();
  if (!mkdtemp(tmp.data())) {
    std::fprintf(stderr, "cannot make a folder in %s\n", std::filesystem::temp_directory_path().c_str());
    return 1;
  }
  struct RemoveAtEnd {
    std::string path;
    ~RemoveAtEnd() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } cleanup{tmp};

  r6test::Tree tree;
  tree.out = tmp + "/server";
  tree.plain = tmp + "/plain";
  tree.key = tmp + "/key.pem";
  std::vector<size_t> sizes = MixedSizes(kFiles, kBytes);
  for (size_t i = 0; i < kFiles; ++i) {
    r6test::TreeFile f = r6test::MakeFile("bench/d" + std::to_string(i % 40) + "/f" + std::to_string(i) + ".bin",
                                          sizes[i], static_cast<int>(i));
    f.gzip = f.text = i % 10 == 0;  // a tenth travels compressed
    tree.files.push_back(f);
  }
  std::printf("building the tree (%zu files, %.0f MB)...\n", kFiles, kBytes / 1e6);
  r6m::ManifestKey key{};
  if (!r6test::BuildTree(tree, key)) {
    std::fprintf(stderr, "cannot build the tree\n");
    return 1;
  }
  r6m::SetManifestKeys({key});
  if (!CompareCompression(tmp, tree)) {
    std::fprintf(stderr, "compression comparison failed\n");
    return 1;
  }
  r6test::HttpTestServer server(tree.out, 900);
  if (!server.ok()) {
    std::fprintf(stderr, "cannot start the server\n");
    return 1;
  }

  // curl: the same transfers (".gz" where the manifest says so), 16 at a time.
  std::string config;
  for (const r6test::TreeFile& f : tree.files) {
    std::string name = f.name + (f.gzip ? ".gz" : "");
    config += "url = \"" + server.Url(name) + "\"\noutput = \"" + tmp + "/curl/" + name + "\"\n";
  }
  std::string configPath = tmp + "/curl.txt";
  if (FILE* c = std::fopen(configPath.c_str(), "w")) {
    std::fwrite(config.data(), 1, config.size(), c);
    std::fclose(c);
  }
  auto start = Clock::now();
  double cpuStart = CpuSeconds(RUSAGE_CHILDREN);
  r6test::ProcessResult curl = r6test::RunProcess(
      {"curl", "--silent", "--no-progress-meter", "--fail", "--parallel", "--parallel-max", "16", "--create-dirs", "--config", configPath});
  double curlSeconds = Since(start), curlCpu = CpuSeconds(RUSAGE_CHILDREN) - cpuStart;
  if (curl.exitCode != 0) {
    std::fprintf(stderr, "curl failed (%d)\n", curl.exitCode);
    return 1;
  }

  // Loose files first (no update pack open yet), then into the update pack.
  double firstSeconds[2] = {0, 0}, noopSeconds[2] = {0, 0};
  double firstCpu[2] = {0, 0}, noopCpu[2] = {0, 0};
  for (int mode = 0; mode < 2; ++mode) {
    const std::string root = tmp + (mode == 0 ? "/loose" : "/packed");
    if (mode == 1) r6m::Updates().Open(tmp + "/pack/updates.vek", 0x1234567890ABCDEFull);
    r6m::Patcher patcher;
    start = Clock::now();
    cpuStart = CpuSeconds(RUSAGE_SELF);
    if (RunToEnd(patcher, server.Url(), root) != r6m::Patcher::kDone) {
      std::fprintf(stderr, "first run failed: %s\n", patcher.Error().c_str());
      return 1;
    }
    firstSeconds[mode] = Since(start);
    firstCpu[mode] = CpuSeconds(RUSAGE_SELF) - cpuStart;
    start = Clock::now();
    cpuStart = CpuSeconds(RUSAGE_SELF);
    if (RunToEnd(patcher, server.Url(), root) != r6m::Patcher::kDone || patcher.filesTotal.load() != 0) {
      std::fprintf(stderr, "no-op run failed: %s\n", patcher.Error().c_str());
      return 1;
    }
    noopSeconds[mode] = Since(start);
    noopCpu[mode] = CpuSeconds(RUSAGE_SELF) - cpuStart;
  }

  // CPU: the patcher's is this process's (the 1 ms polling of its state adds
  // little), curl's is the child's; the server's is in neither.
  std::printf("curl --parallel-max 16:          %.2f s  CPU %.2f s\n", curlSeconds, curlCpu);
  const char* modes[] = {"loose files", "update pack"};
  const char* targets[] = {"1.2", "1.15"};
  for (int mode = 0; mode < 2; ++mode) {
    std::printf("first patch run, %-12s    %.2f s  ratio to curl %.2f (target <= %s)  CPU %.2f s\n",
                modes[mode], firstSeconds[mode], firstSeconds[mode] / curlSeconds, targets[mode],
                firstCpu[mode]);
    std::printf("no-op patch run, %-12s    %.3f s  ratio to 1 s %.3f (target < 1.0)  CPU %.3f s\n",
                modes[mode], noopSeconds[mode], noopSeconds[mode], noopCpu[mode]);
  }
  return 0;
}
