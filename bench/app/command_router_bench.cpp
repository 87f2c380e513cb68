// CPU time of the server command router over the most lines a frame can
// carry (256, the world state's cap), a mix of every feature's words, beside
// splitting the same lines into words with a string stream, on the
// recording renderer. The words that end the program, write "server.txt" or
// open a web page are left out of the mix; the game strings are there.
// Run: build/bench/app/app_command_router_bench
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/world/world_frame.h"
#include "bench/app/world_app_rig.h"
#include "net/world_records.h"

namespace {

const char* const kMix[] = {
    "PartyRequest 42",
    "COSTUME_HIDE_LIST 3 1",
    "setblockmode 5",
    "TitleShow 42 3",
    "AuraShow 42 49001",
    "Attr67Keep 11 30",
    "Attr67KeepItem 1 3 1 2 3 2 1 100 2 200",
    "ItemLook 4 20011",
    "Transmute 2",
    "TitleOwned 5 1",
    "TitleEquipped 5",
    "UpdateMultiFarmAffect 1 1",
    "PickUPMode 1 63",
    "OfflineShopSetFlag 12",
    "BattlePassClear",
    "BattlePassAppendMission 3 Empty 10 50 0 1",
    "TrackDungeonInfo 1|30|1#2|0|0",
    "TrackBossInfo 1 65535 2",
    "SetBeadCount 12",
    "cards open 1",
    "merc_info 1",
    "daily_reward_open 1",
    "SetAntiExp 1",
    "SetWheelItemData 11|1#12|2#13|3",
    "SetDragonCoin 4500",
    "ZodiacInfo 1 3 4 2 120 5",
    "biodata 5 3 0",
    "GemSetItemsWithString 1#20#1#50#0|2#21#2#60#1",
    "GemSetBuyedSlot 1 1",
    "ManagerInventoryUnlock Hide|4|0",
    "clap 42",
    "kiss 42 43",
    "StartStaminaConsume 5 900",
    "PlayMusic 1 field.mp3",
    "horse_state 21 2 1",
    "combo 1",
    "CubeRenewalResult 11 2 3 5",
    "community_mine 1 de viaje",
    "community_gloc Ana 2 41",
    "messenger_auth Ana",
    "lover_login",
    "unknown_word 1 2",
    "",
};

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  while (lines.size() < 256) lines.push_back(kMix[lines.size() % std::size(kMix)]);
  return lines;
}

struct Rig : r6bench::WorldAppRig {
  Rig() : WorldAppRig(false) {
    // The game strings, as any game data has them: without the file every notice would
    // look for it again.
    world.platform.packed["ui/locale_game.txt"] =
        "MULTI_FARM_ACTIVE_CHAT\tGranja activa\nMULTI_FARM_DEACTIVE_CHAT\tGranja parada\n"
        "PARTY_DO_YOU_ACCEPT\t te invita al grupo\n"
        "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1\t%s quiere ser tu amigo.\n";
    app->network.published.inGame = false;  // lines to the server are dropped, not queued
    auto entity = [](uint32_t vid, uint16_t race) {
      r6net::Entity e;
      e.vid = vid;
      e.race = race;
      e.type = 6;
      e.name = "N" + std::to_string(vid);
      return e;
    };
    app->snapshot.entities = {entity(42, 1), entity(43, 2), entity(77, 0)};
    app->snapshot.mainVid = 77;
    app->snapshot.skillLevels.assign(200, r6net::SkillLevel{2});
    app->snapshot.commandLines = Lines();
  }
};

void HandleCommands(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.app->HandleCommands();
  state.counters["lines"] = double(rig.app->snapshot.commandLines.size());
}

// The same lines, each only split into its words.
void SplitWords(benchmark::State& state) {
  const std::vector<std::string> lines = Lines();
  size_t words = 0;
  for (auto _ : state) {
    words = 0;
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string word;
      while (in >> word) ++words;
      benchmark::DoNotOptimize(word.data());
    }
  }
  state.counters["words"] = double(words);
}

// 256 mission progress lines over 50 missions, the most a frame carries.
void HandleMissionValues(benchmark::State& state) {
  Rig rig;
  r6app::Application& a = *rig.app;
  a.snapshot.commandLines.clear();
  for (int id = 1; id <= 50; ++id) {
    a.snapshot.commandLines.push_back("UpdateMissionInfo " + std::to_string(id) +
                                      "#50001#0#101#5#3#100#600#x##0#0#0#0#0#0");
  }
  a.HandleCommands();
  a.snapshot.commandLines.clear();
  for (int k = 0; k < 256; ++k) {
    a.snapshot.commandLines.push_back("UpdateMissionValue " + std::to_string(1 + k % 50) + " " +
                                      std::to_string(k));
  }
  for (auto _ : state) a.HandleCommands();
  state.counters["lines"] = double(a.snapshot.commandLines.size());
}

BENCHMARK(HandleCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandleMissionValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitWords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
