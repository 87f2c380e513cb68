// The death screen in its three looks and the on-screen keyboard with and
// without its own art, over generated art, drawn by OpenGL on a headless
// context (Mesa llvmpipe) and compared with reviewed images.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/hud/typing_line.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/death_screen.h"
#include "ui/hud/keyboard.h"
#include "ui/hud/main_hud.h"

namespace {

using r6test::Canvas;
using r6test::Framed;

// A disc of `fill` inside a ring of `edge` on a clear square.
Canvas Disc(int size, uint32_t edge, uint32_t fill) {
  Canvas c(size, size, 0);
  const float r = float(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
      if (d < r - 3) c.Set(x, y, fill);
      else if (d < r) c.Set(x, y, edge);
    }
  }
  return c;
}

class DeathGolden : public r6test::GoldenTest {
 protected:
  DeathGolden() {
    width = 640;
    height = 402;
  }
  void Draw(float hereWait, float townWait, float waitMax) {
    r6m::HudData d;
    d.maxHp = 100, d.dead = true;
    d.restartHereWait = hereWait, d.restartTownWait = townWait;
    m.deathWaitMax = waitMax;
    const r6m::HudPlayerState state = r6m::HudPlayerStateOf(d);
    r6m::DrawDeath(r6m::PanelPass{m, hud, 0, shaders, float(width), float(height), d, state, 0});
    hud.shapes.Flush(0, shaders.shapesProgram);
    hud.FlushText(0, shaders);
  }
  r6m::MainHud m;
};

// The kit look 3.5 s into a 10 s town wait: the vignette, the ring's 65 %
// sector from the top clockwise with "7", restart here available, the town
// button dimmed.
TEST_F(DeathGolden, KitLook) {
  Canvas vignette(64, 64, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
      if (edge < 10) vignette.Set(x, y, 0x80000000u | uint32_t(160 - 16 * edge));
    }
  }
  files["ui/hud/death_vignette.png"] = vignette.Png();
  files["ui/hud/death_ring_track.png"] = Disc(64, 0x604030FF, 0x20181080).Png();
  files["ui/hud/death_ring_fill.png"] = Disc(64, 0xFFC060FF, 0xC04020FF).Png();
  files["ui/hud/death_button.png"] = Framed(110, 28, 3, 0xF0C070FF, 0x6A2A18FF).Png();
  files["ui/hud/death_button_pressed.png"] = Framed(110, 28, 3, 0x807060FF, 0x302820FF).Png();
  Create();
  Draw(-1, 6.5f, 10);
  Compare("death_kit", Render());
}

// The classic panel: restart here waiting with "(3)" for 2.2 s, the town available.
TEST_F(DeathGolden, ClassicLook) {
  Create();
  hud.uiScale = 1;
  Draw(2.2f, 0, 0);
  Compare("death_classic", Render());
}

// The desktop board beside a party list: restart here available, the town
// button's waiting sprite with "4" at its right.
TEST_F(DeathGolden, DesktopLook) {
  r6test::AddClassicArt(files);
  std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
  Canvas buttons(180, 50, 0);
  buttons.Rect(0, 0, 180, 25, 0x705020FF);
  buttons.Frame(0, 0, 180, 25, 2, 0xE0B060FF);
  buttons.Rect(0, 25, 180, 25, 0x403830FF);
  buttons.Frame(0, 25, 180, 25, 2, 0x807868FF);
  files["ui/classic/xlarge.png"] = buttons.Png();
  sheet += "public/xlarge_button_01 classic/xlarge.png 0 0 180 25 180 50\n";
  sheet += "public/xlarge_button_03 classic/xlarge.png 0 25 180 50 180 50\n";
  files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  r6m::gDesktopPoint = 1;
  Create();
  hud.uiScale = 1;
  hud.interfaceStrings["RESTART_HERE"] = U"Reiniciar aquí";
  hud.interfaceStrings["RESTART_TOWN"] = U"Reiniciar en la ciudad";
  m.partyListRight = 100;
  Draw(0, 3.1f, 0);
  Compare("death_desktop", Render());
}

class KeyboardGolden : public r6test::GoldenTest {
 protected:
  KeyboardGolden() {
    width = 640;
    height = 402;
  }
  void Draw() {
    r6m::DrawKeyboard(hud, 0, shaders, float(width), float(height), k, buttons);
  }
  r6m::OnScreenKeyboard k;
  r6m::KeyboardButtons buttons;
};

// Its own art with shift on: capitals, the shift-on icon, the held e with
// its accent popup and the third variant selected.
TEST_F(KeyboardGolden, DesignArt) {
  files["ui/hud/kb_panel.png"] = Framed(64, 64, 4, 0x8A6A3AFF, 0x141008F0).Png();
  files["ui/hud/kb_key.png"] = Framed(32, 36, 3, 0x6A5A48FF, 0x2A2420FF).Png();
  files["ui/hud/kb_key_pressed.png"] = Framed(32, 36, 3, 0xE0C080FF, 0x5A4830FF).Png();
  files["ui/hud/kb_key_wide.png"] = Framed(48, 36, 3, 0x5A6A78FF, 0x202830FF).Png();
  files["ui/hud/kb_key_wide_pressed.png"] = Framed(48, 36, 3, 0xA0C0E0FF, 0x304860FF).Png();
  files["ui/hud/kb_space.png"] = Framed(80, 36, 3, 0x6A5A48FF, 0x2A2420FF).Png();
  files["ui/hud/kb_key_primary.png"] = Framed(48, 36, 3, 0xF0C060FF, 0x8A5A18FF).Png();
  files["ui/hud/kb_accents.png"] = Framed(80, 44, 4, 0xC8A050FF, 0x1C2A44F0).Png();
  files["ui/hud/kb_accent_selected.png"] = Framed(40, 46, 3, 0xFFE080FF, 0x806020C0).Png();
  Canvas arrow(20, 20, 0);
  for (int y = 2; y < 12; ++y) arrow.Rect(10 - (y - 2), y, 2 * (y - 2) + 1, 1, 0xFFD25AFF);
  arrow.Rect(7, 12, 7, 6, 0xFFD25AFF);
  files["ui/hud/kb_icon_shift_on.png"] = arrow.Png();
  files["ui/hud/kb_icon_enter.png"] = Framed(20, 20, 3, 0xFFFFFFFF, 0).Png();
  Create();
  k.visible = true;
  k.shift = 1;
  k.highlight = 2;  // E
  k.accents = U"EÉÈËÊ";
  k.accentSel = 2;
  Draw();
  Compare("keyboard_design", Render());
}

// Without any of its own art: the plain panel and window buttons with text
// labels on the digits page, the held 7 with its preview on the thin board.
TEST_F(KeyboardGolden, FallbackLook) {
  r6test::AddKitArt(files);
  files["ui/hud/win_button_main.png"] = Framed(48, 36, 7, 0xF0C060FF, 0x8A5A18FF).Png();
  Create();
  k.visible = true;
  k.page = 1;
  k.highlight = 6;  // 7
  Draw();
  Compare("keyboard_fallback", Render());
}

}  // namespace
