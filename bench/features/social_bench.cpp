// The social windows on the recording renderer beside an empty frame: the
// whisper window with a 1,000-line conversation and the community window
// with 200 friends (update and drawing), the party column of eight and the
// guild window's members tab with 100 members (update and drawing), the
// translation poll with four downloads in flight, and the building table of
// 1,000 lines read and parsed beside its read alone. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_social_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/social/social_state.h"
#include "app/files/asset_reader.h"
#include "gfx/gfx.h"
#include "tests/support/fake_platform.h"

namespace {

constexpr int kFriends = 200;
constexpr size_t kLines = 1000;

// A download that never answers until it is stopped.
class Stalled : public r6m::HttpClient {
 public:
  bool Get(const std::string&, const Sink&, const std::atomic<bool>& stop, std::string& error,
           const r6m::HttpLimits&) override {
    while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    error = "stopped";
    return false;
  }
};

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::ChatLog chat;
  r6m::WindowContext context;
  r6m::HudState h;
  r6app::SocialState social;
  r6app::CommunityInputs in;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = 1;
    r6m::gNewLook = false;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.chat = &chat;
    snapshot.mainVid = 1;
    r6net::Entity self;
    self.vid = 1;
    self.type = 6;
    self.name = "Yo";
    snapshot.entities = {self};
    for (int i = 0; i < kFriends; ++i) {
      const std::string name = "Amigo" + std::to_string(1000 + i);
      snapshot.friendsOnline[name] = i % 3 != 0;
      r6net::World::FriendDetail d;
      d.online = i % 3 != 0;
      d.info1 = uint32_t(10 + i % 80);
      d.channel = 1;
      d.mapIndex = 1 + i % 5;
      d.message = "de caza";
      snapshot.friendDetails[name] = d;
    }
    social.community.favouritesLoaded = true;
    social.community.view.open = true;
    social.community.view.scroll = 90;
    // The whisper conversation, open.
    r6app::WhisperWindow& w = social.whisper;
    w.whisperPartner = "Ana";
    for (size_t i = 0; i < kLines; ++i) {
      w.whisperLines["Ana"].push_back(
          {U"Ana : una linea de conversacion numero " + std::u32string(1, U'0' + char32_t(i % 10)),
           0xFFFFFF});
      w.whisperLinks["Ana"].push_back({});
      w.whisperStates["Ana"].push_back({});
    }
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The whisper window's refill and drawing with 1,000 lines, then the frame.
void BM_WhisperThousandLinesFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  std::deque<r6net::WorldRecords::Whisper> none;
  r6app::WhisperInputs in;
  in.whispers = &none;
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    r6app::UpdateWhispers(scene.social.whisper, scene.h, scene.context, in, now);
    r6app::DrawWhisper(scene.hud, 2, scene.shaders, 1920, 1080, scene.social.whisper);
    r6gfx::frame();
  }
}
BENCHMARK(BM_WhisperThousandLinesFrame)->Unit(benchmark::kMicrosecond);

// The community window's update and drawing with 200 friends, then the frame.
void BM_CommunityTwoHundredFriendsFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::CommunityState& s = scene.social.community;
  for (auto _ : state) {
    scene.context.now += 1.0 / 60;
    r6app::UpdateMessenger(scene.social.community, scene.context, scene.in);
    r6app::DrawMessenger(scene.hud, 2, scene.shaders, 1920, 1080, s.view, s.buttons);
    r6gfx::frame();
  }
  if (s.view.members.size() != size_t(kFriends)) state.SkipWithError("not 200 rows");
}
BENCHMARK(BM_CommunityTwoHundredFriendsFrame)->Unit(benchmark::kMicrosecond);

// The party column of eight (update with its questions and drawing), then
// the frame.
void BM_PartyColumnOfEightFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6net::Entity self = scene.snapshot.entities[0];
  for (uint32_t i = 0; i < 8; ++i) {
    r6net::World::PartyMember m;
    m.pid = 100 + i;
    m.vid = i == 0 ? 1 : 200 + i;
    m.name = "Miembro" + std::to_string(i);
    m.state = int32_t(i % 8);
    m.hpPercent = int32_t(10 + 12 * i);
    m.affects = {1, 0, 2, 0, 3, 0, 4};
    scene.snapshot.party.push_back(m);
  }
  scene.snapshot.skillLevels.assign(122, {});
  scene.snapshot.skillLevels[121].level = 40;
  r6app::PartyInputs in;
  r6app::PartyWindow& w = scene.social.party;
  w.view.menuOpen = true;
  w.view.selected = 2;
  float edge = 0;
  for (auto _ : state) {
    scene.context.now += 1.0 / 60;
    r6app::UpdateParty(w, scene.social.guildWar.view, scene.h.question, scene.context, self, in);
    r6app::DrawParty(w, scene.context, edge);
    r6gfx::frame();
  }
  if (w.view.members.size() != 8) state.SkipWithError("not 8 rows");
}
BENCHMARK(BM_PartyColumnOfEightFrame)->Unit(benchmark::kMicrosecond);

