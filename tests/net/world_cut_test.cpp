// Every world packet cut at every length, built with the address and undefined-behaviour
// sanitizers: a branch may only read inside its packet and must leave the world sound.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/world.h"
#include "tests/net/fuzz/world_fuzz.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace {

// The layouts as the fuzz input's layout bytes choose them, on a header shuffle of their own;
// every packet name's sample and every sub-header's.
void CutEveryPacket(uint32_t seed, uint8_t layout, uint8_t trade) {
  r6test::ProfileOptions options = r6fuzz::WorldFuzzOptions(0, layout, trade);
  options.seed = seed;
  r6test::GeneratedProfile gen(options);
  r6net::Profile profile;
  std::string error;
  ASSERT_TRUE(profile.Parse(gen.Text(), error)) << error;
  const auto add = [&](uint32_t vid, int type) {
    auto bytes = r6test::SampleWorldPacket(gen, "HEADER_GC_CHARACTER_ADD", vid, 0);
    bytes[size_t(gen.Offset("TPacketGCCharacterAdd", "bType"))] = uint8_t(type);
    return r6net::Packet{bytes[0], bytes};
  };
  const r6net::Packet own = add(1, 6), monster = add(2, 0), other = add(3, 6);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> samples;
  for (const auto& name : r6test::GeneratedProfile::WorldPacketNames())
    samples.push_back({name, r6test::SampleWorldPacket(gen, name, 2, 3)});
  for (const auto& v : r6test::SampleTradeVariants(gen, 2)) samples.push_back({v.name + " " + v.tag, v.bytes});
  for (const auto& [what, full] : samples) {
    SCOPED_TRACE(what);
    r6net::World world(profile);
    world.mainVid = 1;
    world.runSpeeds = {300, 300, 300, 300, 300, 300, 300, 300};
    int64_t now = 1000;
    for (size_t length = 0; length <= full.size(); ++length, now += 100000) {
      for (const auto* packet : {&own, &monster, &other}) world.Handle(*packet, now);
      // Exactly the cut bytes in their own allocation: one byte more is outside it.
      r6net::Packet cut{full[0], std::vector<uint8_t>(full.begin(), full.begin() + long(length))};
      world.Handle(cut, now + 100);
      world.Update(now + 200);
      world.Handle(cut, now + 200);
      world.Update(now + 50000);
      const std::string failure = r6fuzz::WorldInvariantFailure(world);
      ASSERT_TRUE(failure.empty()) << "cut at " << length << ": " << failure;
    }
  }
}

TEST(WorldCut, EveryPacketAtEveryLength) { CutEveryPacket(3, 0, 0); }

TEST(WorldCut, EveryPacketAtEveryLengthOfTheWideLayouts) {
  CutEveryPacket(21, 1 | 2 | 4 | 16 | 32, 1 | 4 | 16 | 64 | 128);
}

TEST(WorldCut, EveryPacketAtEveryLengthWithoutOptionalFields) {
  CutEveryPacket(99, 8 | 64 | 128, 2 | 8 | 32);
}

}  // namespace
