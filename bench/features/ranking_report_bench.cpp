// The ranking refilled and drawn every frame in both looks with 20 entries,
// the problem report with 600 characters, the title window with 20 titles, each beside an empty frame on the
// recording renderer; and the ranking file of 200 entries read.
// Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_ranking_report_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "bench/ui/recording_hud.h"
#include "features/progression/ranking.h"
#include "features/progression/report.h"
#include "app/screens/music_list.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"

namespace {

// Builds a ranking text in memory, one tab-separated line per entry: all "C" lines first, then all
// "G" lines, each kind numbered from 1. The same counts give the same text on every run, so
// timings can be compared. A count of zero leaves that kind out.
std::string RankingFile(int characters, int guilds) {
  std::string body;
  for (int i = 1; i <= characters; ++i) {
    // The fourth field is 99 - i % 90, which stays within 10 to 99 however many rows are asked
    // for. Row 20, for example, gets 79, then 4 (20 % 8), "Guerrero", 0 (20 % 4), the guild name
    // and 20.
    body += "C\t" + std::to_string(i) + "\tHéroe" + std::to_string(i) + "\t" +
            std::to_string(99 - i % 90) + "\t" + std::to_string(i % 8) + "\tGuerrero\t" +
            std::to_string(i % 4) + "\tLobos del norte\t" + std::to_string(i % 200) + "\n";
  }
  for (int i = 1; i <= guilds; ++i) {
    body += "G\t" + std::to_string(i) + "\tGremio" + std::to_string(i) + "\t20\t4500\t12\t3\t4\tJefe\t" +
            std::to_string(i % 4) + "\t40\t" + std::to_string(i % 200) + "\n";
  }
  return body;
}

// Owns the recording HUD and the state of both windows for one benchmark run. StopRecordingHud is
// called in the destructor's body, while hud and shaders still exist, since members are destroyed
// only after that body ends.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6app::RankingState ranking;
  r6app::ReportView report;
  r6app::ReportButtons reportButtons;
  // Turns true only on the constructor's last line. Callers must check it before drawing, and the
  // destructor uses it to stop only a recording that did start.
  bool ready = false;

