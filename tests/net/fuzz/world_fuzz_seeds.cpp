#include "tests/net/fuzz/world_fuzz_seeds.h"

#include "tests/net/fuzz/world_fuzz.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace r6fuzz {
namespace {

// Entities in view, then the packet, then an update.
std::vector<uint8_t> SeedInput(const r6test::GeneratedProfile& gen, uint8_t seed, uint8_t layout, uint8_t trade,
                               const std::string& name, const std::vector<uint8_t>& packet) {
  std::vector<uint8_t> input = WorldInputHeader(seed, layout, trade);
  AppendNamedPacket(input, "HEADER_GC_MAIN_CHARACTER", r6test::SampleWorldPacket(gen, "HEADER_GC_MAIN_CHARACTER", 1, 0));
  for (uint32_t vid : {1u, 2u, 3u})
    AppendNamedPacket(input, "HEADER_GC_CHARACTER_ADD", r6test::SampleWorldPacket(gen, "HEADER_GC_CHARACTER_ADD", vid, 0));
  AppendNamedPacket(input, name, packet, 20);
  input.push_back(5);  // Update
  input.push_back(100);
  return input;
}

void AppendUpdate(std::vector<uint8_t>& input, uint8_t clockStep) {
  input.push_back(5);
  input.push_back(clockStep);
}

// `how` picks the call (below) and its argument, as the input format says.
void AppendMovementCall(std::vector<uint8_t>& input, uint8_t how, uint8_t vid) {
  input.insert(input.end(), {6, 1, how, vid});
}
constexpr uint8_t kHold30 = 30;       // HoldOrders for 30 * 16 ms
constexpr uint8_t kReposition2 = 2;   // Reposition to (200, -100)

std::vector<uint8_t> Move(const r6test::GeneratedProfile& gen, uint32_t vid, int func, int x,
                          int y, int duration) {
  return gen.Build("HEADER_GC_CHARACTER_MOVE",
                   {{"bFunc", func}, {"bArg", 0}, {"bRot", 10}, {"dwVID", vid}, {"lX", x}, {"lY", y},
                    {"dwTime", 5}, {"dwDuration", duration}});
}

std::vector<uint8_t> Entity(const r6test::GeneratedProfile& gen, uint32_t vid, int type, int race) {
  return gen.Build("HEADER_GC_CHARACTER_ADD",
                   r6test::OnlyPresent(gen, "TPacketGCCharacterAdd",
                                       {{"dwVID", vid}, {"angle", 90.0f}, {"x", 1000}, {"y", 2000},
                                        {"bType", type}, {"wRaceNum", race}, {"bMovingSpeed", 100},
                                        {"bAttackSpeed", 100}}));
}

// The moves the one packet per branch never makes: moves held for an entity and replayed,
// a player on foot at its run speed coasting past its target, a move too fast for the
// speed learned before a reposition (its duration stretched), an attack that steps.
std::vector<WorldSeed> MovementSeeds() {
  const uint8_t seed = 1;
  r6test::GeneratedProfile gen(WorldFuzzOptions(seed, 0, 0));
  auto start = [&] {
    std::vector<uint8_t> input = WorldInputHeader(seed, 0, 0);
    const std::string main = "HEADER_GC_MAIN_CHARACTER";
    AppendNamedPacket(input, main, r6test::SampleWorldPacket(gen, main, 1, 0));
    AppendNamedPacket(input, "HEADER_GC_CHARACTER_ADD", Entity(gen, 2, 1, 101));  // a monster
    AppendNamedPacket(input, "HEADER_GC_CHARACTER_ADD", Entity(gen, 3, 6, 2));    // a player
    return input;
  };
  const std::string move = "HEADER_GC_CHARACTER_MOVE";
  std::vector<WorldSeed> seeds;

  std::vector<uint8_t> held = start();
  AppendMovementCall(held, kHold30, 2);
  AppendNamedPacket(held, move, Move(gen, 2, 1, 1400, 2300, 500), 20);
  AppendNamedPacket(held, move, Move(gen, 2, 0, 1500, 2300, 300), 20);
  for (int i = 0; i < 3; ++i) AppendUpdate(held, 200);
  seeds.push_back({"movement.held_then_replayed", held});

  std::vector<uint8_t> run = start();
  AppendNamedPacket(run, move, Move(gen, 3, 1, 1000, 2000, 0), 20);  // a walk from rest
  for (int i = 0; i < 2; ++i) AppendUpdate(run, 200);
  AppendNamedPacket(run, move, Move(gen, 3, 1, 1400, 2300, 500), 20);
  for (int i = 0; i < 4; ++i) AppendUpdate(run, 200);  // past the target: coasting
  AppendNamedPacket(run, move, Move(gen, 3, 0, 1800, 2600, 0), 20);  // a wait some way off
  for (int i = 0; i < 4; ++i) AppendUpdate(run, 200);
  seeds.push_back({"movement.player_runs_and_coasts", run});

  std::vector<uint8_t> stretched = start();
  AppendNamedPacket(stretched, move, Move(gen, 2, 1, 1400, 2300, 500), 20);  // learns 1 unit a ms
  AppendUpdate(stretched, 250);
  AppendUpdate(stretched, 250);
  AppendMovementCall(stretched, kReposition2, 2);
  AppendNamedPacket(stretched, move, Move(gen, 2, 1, 1400, 2300, 500), 20);  // 5 units a ms
  for (int i = 0; i < 4; ++i) AppendUpdate(stretched, 250);
  seeds.push_back({"movement.stretched_after_reposition", stretched});

  std::vector<uint8_t> attack = start();
  AppendNamedPacket(attack, move, Move(gen, 2, 129, 1300, 2000, 0), 20);  // a skill 300 away
  AppendNamedPacket(attack, move, Move(gen, 3, 129, 1300, 2000, 0), 20);  // a player: placed
  for (int i = 0; i < 2; ++i) AppendUpdate(attack, 200);
  seeds.push_back({"movement.attack_steps", attack});
  return seeds;
}

}  // namespace

std::vector<WorldSeed> WorldSeeds() {
  std::vector<WorldSeed> seeds;
  // World layouts, and item, shop, trade and guild layouts beside them.
  const struct {
    uint8_t layout, trade;
  } profiles[] = {{0, 0}, {1 | 2 | 16 | 32, 1 | 4 | 8 | 32 | 128}, {0, 2 | 16 | 64}};
  for (const auto& p : profiles) {
    const uint8_t seed = 1;
    r6test::GeneratedProfile gen(WorldFuzzOptions(seed, p.layout, p.trade));
    const std::string suffix = "." + std::to_string(p.layout) + "." + std::to_string(p.trade);
    for (const auto& name : r6test::GeneratedProfile::WorldPacketNames())
      seeds.push_back({name + suffix, SeedInput(gen, seed, p.layout, p.trade, name,
                                                r6test::SampleWorldPacket(gen, name, 2, 3))});
    // One packet of every sub-header, window and command word as well.
    for (const auto& v : r6test::SampleTradeVariants(gen, 2))
      seeds.push_back({v.name + "." + v.tag + suffix, SeedInput(gen, seed, p.layout, p.trade, v.name, v.bytes)});
  }
  for (auto& m : MovementSeeds()) seeds.push_back(std::move(m));
  return seeds;
}

}  // namespace r6fuzz
