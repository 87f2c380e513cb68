// The options window's desktop look, the game options page (the game tab's
// general category: its layout of 60 controls, the rows drawn in code and
// the scroll bar) on the recording renderer, beside an empty frame.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/screens/options_window.h"
#include "base/look.h"
#include "bench/ui/recording_hud.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"
#include "ui/layouts/layout_file.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Makes one tab-separated layout line. The leading 1 sets it below the root line, which starts
// with 0, and the four numbers are the place followed by a fixed size of 60 by 20.
std::string Button(const std::string& name, int x, int y) {
  return "1\t" + name + "\tbutton\t" + std::to_string(x) + " " + std::to_string(y) +
         " 60 20\tdefault_image=bench/button\tover_image=bench/button\t"
         "down_image=bench/button_down\ttext=Sí\n";
}

// Owns the renderer and the HUD for one benchmark run and switches the global desktop setting on
// for that time. Check ready before drawing: it stays false when the renderer, the HUD or the
// layout fails.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6app::OptionsView view;
  r6m::OptionsButtons buttons;
  // Read before the constructor's body runs, so it holds the value from before the scene changed
  // it.
  float savedDesktop = r6m::gDesktopPoint;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    std::string sheet;
    for (const char* name : {"bench/button", "bench/button_down", "bench/title",
                             "public/xlarge_button_01", "game/gameoption/option_title",
                             "game/gameoption/category_0", "game/gameoption/category_1"}) {
      // The sheet's length grows with each row, so it gives every picture its own file name. The
      // first is bench/0.png, and after that 41-character row the second is bench/41.png.
      const std::string file = "bench/" + std::to_string(sheet.size()) + ".png";
      // The file key carries the "ui/" prefix, while the sheet row names the same picture without
      // it.
      files["ui/" + file] = r6test::SolidPng(32, 32);
      sheet += std::string(name) + " " + file + " 0 0 32 32 32 32\n";
    }
    files["ui/pc/sprites.txt"] = Bytes(sheet);
    for (const char* name : {"first_title_0", "first_title_2", "middle_title_0", "end_title_0",
                             "bg", "category_0", "category_2", "scrollbar/scroll_top",
                             "scrollbar/scroll_mid", "scrollbar/scroll_bottom",
                             "scrollbar/scrollbar_top", "scrollbar/scrollbar_scale",
                             "scrollbar/scrollbar_mid", "scrollbar/scrollbar_bottom"}) {
      files["ui/gameoption/" + std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    }
    // The three dialogs get only this root line and no controls. The root also opens the game
    // page's layout below.
    const std::string root = "0\twindow\twindow\t0 0 300 530\n";
    for (const char* name : {"systemdialog", "systemoptiondialog", "gameoptiondialog"}) {
      files["ui/pc/layouts/" + std::string(name) + ".txt"] = Bytes(root);
    }
    std::string general = root;
    const char* named[] = {"pvp_peace", "pvp_revenge", "pvp_guild", "pvp_free", "show_letter",
                           "hide_letter", "view_chat_on_button", "view_chat_off_button",
                           "country_flag_on", "country_flag_off", "name_color_normal",
                           "name_color_empire", "target_board_no_view", "target_board_view",
                           "show_mob_level_button", "show_mob_AI_flag_button",
                           "block_exchange_button", "block_party_button", "block_guild_button",
                           "block_whisper_button", "block_friend_button",
                           "block_party_request_button"};
    int i = 0;
    for (const char* name : named) {
      // Four columns 65 apart and rows 30 apart. The last named button has i = 21, so it stands in
      // column 1, row 5, at 85, 170.
      general += Button(name, 20 + i % 4 * 65, 20 + i / 4 * 30);
      ++i;
    }
    // Goes on from the 22 named buttons and adds 38 more. The last, i = 59, lies at 215, 440 and
    // ends at 275, 460, inside the 300 by 530 root.
    for (; i < 60; ++i) {
      general += Button("extra" + std::to_string(i), 20 + i % 4 * 65, 20 + i / 4 * 30);
    }
    files["ui/pc/layouts/game_option_0_0.txt"] = Bytes(general);
    // All files must be in the map by now, because the HUD's reader takes its own copy of it. An
    // early return leaves the desktop setting as it was.
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = 1;
    view.page = 3;
    view.scroll = 120;
    // Sets bits 0 and 2 only, so the page has block options both on and off.
    view.block_mode = 0b101;
    // Without this check a layout that was not found would still give a time, but for a much
    // smaller page.
    ready = r6m::FindLayout(hud, "game_option_0_0") != nullptr;
  }
  // Also runs after an early return from the constructor, since the object is complete by then.
  // Restoring the global keeps one benchmark from changing the look of the next.
  ~Scene() {
    r6m::gDesktopPoint = savedDesktop;
    r6bench::StopRecordingHud(hud, shaders);
  }
};

// Builds the same scene but draws nothing, so the difference from the page benchmark is the cost
// of drawing the page.
BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

void BM_DrawPcOptionsGamePage(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  int submits = 0;
  for (auto _ : state) {
    r6m::DrawOptions(scene.hud, 2, scene.shaders, 1920, 1080, scene.view, scene.buttons);
    r6gfx::frame();
    // Read after frame(), which ends the recording of this pass. The value is overwritten each
    // time, so the counter reports the last frame.
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  // Only the desktop look has a content area; the last block button is in view.
  if (scene.buttons.scroll_area.w <= 0 || scene.buttons.block[5].w <= 0) {
    state.SkipWithError("the desktop look was not drawn");
  }
  state.counters["submits"] = double(submits);
}
BENCHMARK(BM_DrawPcOptionsGamePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
