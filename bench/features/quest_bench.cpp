// The quest dialog on the recording renderer: UpdateQuests and DrawQuestDialog
// of a page of 4 KB (40 lines, 11 answers) in the classic and kit looks beside
// an empty frame; and the script's reading of 64 KB beside copying its bytes.
// Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_quest_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/quests/quest_dialog.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

namespace {

// 40 lines in two colours, then a question of 11 answers: about 4 KB.
std::string Page() {
  std::string s = "[DELAY value;0]";
  for (int line = 0; line < 40; ++line) {
    s += line % 3 == 0 ? "[COLOR r;1|g;0.8|b;0.2]" : "[COLOR256 r;200|g;220|b;255]";
    // The accented letters are single bytes, not UTF-8. A hex escape takes in every hex digit
    // after it, so it works here because an n follows; before a letter from a to f the literal
    // would have to be split.
    s += "L\xEDnea " + std::to_string(line) + ": el guardi\xE1n del camino pide su parte[/COLOR]";
    s += " y espera.[ENTER]";
  }
  s += "[QUESTION ";
  // Answers are joined by bars, with none before the first: "1;Respuesta 1|2;Respuesta 2".
  for (int a = 1; a <= 11; ++a) s += (a > 1 ? "|" : "") + std::to_string(a) + ";Respuesta " + std::to_string(a);
  return s + "]";
}

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::QuestDialogState dialog;
  r6app::QuestDialogInputs inputs;
  // Two flags, because setup can fail in two ways. started means the HUD runs and must be stopped;
  // ready also requires that the page was read as expected. A page that fails the check still gets
  // its HUD stopped.
  bool started = false, ready = false;

  Scene() {
    const std::map<std::string, std::vector<uint8_t>> files = {
        {"ui/hud/npc_dialog_panel.png", r6test::SolidPng(65, 55)},
        {"ui/hud/npc_answer.png", r6test::SolidPng(40, 38)}};
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    started = true;
    r6m::gDesktopPoint = 0;
    r6m::gNewLook = false;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    snapshot.mainVid = 1;
    dialog.lettersVid = 1;
    snapshot.scriptMessages.push_back({1, Page()});
    r6app::UpdateQuests(dialog, context, inputs, 1.0f / 60);
    // The first update has opened the dialog from this message. With the list emptied, the updates
    // in the timed loop work on an open page and no incoming script.
    snapshot.scriptMessages.clear();
    hud.pointerX = hud.pointerY = -1;
    // Forty [ENTER] marks give 41 lines, the last being what follows the final mark. A change to
    // Page() must be matched here, or the frame benchmarks are skipped with an error.
    ready = dialog.view.open && dialog.view.answers.size() == 11 && dialog.view.lines.size() == 41;
  }
  ~Scene() {
    if (started) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void QuestFrames(benchmark::State& state, float desktopPoint) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // Set after the scene is built, because its constructor puts the global back to 0.
  r6m::gDesktopPoint = desktopPoint;
  r6app::QuestDialogState& d = scene.dialog;
  for (auto _ : state) {
    r6app::UpdateQuests(d, scene.context, scene.inputs, 1.0f / 60);
    r6app::DrawQuestDialog(scene.hud, 2, scene.shaders, 1920, 1080, d.view, d.buttons);
    r6gfx::frame();
  }
  // The global outlives this benchmark, so it is restored for the ones that run next.
  r6m::gDesktopPoint = 0;
}
// The classic panel: a desktop-scaled screen never takes the kit look.
void BM_QuestDialogClassicFrame(benchmark::State& state) { QuestFrames(state, 1); }
BENCHMARK(BM_QuestDialogClassicFrame)->Unit(benchmark::kMicrosecond);
void BM_QuestDialogKitFrame(benchmark::State& state) { QuestFrames(state, 0); }
BENCHMARK(BM_QuestDialogKitFrame)->Unit(benchmark::kMicrosecond);

// Whole pages are appended until the size is reached, then the text is cut to exactly 65536 bytes.
// The cut ignores tag borders, so the last tag may be left open.
std::string Script64K() {
  const std::string page = Page();
  std::string s;
  while (s.size() < 65536) s += page;
  s.resize(65536);
  return s;
}

void BM_ParseScript64K(benchmark::State& state) {
  const std::string text = Script64K();
  // The text is built before the loop; each iteration pays for reading it and for creating and
  // freeing the result.
  for (auto _ : state) benchmark::DoNotOptimize(r6app::ParseScript(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseScript64K)->Unit(benchmark::kMicrosecond);

void BM_CopyScript64K(benchmark::State& state) {
  const std::string text = Script64K();
  // Allocated at full size in advance, so the loop measures moving bytes and no allocation.
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    // Together with the escaped pointer above, this makes the copied bytes count as read, so the
    // repeated identical copies are not removed.
    benchmark::ClobberMemory();
  }
  // Reported as bytes per second over the same 65536 bytes as the parser, so the two rates can be
  // compared directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_CopyScript64K)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
