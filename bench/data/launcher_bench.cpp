// One patch-screen frame on the recording renderer: the desktop page while
// downloading, with four news items and an open sheet of 60 body lines, and
// the phone's news list with the same sheet. Caches warm, and with the wrap
// cache emptied before every frame. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "data/launcher/launcher.h"
#include "gfx/gfx.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, because the stream iterator starts out equal
// to its end. Scene tests for that to detect missing fonts.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Write callback for stb. The context is the Bytes that Png passes in, and each call adds to its
// end, so the image comes out whole however many pieces it is handed over in.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Encodes one flat RGBA picture in memory, with every byte, alpha included, at 0xC0. The last
// argument to stb is the row stride in bytes, 384 for a width of 96.
Bytes Png(int w, int h) {
  const std::vector<uint8_t> pixels(size_t(w) * h * 4, 0xC0);
  Bytes out;
  stbi_write_png_to_func(Append, &out, w, h, 4, pixels.data(), w * 4);
  return out;
}

void Quiet(bool, const char*) {}

// Everything a patch-screen frame needs, held in memory so that drawing reads no files. The
// constructor returns early on failure and leaves ready false, which callers must check before
// calling Frame.
struct Scene {
  r6m::HudShaders shaders;
  r6m::Launcher launcher;
  std::map<std::string, Bytes> files;
  std::vector<r6m::NewsItem> items;
  r6m::LauncherView view;
  r6m::LauncherButtons buttons;
  bool ready = false;

  Scene() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.limits.transientVbSize = 16u << 20;
    init.log = Quiet;
    std::string error;
    // The order matters: the shaders are created only once the renderer is up, and whichever step
    // fails leaves its reason in the shared error string.
    if (!r6gfx::init(init, error) || !r6m::CreateHudShaders(shaders, error)) {
      std::fprintf(stderr, "renderer: %s\n", error.c_str());
      return;
    }
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    files["fonts/NotoSans-400.ttf"] = ReadFile(dejavu + "DejaVuSans.ttf");
    files["fonts/NotoSans-700.ttf"] = ReadFile(dejavu + "DejaVuSans-Bold.ttf");
    files["fonts/Marcellus-400.ttf"] = ReadFile(dejavu + "DejaVuSerif.ttf");
    // An empty entry here means the font could not be read, so the scene stays not ready and the
    // benchmarks are skipped.
    if (files["fonts/NotoSans-400.ttf"].empty()) {
      std::fprintf(stderr, "DejaVu fonts missing (fonts-dejavu-core)\n");
      return;
    }
    for (const char* name :
         {"bg", "bg_news", "vignette", "sheet", "tear_top", "tear_bottom", "frame_edge",
          "frame_side", "frame_corner", "button", "button_hover", "sec", "sec_hover", "sec_red",
          "sec_red_hover", "orb", "orb_hover", "track", "fill_red", "fill_gold", "fill_count",
          "bar_shine", "bar_cap", "kind0", "kind1", "kind2", "kind3", "kind0_icon", "kind1_icon",
          "kind2_icon", "kind3_icon", "spin_outer", "spin_inner", "flourish", "logo", "hero",
          "hero_glow", "medallion", "medallion_plain", "diamond", "icon_retry", "icon_warning",
          "icon_news", "icon_close", "icon_link", "dot", "play", "play_hover", "play_off",
          "play_glow"}) {
      files[std::string("ui/launcher/") + name + ".png"] = Png(96, 96);
    }
    // About three lines each in the sheet: some 60 lines of body.
    const std::u32string paragraph =
        U"Llega el invierno con nuevas zonas nevadas, monturas de hielo y una mazmorra helada "
        U"para los grupos más valientes; los personajes que entren durante la primera semana "
        U"reciben un abrigo de pieles y un cofre con materiales para mejorar su equipo.";
    // Dates fall by one per item, the kinds run from 0 to 3 so each item has a different one, and
    // the titles end in A to D, so no two titles are the same text.
    for (int i = 0; i < 4; ++i) {
      r6m::NewsItem item;
      item.date = 20240110 - i;
      item.dateText = U"10/1/2024";
      item.kind = i;
      item.title = U"Gran actualización de invierno " + std::u32string(1, U'A' + i);
      for (int p = 0; p < 20; ++p) item.body.push_back(paragraph);
      item.link = "https://example.org/";
      items.push_back(std::move(item));
    }
    // The view is filled once with fixed values. Between frames only newsListOpen changes, so
    // successive frames of one layout get the same input.
    view.phase = 1;
    view.totalProgress = 0.42f;
    view.fileProgress = 0.4f;
    view.totalPercent = U"42,0 %";
    view.filePercent = U"40,0 %";
    view.fileCount = U"812 / 2.000";
    view.sizeText = U"84,0 / 200,0 MB";
    view.doneSize = U"84,0 MB";
    view.totalSize = U"200,0 MB";
    view.speed = U"12,4 MB/s";
    view.timeLeft = U"10 s";
    view.buildText = U"2025-01-05";
    view.newsLoading = false;
    // Opens the sheet of the first item, already scrolled, in both layouts.
    view.openItem = 0;
    view.sheetScroll = 300;
    // The clock stands still: Frame never advances it, so whatever the launcher draws from this
    // time looks the same in each frame.
    view.time = 1.25;
    // Set last, so it is true only when every step above was reached.
    ready = true;
  }
  // The launcher and the shaders are released while the renderer still exists; shutdown has to
  // come last.
  ~Scene() {
    launcher.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6gfx::shutdown();
  }

  // Draws and ends one frame. The phone flag picks the layout, the open news list and the screen
  // size together: 896 by 414 for the phone, 1920 by 1080 for the desktop.
  void Frame(bool phone) {
    view.newsListOpen = phone;
    launcher.DrawLayout(
        phone, 4, shaders,
        [this](const std::string& path) {
          // Looks pictures and fonts up in the map by path. An unknown path returns empty bytes
          // instead of adding an entry, as operator[] would.
          auto it = files.find(path);
          return it == files.end() ? Bytes() : it->second;
        },
        phone ? 896 : 1920, phone ? 414 : 1080, view, items, buttons);
    r6gfx::frame();
  }
};

// Built on first use and shared by all four benchmarks. The library may call a benchmark function
// several times while it settles on an iteration count, and this keeps the setup from being
// repeated.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Common body of the four benchmarks. The untimed frame before the loop is needed even though the
// scene is shared, since the previous benchmark may have drawn the other layout.
void Run(benchmark::State& state, bool phone, bool coldWraps) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no scene");
  scene.Frame(phone);  // pictures, fonts and glyphs loaded
  for (auto _ : state) {
    // Emptying the cache happens inside the timed loop, so its cost is part of the cold figures.
    if (coldWraps) scene.launcher.wraps.clear();
    scene.Frame(phone);
  }
  // A plain counter, reported as it stands and not divided by the number of iterations.
  state.counters["draws"] = double(r6gfx::getStats()->numDraw);
}

// Each frame includes the recorder's own end-of-frame work.
void BM_DesktopFrame(benchmark::State& state) { Run(state, false, false); }
void BM_DesktopFrameWrapsEmptied(benchmark::State& state) { Run(state, false, true); }
void BM_PhoneFrame(benchmark::State& state) { Run(state, true, false); }
void BM_PhoneFrameWrapsEmptied(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopFrameWrapsEmptied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhoneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhoneFrameWrapsEmptied)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
