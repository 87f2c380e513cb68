// The build window's and the placement bar's looks: centred kit panels in
// design units, scaled to the screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/social/build.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace build_draw {

constexpr uint32_t kHeaderColour = 0xFFE8B0, kLabelColour = 0xC8B48C, kWhite = 0xFFFFFF;
constexpr uint32_t kDisabled = 0xA0A0A0, kGreen = 0x9BFF9B, kRed = 0xFF6B6B;
constexpr float kWholeUv[4] = {0, 0, 1, 1};

using Pen = r6m::FolderPen;

// The HUD's scale and client font for one window's drawing, put back after.
struct ScaleAndFont {
  r6m::Hud& hud;
  float scale;
  int font;
  // The old scale and font are saved in the initialiser list, before the body overwrites them.
  ScaleAndFont(r6m::Hud& h, float a) : hud(h), scale(h.uiScale), font(h.clientFont) {
    hud.uiScale = a;
    hud.clientFont = 11;
  }
  // Restoring in the destructor covers every way out of the drawing function.
  ~ScaleAndFont() {
    hud.uiScale = scale;
    hud.clientFont = font;
  }
};

void List(const Pen& p, const BuildView& v, BuildButtons& b) {
  r6m::Hud& hud = p.hud;
  hud.shapes.RoundRect(p.At(18, 80, 254, 228), 0, r6m::Paint{0x000000, 0.45f}, 0, r6m::Paint{});
  const int32_t rows = int32_t(v.rows.size());
  for (int32_t i = 0; i < kBuildRows; ++i) {
    const int32_t k = v.firstRow + i;
    if (k < 0 || k >= rows) continue;
    // Only slots with a building get a box; the rest keep the empty one from the clearing in
    // DrawBuild. Slot 2 starts at 82 + 64 = 146.
    b.rows[size_t(i)] = p.At(20, 82 + 32 * float(i), 232, 32);
    // Compared by table index, so the highlight follows the building when the list scrolls.
    if (v.rows[size_t(k)].index == v.selected) {
      hud.shapes.RoundRect(b.rows[size_t(i)], 0, r6m::Paint{0x3A5A9A, 0.6f}, 0, r6m::Paint{});
    }
  }
  // The backdrop and highlight go out before the names are drawn over them, which is why the rows
  // are walked twice.
  hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  for (int32_t i = 0; i < kBuildRows; ++i) {
    const int32_t k = v.firstRow + i;
    if (k < 0 || k >= rows) continue;
    p.Left(v.rows[size_t(k)].name, 28, 82 + 32 * float(i) + 16, kWhite);
  }
  // From 0 at the top to 1 at the bottom: ten rows starting at row 3 give 3 / 3 = 1. Testing for
  // eight rows keeps the divisor from being 0 at seven.
  const float position = rows >= 8 ? float(v.firstRow) / float(rows - kBuildRows) : 0;
  // The thumb is the share of rows in sight, 0.7 for ten rows, and the full length for an empty
  // list.
  const float thumb = rows == 0 ? 1 : std::min(float(kBuildRows) / float(rows), 1.0f);
  // This call takes screen coordinates, so the pen's origin and scale are applied by hand. The
  // height of 224 is seven rows of 32.
  hud.ClientScrollBar(p.view, p.shaders, p.x + 254 * p.s, p.y + 82 * p.s, 224, position,
                      thumb, b.scrollUp, b.scrollDown);
}

void Chosen(const Pen& p, const BuildView& v, BuildButtons& b) {
  p.Nine("char_section_header", p.At(290, 44, 252, 24), 12);
  p.Centred(v.name, 416, 56, kHeaderColour);
  p.Left(U"Precio", 290, 88, kLabelColour);
  p.Right(v.price, 542, 88, 0xFFF3C1);
  p.Left(U"Materiales", 290, 112, kLabelColour);
  for (size_t j = 0; j < 3; ++j) {
    // The view may still hold the picture and count of an earlier building in an absent slot.
    if (!v.materialPresent[j]) continue;
    const float x = 290 + 82 * float(j);
    p.Nine("win_cell", p.At(x, 124, 40, 40), 7);
    p.hud.Image(p.view, p.shaders, p.hud.Icon(v.materialPictures[j]), p.At(x + 4, 128, 32, 32),
                kWholeUv, 1, false);
    // Centred under its cell: the second cell starts at 372 and is 40 wide, so its middle is 392.
    p.Centred(v.materialCounts[j], 310 + 82 * float(j), 176, v.materialEnough[j] ? kGreen : kRed);
  }
  p.Left(U"Giro", 290, 206, kLabelColour);
  const char* turn = v.canTurn ? "win_button" : "win_button_disabled";
  const uint32_t label = v.canTurn ? kWhite : kDisabled;
  // The turn buttons keep their boxes when disabled; a press then changes nothing, because
  // TurnBuilding returns the same angle for a limit of 0 or less.
  b.turnLeft = p.Button(turn, U"<", label, 360, 194, 40, 26);
  b.turnRight = p.Button(turn, U">", label, 460, 194, 40, 26);
  p.Centred(v.rotationText, 430, 207, kWhite);
  if (v.onOwnLand) {
    p.Centred(U"Se construye donde estás parado.", 416, 240, 0xD8C8A8);
  } else {
    p.Centred(U"Ponte dentro de tu terreno.", 416, 240, 0xFF9B9B);
  }
  b.place = p.Button(v.onOwnLand ? "win_button_main" : "win_button_disabled", U"Colocar",
                     v.onOwnLand ? kWhite : kDisabled, 290, 278, 252, 36);
}

}  // namespace build_draw

