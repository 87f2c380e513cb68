// Every widget of the kit in both looks over generated art (widget_art.h),
// compared with reviewed images (golden_fixture.h).
#include <gtest/gtest.h>

#include "golden_fixture.h"
#include "widget_art.h"

namespace {

using r6m::Box;

// Draws the same scene twice, once for each look, and compares each result with its own stored
// image. The art, and for the classic look the desktop setting, must be in place before Create(),
// and drawing must come before Render().
class WidgetGolden : public r6test::GoldenTest {
 protected:
  WidgetGolden() {
    width = 480;
    height = 300;
  }

  // One window of each widget; the same calls in either look.
  void DrawAll() {
    r6m::Hud& h = hud;
    h.ClientBoard(0, shaders, Box{8, 16, 228, 150}, false, true);
    h.ClientTitleBar(0, shaders, 8, 16, 228, U"Inventario");
    // Three rows show the normal, pressed and disabled states. The wide buttons beside them ask
    // for 120 design pixels, well over the 60 of their sprite, so they take the sliced path.
    h.ClientButton(0, shaders, "public/btn", 24, 56, U"Aceptar", true, false);
    h.ClientButton(0, shaders, "public/btn", 24, 84, U"Pulsado", true, true);
    h.ClientButton(0, shaders, "public/btn", 24, 112, U"Inactivo", false, false);
    h.ClientButtonWide(0, shaders, "public/btn", 100, 56, 120, U"Guardar todo", true, false);
    h.ClientButtonWide(0, shaders, "public/btn", 100, 84, 120, U"Pulsado", true, true);
    h.ClientButtonWide(0, shaders, "public/btn", 100, 112, 120, U"Inactivo", false, false);
    h.ClientText(U"Texto a la izquierda", 24, 146, false, 0xE0E0E0);
    h.ClientText(U"centrado", 170, 146, true, 0xFFD84A);

    h.ClientBoard(0, shaders, Box{244, 8, 228, 100}, true, true);
    h.ClientGauge(0, shaders, 256, 24, 200, 0.3f, "red");
    // The gauges cover a part fill, a fraction past full and an empty one.
    h.ClientGauge(0, shaders, 256, 40, 200, 1.5f, "blue");
    h.ClientGauge(0, shaders, 256, 56, 200, 0, "red");
    h.ClientSlider(0, shaders, 256, 74, 0.4f);
    h.ClientSlider(0, shaders, 256, 90, 1);

    h.ClientBoard(0, shaders, Box{244, 116, 228, 176}, true, false);
    h.ClientHorizontalBar(0, shaders, 252, 196, 190);
    // Filled in by ClientScrollBar with its two button boxes, which this image test does not need.
    Box up, down;
    h.ClientScrollBar(0, shaders, 450, 124, 160, 0.4f, 0.3f, up, down);
    h.ClientText(U"Barra de separaci\u00f3n", 262, 206, false, 0xFFFFFF);

    h.ClientBoard(0, shaders, Box{8, 174, 228, 118}, false, false);
    h.ClientHorizontalBar(0, shaders, 20, 190, 204);
    // Position 1 with a thumb share of 0.05 puts a thumb of minimum length at the very end: 70 *
    // 0.05 is under both looks' minimum.
    h.ClientScrollBar(0, shaders, 210, 214, 70, 1, 0.05f, up, down);
    h.ClientText(U"Sin relleno", 24, 240, false, 0xB0DFB4);

    h.HpHalo(Box{404, 150, 40, 36}, 0.8);
    h.Bar(Box{252, 152, 130, 12}, 0.6f, false, 0xD03030, 0xFFFFFF);
    h.Bar(Box{252, 172, 130, 12}, 0.35f, true, 0x3070E0, 0xC0C0C0);
    h.Bar(Box{408, 160, 32, 16}, 1, false, 0x30B040, 0xFFE080);
    // Bars and halo are collected in a batch and labels in the fonts, so both must be flushed
    // before Render(). Shapes go first, which keeps the text on top.
    h.shapes.Flush(0, shaders.shapesProgram);
    h.FlushText(0, shaders);
  }
};

TEST_F(WidgetGolden, KitLook) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  Create();
  DrawAll();
  Compare("widgets_kit", Render());
}

TEST_F(WidgetGolden, ClassicLook) {
  r6test::AddKitArt(files);  // present, but a desktop without the new look is classic
  r6test::AddClassicArt(files);
  // A value other than 0 stands for a desktop. It is set before Create() so that the HUD is built
  // with it.
  r6m::gDesktopPoint = 1;
  Create();
  DrawAll();
  Compare("widgets_classic", Render());
}

}  // namespace
