// The whole main HUD of a world frame on the recording renderer, as the HUD
// frame draws it: the expanded desktop taskbar with 8 cooling skill slots,
// the minimap with 9 tiles and 300 marks, and the target board with its
// details and 30 drops, beside an empty frame; and the two updates over 500
// entities. Needs Debian's DejaVu fonts. Built twice: on the recording
// renderer, and as r6_full_hud_gl_bench on headless OpenGL (llvmpipe here).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#ifdef R6_HUD_BENCH_OPENGL
#include <EGL/egl.h>
#endif

#include "bench/ui/recording_hud.h"
#include "bench/ui/taskbar_scene.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/taskbar_art.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/minimap.h"
#include "ui/hud/target_board.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

namespace {

constexpr int kEntities = 500;
constexpr int kDrops = 30;
constexpr uint32_t kMonster = 250;
constexpr float kWidth = 1920, kHeight = 1080;

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  std::map<std::string, std::vector<uint8_t>> files = r6bench::TaskbarFiles();
  // The player panel and the skill bar.
  r6bench::TaskbarParts bar;
  r6m::MainHud& m = bar.m;
  r6m::MainHudFrame& frame = bar.frame;
  r6m::HudData& data = bar.data;
  // The world the minimap and the board read.
  r6m::NetworkClient::Snapshot snapshot;
  r6app::WorldFrame world;
  r6m::WindowContext c;
  r6net::Entity self;
  r6m::MinimapState minimap;
  r6m::MinimapInput in;
  r6m::TargetBoard board;
  r6m::MobInfoTable mobs;
  r6gfx::TextureHandle tile;
  bool ready = false;

  Scene() {
#ifdef R6_HUD_BENCH_OPENGL
    const r6gfx::RendererType type = r6gfx::RendererType::OpenGL;
#else
    const r6gfx::RendererType type = r6gfx::RendererType::Recording;
#endif
    if (!r6bench::StartRecordingHud(hud, shaders, files, kHeight, type, kWidth)) return;
    float projection[16];
    r6gfx::mtxOrtho(projection, 0, kWidth, kHeight, 0, -1, 1,
                    r6gfx::getCaps()->homogeneousDepth);
    r6gfx::setViewRect(2, 0, 0, uint16_t(kWidth), uint16_t(kHeight));
    r6gfx::setViewTransform(2, nullptr, projection);
    r6gfx::setViewMode(2, r6gfx::ViewMode::Sequential);
    Panel();
    Entities();
    Minimap();
    c.hud = &hud;
    c.shaders = &shaders;
    c.view = 2;
    c.width = kWidth;
    c.height = kHeight;
    c.snapshot = &snapshot;
    c.now = 10;
    world.targetVid = kMonster;
    board.vid = kMonster;
    board.detailsOpen = true;
    ready = true;
  }
  ~Scene() {
    r6m::FreeMinimapPictures(minimap);
    if (r6gfx::isValid(tile)) r6gfx::destroy(tile);
    r6bench::StopRecordingHud(hud, shaders);
  }

  void Panel() { bar.Fill(hud, kHeight); }


  // 500 entities of every kind around the player, the monster among them
  // with its 30 drop records.
  void Entities() {
    snapshot.mainVid = 1;
    for (int i = 0; i < kEntities; ++i) {
      r6net::Entity e;
      e.vid = uint32_t(i + 1);
      e.type = uint8_t(std::array<int, 5>{0, 1, 2, 3, 6}[size_t(i % 5)]);
      e.race = uint16_t(100 + i % 50);
      e.name = "Entidad" + std::to_string(i);
      e.empire = 1;
      e.hpPercent = 70;
      e.position = {50000.0f + float(i % 25) * 240 - 3000, 70000.0f + float(i / 25) * 300 - 3000,
                    0};
      snapshot.entities.push_back(e);
    }
    snapshot.entities[kMonster - 1].type = 0;
    self = snapshot.entities[0];
    self.name = "Yo";
    for (int i = 0; i < kDrops; ++i) {
      r6net::TargetDrop drop;
      const uint32_t words[4] = {kMonster, snapshot.entities[kMonster - 1].race,
                                 uint32_t(1000 + i), uint32_t(1 + i % 3)};
      for (size_t b = 0; b < 16; ++b) drop.bytes[b] = uint8_t(words[b / 4] >> (8 * (b % 4)));
      snapshot.targetDrops.push_back(drop);
    }
    world.playerX = 50000, world.playerY = 70000;
  }

