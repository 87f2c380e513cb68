// The minimap's share of a HUD frame on the recording renderer: the fill
// with 500 entities in view and 9 sector pictures, and the drawing of 9
// tiles and 300 marks in the classic look. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/ui/recording_hud.h"
#include "app/hud/window_context.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "ui/hud/minimap.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/system_face.h"

namespace {

// The world the fill reads and the state it writes. c points at snap in the same object, so a
// Scene must not be copied or moved.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::MinimapState minimap;
  r6m::MinimapInput in;
  r6m::NetworkClient::Snapshot snap;
  r6m::WindowContext c;
  r6net::Entity main;
  bool ready = false;

  Scene() {
    // When the start fails ready stays false, and the destructor still runs both of its calls.
    if (!r6bench::StartRecordingHud(hud, shaders)) return;
    // 500 entities of every kind within 60 m, a party of 4, 3 lands, 5 quest targets.
    snap.mainVid = 1;
    for (uint32_t i = 0; i < 500; ++i) {
      r6net::Entity e;
      e.vid = i + 1;
      e.type = uint8_t(std::array<int, 5>{0, 1, 2, 3, 6}[i % 5]);
      // A grid of 25 columns and 20 rows around the player at 50000, 70000. Entity 312 is in
      // column 12 and row 12, at 49880, 70600. As 25 is a multiple of 5, a column holds a single
      // type.
      e.position = {50000.0f + float(i % 25) * 240 - 3000,
                    70000.0f + float(i / 25) * 300 - 3000, 0};
      snap.entities.push_back(e);
    }
    // These vids belong to i = 9, 14, 19 and 24, all with remainder 4, so the party members have
    // type 6.
    for (uint32_t vid : {10u, 15u, 20u, 25u}) {
      r6net::World::PartyMember p;
      p.vid = vid;
      snap.party.push_back(p);
    }
    for (int i = 0; i < 3; ++i) {
      r6net::World::LandArea land;
      land.w1 = 9000 + 800 * i, land.w2 = 9000, land.w3 = 400, land.w4 = 400;
      snap.landAreas.push_back(land);
    }
    for (int k = 0; k < 5; ++k) {
      r6net::World::QuestTarget t;
      // Gives vids 2, 9, 16, 23 and 30, all of them in the snapshot.
      t.vid = uint32_t(k * 7 + 2);
      snap.targets[k] = t;
    }
    in.x = 50000, in.y = 70000, in.mapX = 40000, in.mapY = 60000;
    in.channels = {U"CH1", U"CH2", U"CH3"};
    in.channelNumbers = {1, 2, 3};
    // Every read gives zero bytes, so the fill has no picture to decode and touches no disk.
    in.readAsset = [](const std::string&) { return std::vector<uint8_t>(); };
    // Three by three sectors named maps/m/0/ to maps/m/8/. The player stands in the middle of
    // number 4, which reaches 1280 to each side; the third argument is ignored.
    in.sectorsNear = [](float x, float y, float) {
      std::vector<r6m::Terrain::SectorPlace> near;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
          near.push_back({"maps/m/" + std::to_string((j + 1) * 3 + i + 1) + "/",
                          x + float(i) * 2560 - 1280, y + float(j) * 2560 - 1280, 2560});
      return near;
    };
    in.mobRank = [](uint16_t race) { return race % 7 == 0 ? 4 : 1; };
    in.playerColour = [](const r6net::Entity&, int) { return 0xFFFFFFu; };
    c.snapshot = &snap;
    c.now = 10;
    ready = true;
  }
  ~Scene() {
    // The pictures go first, while the renderer that owns their textures is still running.
    r6m::FreeMinimapPictures(minimap);
    r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_UpdateMinimap500Entities(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // The clock moves a fixed step per pass, however fast the pass runs, so the update sees time
    // go by as at about 60 frames a second.
    scene.c.now += 0.016;
    r6m::UpdateMinimap(scene.minimap, scene.c, scene.in, scene.main);
    benchmark::DoNotOptimize(scene.minimap.view.marks.data());
  }
  state.counters["marks"] = double(scene.minimap.view.marks.size());
}
BENCHMARK(BM_UpdateMinimap500Entities)->Unit(benchmark::kMicrosecond);

// Nine tiles (one generated white texture stands in for the sector
// pictures) and 300 marks, then the frame ends; "submits" counts its draws.
void BM_DrawMinimap9Tiles300Marks(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // The view is filled by hand, without UpdateMinimap, so the numbers of tiles and marks do not
  // depend on what a fill would find.
  r6m::MinimapView& v = scene.minimap.view;
  const std::vector<uint8_t> white(64 * 64 * 4, 0xFF);
  const r6gfx::TextureHandle texture = r6gfx::createTexture2D(
      64, 64, false, 1, r6gfx::TextureFormat::RGBA8, 0, r6gfx::copy(white.data(), 64 * 64 * 4));
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      r6m::MinimapView::Tile t;
      t.image.texture = texture.idx;
      // A sector of 2560 divided by 100: the middle tile spans -12.8 to 12.8 and all nine together
      // -38.4 to 38.4.
      t.near = {float(i) * 25.6f - 12.8f, float(j) * 25.6f - 12.8f};
      t.far = {t.near[0] + 25.6f, t.near[1] + 25.6f};
      v.tiles.push_back(t);
    }
  // Marks in 20 columns and 15 rows, x from -50 to 45 and y from -45 to 39, so the outer ones lie
  // beyond the tiles. Mark 47 is at -15, -33 with last value 5.
  for (int k = 0; k < 300; ++k)
    v.marks.push_back({float(k % 20) * 5 - 50, float(k / 20) * 6 - 45, 0xEB1609, k % 7});
  // The texts are set so that drawing them is part of the measured frame.
  v.channels = {U"CH1", U"CH2", U"CH3"};
  v.fpsText = U"60 FPS";
  v.pingText = U"42 MS";
  v.connectionName = U"Norte CH2";
  r6m::MinimapSide side;
  int submits = 0;
  for (auto _ : state) {
    r6m::DrawMinimap(scene.hud, 0, scene.shaders, 1920, 1080, v, scene.minimap.buttons,
                     r6m::MinimapLook{}, side);
    r6gfx::frame();
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["submits"] = double(submits);
  // Must come before the function ends, as the scene's destructor then stops the renderer.
  r6gfx::destroy(texture);
}
BENCHMARK(BM_DrawMinimap9Tiles300Marks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
