/*
 * Runs one fuzz input through the layout parser and the drawing code, and traps when a rule about
 * the result is broken. The first byte switches the drawing options and the rest is the layout
 * text, which is parsed here for its names and also served to the Hud as a file. Renderer and Hud
 * are built on the first call and kept, so whatever an input changes in them has to be set again
 * before the next draw.
 */
#include "tests/ui/layouts/fuzz/layout_fuzz.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace r6fuzz {

namespace {

void Quiet(bool, const char*) {}

std::string gLayout;  // the input's layout file
double gSeconds = 0;
// The time stands still within an input, so the same bytes draw the same frame.
double Clock() { return gSeconds; }

// The renderer and a Hud with fonts and a few sprites, made once.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  // The loader returns copies of these, and it reaches them through this, so a Scene must not move
  // once it is built.
  std::vector<uint8_t> face, picture, sheet;

  Scene() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.limits.transientVbSize = 16u << 20;
    init.log = Quiet;
    // Misuse is counted instead of ending the process, and RunLayoutInput checks the count after
    // each frame.
    init.abortOnMisuse = false;
    std::string error;
    if (!r6gfx::init(init, error) || !r6m::CreateHudShaders(shaders, error)) __builtin_trap();
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    face.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    picture = r6test::SolidPng(16, 16);
    std::string lines;
    for (const char* name : {"layout/a", "layout/b", "layout/c", "public/close_button_01",
                             "pattern/thinboardgold/thinboard_line_top_gold"}) {
      lines += std::string(name) + " fuzz/sheet.png 0 0 8 8 16 16\n";
    }
    sheet.assign(lines.begin(), lines.end());
    r6m::SystemFontFolders().clear();
    if (!hud.Create(
            [this](const std::string& path) -> std::vector<uint8_t> {
              if (path.starts_with("fonts/")) return face;
              if (path == "ui/fuzz/sheet.png") return picture;
              if (path == "ui/pc/sprites.txt") return sheet;
              if (path == "ui/pc/layouts/fuzz.txt") return {gLayout.begin(), gLayout.end()};
              return {};
            },
            600, error)) {
      __builtin_trap();
    }
  }
};

}  // namespace

void RunLayoutInput(const uint8_t* data, size_t size) {
  static Scene scene;
  if (size == 0) return;
  const uint8_t flags = data[0];
  gLayout.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  gSeconds = flags & 128 ? 1e9 + 0.37 : 12.34;
  r6m::Hud& hud = scene.hud;
  // Without this the Hud could draw the layout kept from the previous input, whose names would not
  // match the elements parsed below.
  hud.layouts.clear();
  hud.uiScale = flags & 64 ? 1.5f : 1;

  const std::vector<r6m::UiElement> elements = r6m::ParseLayout(gLayout);
  r6m::LayoutState state;
  state.clock = Clock;
  state.tileExpanded = flags & 1;
  state.solidBars = flags & 2;
  if (flags & 4) state.clipTop = 50, state.clipBottom = 400;
  if (flags & 8) state.screen = {2560, 1440};
  hud.pointerX = hud.pointerY = -1;
  hud.hotBox = {};
  hud.pointerDown = flags & 16;
  if ((flags & 16) && !elements.empty()) {
    const r6m::Box& b = elements[0].box;
    // One pixel inside the first element's corner, with its box already hot, so the pressed state
    // is reached.
    hud.pointerX = b.x + 1, hud.pointerY = b.y + 1;
    hud.hotBox = b;
  }
  // The transparent comparison lets the check below look up a string_view.
  std::set<std::string, std::less<>> names;
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string& name = elements[i].name;
    names.insert(name);
    if (!(flags & 32)) continue;
    // The different strides make states overlap: element 3 is skipped, has a text and is moved.
    // States go by name, so elements with the same name share them.
    if (i % 3 == 0) state.skipped.insert(name);
    if (i % 5 == 1) state.hidden.insert(name);
    if (i % 4 == 2) state.down.insert(name);
    if (i % 2 == 1) state.texts[name] = i % 4 == 1 ? U"" : U"Texto";
    if (i % 7 == 3) state.offsets[name] = {-5, 7.5f};
  }

  const r6m::LayoutBoxes boxes = r6m::DrawLayout(hud, 0, scene.shaders, "fuzz", 3, 4, state);
  r6gfx::frame();
  if (r6gfx::misuseCount() != 0) __builtin_trap();
  // Every box is an element's, a title bar's close button or a cell or slot.
  for (const auto& [name, box] : boxes) {
    if (names.count(name)) continue;
    // A name such as "board#3" is cut at its last mark, and "board" must be an element.
    const size_t mark = name.find_last_of(".#");
    if (mark == std::string::npos || !names.count(std::string_view(name).substr(0, mark))) {
      __builtin_trap();
    }
  }
  // The first element is neither in a skipped subtree nor, without a band, clipped.
  if (elements.empty() ? !boxes.empty() : boxes.empty() && !(flags & 4)) __builtin_trap();
}

}  // namespace r6fuzz
