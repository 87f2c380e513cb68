#pragma once
// Fuzzing of the world state. One input: a profile choice, then calls with an advancing clock.
//   byte 0  which of two header shuffles the generated profile uses (its lowest bit)
//   byte 1  layout bits: 1 four-byte lengths, 2 eight-byte points, 4|8 attack speed layout,
//           16 unnamed shining, 32 NPC records without names, 64 no optional appearance fields,
//           128 no shining
//   byte 2  item, shop, trade and guild layout bits: 1|2 item names (named, at 119 of 144 bytes,
//           at 106 of 131 bytes), 4 highlight unnamed, 8|16 attribute slots (7, 0, 20), 32 narrow
//           prices, trade gold, offline status and guild job byte, 64 a 123-byte shop record,
//           128 two-byte item counts
//   then operations, each an op byte and a clock step byte (ms):
//     op % 8 = 0..3  Handle the packet named by the next byte (index into the world names), of the
//                    length in the next byte pair (below 16384), with that many payload bytes after
//                    its header
//     4              Handle a packet with a raw header byte, then as above
//     5              Update
//     6              HoldOrders, Accumulate or Reposition of a small vid, by the next two bytes
//     7              Reset
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/profile_gen.h"

namespace r6fuzz {

// Traps on any broken invariant.
void RunWorldInput(const uint8_t* data, size_t size);

// Empty while every capped queue and list is within its cap, at most 64 updates wait for
// their entity, every position is finite and every ground item counts at least one;
// otherwise what is broken.
std::string WorldInvariantFailure(const r6net::World& world);

// The generated profile that an input's first three bytes choose.
r6test::ProfileOptions WorldFuzzOptions(uint8_t seed, uint8_t layout, uint8_t trade = 0);

// The first three bytes of an input.
std::vector<uint8_t> WorldInputHeader(uint8_t seed, uint8_t layout, uint8_t trade = 0);
// An operation that hands a packet (header first) to Handle by its name.
void AppendNamedPacket(std::vector<uint8_t>& input, const std::string& name, const std::vector<uint8_t>& packet,
                       uint8_t clockStep = 1);

}  // namespace r6fuzz
