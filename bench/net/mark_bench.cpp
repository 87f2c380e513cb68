// A whole guild-mark download from a scripted mark server on loopback: login, index
// list, two images of 80 compressed blocks each, every guild's cell cut out. The block
// packets are compressed once, before the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "net/mark_server.h"
#include "net/proof.h"
#include "tests/net/support/mark_server.h"

namespace {

void DownloadTwoImages(benchmark::State& state) {
  r6net::SetProof({}, {});
  const r6test::GeneratedProfile generated;
  r6net::Profile profile;
  std::string error;
  profile.Parse(generated.Text(), error);
  profile.sequence = generated.Sequence();

  r6test::MarkServe serve;
  std::map<int, std::vector<uint8_t>> packets;
  for (int image = 0; image < 2; ++image) {
    const auto pixels = r6test::MarkImage(uint32_t(image + 1), 90);
    // Every cell of both images belongs to a guild, so each block carries marks.
    for (int cell = 0; cell < 1280; ++cell)
      serve.index.push_back({uint16_t(image * 1280 + cell + 1), uint16_t(image * 1280 + cell)});
    std::vector<r6test::MarkBlockData> blocks;
    for (int position = 0; position < r6test::kMarkBlocks; ++position)
      blocks.push_back({position, r6test::LzoCompress(r6test::MarkBlock(pixels, position), r6test::LzoLevel::Best)});
    packets[image] = generated.MarkBlockPacket(image, blocks);
  }
  serve.answer = [&packets](int asked) { return packets.at(asked); };

  size_t count = 0;
  for (auto _ : state) {
    auto log = std::make_shared<r6test::MarkServerLog>();
    r6test::ScriptServer server(generated, r6test::MarkDownloadScript(serve, log));
    std::map<uint32_t, r6net::GuildMark> marks;
    const auto start = std::chrono::steady_clock::now();
    if (!r6net::DownloadGuildMarks(profile, "127.0.0.1", server.port(), marks, error)) std::abort();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!server.Finish().empty()) std::abort();
    count = marks.size();
  }
  state.counters["marks"] = double(count);
}

BENCHMARK(DownloadTwoImages)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
