// The world state on a recorded stream of 1,000,000 server packets weighted like a busy map
// (moves and position syncs about half; adds, updates, infos and deletes keeping about 500
// entities in view; damage, targets, point changes, affects, quest info, time and effects),
// with an advancing clock and one Update per 16 ms of stream time. On the same stream: the
// framing alone, framing plus Handle, and Handle on framed packets; and one Update with 500
// moving entities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/framing.h"
#include "net/profile.h"
#include "net/world.h"
#include "tests/net/support/profile_gen.h"

namespace {

constexpr size_t kPackets = 1000000;
constexpr int kInView = 500;
constexpr int64_t kFrameMs = 16;

struct Recorded {
  r6test::GeneratedProfile gen{Options()};
  r6net::Profile profile;
  std::vector<r6net::Packet> packets;
  std::vector<int64_t> times;  // stream time of each packet
  std::vector<uint8_t> bytes;  // the packets as they arrive on the wire

  static r6test::ProfileOptions Options() {
    r6test::ProfileOptions options;
    options.seed = 7;
    return options;
  }
};

class StreamWriter {
 public:
  explicit StreamWriter(Recorded& r) : r_(r), rng_(20240614) {}

  void Write() {
    const auto& g = r_.gen;
    funcMove_ = g.Const("FUNC_MOVE");
    funcAttack_ = g.Const("FUNC_ATTACK");
    funcWait_ = g.Const("FUNC_WAIT");
    Emit("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}});
    Appear(1, 6);
    while (int(inView_.size()) < kInView) Appear(nextVid_++, rng_() % 3 == 0 ? 6 : 0);
    // About two packets per ms of stream time.
    while (r_.packets.size() < kPackets) {
      now_ += rng_() % 2;
      const uint32_t roll = rng_() % 1000;
      const uint32_t vid = Any();
      if (roll < 420) {
        Move(vid);
      } else if (roll < 500) {
        Fields entries;
        std::vector<uint8_t> tail;
        for (uint32_t i = 0, n = 1 + rng_() % 4; i < n; ++i) {
          auto e = r_.gen.Record("TPacketGCSyncPositionElement",
                                 {{"dwVID", Any()}, {"lX", Coord()}, {"lY", Coord()}});
          tail.insert(tail.end(), e.begin(), e.end());
        }
        Emit("HEADER_GC_SYNC_POSITION", {}, tail);
      } else if (roll < 510) {  // one leaves, another arrives
        const size_t at = 1 + rng_() % (inView_.size() - 1);
        Emit("HEADER_GC_CHARACTER_DEL", {{"dwVID", inView_[at]}});
        inView_[at] = inView_.back();
        inView_.pop_back();
        Appear(nextVid_++, rng_() % 3 == 0 ? 6 : 0);
      } else if (roll < 550) {
        Emit("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", vid}, {"bMovingSpeed", 100 + int(rng_() % 50)},
                                            {"dwGuildID", int(rng_() % 20)}, {"bStateFlag", 8}});
      } else if (roll < 670) {
        Emit("HEADER_GC_DAMAGE_INFO", {{"dwVID", vid}, {"damage", int(rng_() % 5000)}, {"flag", 1}});
      } else if (roll < 690) {
        Emit("HEADER_GC_TARGET", {{"dwVID", vid}, {"bHPPercent", int(rng_() % 101)}});
      } else if (roll < 800) {
        Emit("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", rng_() % 4 ? 1u : vid}, {"Type", int(rng_() % 120)},
                                               {"amount", int(rng_() % 100)}, {"value", int(rng_() % 100000)}});
      } else if (roll < 820) {
        Emit("HEADER_GC_AFFECT_ADD",
             {{"elem", r_.gen.Record("TPacketAffectElement", {{"dwType", int(200 + rng_() % 30)},
                                                              {"bPointIdxApplyOn", int(rng_() % 8)},
                                                              {"lApplyValue", 10}, {"lDuration", 60}})}});
      } else if (roll < 830) {
        Emit("HEADER_GC_AFFECT_REMOVE", {{"dwType", int(200 + rng_() % 30)}, {"bApplyOn", int(rng_() % 8)}});
      } else if (roll < 850) {
        std::vector<uint8_t> tail(31 + 4, 0);
        std::memcpy(tail.data(), "Hunt the wolves", 15);
        tail[31] = uint8_t(rng_());
        Emit("HEADER_GC_QUEST_INFO", {{"index", int(rng_() % 40)}, {"flag", 0x02 | 0x08}}, tail);
      } else if (roll < 855) {
        Emit("HEADER_GC_TIME", {{"time", uint32_t(1700000000 + now_ / 1000)}});
      } else if (roll < 895) {
        Emit("HEADER_GC_SPECIAL_EFFECT", {{"type", int(rng_() % 40)}, {"vid", vid}});
      } else if (roll < 925) {
        Emit("HEADER_GC_CREATE_FLY", {{"bType", 1}, {"dwStartVID", vid}, {"dwEndVID", Any()}});
      } else if (roll < 945) {
        Emit("HEADER_GC_FLY_TARGETING",
             {{"dwShooterVID", vid}, {"dwTargetVID", Any()}, {"lX", Coord()}, {"lY", Coord()}});
      } else if (roll < 965) {
        Emit("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", vid}, {"name", "Wanderer"}, {"dwLevel", int(rng_() % 99)}});
      } else if (roll < 975) {
        Emit("HEADER_GC_OWNERSHIP", {{"dwOwnerVID", Any()}, {"dwVictimVID", vid}});
      } else if (roll < 985) {
        Emit("HEADER_GC_PVP", {{"dwVIDSrc", 1}, {"dwVIDDst", vid}, {"bMode", int(rng_() % 4)}});
      } else {
        Emit("HEADER_GC_FISHING", {{"subheader", 1}, {"info", 5}, {"dir", 3}});
      }
    }
  }

 private:
  using Fields = r6test::Fields;

  int Coord() { return int(10000 + rng_() % 20000); }
  uint32_t Any() { return inView_[rng_() % inView_.size()]; }

  void Emit(const std::string& name, const Fields& fields, const std::vector<uint8_t>& tail = {}) {
    r6net::Packet packet;
    packet.bytes = r_.gen.Build(name, fields, tail);
    packet.header = packet.bytes[0];
    r_.bytes.insert(r_.bytes.end(), packet.bytes.begin(), packet.bytes.end());
    r_.packets.push_back(std::move(packet));
    r_.times.push_back(now_);
  }

  void Appear(uint32_t vid, int type) {
    Emit("HEADER_GC_CHARACTER_ADD", {{"dwVID", vid}, {"bType", type}, {"wRaceNum", int(rng_() % 8)},
                                     {"x", Coord()}, {"y", Coord()}, {"bMovingSpeed", 100}, {"angle", 0.0f}});
    Emit("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", vid}, {"name", "Wanderer"}, {"dwLevel", 10}});
    Emit("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", vid}, {"bMovingSpeed", 100}, {"bStateFlag", 8}});
    inView_.push_back(vid);
  }

  void Move(uint32_t vid) {
    const uint32_t kind = rng_() % 10;
    const int func = kind < 7 ? funcMove_ : kind < 9 ? funcAttack_ : funcWait_;
    const int step = 100 + int(rng_() % 700);
    Emit("HEADER_GC_CHARACTER_MOVE", {{"dwVID", vid}, {"bFunc", func}, {"bRot", int(rng_() % 72)},
                                      {"lX", Coord()}, {"lY", Coord()}, {"dwDuration", step * 4}});
  }

  Recorded& r_;
  std::mt19937 rng_;
  std::vector<uint32_t> inView_;
  uint32_t nextVid_ = 2;
  int64_t now_ = 0;
  int funcMove_ = 1, funcAttack_ = 3, funcWait_ = 0;
};