void DrawBuild(BuildState& state, const r6m::WindowContext& c) {
  using namespace build_draw;
  BuildButtons& b = state.buttons;
  // Cleared before the early returns, so a window that is not drawn leaves no boxes from an
  // earlier frame to press.
  b = {};
  const BuildView& v = state.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the kit's pictures.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float s = hud.uiScale;
  // The largest factor at which the 560 by 340 panel and a small margin fit, capped at 1.25. At
  // scale 2 on 1000 by 600, height allows 294 / 340 = 0.86 and width 492 / 560 = 0.88, so 0.86 is
  // used.
  const float f = std::min({(c.height / s - 6) / 340, (c.width / s - 8) / 560, 1.25f});
  const float a = r6m::WindowScale(s, f);
  // Rounded to whole pixels, and held at 0 so that a panel wider than the screen keeps its left
  // edge in view.
  const float x0 = std::max(0.0f, std::round((c.width - 560 * a) / 2));
  const float y0 = std::max(0.0f, std::round((c.height - 340 * a) / 2));
  // Must be a named object: a temporary would restore the old scale at once. The scale in `s` is
  // read before this changes it.
  const ScaleAndFont scaled(hud, a);
  const Pen p = r6m::KitPen(hud, c.view, *c.shaders, x0, y0, a);
  b.window = p.At(0, 0, 560, 340);
  p.Nine("win_panel", b.window, 16);
  const r6m::Box close = hud.ClientTitleBar(c.view, *c.shaders, x0 + 10 * a, y0 + 9 * a, 540, U"Construir");
  // The press area is 10 design units wider on each side than the picture. Without the width test,
  // a missing button would still get a 20-unit area.
  if (close.w > 0) b.close = r6m::Box{close.x - 10 * a, close.y - 10 * a, close.w + 20 * a, close.h + 20 * a};
  // Ends at 500, short of the 540-wide title bar, to leave the right end to the close button.
  b.titleBar = p.At(10, 9, 490, 26);
  const char32_t* tabs[3] = {U"Principal", U"Instalaciones", U"Objetos"};
  for (int32_t n = 0; n < 3; ++n) {
    const bool current = n == v.category;
    // Tabs start at 18, 104 and 190; the last ends at 272, level with the list's right edge.
    const float x = 18 + 86 * float(n);
    b.tabs[size_t(n)] = p.At(x, 44, 82, 30);
    p.Nine(current ? "win_tab_active" : "win_tab", b.tabs[size_t(n)], 10);
    p.Centred(tabs[n], x + 41, 59, current ? 0xFFE8B0 : kLabelColour);
  }
  List(p, v, b);
  // UpdateBuild has already turned an index outside the table into -1, so this one test is enough.
  if (v.selected < 0) {
    p.Centred(U"Elige un edificio", 416, 170, 0xB0B0B0);
  } else {
    Chosen(p, v, b);
  }
  hud.FlushText(c.view, *c.shaders);
}

void DrawBuildPlacer(BuildState& state, const r6m::WindowContext& c) {
  using namespace build_draw;
  BuildPlaceButtons& b = state.placerButtons;
  // As in DrawBuild, a closed bar must leave no boxes behind.
  b = {};
  const BuildPlaceView& v = state.placer;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the kit's pictures.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float s = hud.uiScale;
  // Only the width limits the bar, since it is just 92 units high: at scale 1 on a screen 500
  // wide, 492 / 600 gives 0.82.
  const float f = std::min((c.width / s - 8) / 600, 1.2f);
  const float a = r6m::WindowScale(s, f);
  const float x0 = std::max(std::round((c.width - 600 * a) / 2), 0.0f);
  const ScaleAndFont scaled(hud, a);
  const Pen p = r6m::KitPen(hud, c.view, *c.shaders, x0, 6 * a, a);
  b.bar = p.At(0, 0, 600, 92);
  p.Nine("win_panel", b.bar, 16);
  p.Left(v.name, 18, 22, kHeaderColour);
  p.Right(v.message, 582, 22, v.valid ? kGreen : kRed);
  b.left = p.Button("win_button", U"<", kWhite, 18, 44, 44, 34);
  b.up = p.Button("win_button", U"^", kWhite, 66, 44, 44, 34);
  b.down = p.Button("win_button", U"v", kWhite, 114, 44, 44, 34);
  b.right = p.Button("win_button", U">", kWhite, 162, 44, 44, 34);
  b.turnLeft = p.Button("win_button", U"Girar <", kWhite, 226, 44, 70, 34);
  b.turnRight = p.Button("win_button", U"Girar >", kWhite, 300, 44, 70, 34);
  b.accept = p.Button("win_button_main", U"Aceptar", kWhite, 392, 44, 100, 34);
  b.cancel = p.Button("win_button", U"Cancelar", kWhite, 498, 44, 84, 34);
  // Queued text goes out while `scaled` is still alive, before the HUD gets its old scale and font
  // back.
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
