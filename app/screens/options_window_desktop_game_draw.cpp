// The desktop look's game options page: tabs, the category list, the
// scrolled content area with its scroll bar.
#include <algorithm>
#include <string>

#include "app/screens/options_window_desktop_draw.h"
#include "ui/layouts/layout_file.h"

namespace r6m::pc_options {

namespace {

constexpr float kViewHeight = 324;  // the content area's height, design units

constexpr const char32_t* kTypes[3] = {U"Juego", U"Gráficos", U"Sonido"};
constexpr const char* kTypePictures[3] = {"first_title", "middle_title", "end_title"};
constexpr float kTypeX[3] = {21, 146, 270};
constexpr float kTypeW[3] = {122, 120, 122};
constexpr int kCount[3] = {2, 4, 1};
constexpr const char32_t* kCategories[12] = {
    U"General", U"Recoger", nullptr,      nullptr,   U"General", U"Interfaz",
    U"Rendimiento", U"Avanzado", U"General", nullptr, nullptr,  nullptr};

void Picture(const Painter& p, const std::string& name, const Box& box) {
  p.hud.Image(p.view, p.shaders, p.hud.Icon(name), box, kWholePicture, 1, false);
}

// The content's height in design units: the lowest element's bottom (at
// least 20 units high) plus 8; 0 without the layout.
float ContentHeight(Hud& hud, const std::string& layout) {
  const std::vector<UiElement>* elements = FindLayout(hud, layout);
  if (!elements) return 0;
  float height = 0;
  for (const UiElement& e : *elements) {
    if (e.depth <= 0 || e.name == "window") continue;
    height = std::max(height, e.box.y + std::max(e.box.h, 20.0f) + 8);
  }
  return height;
}

}  // namespace

void DrawGameOptionsPage(const Painter& p, float screenW, float screenH, const r6app::OptionsView& v,
                         OptionsButtons& b) {
  Hud& hud = p.hud;
  const float s = p.s;
  const Box window = PlaceWindow(v, 3, screenW, screenH, 494, 401, s);
  b.window = window;
  const float left = window.x, top = window.y;
  hud.ClientBoard(p.view, p.shaders, window, false, true);
  b.close = hud.ClientTitleBar(p.view, p.shaders, left + 8 * s, top + 8 * s, 478,
                               Shown(p, hud.Say("GAMEOPTION_TITLE")));

  const int t = std::clamp(v.pc_tab, 0, 2);
  for (int j = 0; j < 3; ++j) {
    const Box box{left + kTypeX[j] * s, top + 40 * s, kTypeW[j] * s, 24 * s};
    Picture(p, std::string("ui/gameoption/") + kTypePictures[j] + (j == t ? "_2" : "_0"), box);
    hud.ClientText(Shown(p, kTypes[j]), box.x + box.w / 2, box.y + box.h / 2, true,
                   j == t ? kWhite : kDimLabel);
    b.pc_tab[size_t(j)] = box;
  }
  Picture(p, "ui/gameoption/bg", Box{left + 8 * s, top + 65 * s, 476 * s, 326 * s});

  const int n = std::max(kCount[t], 1);
  const int c = std::clamp(v.pc_category, 0, n - 1);
  for (int k = 0; k < n; ++k) {
    const Box box{left + 15 * s, top + (75 + 30 * float(k)) * s, 153 * s, 25 * s};
    Picture(p, k == c ? "ui/gameoption/category_2" : "ui/gameoption/category_0", box);
    hud.ClientText(Shown(p, kCategories[4 * t + k]), box.x + box.w / 2, box.y + box.h / 2,
                   true, k == c ? kWhite : kDimLabel);
    b.pc_category[size_t(k)] = box;
  }

  Content area;
  area.cx = left + 179 * s;
  area.cy = top + 68 * s;
  b.scroll_area = Box{area.cx, area.cy, 300 * s, kViewHeight * s};

  // The raw tab picks the content: below 1 is the game tab, 1 the graphics
  // tab, anything else the sound tab.
  // The advanced category is drawn in code: seven radio rows of 65 units,
  // then the camera sensitivity's title and slider (52 units), and a margin.
  float height = 7 * 65 + 52 + 8;
  if (!(v.pc_tab == 1 && c == 3)) {
    height = ContentHeight(hud, "game_option_" + std::to_string(t) + "_" + std::to_string(c));
    // The game tab's general category draws rows of its own below its layout.
    if (v.pc_tab < 1 && c == 0) height = std::max(height, 693.0f);
  }
  b.content_height = height;

  const float range = std::max(height - kViewHeight, 0.0f);
  const float sc = std::clamp(v.scroll, 0.0f, range);
  area.top = area.cy - sc * s;
  area.clipTop = area.cy;
  area.clipBottom = area.cy + kViewHeight * s;
  DrawCategory(p, v.pc_tab, c, area, v, b);

  if (height > kViewHeight) {
    const float x = area.cx + 291 * s, cy = area.cy;
    const std::string bar = "ui/gameoption/scrollbar/";
    Picture(p, bar + "scroll_top", Box{x, cy, 9 * s, 2 * s});
    Picture(p, bar + "scroll_mid", Box{x, cy + 2 * s, 9 * s, 315 * s});
    Picture(p, bar + "scroll_bottom", Box{x, cy + 317 * s, 9 * s, 2 * s});
    const float th = std::max(24.0f, 319 * kViewHeight / height);
    const float ty = cy + (319 - th) * sc / std::max(range, 1.0f) * s;
    Picture(p, bar + "scrollbar_top", Box{x, ty, 9 * s, 7 * s});
    Picture(p, bar + "scrollbar_scale", Box{x, ty + 7 * s, 9 * s, (th - 13) * s});
    Picture(p, bar + "scrollbar_mid", Box{x, ty + (th / 2 - 3.5f) * s, 9 * s, 7 * s});
    Picture(p, bar + "scrollbar_bottom", Box{x, ty + (th - 6) * s, 9 * s, 6 * s});
  }
  hud.FlushText(p.view, p.shaders);
}

}  // namespace r6m::pc_options
