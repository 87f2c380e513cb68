#pragma once
// A world state over a generated, seeded profile, fed packets built by field name.
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet.h"
#include "net/profile.h"
#include "net/world.h"
#include "tests/net/support/profile_gen.h"

namespace r6test {

// `value` as `width` little-endian bytes, for fields written as raw bytes.
std::vector<uint8_t> LittleEndian(uint64_t value, int width);

// Adds `more` at the end of `to`: record lists built one record at a time.
inline void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Options with shuffled headers, so no test passes by a header number it happens to know.
ProfileOptions SeededOptions(uint32_t seed = 7);

struct WorldRig {
  explicit WorldRig(const ProfileOptions& options = SeededOptions());
  WorldRig(const WorldRig&) = delete;

  GeneratedProfile gen;
  r6net::Profile profile;
  r6net::World world;
  int64_t now = 100000;

  r6net::Packet Make(const std::string& name, const Fields& fields = {},
                     const std::vector<uint8_t>& tail = {}) const;
  // Builds the named packet and hands it to the world at `now`; Handle's result.
  bool Send(const std::string& name, const Fields& fields = {}, const std::vector<uint8_t>& tail = {});
  bool Send(const r6net::Packet& packet);
  // An entity appears at (x, y) by an add packet.
  void Add(uint32_t vid, int type, int x = 0, int y = 0, Fields more = {});
  // A move packet: function, target and duration.
  void Move(uint32_t vid, int func, int x, int y, uint32_t durationMs = 0, int rot = 0, int arg = 0);
  const r6net::Entity& Entity(uint32_t vid) const;  // fails the test when the vid is unknown
};

}  // namespace r6test
