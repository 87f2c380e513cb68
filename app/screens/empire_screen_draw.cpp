// The empire choice's looks: the classic map beside a board with the flag and
// the typed description, and the kit look with flag cards and an information
// panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/screens/empire_screen.h"
#include "base/look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

constexpr float kShown = 0.001f;  // a weight at or below this is not drawn
// Names, colours and picture words share the index 0 to 2 for empires 1 to 3, which ShownIndex
// supplies.
constexpr const char32_t* kEmpireNames[3] = {U"Valkosa", U"Derrin", U"Ortel"};
constexpr uint32_t kEmpireColours[3] = {0xFF8A6A, 0xFFE27A, 0x9FD0FF};
constexpr uint32_t kDotColours[3] = {0xE0402C, 0xF2C43A, 0x3A7EE0};
constexpr const char* kKitColours[3] = {"red", "yellow", "blue"};

// Clamped before the subtraction, so the result can index the three-entry arrays whatever the view
// holds: 0 gives index 0 and 5 gives index 2.
int ShownIndex(const EmpireView& v) { return std::clamp(v.empire, 1, 3) - 1; }

// A sprite at `factor` times its size; its box even while it is invisible,
// so that a territory stays pressable at alpha 0.
Box SpriteAt(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name, float x,
             float y, float factor, float alpha) {
  const Hud::Sprite* sprite = hud.FindSprite(name);
  // The empty box has width 0, which DrawEmpireScreen treats as a control that can't be pressed.
  if (!sprite) return Box{};
  if (alpha > kShown)
    return hud.DrawSprite(view, shaders, name, x, y, factor, std::min(alpha, 1.0f));
  return Box{x, y, sprite->w * hud.uiScale * factor, sprite->h * hud.uiScale * factor};
}

// A plain rectangle is a rounded one with radius 0 and no border. It is flushed at once to keep
// its place in the drawing order, under the sprites that follow.
void Fill(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, uint32_t colour,
          float alpha) {
  hud.shapes.RoundRect(box, 0, Paint{colour, alpha}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
}

}  // namespace

void DrawEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const EmpireView& v, EmpireButtons& b) {
  // Cleared before any look runs, so a control that the chosen look doesn't place keeps width 0
  // instead of last frame's box.
  b = {};
  // The desktop and kit looks have functions of their own; any other answer falls through to the
  // classic look drawn here.
  const Look look = ChooseLook(hud, {"selectempirewindow"}, "ui/hud/login_panel");
  if (look == Look::Desktop) {
    DrawPcEmpire(hud, view, shaders, w, h, v, b);
    return;
  }
  if (look == Look::Kit) {
    DrawKitEmpire(hud, view, shaders, w, h, v, b);
    return;
  }
  // The scale is a divisor below, so one of 0 or less is replaced by 1.
  const float s = hud.uiScale > 0 ? hud.uiScale : 1;
  // The window in design units, which the scale turns back into pixels: 1600 by 900 at scale 2 is
  // laid out as 800 by 450.
  const float W = w / s, H = h / s;
  const DesignPlace design{0, 0, s};

  Fill(hud, view, shaders, Box{0, 0, w, h}, 0x000000, 1);
  hud.DrawSpriteTiled(view, shaders, "intro/pattern/background_pattern",
                      design.At(0, 28, W, H - 56), 1);
  hud.DrawSpriteIn(view, shaders, "intro/select/background_alpha", Box{0, 0, w, h}, 1);
  for (float y : {28.0f, H - 28}) {
    hud.DrawSpriteTiled(view, shaders, "intro/pattern/line_pattern", design.At(0, y, W, 128.0f / 3),
                        2.0f / 3);
  }

  // The left board: flag, description and the page, choose and back buttons.
  const float px = 40, py = (H - 314) / 2;
  hud.ClientBoard(view, shaders, design.At(px, py, 208, 314), false, true);
  Fill(hud, view, shaders, design.At(px + 24, py + 17, 159, 119), 0x000000, 1);
  const Box text = design.At(px + 10, py + 146, 189, 122);
  Fill(hud, view, shaders, text, 0x000000, 1);
  // Whole pixels and at least one, so the frame doesn't vanish at a small scale: 0.4 rounds to 0
  // and becomes 1. The dark top and left edges against the light bottom and right ones make the
  // text field look sunken.
  const float line = std::max(std::round(s), 1.0f);
  Fill(hud, view, shaders, Box{text.x, text.y, text.w, line}, 0x2A2521, 1);
  Fill(hud, view, shaders, Box{text.x, text.y, line, text.h}, 0x2A2521, 1);
  Fill(hud, view, shaders, Box{text.x, text.y + text.h - line, text.w, line}, 0xAAA6A1, 1);
  Fill(hud, view, shaders, Box{text.x + text.w - line, text.y, line, text.h}, 0xAAA6A1, 1);
  const char* flags[3] = {"intro/empire/empireflag_a", "intro/empire/empireflag_b",
                          "intro/empire/empireflag_c"};
  for (int k = 0; k < 3; ++k) {
    // The third group of weights, 6 to 8, belongs to the panel flags. While the empire changes,
    // the old and the new flag are both drawn in the same spot, one fading out as the other fades
    // in.
    const float alpha = v.weights[size_t(6 + k)];
    if (alpha > kShown) {
      hud.DrawSprite(view, shaders, flags[k], (px + 39.5f) * s, (py + 37) * s, 1, alpha);
    }
  }
  for (size_t i = 0; i < v.lines.size(); ++i) {
    hud.Text(hud.clientFont, v.lines[i], text.x + 7 * s, text.y + (15 + 16 * float(i)) * s,
             0xFFFFFF, false);
  }
  b.previousPage = hud.ClientButton(view, shaders, "public/small_button", text.x + 95 * s,
                                    text.y + 95 * s, U"Atrás", true, false);
  b.nextPage = hud.ClientButton(view, shaders, "public/small_button", text.x + 140 * s,
                                text.y + 95 * s, U"Siguiente", true, false);
  b.choose = hud.ClientButton(view, shaders, "public/large_button", (px + 14) * s, (py + 277) * s,
                              U"Elegir", true, false);
  b.back = hud.ClientButton(view, shaders, "public/large_button", (px + 105) * s, (py + 277) * s,
                            U"Salir", true, false);

  // The title and the map of the right area.
  const float d = std::min((W - 272) / 512, 0.62f);
  hud.DrawSprite(view, shaders, "empire/title", ((W + 264) / 2 - 256 * d) * s, 30 * s, d, 1);
  // The map's top follows the title's scale: at d = 0.62 it is 90 * 0.62 + 26 = 81.8.
  const float q = 90 * d + 26;
  // The smaller ratio wins, so the map fits both ways. At 800 by 450 the width would allow 528 /
  // 495 = 1.07 but the height only 336.2 / 368 = 0.91.
  const float e = std::min((W - 272) / 495, (H - 32 - q) / 368);
  const float ox = (W + 264) / 2 - 495 * e / 2, oy = q;
  // Places are given in the atlas's own units and scaled with it, so territories, flags and arrows
  // stay on their spots at any map size.
  auto piece = [&](const char* name, float a, float bb, float alpha) {
    return SpriteAt(hud, view, shaders, name, (ox + e * a) * s, (oy + e * bb) * s, e, alpha);
  };
  piece("intro/empire/atlas", 0, 0, 1);
  struct Territory {
    const char* area;
    float ax, ay;
    const char* flag;
    float fx, fy;
  };
  const Territory territories[3] = {
      {"intro/empire/empirearea_a", 43, 201, "intro/empire/empireareaflag_a", 167, 235},
      {"intro/empire/empirearea_b", 17, 16, "intro/empire/empireareaflag_b", 70, 42},
      {"intro/empire/empirearea_c", 314, 33, "intro/empire/empireareaflag_c", 357, 78},
  };
  for (int k = 0; k < 3; ++k) {
    const Territory& t = territories[k];
    // The box comes back even while the territory is invisible, so an empire not shown can still
    // be picked on the map. The flag's box is dropped: the territory alone takes the press.
    b.empires[size_t(k)] = piece(t.area, t.ax, t.ay, v.weights[size_t(k)]);
    piece(t.flag, t.fx, t.fy, v.weights[size_t(3 + k)]);
  }
  b.previousEmpire = piece("intro/select/left_button_01", 160, 340, 1);
  b.nextEmpire = piece("intro/select/right_button_01", 290, 340, 1);
  hud.FlushText(view, shaders);
}

void DrawKitEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const EmpireView& v, EmpireButtons& b) {
  const KitFrame f = KitFrameOf(w, h);
  // The frame's scale, for radii and border widths that are passed in pixels; positions go through
  // design.At instead.
  const float m = f.k;
  const UnitPlace design = FramePlace(f);
  const int shown = ShownIndex(v);

  Fill(hud, view, shaders, Box{0, 0, w, h}, 0x000000, 1);
  hud.DrawSpriteTiled(view, shaders, "intro/pattern/background_pattern", Box{0, 0, w, h}, 1);
  Fill(hud, view, shaders, Box{0, 0, w, h}, 0x0A0604, 0.55f);

  // Base, territories and frame all fill this one rectangle. The territory pictures are laid over
  // the base by weight, and the frame comes last so that it lies over them.
  const Box map = design.At(16, 90, 310, 221);
  hud.DrawPicture(view, shaders, "ui/hud/empire_map_base", map, 1);
  for (int k = 0; k < 3; ++k) {
    // Only the first three weights are used in this look; the flag cards switch at once through
    // the "_selected" name.
    const float alpha = v.weights[size_t(k)];
    if (alpha > kShown) {
      hud.DrawPicture(view, shaders, std::string("ui/hud/empire_area_") + kKitColours[k], map,
                      std::min(alpha, 1.0f));
    }
  }
  hud.DrawPicture(view, shaders, "ui/hud/empire_map_frame", map, 1);

  for (int k = 0; k < 3; ++k) {
    // Cards 72 wide in steps of 80 leave gaps of 8. They are the empires' press boxes here, as the
    // map takes no presses.
    b.empires[size_t(k)] = design.At(344 + 80 * float(k), 60, 72, 120);
    hud.DrawPicture(view, shaders,
                    std::string("ui/hud/empire_flag_") + kKitColours[k] +
                        (k == shown ? "_selected" : ""),
                    b.empires[size_t(k)], 1);
  }

  // The press box of 56 surrounds the arrow picture of 48 with a margin of 4 on each side, giving
  // a finger more room than the picture shows.
  b.previousEmpire = design.At(374, 196, 56, 56);
  b.nextEmpire = design.At(484, 196, 56, 56);
  hud.DrawPicture(view, shaders, "ui/hud/btn_arrow_left", design.At(378, 200, 48, 48), 1);
  hud.DrawPicture(view, shaders, "ui/hud/btn_arrow_right", design.At(488, 200, 48, 48), 1);
  for (int k = 0; k < 3; ++k) {
    // A radius of half the side makes the 7-unit square a round dot. Only the shown empire's dot
    // has its colour.
    hud.shapes.RoundRect(design.At(433.5f + 12 * float(k), 220.5f, 7, 7), 3.5f * m,
                         Paint{k == shown ? kDotColours[k] : 0x3A2E24, 1}, m, Paint{0x1A0C05, 1});
  }
  hud.shapes.Flush(view, shaders.shapesProgram);

  b.choose = design.At(357, 300, 200, 56);
  hud.DrawPicture(view, shaders, "ui/hud/btn_choose", b.choose, 1);
  hud.TextCentred(1, U"Elegir", b.choose.x + b.choose.w / 2, b.choose.y + b.choose.h / 2,
                  0xFFF1D6, false);
  b.back = design.At(16, 346, 112, 40);
  hud.DrawPicture(view, shaders, "ui/hud/btn_back", b.back, 1);
  hud.TextCentred(2, U"Volver", b.back.x + b.back.w / 2, b.back.y + b.back.h / 2, 0xF3E6C4,
                  false);

  // The information panel: the empire's name, the description and its pages.
  const float px = 598, py = 51;
  hud.DrawPicture(view, shaders, "ui/hud/empire_info_panel", design.At(px, py, 260, 300), 1);
  const Box header = design.At(px + 30, py + 12, 200, 36);
  hud.Nine(view, shaders, hud.Icon("ui/hud/empire_header"), header, 0.25f, 0.25f, 12 * m, 12 * m,
           1);
  hud.TextCentred(2, kEmpireNames[shown], header.x + header.w / 2, header.y + header.h / 2,
                  kEmpireColours[shown], false);
  // Lines after the twelfth are left out: the twelfth starts at 70 + 17 * 11 = 257, just above the
  // page buttons at 262.
  for (size_t i = 0; i < v.lines.size() && i < 12; ++i) {
    // A box without size, used only to turn the design position into pixels.
    const Box place = design.At(px + 22, py + 70 + 17 * float(i), 0, 0);
    hud.Text(13, v.lines[i], place.x, place.y, 0xF3E6C4, false);
  }
  b.previousPage = design.At(px + 70, py + 262, 36, 30);
  b.nextPage = design.At(px + 154, py + 262, 36, 30);
  hud.DrawPicture(view, shaders, "ui/hud/win_page_prev", design.At(px + 75, py + 264, 26, 26), 1);
  hud.DrawPicture(view, shaders, "ui/hud/win_page_next", design.At(px + 159, py + 264, 26, 26), 1);
  hud.FlushText(view, shaders);
}

