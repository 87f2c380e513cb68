/*
 * Drives a world state in tests with packets built by field name. Make turns names and values into
 * bytes through the generated profile, Send hands them to the world at the rig's current time, and
 * Add and Move are shorthands that expect the packet to be accepted. Time stands still until a
 * test changes now itself.
 */
#include "tests/net/support/world_rig.h"

#include <gtest/gtest.h>

#include "tests/net/support/net_fixture.h"

namespace r6test {

std::vector<uint8_t> LittleEndian(uint64_t value, int width) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
  return bytes;
}

ProfileOptions SeededOptions(uint32_t seed) {
  ProfileOptions options;
  options.seed = seed;
  return options;
}

// The members are initialised in their declared order, and each needs the one before: the profile
// is loaded from gen, the world is built over the profile.
WorldRig::WorldRig(const ProfileOptions& options)
    : gen(options), profile(LoadGenerated(gen)), world(profile) {}

r6net::Packet WorldRig::Make(const std::string& name, const Fields& fields, const std::vector<uint8_t>& tail) const {
  r6net::Packet packet;
  packet.bytes = gen.Build(name, fields, tail);
  // The header is copied from the first byte, so Build must have returned at least one.
  packet.header = packet.bytes[0];
  return packet;
}

bool WorldRig::Send(const std::string& name, const Fields& fields, const std::vector<uint8_t>& tail) {
  return world.Handle(Make(name, fields, tail), now);
}

bool WorldRig::Send(const r6net::Packet& packet) { return world.Handle(packet, now); }

void WorldRig::Add(uint32_t vid, int type, int x, int y, Fields more) {
  Fields fields = {{"dwVID", vid}, {"bType", type}, {"x", x}, {"y", y}};
  fields.insert(fields.end(), more.begin(), more.end());
  EXPECT_TRUE(Send("HEADER_GC_CHARACTER_ADD", fields));
}

void WorldRig::Move(uint32_t vid, int func, int x, int y, uint32_t durationMs, int rot, int arg) {
  EXPECT_TRUE(Send("HEADER_GC_CHARACTER_MOVE", {{"dwVID", vid}, {"bFunc", func}, {"bArg", arg}, {"bRot", rot},
                                                {"lX", x}, {"lY", y}, {"dwDuration", durationMs}}));
}

const r6net::Entity& WorldRig::Entity(uint32_t vid) const {
  // EXPECT_NE does not stop the test, so an unknown vid still needs something to return; being
  // static, this blank entity outlives the call.
  static const r6net::Entity none;
  const r6net::Entity* e = world.Find(vid);
  EXPECT_NE(e, nullptr) << "no entity " << vid;
  return e ? *e : none;
}

}  // namespace r6test