// The guild window's members tab with 100 members (update with its sort, and
// drawing), then the frame.
void BM_GuildHundredMembersFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6net::Entity self = scene.snapshot.entities[0];
  self.guild = 7;
  r6net::World::GuildState& g = scene.snapshot.guild;
  g.loaded = true;
  g.guildId = 7;
  g.name = "Lobos";
  g.masterPid = 1000;
  g.level = 12;
  for (int32_t grade = 1; grade <= 15; ++grade) g.grades[grade] = {"Rango" + std::to_string(grade), 3};
  for (uint32_t i = 0; i < 100; ++i) {
    scene.snapshot.guildMembers[1000 + i] = {"Socio" + std::to_string(i), int32_t(1 + (i * 7) % 15),
                                             int32_t(i % 4), int32_t(10 + i % 80), i * 13, true,
                                             i % 5 == 0};
  }
  scene.social.guild.open = true;
  scene.social.guild.view.tab = int32_t(r6app::GuildTab::kMembers);
  r6app::GuildInputs in;
  for (auto _ : state) {
    scene.context.now += 1.0 / 60;
    r6app::UpdateGuildWindow(scene.social.guild, scene.context, self, in);
    r6app::DrawGuild(scene.social.guild, scene.context);
    r6gfx::frame();
  }
  if (scene.social.guild.view.members.size() != 100) state.SkipWithError("not 100 members");
}
BENCHMARK(BM_GuildHundredMembersFrame)->Unit(benchmark::kMicrosecond);

// The per-frame poll with four downloads in flight, each still waiting.
void BM_UpdateTranslationsFourInFlight(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::WhisperWindow& w = scene.social.whisper;
  w.translations.makeClient = [](std::string&) {
    return std::unique_ptr<r6m::HttpClient>(new Stalled);
  };
  for (size_t i = 0; i < 4; ++i) {
    r6app::WhisperLine& record = w.whisperStates["Ana"][kLines - 1 - i];
    record.state = 1;
    record.prefix = U"Ana : ";
    record.message = U"una linea de conversacion";
    r6app::RequestTranslation(w, "http://127.0.0.1:9/", "es", "Ana", kLines - 1 - i, false);
  }
  if (w.translations.jobs.size() != 4) return state.SkipWithError("not 4 downloads");
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    r6app::UpdateTranslations(w, scene.context, now);
  }
}
BENCHMARK(BM_UpdateTranslationsFourInFlight)->Unit(benchmark::kMicrosecond);

// A building table of 1,000 lines, each with three materials.
r6test::FakePlatform BuildingTablePlatform() {
  r6test::FakePlatform platform;
  std::string table;
  for (int i = 0; i < 1000; ++i) {
    table += std::to_string(14001 + i) + (i % 10 == 0 ? "\tHEADQUARTER" : "\tFACILITY") +
             "\tEdificio " + std::to_string(i) + "\t" + std::to_string(1500000 + i) +
             "\t90010,10/90011,5/90012,2\t" + std::to_string(i % 2 == 0 ? 360 : 30) + "\n";
  }
  platform.packed[r6app::kBuildTablePath] = table;
  return platform;
}

// The baseline: the table file's bytes read, nothing parsed.
void BM_ReadBuildingTableFile(benchmark::State& state) {
  r6test::FakePlatform platform = BuildingTablePlatform();
  for (auto _ : state) {
    benchmark::DoNotOptimize(r6app::ReadAsset(&platform, r6app::kBuildTablePath));
  }
}
BENCHMARK(BM_ReadBuildingTableFile)->Unit(benchmark::kMicrosecond);

// LoadBuildings from an empty table: the read and the parse of 1,000 lines.
void BM_LoadBuildingsThousandLines(benchmark::State& state) {
  r6test::FakePlatform platform = BuildingTablePlatform();
  r6m::WindowContext c;
  c.platform = &platform;
  r6app::BuildState build;
  for (auto _ : state) {
    build.table.clear();
    r6app::LoadBuildings(build, c);
    benchmark::DoNotOptimize(build.table.data());
  }
  if (build.table.size() != 1000) state.SkipWithError("the table did not parse");
}
BENCHMARK(BM_LoadBuildingsThousandLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
