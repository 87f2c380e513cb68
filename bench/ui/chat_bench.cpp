// Chat: one frame's intake of 100 received lines into a full 300-record
// history beside copying the same lines; the chat panel and chat log in their
// kit look with 300 wrapped lines beside an empty frame, on the recording
// renderer; stripping text codes beside a plain copy. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "bench/ui/recording_hud.h"
#include "features/social/chat.h"
#include "features/social/chat_links.h"
#include "features/social/chat_log_window.h"
#include "features/social/chat_receiving.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"

namespace {

// Starts with a space because it is appended straight to a line's text. It holds a colour code
// around an item link, so the intake meets nested codes.
const std::string kLink = " |cffffc700|Hitem:13:1:0:0:1c|h[Espada]|h|r";

// 100 lines: notices and information from no one, players' talk, party and
// guild lines with and without an item link.
struct Lines {
  std::deque<r6net::ChatLine> lines;
  std::vector<r6net::Entity> entities;
  Lines() {
    for (uint32_t vid = 1; vid <= 50; ++vid) {
      r6net::Entity e;
      e.vid = vid;
      e.type = 6;
      entities.push_back(e);
    }
    for (int i = 0; i < 100; ++i) {
      const int type = i % 5;
      const uint32_t vid = type == 1 || type == 2 ? 0 : uint32_t(1 + i % 50);
      std::string text = "Jugador" + std::to_string(i) + " : |cff00ff00hola|r a todos los del grupo";
      // Every third line from 0 to 99, so 34 lines carry the link.
      if (i % 3 == 0) text += kLink;
      lines.push_back({type, vid, text});
    }
  }
};

// The history is filled before the timing starts, so the loop measures intake at the full size and
// not the growth towards it. The intake holds pointers to the locals above it, which must live as
// long as the loop.
void BM_IntakeHundredLinesIntoFullHistory(benchmark::State& state) {
  Lines in;
  r6m::ChatLog log;
  for (int i = 0; i < 300; ++i)
    r6m::PushChat(log, {0, r6m::ChatText{0, U"una linea antigua del historial", 0xFFFFFF, 0}}, 0,
                  {}, 1);
  r6app::Bubbles bubbles;
  std::vector<r6m::ChatText> shown;
  r6app::ChatReceiving s;
  r6app::ChatIntake intake;
  intake.lines = &in.lines;
  intake.entities = &in.entities;
  intake.types = r6app::ChatTypes{0, 1, 2, 7, 3, 4, 6, 8};
  intake.log = &log;
  intake.bubbles = &bubbles;
  intake.shownChatLines = &shown;
  double now = 0;
  for (auto _ : state) {
    now += 0.016;
    r6app::UpdateChat(s, intake, now);
    benchmark::DoNotOptimize(log.records.data());
  }
  state.counters["records"] = double(log.records.size());
}
BENCHMARK(BM_IntakeHundredLinesIntoFullHistory)->Unit(benchmark::kMicrosecond);

// The snapshot's share: the same lines and entities copied once a frame.
void BM_CopySameSnapshot(benchmark::State& state) {
  Lines in;
  for (auto _ : state) {
    Lines copy = in;
    benchmark::DoNotOptimize(copy.lines.size());
  }
}
BENCHMARK(BM_CopySameSnapshot)->Unit(benchmark::kMicrosecond);

struct Scene {
  std::map<std::string, std::vector<uint8_t>> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6app::ChatWindow chat;
  r6app::ChatLogWindow log;
  bool ready = false;

  Scene() {
    // The only picture the scene supplies; it gives the chat its kit look.
    files["ui/hud/chat_panel.png"] = r6test::SolidPng(8, 8);
    // Started at height 720, which must match the 1280 x 720 passed to the drawing calls.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 720)) return;
    chat.view.open = true;
    chat.view.input = U"escribiendo algo";
    chat.view.focused = true;
    log.view.open = true;
    for (int i = 0; i < 300; ++i) {
      std::u32string text = U"Jugador : una linea bastante larga del historial que en el panel "
                            U"ocupa mas de una fila cuando se parte por palabras numero ";
      // Ends the text with a digit from 0 to 9, so neighbouring lines differ.
      text += char32_t(U'0' + i % 10);
      chat.view.lines.push_back({text, 0xFFFFFF});
      log.view.lines.push_back({text, 0x00FFE4});
    }
    ready = true;
  }
  ~Scene() { r6bench::StopRecordingHud(hud, shaders); }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

// The views never change between frames, so this times drawing only, with both windows in the same
// frame.
void BM_KitPanelAndLog300Lines(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    r6app::DrawChat(scene.hud, 0, scene.shaders, 1280, 720, scene.chat.view, scene.chat.buttons, 0);
    r6app::DrawChatLog(scene.hud, 0, scene.shaders, 1280, 720, scene.log.view, scene.log.buttons);
    r6gfx::frame();
  }
  state.counters["digest"] = r6bench::FrameDigest();
  state.counters["rows"] =
      double(scene.chat.buttons.lineBoxes.size() + scene.log.buttons.lineBoxes.size());
}
BENCHMARK(BM_KitPanelAndLog300Lines)->Unit(benchmark::kMicrosecond);

// Repeats a whole sentence until there are at least 1,048,576 characters. The end may lie a little
// beyond that, but no code is ever cut in half.
std::u32string CodedText() {
  std::u32string text;
  while (text.size() < (1u << 20)) {
    text += U"|cffff0000Aviso|r: el |Eemoji|e servidor |Hitem:13:1|h[Espada]|h cierra en 5 min. ";
  }
  return text;
}

void BM_StripTextCodes(benchmark::State& state) {
  const std::u32string text = CodedText();
  for (auto _ : state) benchmark::DoNotOptimize(r6app::StripTextCodes(text).size());
  // Counted in characters, exactly as in BM_PlainCopy, so the two rates can be compared directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_StripTextCodes)->Unit(benchmark::kMicrosecond);

// The floor for BM_StripTextCodes: one allocation and one pass over the same text, without looking
// at any character.
void BM_PlainCopy(benchmark::State& state) {
  const std::u32string text = CodedText();
  for (auto _ : state) {
    std::u32string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
