// The event calendar refilled and drawn every frame on the recording
// renderer, 60 events of which 20 span the month, in its classic and kit
// looks beside an empty frame; and the wiki's events page filled from the
// same 60 events. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_calendar_bench. The "iterations:1000" runs
// do a fixed amount of work, for timing whole processes against each other.
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "bench/smoke.h"
#include "features/atlas/calendar.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/draw_types.h"

namespace {

// Sets up a HUD with made-up events and times the calendar's stages on it: fill and draw together,
// drawing alone, filling alone, and the wiki's page over the same list. A benchmark builds its own
// Scene and skips with an error unless it is ready. Frame() fills the view, draws it and ends the
// frame, in that order, because the drawing takes the view the update has just filled. The classic
// and kit scenes differ only in the five pictures handed to the HUD.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::CalendarView view;
  r6app::CalendarButtons buttons;
  int64_t now = int64_t(std::time(nullptr));
  bool ready = false;

  explicit Scene(bool kit = false) {
    std::map<std::string, std::vector<uint8_t>> files;
    if (kit) {
      for (const char* name : {"ui/hud/events/evt_row", "ui/hud/events/cal_cell", "ui/hud/win_panel",
                               "ui/hud/win_panel_thin", "ui/hud/events/cal_popover"}) {
        files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
      }
    }
    // If the HUD can't start, ready stays false: the events are not made, the callers skip, and
    // the destructor leaves the HUD alone.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    for (int i = 0; i < 60; ++i) {
      r6net::World::CalendarEvent e;
      e.eventId = uint16_t(i + 1);
      e.eventIndex = uint8_t(i % 20 + 1);
      e.values = {10 + i, 30, 90, 5};
      // 20 run through the whole month; the others come and go over it.
      e.startTime = i < 20 ? now - 40 * 86400 + i : now + (i - 30) * 6 * 3600;
      // The long events cover 80 days around now, so the month holding now lies inside them, and
      // their starts are a second apart. The others last two hours and start six hours apart, from
      // 2.5 days before now (i = 20) to 7.25 days after (i = 59).
      e.endTime = i < 20 ? now + 40 * 86400 : e.startTime + 7200;
      e.active = i % 3 == 0;
      snapshot.calendar.push_back(e);
    }
    r6app::OpenCalendar(view);
    // Chosen after OpenCalendar, so that whatever opening writes to the view can't undo the
    // selection.
    view.selectedRow = 1;
    view.selectedDay = 12;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
  void Frame() {
    // Both times are constant over a run: now is read once when the scene is made, so a frame does
    // the same work however long the run lasts.
    r6app::UpdateCalendar(view, snapshot.calendar, {}, now, 10.0);
    r6app::DrawCalendar(hud, 2, shaders, 1920, 1080, view, buttons);
    r6gfx::frame();
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void Looks(benchmark::State& state, bool kit) {
  r6m::gDesktopPoint = 0;
  Scene scene(kit);
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) scene.Frame();
  state.counters["rows"] = double(scene.buttons.rowCount);
  state.counters["digest"] = r6bench::FrameDigest();
}
void BM_CalendarClassic60(benchmark::State& state) { Looks(state, false); }
BENCHMARK(BM_CalendarClassic60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalendarClassic60)->Unit(benchmark::kMicrosecond)->Iterations(r6bench::Runs(1000));
void BM_CalendarKit60(benchmark::State& state) { Looks(state, true); }
BENCHMARK(BM_CalendarKit60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalendarKit60)->Unit(benchmark::kMicrosecond)->Iterations(r6bench::Runs(1000));

// The drawing alone, over one fill.
void DrawOnly(benchmark::State& state, bool kit) {
  r6m::gDesktopPoint = 0;
  Scene scene(kit);
  if (!scene.ready) return state.SkipWithError("no scene");
  // One fill before the loop gives the drawing its events; without it the loop would time a
  // calendar that was opened but not filled.
  r6app::UpdateCalendar(scene.view, scene.snapshot.calendar, {}, scene.now, 10.0);
  for (auto _ : state) {
    r6app::DrawCalendar(scene.hud, 2, scene.shaders, 1920, 1080, scene.view, scene.buttons);
    r6gfx::frame();
  }
}
void BM_DrawClassic60(benchmark::State& state) { DrawOnly(state, false); }
BENCHMARK(BM_DrawClassic60)->Unit(benchmark::kMicrosecond);
void BM_DrawKit60(benchmark::State& state) { DrawOnly(state, true); }
BENCHMARK(BM_DrawKit60)->Unit(benchmark::kMicrosecond);

// The fill alone, without drawing.
void BM_UpdateCalendar60(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    r6app::UpdateCalendar(scene.view, scene.snapshot.calendar, {}, scene.now, 10.0);
    benchmark::DoNotOptimize(scene.view.dayEvents.data());
  }
}
BENCHMARK(BM_UpdateCalendar60)->Unit(benchmark::kMicrosecond);

void BM_FillWikiEvents60(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::WikiState wiki;
  r6app::WikiInputs in;
  wiki.wikiEventDay = 1;
  for (auto _ : state) {
    r6app::FillWikiEvents(wiki, scene.context, in, scene.now);
    benchmark::DoNotOptimize(wiki.view.events.coming.data());
  }
  // The page splits the events into two lists, so their sizes are added to show how many cards the
  // last fill made.
  state.counters["cards"] = double(wiki.view.events.now.size() + wiki.view.events.coming.size());
}
BENCHMARK(BM_FillWikiEvents60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWikiEvents60)->Unit(benchmark::kMicrosecond)->Iterations(r6bench::Runs(1000));

}  // namespace

BENCHMARK_MAIN();