const Recorded& Stream() {
  static const Recorded* recorded = [] {
    auto* r = new Recorded;
    std::string error;
    r->profile.Parse(r->gen.Text(), error);
    StreamWriter(*r).Write();
    return r;
  }();
  return *recorded;
}

void SetRunSpeeds(r6net::World& world) {
  for (size_t race = 0; race < 8; ++race) world.runSpeeds[race] = 280.0f + 10.0f * float(race);
}

// Framing alone: the protocol benchmark's reference, here on the clear stream.
void BM_WorldStreamFraming(benchmark::State& state) {
  const Recorded& r = Stream();
  size_t packets = 0;
  for (auto _ : state) {
    size_t head = 0;
    r6net::Packet packet;
    r6net::LastPacket last;
    std::string error;
    packets = 0;
    while (r6net::TakePacket(r.profile, r.bytes, head, packet, last, error) == r6net::Frame::Packet) {
      benchmark::DoNotOptimize(packet.bytes.data());
      ++packets;
    }
  }
  if (packets != r.packets.size()) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

void BM_WorldStreamFramingAndHandle(benchmark::State& state) {
  const Recorded& r = Stream();
  size_t packets = 0;
  for (auto _ : state) {
    r6net::World world(r.profile);
    SetRunSpeeds(world);
    size_t head = 0;
    r6net::Packet packet;
    r6net::LastPacket last;
    std::string error;
    int64_t nextFrame = 0;
    packets = 0;
    while (r6net::TakePacket(r.profile, r.bytes, head, packet, last, error) == r6net::Frame::Packet) {
      const int64_t now = r.times[packets++];
      world.Handle(packet, now);
      if (now >= nextFrame) {
        world.Update(now);
        nextFrame = now + kFrameMs;
      }
    }
    benchmark::DoNotOptimize(world.entities.size());
  }
  if (packets != r.packets.size()) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

void BM_WorldStreamHandle(benchmark::State& state) {
  const Recorded& r = Stream();
  size_t inView = 0;
  for (auto _ : state) {
    r6net::World world(r.profile);
    SetRunSpeeds(world);
    int64_t nextFrame = 0;
    for (size_t i = 0; i < r.packets.size(); ++i) {
      const int64_t now = r.times[i];
      world.Handle(r.packets[i], now);
      if (now >= nextFrame) {
        world.Update(now);
        nextFrame = now + kFrameMs;
      }
    }
    inView = world.entities.size();
  }
  state.counters["in_view"] = double(inView);
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

// One frame's Update with 500 entities on long moves (half of them running players).
void BM_WorldUpdate500Moving(benchmark::State& state) {
  const Recorded& r = Stream();
  r6net::World world(r.profile);
  SetRunSpeeds(world);
  const auto& g = r.gen;
  for (uint32_t vid = 2; vid < 2 + kInView; ++vid) {
    auto add = g.Build("HEADER_GC_CHARACTER_ADD", {{"dwVID", vid}, {"bType", vid % 2 ? 0 : 6}, {"x", int(vid) * 10},
                                                   {"bMovingSpeed", 100}, {"wRaceNum", int(vid % 8)}});
    world.Handle(r6net::Packet{add[0], add}, 0);
    auto move = g.Build("HEADER_GC_CHARACTER_MOVE", {{"dwVID", vid}, {"bFunc", g.Const("FUNC_MOVE")},
                                                     {"lX", int(vid) * 10 + 100000000}, {"lY", 5000},
                                                     {"dwDuration", 100000000}});
    world.Handle(r6net::Packet{move[0], move}, 0);
  }
  int64_t now = 0;
  for (auto _ : state) {
    now += kFrameMs;
    world.Update(now);
  }
  size_t moving = 0;
  for (const auto& [vid, e] : world.entities) moving += e.moving;
  state.counters["moving"] = double(moving);
  if (moving != kInView) state.SkipWithError("entities stopped");
}

BENCHMARK(BM_WorldStreamFraming)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStreamFramingAndHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStreamHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldUpdate500Moving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