  explicit Scene(bool desktop) {
    std::map<std::string, std::vector<uint8_t>> files;
    // Each picture name is mapped to a small solid PNG, so the benchmark needs no art on disk. A
    // picture newly drawn by one of these windows has to be added to this list to be found here.
    for (const char* name : {"ui/hud/rank/gold", "ui/hud/rank/silver", "ui/hud/rank/bronze",
                             "ui/hud/rank/crown", "ui/hud/rank/trophy", "ui/hud/rank/players",
                             "ui/hud/rank/guilds", "ui/hud/win_panel", "ui/hud/win_title_bar",
                             "ui/hud/win_close", "ui/hud/opt_segment", "ui/hud/opt_segment_active",
                             "ui/hud/win_panel_thin", "ui/hud/win_button",
                             "ui/hud/char_quest_row", "ui/hud/char_quest_row_selected",
                             "ui/hud/char_section_header", "ui/hud/win_square", "ui/titles/atlas",
                             "ui/titles/stage", "ui/titles/banner_gold", "ui/titles/state_locked",
                             "ui/titles/state_infinite", "ui/titles/state_hourglass"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    }
    if (desktop) files["ui/pc/layouts/rankingboardwindow.txt"] = {};
    const std::string layout = "0\tboard\tboard_with_titlebar\t0 0 480 378\n";
    if (desktop) files["ui/pc/layouts/rankingboardwindow.txt"].assign(layout.begin(), layout.end());
    // A process-wide setting, chosen before the HUD starts. The destructor puts it back to 0 even
    // after a failed start, so a desktop scene does not change the look of the benchmarks that run
    // after it.
    r6m::gDesktopPoint = desktop ? 1 : 0;
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    size_t skipped = 0;
    std::string error;
    // Filled once through the real parser with 20 lines of each kind, so the view is built from
    // the same kind of data as in use. The "rows" counter in RankingFrame tells how many rows
    // reached the view.
    r6app::ParseRanking(RankingFile(20, 20), ranking.lists, skipped, error);
    ranking.fetchedAt = 0;
    ranking.view.open = true;
    report.open = true;
    report.kind = 2;
    report.editing = true;
    // Each pass adds 7 letters, 1 to 3 of "x" and a space: 9, 10, then 11 characters, or 30 every
    // three passes. Sixty passes give exactly 600, and the resize below keeps that length if the
    // words are ever changed. The varied word lengths keep the text from being one repeated
    // pattern.
    for (int i = 0; report.text.size() < 600; ++i) report.text += U"palabra" + std::u32string(i % 3 + 1, U'x') + U" ";
    report.text.resize(600);
    // A negative position is outside the window, so no button is drawn as hovered.
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
    r6m::gDesktopPoint = 0;
  }
};

// Gives the kit look a default constructor. EmptyFrame receives a scene type, not an object, so
// the choice of look has to be part of the type.
struct KitScene : Scene {
  KitScene() : Scene(false) {}
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<KitScene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void RankingFrame(benchmark::State& state, bool desktop) {
  Scene scene(desktop);
  if (!scene.ready) return state.SkipWithError("no scene");
  // No generated row carries this name.
  const r6app::RankingOwner owner{U"Nadie", U""};
  for (auto _ : state) {
    // Inside the timed loop on purpose: the result covers refilling the view as well as drawing
    // it. The time passed is a constant 100, so each pass does its work at the same moment.
    r6app::UpdateRanking(scene.ranking, owner, 100);
    r6app::DrawRanking(scene.hud, 2, scene.shaders, 1920, 1080, scene.ranking.view,
                       scene.ranking.buttons);
    r6gfx::frame();
  }
  state.counters["rows"] = double(scene.ranking.view.rows.size());
}
void BM_RankingKit(benchmark::State& state) { RankingFrame(state, false); }
void BM_RankingDesktop(benchmark::State& state) { RankingFrame(state, true); }
BENCHMARK(BM_RankingKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RankingDesktop)->Unit(benchmark::kMicrosecond);

void BM_Report600(benchmark::State& state) {
  KitScene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // There is no update step here. The same 600 characters are drawn on each pass, so the time is
    // that of drawing alone.
    r6app::DrawReport(scene.hud, 2, scene.shaders, 1920, 1080, scene.report, scene.reportButtons, 0);
    r6gfx::frame();
  }
}
BENCHMARK(BM_Report600)->Unit(benchmark::kMicrosecond);

// The title window with 20 titles, the first chosen: plate, banner, description.
void BM_TitleWindow20(benchmark::State& state) {
  KitScene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6m::TitleTexts titles;
  for (int i = 1; i <= 20; ++i) {
    titles[i] = {i == 1 ? 1000 : 2000 + i % 4, U"Título " + std::u32string(size_t(i % 5 + 1), U'x'),
                 U"Una descripción de varias palabras que ocupa más de una línea del panel"};
  }
  r6m::MusicListView list;
  // Filled once before the loop, so only the drawing of the list is timed.
  r6m::FillTitleList(list, titles, {{1, 0}, {2, 2000000000}, {5, 0}}, 1, 1000);
  r6m::MusicListButtons buttons;
  double t = 0;
  for (auto _ : state) {
    // The clock moves on before each draw, by about one frame at 60 per second, so the first frame
    // is drawn at 0.016.
    r6m::DrawMusicList(scene.hud, 2, scene.shaders, 1920, 1080, list, buttons, t += 0.016);
    r6gfx::frame();
  }
}
BENCHMARK(BM_TitleWindow20)->Unit(benchmark::kMicrosecond);

void BM_ParseRanking200(benchmark::State& state) {
  // Built outside the loop, so making the text is not counted. The lists are declared outside too
  // and are handed to each parse again.
  const std::string body = RankingFile(100, 100);
  r6app::RankingLists lists;
  size_t skipped = 0;
  std::string error;
  for (auto _ : state) {
    r6app::ParseRanking(body, lists, skipped, error);
    benchmark::DoNotOptimize(lists.characters.data());
  }
  state.counters["kept"] = double(lists.characters.size() + lists.guilds.size());
}
BENCHMARK(BM_ParseRanking200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