  // The minimap's input with 9 sectors around the player; their pictures are
  // one generated texture, as the drawing only needs a handle.
  void Minimap() {
    in.x = 50000, in.y = 70000, in.mapX = 40000, in.mapY = 60000;
    in.channels = {U"CH1", U"CH2", U"CH3"};
    in.channelNumbers = {1, 2, 3};
    in.pingSwitch = true;
    in.readAsset = [](const std::string&) { return std::vector<uint8_t>(); };
    in.sectorsNear = [](float x, float y, float) {
      std::vector<r6m::Terrain::SectorPlace> near;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
          near.push_back({"maps/m/" + std::to_string((j + 1) * 3 + i + 1) + "/",
                          x + float(i) * 2560 - 1280, y + float(j) * 2560 - 1280, 2560});
      return near;
    };
    in.mobRank = [this](uint16_t race) {
      const r6m::MobInfo* info = r6m::FindMobInfo(mobs, {}, race);
      return info ? info->rank : -1;
    };
    in.playerColour = [](const r6net::Entity&, int) { return 0xFFFFFFu; };
    const std::vector<uint8_t> white(64 * 64 * 4, 0xFF);
    tile = r6gfx::createTexture2D(64, 64, false, 1, r6gfx::TextureFormat::RGBA8, 0,
                                  r6gfx::copy(white.data(), 64 * 64 * 4));
  }

  void Update() {
    r6m::UpdateMinimap(minimap, c, in, self);
    r6m::UpdateTargetBoard(board, world, c, nullptr, mobs, nullptr, self, c.now);
  }

  // What the update leaves for the drawing, with the 9 tiles and 300 marks
  // the benchmark asks for whatever the fill found.
  void Prepare() {
    Update();
    r6m::MinimapView& v = minimap.view;
    v.tiles.clear();
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) {
        r6m::MinimapView::Tile t;
        t.image.texture = tile.idx;
        t.near = {float(i) * 25.6f - 12.8f, float(j) * 25.6f - 12.8f};
        t.far = {t.near[0] + 25.6f, t.near[1] + 25.6f};
        v.tiles.push_back(t);
      }
    v.marks.clear();
    for (int k = 0; k < 300; ++k)
      v.marks.push_back({float(k % 20) * 5 - 50, float(k / 20) * 6 - 45, 0xEB1609, k % 7});
  }

  void Draw(double now) {
    r6m::DrawMainHud(m, hud, 2, shaders, kWidth, kHeight, data, frame, now);
    r6m::MinimapSide side;
    r6m::DrawMinimap(hud, 2, shaders, kWidth, kHeight, minimap.view, minimap.buttons,
                     r6m::MinimapLook{m.panelStyle, false, now}, side);
    r6m::DrawTargetBoard(hud, 2, shaders, kWidth, kHeight, board.view, board.buttons,
                         board.trail, now);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// An empty frame: only the recorder's end of frame.
void BM_EmptyFrame(benchmark::State& state) {
  if (!TheScene().ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The minimap's fill and the board's update over 500 entities.
void BM_UpdateMinimapAndBoard500Entities(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    s.c.now += 1.0 / 60;
    s.Update();
    benchmark::DoNotOptimize(s.minimap.view.marks.data());
  }
  state.counters["marks"] = double(s.minimap.view.marks.size());
  state.counters["drops"] = double(s.board.view.drops.size());
}
BENCHMARK(BM_UpdateMinimapAndBoard500Entities)->Unit(benchmark::kMicrosecond);

// Waits until the driver has drawn the frame, as a window's swap does on a
// software rasteriser; without it, headless frames queue up in the driver and
// each is binned into fresh memory (page faults on the main thread).
void FinishFrame() {
#ifdef R6_HUD_BENCH_OPENGL
  static auto finish = reinterpret_cast<void (*)()>(eglGetProcAddress("glFinish"));
  if (finish) finish();
#endif
}

// The panel, the minimap and the board, then the end of frame; "submits"
// counts the frame's draws. The argument: 0 frames back to back, 1 each frame
// waited for as a window's swap waits (the main thread's CPU time then is
// what the program pays a frame).
void BM_FullHudFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  s.Prepare();
  double now = 10;
  for (auto _ : state) {
    s.Draw(now += 1.0 / 60);
    r6gfx::frame();
    if (state.range(0)) FinishFrame();
  }
#ifdef R6_HUD_BENCH_OPENGL
  state.counters["submits"] = double(r6gfx::getStats()->numDraw);
#else
  const r6gfx::rec::Frame* last = r6gfx::rec::lastFrame();
  state.counters["submits"] = double(last ? last->draws.size() : 0);
#endif
  state.counters["tiles"] = double(s.minimap.view.tiles.size());
  state.counters["marks"] = double(s.minimap.view.marks.size());
  state.counters["drops"] = double(s.board.view.drops.size());
}
BENCHMARK(BM_FullHudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
