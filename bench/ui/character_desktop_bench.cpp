// The character window's desktop look on the recording renderer: its layout
// of about 140 elements with the value texts, and on the skills page seven
// skill rows in three grade columns and twelve support cells, beside a frame
// that draws nothing. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "bench/ui/recording_hud.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/character_desktop_layout.h"
#include "ui/hud/character.h"
#include "ui/layouts/layout_file.h"

namespace {

// A character window with a fixed view: the constructor fills it by hand and no update runs, so
// the benchmark times drawing alone.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::CharacterView view;
  r6m::CharacterButtons buttons;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    std::string sheet;
    for (const char* name :
         {"pc/tab1", "pc/tab2", "pc/tab3", "pc/tab4", "pc/switch_up", "pc/switch_down",
          "pc/group_up", "pc/group_down", "pc/plus", "pc/minus", "pc/support",
          "game/windows/btn_plus_up", "game/windows/box_face", "game/windows/emotion_clap",
          "icon/action/dance1", "game/windows/emotion_kiss"}) {
      std::string file = name;
      // Flattens a sprite's name into one file name: "pc/tab1" becomes pc_tab1.png, stored as
      // ui/bench/pc_tab1.png. The sheet line maps the original name back to it.
      for (char& c : file) c = c == '/' ? '_' : c;
      files["ui/bench/" + file + ".png"] = r6test::SolidPng(32, 32);
      sheet += std::string(name) + " bench/" + file + ".png 0 0 32 32 32 32\n";
    }
    files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
    for (int g = 0; g < 3; ++g)
      files["icons/grade" + std::to_string(g) + ".png"] = r6test::SolidPng(32, 32);
    // The layout goes into the files before the HUD starts, as the sheet does; FindLayout at the
    // end of the constructor checks that it can be found.
    const std::string layout = r6test::PcCharacterLayout(7, -1);
    files["ui/pc/layouts/characterwindow.txt"] = std::vector<uint8_t>(layout.begin(), layout.end());
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording,
                                    1920)) {
      return;
    }
    hud.uiScale = 1;
    view.open = true;
    view.name = U"Kael";
    view.guild = U"Lobos";
    view.level = 90;
    view.exp = 123456789;
    view.statPoints = 3;
    view.conquerorLevel = 2;
    view.hp = U"15000";
    view.skillGroupName = U"Cuerpo";
    for (int l = 0; l < 7; ++l) {
      r6m::CharacterView::Skill s;
      // Needs the started HUD, and the three icons/grade pictures added above.
      for (int g = 0; g < 3; ++g) s.grades[size_t(g)] = hud.Icon("grade" + std::to_string(g));
      // The seven rows go through grades 0, 1, 2, 3, 0, 1, 2 and show the levels M1 to M7. Only
      // the third row is cooling down, so a cooldown is drawn once beside six rows without one.
      s.grade = l % 4;
      s.level = U"M" + std::u32string(1, char32_t('1' + l));
      s.canRaise = true;
      s.cooldown = l == 2 ? 0.4f : 0;
      s.cooldownLeft = l == 2 ? 12 : 0;
      view.skills.push_back(s);
    }
    for (int i = 0; i < 12; ++i) view.supports.push_back({i, "pc/support", U"2", false});
    view.selectedSkill = 1;
    r6m::gDesktopPoint = 1;
    // Without the layout the window wouldn't be drawn in the look to be measured, so a missing one
    // counts as no scene.
    ready = r6m::FindLayout(hud, "characterwindow") != nullptr;
  }
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

// The page in the argument: 0 the sheet, 1 the skills, 2 the emotes.
void BM_DrawPcCharacter(benchmark::State& state) {
  // Each page gets a fresh Scene, and only the page number differs between the three runs.
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.view.page = int32_t(state.range(0));
  int submits = 0;
  for (auto _ : state) {
    r6m::DrawCharacterWindow(scene.hud, 0, scene.shaders, 1920, 1080, scene.view, scene.buttons);
    r6gfx::frame();
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["submits"] = double(submits);
  state.counters["skillSlots"] = double(scene.buttons.skillSlots.size());
}
// One run per page, reported separately with the page number behind the name.
BENCHMARK(BM_DrawPcCharacter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
