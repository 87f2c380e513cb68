// The character window's share of a HUD frame on the recording renderer: the
// update with the details panel open (162 rows), seven skills, the support
// grid and 30 quests with clocks, then its drawing, beside a frame that draws
// nothing. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/ui/recording_hud.h"
#include "gfx/recording.h"
#include "net/profile.h"
#include "ui/hud/character.h"
#include "ui/tables/game_tables.h"

// Every allocation of the process, to report those of one frame.
std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  std::abort();  // out of memory: the benchmark has nothing to report
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scene {
  std::map<std::string, std::vector<uint8_t>> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6net::Profile profile;
  r6m::NetworkClient::Snapshot snapshot;
  r6net::Entity player;
  std::map<uint32_t, double> coolUntil, coolLength;
  r6m::CharacterInputs in;
  r6m::CharacterWindow w;
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording,
                                    1920)) {
      return;
    }
    tables.gameStrings.table = {{"QUEST_MIN", "min"}, {"QUEST_SEC", "s"},
                                {"QUEST_TIMEOVER", "Tiempo agotado"},
                                {"QUEST_UNLIMITED_TIME", "Sin límite"}};
    const char* const points[] = {"POINT_HT", "POINT_IQ", "POINT_ST", "POINT_DX", "POINT_STAT",
                                  "POINT_SKILL", "POINT_SUB_SKILL", "POINT_DEF_GRADE",
                                  "POINT_MAGIC_ATT_GRADE", "POINT_ATT_SPEED"};
    for (int i = 0; i < 10; ++i) profile.values[std::string("const ") + points[i]] = 10 + i;
    snapshot.points.assign(255, 7);
    snapshot.level = 90;
    snapshot.skillGroup = 1;
    snapshot.skillLevels.assign(260, {20, 1});
    for (uint32_t v : {1u, 2u, 3u, 4u, 5u, 6u, 176u}) {
      r6m::SkillInfo& s = tables.skillBook.skills[v];
      s.vnum = v;
      s.job = 0;
      s.motion = int(v);
      s.animation = "SKILL";
      coolUntil[v] = 1e9;
      coolLength[v] = 30;
    }
    tables.itemTable.items[100] = {};
    tables.itemTable.items[100].type = "ITEM_WEAPON";
    tables.itemTable.items[100].values = {0, 10, 20, 30, 40, 5};
    snapshot.inventory[90 + 4].vnum = 100;
    r6net::InventoryItem sash;
    sash.vnum = 100;
    sash.sockets[0] = 25;
    sash.sockets[1] = 100;
    snapshot.inventory[90 + 22] = sash;
    for (uint16_t q = 0; q < 30; ++q) {
      r6net::QuestState& quest = snapshot.quests[q];
      quest.title = "Misión " + std::to_string(q);
      quest.clockName = "Reloj";
      quest.clockValue = 600 + q;
      quest.counterName = q % 2 ? "Lobos" : "";
      quest.counterValue = q;
      quest.iconFile = "scroll.tga";
    }
    player.name = "Kael";
    player.race = 0;
    in.player = &player;
    in.profile = &profile;
    in.coolUntil = &coolUntil;
    in.coolLength = &coolLength;
    in.comboSetting = 1;
    w.view.open = true;
    w.view.page = 1;
    w.view.selectedSkill = 2;
    w.view.detailsOpen = true;
    ready = true;
  }
  ~Scene() {
    hud.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6gfx::shutdown();
  }

  r6m::WindowContext Context(double now) {
    r6m::WindowContext c;
    c.hud = &hud;
    c.shaders = &shaders;
    c.width = c.windowWidth = 1920;
    c.height = c.windowHeight = 1080;
    c.now = now;
    c.snapshot = &snapshot;
    c.tables = &tables;
    return c;
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// `draw`: the window's drawing follows the update, as in the HUD frame.
void Frames(benchmark::State& state, bool draw) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  double now = 1000;
  const long before = gAllocations.load();
  for (auto _ : state) {
    now += 0.016;
    r6m::UpdateCharacterView(scene.w, scene.Context(now), scene.in);
    if (draw) {
      r6m::DrawCharacter(scene.hud, 0, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons);
    }
    r6gfx::frame();
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  state.counters["details"] = double(scene.w.view.details.size());
  state.counters["skills"] = double(scene.w.view.skills.size());
  state.counters["supports"] = double(scene.w.view.supports.size());
  state.counters["quests"] = double(scene.w.view.quests.size());
}

void BM_UpdateCharacterView(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_UpdateCharacterView)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawCharacter(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_UpdateAndDrawCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
