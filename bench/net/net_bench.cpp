// XTEA against memcpy of the same buffer, and framing plus deciphering of a recorded
// stream of 1,000,000 small server packets, in memory and through a socket pair.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/connection.h"
#include "net/framing.h"
#include "net/profile.h"
#include "net/xtea.h"

namespace {

const r6net::TeaKey kKey = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};
constexpr size_t kPackets = 1000000;

std::vector<uint8_t> RandomBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The fixed seed gives the same bytes on each run.
  std::mt19937 rng(1);
  for (auto& b : bytes) b = uint8_t(rng());
  return bytes;
}

// Enciphers in place, so an iteration works on the output of the one before. Both registered
// sizes, 16384 and 1048576, are multiples of the 8-byte XTEA block.
void BM_TeaEncrypt(benchmark::State& state) {
  auto buffer = RandomBytes(size_t(state.range(0)));
  for (auto _ : state) {
    r6net::TeaEncrypt(buffer.data(), buffer.size(), kKey);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_TeaDecrypt(benchmark::State& state) {
  auto buffer = RandomBytes(size_t(state.range(0)));
  for (auto _ : state) {
    r6net::TeaDecrypt(buffer.data(), buffer.size(), kKey);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Memcpy(benchmark::State& state) {
  auto from = RandomBytes(size_t(state.range(0)));
  std::vector<uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy as a
    // dead store.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// A profile like a server build's, with the small packets that dominate a game stream.
r6net::Profile StreamProfile() {
  r6net::Profile profile;
  std::string error;
  std::string text;
  // Headers 1 to 119 only fill the table; the stream never sends them.
  for (int h = 1; h < 120; ++h) text += "gc " + std::to_string(h) + " 9 fixed HEADER_GC_FILL_" + std::to_string(h) + "\n";
  text +=
      "gc 120 13 fixed HEADER_GC_MOVE\n"
      "gc 121 6 fixed HEADER_GC_POINT\n"
      "gc 122 0 dynamic HEADER_GC_CHAT\n"
      "gc 123 2 fixed HEADER_GC_PHASE\n";
  profile.Parse(text, error);
  profile.sequence = {1};
  return profile;
}

// The recorded stream: moves, point changes and short chat lines, enciphered as the server
// sends it (each packet padded to whole blocks).
const std::vector<uint8_t>& RecordedStream() {
  // Built once on first use and shared by both receive benchmarks, which fetch it before their
  // timed loops.
  static const std::vector<uint8_t> stream = [] {
    std::vector<uint8_t> out;
    std::mt19937 rng(7);
    std::vector<uint8_t> packet;
    for (size_t i = 0; i < kPackets; ++i) {
      switch (rng() % 3) {
        case 0:
          packet.assign(13, 0);
          packet[0] = 120;
          break;
        case 1:
          packet.assign(6, 0);
          packet[0] = 121;
          break;
        default: {
          // 8 to 31 bytes, header and length field included. The length is little endian, and its
          // high byte stays 0 because n is below 256.
          const size_t n = 8 + rng() % 24;
          packet.assign(n, 'a');
          packet[0] = 122;
          packet[1] = uint8_t(n);
          packet[2] = 0;
        }
      }
      // Random body bytes from 1 to 250. In a chat packet bytes 1 and 2 are left alone, since
      // overwriting the length would break the framing.
      for (size_t k = 1; k < packet.size(); ++k)
        if (packet[0] != 122 || k > 2) packet[k] = uint8_t(1 + rng() % 250);
      // Rounds up to the 8-byte cipher block with zeros: 13 becomes 16, 6 becomes 8, and 24 stays
      // 24. Header 0 is not in the profile, and the packet count checked later holds only if
      // framing passes over this padding.
      packet.resize((packet.size() + 7) / 8 * 8, 0);
      r6net::TeaEncrypt(packet.data(), packet.size(), kKey);
      out.insert(out.end(), packet.begin(), packet.end());
    }
    return out;
  }();
  return stream;
}

// The receive path of the connection without the socket: 16 KiB reads into `pending`,
// whole blocks deciphered into the clear buffer, packets cut from its front.
void BM_FrameAndDecipherInMemory(benchmark::State& state) {
  const r6net::Profile profile = StreamProfile();
  const auto& stream = RecordedStream();
  size_t packets = 0;
  for (auto _ : state) {
    r6net::Connection c(profile);
    c.StartCipher(kKey, kKey);
    r6net::Packet packet;
    std::string error;
    packets = 0;
    for (size_t at = 0; at < stream.size(); at += 16384) {
      // Bytes before plainHead belong to packets already taken. Dropping them once per read, not
      // once per packet, leaves only an unfinished packet to move to the front.
      if (c.plainHead > 0) {
        c.plain.erase(c.plain.begin(), c.plain.begin() + std::ptrdiff_t(c.plainHead));
        c.plainHead = 0;
      }
      const size_t n = std::min<size_t>(16384, stream.size() - at);
      c.pending.insert(c.pending.end(), stream.begin() + std::ptrdiff_t(at), stream.begin() + std::ptrdiff_t(at + n));
      c.DecryptPending();
      // Stops when the clear buffer holds no complete packet; one cut by the 16 KiB boundary is
      // finished by the next read.
      while (r6net::TakePacket(profile, c.plain, c.plainHead, packet, c.lastPacket, error) == r6net::Frame::Packet)
        ++packets;
    }
  }
  if (packets != kPackets) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * kPackets));
  state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
}

// The whole receive path, `Receive` on a socket pair fed by a writer thread.
void BM_ReceiveThroughSocketPair(benchmark::State& state) {
  const r6net::Profile profile = StreamProfile();
  const auto& stream = RecordedStream();
  size_t packets = 0;
  for (auto _ : state) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair) != 0) {
      state.SkipWithError("socketpair");
      return;
    }
    // The stream of roughly 16 MB does not fit a socket buffer, so it has to be sent while the
    // main thread reads. A full buffer gives EAGAIN on this non-blocking socket, and the writer
    // then yields and tries again.
    std::thread writer([&] {
      size_t done = 0;
      while (done < stream.size()) {
        // With MSG_NOSIGNAL a closed peer gives an error, which ends the loop, instead of a
        // SIGPIPE that would end the process.
        ssize_t n = send(pair[1], stream.data() + done, stream.size() - done, MSG_NOSIGNAL);
        if (n > 0) done += size_t(n);
        else if (errno != EAGAIN && errno != EINTR) break;
        else std::this_thread::yield();
      }
    });
    r6net::Connection c(profile);
    c.fd = pair[0];
    c.StartCipher(kKey, kKey);
    r6net::Packet packet;
    std::string error;
    packets = 0;
    while (packets < kPackets && c.Receive(packet, 2000, error)) ++packets;
    // Joined before either end is closed, because the writer still uses pair[1].
    writer.join();
    c.Close();
    close(pair[1]);
  }
  if (packets != kPackets) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * kPackets));
  state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
}

BENCHMARK(BM_TeaEncrypt)->Arg(16384)->Arg(1 << 20);
BENCHMARK(BM_TeaDecrypt)->Arg(16384)->Arg(1 << 20);
BENCHMARK(BM_Memcpy)->Arg(16384)->Arg(1 << 20);
BENCHMARK(BM_FrameAndDecipherInMemory)->Unit(benchmark::kMillisecond);
// Wall time, because the default CPU time counts the main thread and would leave out the waiting
// for the writer.
BENCHMARK(BM_ReceiveThroughSocketPair)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