namespace {

// A weight shows above 0.01: a fading picture is left out at its end.
bool Visible(float weight) { return weight > 0.01f; }

// The box a sprite takes at its own size from a corner; empty without it.
Box SpriteBox(const Hud& hud, const std::string& name, float x, float y) {
  const Hud::Sprite* sprite = hud.FindSprite(name);
  if (!sprite) return Box{};
  return Box{x, y, sprite->w * hud.uiScale, sprite->h * hud.uiScale};
}

}  // namespace

void DrawPcEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const EmpireView& v, EmpireButtons& b) {
  static constexpr const char kLetters[3] = {'a', 'b', 'c'};
  const float s = hud.uiScale;
  // The patterns are tiled a few hundred times a frame: their names are
  // made once and the Hud's answers for them kept.
  static const std::string kBackground = "intro/pattern/background_pattern";
  static const std::string kLine = "intro/pattern/line_pattern";
  static SpriteHint backgroundHint, lineHint;
  if (42 * s < h - 42 * s && w > 0) {
    // Tiles aren't cut at the lower end. At scale 1 and a height of 720 the last row runs from 554
    // to 682, 4 past the limit, and the line strip drawn next at 678 goes over it.
    for (float y = 42 * s; y < h - 42 * s; y += 128 * s) {
      for (float x = 0; x < w; x += 128 * s) {
        hud.DrawSpriteIn(view, shaders, kBackground, Box{x, y, 128 * s, 128 * s}, 1,
                         &backgroundHint);
      }
    }
  }
  if (w > 0) {
    // Both strips are 64 units high. The lower one starts 42 above the window's bottom, so its
    // last 22 units fall outside.
    for (const float y : {0.0f, h - 42 * s}) {
      for (float x = 0; x < w; x += 64 * s) {
        hud.DrawSpriteIn(view, shaders, kLine, Box{x, y, 64 * s, 64 * s}, 1, &lineHint);
      }
    }
  }
  // The same parts are always left to the code below.
  static LayoutState state = [] {
    LayoutState made;
    for (const char* name : {"BackGround", "Top_Line", "Bottom_Line", "Title", "EmpireArea_A",
                             "EmpireArea_C", "EmpireAreaFlag_A", "EmpireAreaFlag_C",
                             "EmpireFlag_A", "EmpireFlag_C"}) {
      made.skipped.insert(name);
    }
    return made;
  }();
  // Set on every call, unlike the skipped names, because the window's size or the scale may have
  // changed; the layout counts in unscaled units.
  state.screen = {w / s, h / s};
  const LayoutBoxes boxes = DrawLayout(hud, view, shaders, "selectempirewindow", 0, 0, state);

  const Box title = BoxNamed(boxes, "Title");
  const float whole[4] = {0, 0, 1, 1};
  const ScreenImage* picture = v.titlePicture.empty() ? nullptr : &hud.Icon(v.titlePicture);
  // Without a usable title picture the written title takes its place, so a language whose picture
  // is absent still gets a headline.
  if (picture && picture->texture != kNoPicture) {
    float tw = 1430 * s, th = 130 * s;
    // A narrow window limits the width to 95 percent, and dividing by 11 keeps the shape of 1430
    // by 130: at w = 1200 and scale 1 it becomes 1140 by about 104.
    if (tw > 0.95f * w) {
      tw = 0.95f * w;
      th = tw / 11;
    }
    hud.Image(view, shaders, *picture, Box{(w - tw) / 2, title.y + 10 * s, tw, th}, whole, 1,
              false);
  } else if (!v.title.empty()) {
    hud.Text(1, v.title, title.x + (title.w - hud.Width(1, v.title)) / 2, title.y + 0.35f * title.h,
             0xF2E2B0, true);
  }

  const Box atlas = BoxNamed(boxes, "Atlas");
  const Box areaA = BoxNamed(boxes, "EmpireArea_A"), areaC = BoxNamed(boxes, "EmpireArea_C");
  const Box flagA = BoxNamed(boxes, "EmpireAreaFlag_A"), flagC = BoxNamed(boxes, "EmpireAreaFlag_C");
  // Empires 1 and 3 take their corners from layout parts. Empire 2 is placed from the atlas
  // corner, with the same offsets as on the classic map.
  const float areaAt[3][2] = {
      {areaA.x, areaA.y}, {atlas.x + 17 * s, atlas.y + 16 * s}, {areaC.x, areaC.y}};
  const float flagAt[3][2] = {
      {flagA.x, flagA.y}, {atlas.x + 70 * s, atlas.y + 42 * s}, {flagC.x, flagC.y}};
  for (size_t e = 0; e < 3; ++e) {
    const std::string area = std::string("intro/empire/empirearea_") + kLetters[e];
    // The box is stored before the weight is tested, which keeps a faded territory pressable.
    b.empires[e] = SpriteBox(hud, area, areaAt[e][0], areaAt[e][1]);
    if (Visible(v.weights[e]) && b.empires[e].w > 0) {
      hud.DrawSpriteIn(view, shaders, area, b.empires[e], v.weights[e]);
    }
  }
  // A loop of its own, so that every flag is drawn after all the territories and none is covered
  // by a neighbour's.
  for (size_t e = 0; e < 3; ++e) {
    const std::string flag = std::string("intro/empire/empireareaflag_") + kLetters[e];
    const Box box = SpriteBox(hud, flag, flagAt[e][0], flagAt[e][1]);
    if (Visible(v.weights[3 + e]) && box.w > 0) {
      hud.DrawSpriteIn(view, shaders, flag, box, v.weights[3 + e]);
    }
  }
  // All three banners use this one box, so a change of empire cross-fades in place.
  const Box banner = BoxNamed(boxes, "EmpireFlag_A");
  for (size_t e = 0; e < 3; ++e) {
    if (!Visible(v.weights[6 + e])) continue;
    hud.DrawSpriteIn(view, shaders, std::string("intro/empire/empireflag_") + kLetters[e], banner,
                     v.weights[6 + e]);
  }
  const Box text = BoxNamed(boxes, "text_board");
  for (size_t i = 0; i < v.lines.size(); ++i) {
    hud.ClientText(v.lines[i], text.x + 6 * s, text.y + (11 + 16 * float(i)) * s, false, 0xFFFFFF);
  }
  // These boxes are taken from the layout's own parts, so the press areas follow the layout when
  // its parts move.
  b.previousPage = BoxNamed(boxes, "prev_text_button");
  b.nextPage = BoxNamed(boxes, "next_text_button");
  b.choose = BoxNamed(boxes, "select_button");
  b.back = BoxNamed(boxes, "exit_button");
  b.previousEmpire = BoxNamed(boxes, "left_button");
  b.nextEmpire = BoxNamed(boxes, "right_button");
  hud.FlushText(view, shaders);
}

}  // namespace r6m
