// The login screen's looks: the kit art on its 874 x 402 design, the classic
// boards, the notice and the language bar they share.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/screens/login_screen.h"
#include "app/screens/server_screen.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// Draws the login screen in one of three looks and the server screen in the desktop one, and
// records where the pressable parts landed. DrawLogin chooses the look and either passes on to
// DrawPcLogin or DrawKitLogin or draws the classic boards itself. State comes in through the view
// records; the boxes go out through the button records, written in the same pass as the drawing,
// so presses match what is on screen. Shapes and text are queued and flushed, so the order of
// flushes decides what covers what. The notice comes after the ordinary buttons because its OK box
// takes over the connect box.
constexpr const char32_t* kLinks[4] = {U"Crear cuenta", U"Términos", U"Privacidad",
                                       U"Eliminar cuenta"};

// What a field shows: stars for the password, the end kept when too wide,
// the caret while focused.
std::u32string FieldText(Hud& hud, Hud::FontId font, const std::u32string& text, bool secret,
                         bool focused, float room) {
  // The text holds one char32_t a code point, so the password shows one star for each of them. The
  // loop below then drops characters from the front until the rest fits, which keeps the end being
  // typed in sight.
  std::u32string shown = secret ? std::u32string(text.size(), U'*') : text;
  while (!shown.empty() && hud.Width(font, shown) > room) shown.erase(0, 1);
  // The caret is added after the trimming, so its width is not counted in `room`; callers leave
  // some margin at the right for it.
  if (focused) shown += U'|';
  return shown;
}

// The notice of both looks; its OK box replaces `connect`.
void Notice(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
            const LoginView& v, LoginButtons& b, bool kit, float unit) {
  // Busy wins over an error. An empty text ends the function before `b.connect` is touched, so the
  // real connect button keeps its box.
  const std::u32string& text = v.busy ? v.status : v.error;
  if (text.empty()) return;
  const std::u32string shown = hud.Tr(text);
  if (kit) {
    hud.shapes.RoundRect(Box{0, 0, w, h}, 0, Paint{0x000000, 0.35f}, 0, Paint{0, 0});
    // The dimming has to be flushed before the panel is drawn, or it would be laid over the panel
    // instead of under it.
    hud.shapes.Flush(view, shaders.shapesProgram);
    // At least 300 units wide, growing with the text plus 24 units on either side: at unit 1 a
    // text 500 wide gives a box of 548.
    const float bw = std::max(300 * unit, hud.Width(13, shown) + 48 * unit);
    const float bh = (v.busy ? 80 : 120) * unit;
    const Box box{(w - bw) / 2, (h - bh) / 2, bw, bh};
    hud.Nine(view, shaders, hud.Icon("ui/hud/login_panel"), box, 0.047f, 0.0625f, 16 * unit,
             16 * unit, 1);
    hud.TextCentred(13, shown, box.x + bw / 2, box.y + (v.busy ? 40 : 38) * unit, 0xF3E6C4, false);
    if (!v.busy) {
      // From here a press on OK arrives as a press on connect. While busy there is no OK, and
      // `b.connect` keeps the box set by the caller.
      b.connect = Box{box.x + bw / 2 - 70 * unit, box.y + 66 * unit, 140 * unit, 40 * unit};
      hud.Nine(view, shaders, hud.Icon("ui/hud/win_button_main"), b.connect, 0.1458f, 0.3889f,
               14 * unit, 14 * unit, 1);
      hud.TextCentred(2, U"OK", b.connect.x + b.connect.w / 2, b.connect.y + 20 * unit, 0xFFF1D6,
                      false);
    }
  } else {
    const float s = unit;
    const float bw = std::max(280 * s, hud.Width(hud.clientFont, shown) + 40 * s);
    const float bh = (v.busy ? 70 : 96) * s;
    const Box box{(w - bw) / 2, (h - bh) / 2, bw, bh};
    hud.ClientBoard(view, shaders, box, false, true);
    hud.ClientText(shown, box.x + bw / 2, box.y + (v.busy ? 35 : 36) * s, true, 0xFFFFFF);
    if (!v.busy) {
      // As in the kit branch, OK takes over the connect box. The 30.5 is the offset that puts the
      // button's left edge left of the board's middle.
      b.connect = hud.ClientButton(view, shaders, "public/middle_button",
                                   box.x + bw / 2 - 30.5f * s, box.y + 56 * s, U"OK", true, false);
    }
  }
  // Flushed here so the notice's words are out before the caller draws anything further on top.
  hud.FlushText(view, shaders);
}

// Kept apart from DrawKitLogin because the button is drawn at one of two moments: with the form
// when idle, or after the notice when busy. It draws into the given box and records nothing.
void KitQuit(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, float m) {
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), box, 0.1458f, 0.3889f, 14 * m, 14 * m, 1);
  hud.TextCentred(2, hud.Tr(U"Salir"), box.x + box.w / 2, box.y + box.h / 2, 0xF3E6C4, false);
}

// The picture over the screen keeping its aspect; one narrower than the
// screen loses its lower part.
void LoginBackground(Hud& hud, uint16_t view, const HudShaders& shaders,
                     const ScreenImage& background, float w, float h) {
  // Without a picture, or with a screen of no size, nothing is drawn and the boards stand on
  // whatever was there before.
  if (background.texture != kNoPicture && w > 0 && h > 0)
    hud.Cover(view, shaders, background, w, h, 0);
}

}  // namespace

// Fills `b` for the look that was chosen. The desktop and kit looks return early, so everything
// below them belongs to the classic boards, placed in units of `uiScale`.
void DrawLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
               const ScreenImage& background, const LoginView& v, double now, LoginButtons& b) {
  const Look look = ChooseLook(hud, {"loginwindow"}, "ui/hud/login_panel");
  if (look == Look::Desktop) {
    DrawPcLogin(hud, view, shaders, w, h, &v, nullptr, now, &b, nullptr);
    return;
  }
  if (look == Look::Kit) {
    DrawKitLogin(hud, view, shaders, w, h, background, v, now, b);
    return;
  }
  // Named so that it lives until the function returns; an unnamed temporary would end on this very
  // line. It is made before `uiScale` is read.
  const TouchEnlargement enlarged(hud);
  const float s = hud.uiScale;
  LoginBackground(hud, view, shaders, background, w, h);
  // The two columns are 230 and 286 wide with 14 between them, 530 in all, so starting 265 left of
  // the middle centres the pair.
  const float J = w / 2 - 265 * s;

  hud.ClientBoard(view, shaders, Box{J, 70 * s, 230 * s, 30 * s}, false, true);
  hud.ClientText(v.connection, J + 12 * s, 85 * s, false, 0xFFFFFF);
  b.server = hud.ClientButton(view, shaders, "public/middle_button", J + 160 * s, 75 * s,
                              hud.Tr(U"Elegir"), !v.busy, false);

  // Counts lines of links, not links: the last two share one line. With all four present this
  // gives 3, the same number of rows the code below steps through.
  const int lines =
      (v.links[0] ? 1 : 0) + (v.links[1] ? 1 : 0) + (v.links[2] || v.links[3] ? 1 : 0);
  const bool anyLink = lines > 0;
  const float K2 = 106 * s;
  // The board grows by 15 for each link line: 108 high with none, 137 with one, 167 with three.
  hud.ClientBoard(view, shaders, Box{J, K2, 230 * s, (anyLink ? 122 + 15 * float(lines) : 108) * s},
                  false, true);
  b.user = Box{J + 50 * s, K2 + 14 * s, 166 * s, 18 * s};
  b.password = Box{J + 50 * s, K2 + 40 * s, 166 * s, 18 * s};
  for (const Box* field : {&b.user, &b.password}) {
    // The boxes stored for presses are also the ones drawn, so a field and its press area cannot
    // drift apart.
    hud.shapes.RoundRect(*field, 0, Paint{0x000000, 1}, s, Paint{0x5A5A5A, 1});
  }
  // The field backgrounds go out now, before the labels and the typed text that lie on them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.ClientText(U"ID :", J + 12 * s, b.user.y + b.user.h / 2, false, 0xFFFFFF);
  hud.ClientText(U"PW :", J + 12 * s, b.password.y + b.password.h / 2, false, 0xFFFFFF);
  // The field's width less the 4 unit inset on both sides, matching the `+ 4 * s` where the text
  // starts.
  const float room = 166 * s - 8 * s;
  hud.ClientText(FieldText(hud, hud.clientFont, v.user, false, v.focus == 0, room),
                 b.user.x + 4 * s, b.user.y + b.user.h / 2, false, 0xFFFFFF);
  hud.ClientText(FieldText(hud, hud.clientFont, v.password, true, v.focus == 1, room),
                 b.password.x + 4 * s, b.password.y + b.password.h / 2, false, 0xFFFFFF);
  b.connect = hud.ClientButton(view, shaders, "public/large_button", J + 71 * s, K2 + 70 * s,
                               hud.Tr(U"Conectar"), !v.busy, false);

  // Links, centred on the login board.
  b.links = {};
  // Half of the 230 wide login board, so the link lines are centred on the board and not on the
  // screen.
  const float cx = J + 115 * s;
  float y = K2 + 108 * s;
  // Draws a label with its underline and returns the press box, 14 high around the text's middle.
  // It captures `y` by reference, so it follows the current line as `y` is moved down. The
  // underlines wait for the flush after the last link.
  auto link = [&](const std::u32string& label, float x) {
    hud.ClientText(label, x, y, false, 0xF0C050);
    const float lw = hud.Width(hud.clientFont, label);
    hud.shapes.RoundRect(Box{x, y + 6 * s, lw, s}, 0, Paint{0xF0C050, 1}, 0, Paint{0, 0});
    return Box{x, y - 7 * s, lw, 14 * s};
  };
  if (v.links[0]) {
    const std::u32string lead = hud.Tr(U"¿No tienes cuenta? "), label = hud.Tr(U"Crear cuenta");
    // Lead and link are centred as one text, but just the link part becomes pressable.
    const float x = cx - (hud.Width(hud.clientFont, lead) + hud.Width(hud.clientFont, label)) / 2;
    hud.ClientText(lead, x, y, false, 0xFFFFFF);
    b.links[0] = link(label, x + hud.Width(hud.clientFont, lead));
    y += 15 * s;
  }
  if (v.links[1]) {
    const std::u32string label = hud.Tr(U"Términos y condiciones");
    b.links[1] = link(label, cx - hud.Width(hud.clientFont, label) / 2);
    y += 15 * s;
  }
  if (v.links[2] || v.links[3]) {
    const std::u32string privacy = hud.Tr(U"Política de privacidad"), dot = U" · ",
                         deletion = hud.Tr(U"Eliminar mi cuenta");
    // The dot counts only when both links are there. A single link is therefore centred alone,
    // with no stray dot beside it.
    float total = (v.links[2] ? hud.Width(hud.clientFont, privacy) : 0) +
                  (v.links[2] && v.links[3] ? hud.Width(hud.clientFont, dot) : 0) +
                  (v.links[3] ? hud.Width(hud.clientFont, deletion) : 0);
    float x = cx - total / 2;
    if (v.links[2]) {
      b.links[2] = link(privacy, x);
      x += hud.Width(hud.clientFont, privacy);
    }
    if (v.links[2] && v.links[3]) {
      hud.ClientText(dot, x, y, false, 0xFFFFFF);
      x += hud.Width(hud.clientFont, dot);
    }
    if (v.links[3]) b.links[3] = link(deletion, x);
  }
  // Sends out the underlines gathered by `link`.
  hud.shapes.Flush(view, shaders.shapesProgram);

  // Saved logins.
  const Box saved{J + 244 * s, K2, 286 * s, 162 * s};
  hud.ClientBoard(view, shaders, saved, false, true);
  hud.ClientText(hud.Tr(U"Panel de Guardar Cuenta"), saved.x + 143 * s, saved.y + 16 * s, true,
                 0xF0C050);
  hud.shapes.RoundRect(Box{saved.x + 10 * s, saved.y + 28 * s, 266 * s, s}, 0,
                       Paint{0x8A7A5A, 0.8f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t i = 0; i < 5; ++i) {
    const float rowY = K2 + (36 + 24 * float(i)) * s;
    // Slots are filled from the front of the list. With two saved names, rows 0 and 1 offer to
    // connect and rows 2 to 4 offer to save.
    const bool used = i < v.savedNames.size();
    const std::u32string label =
        used ? hud.Tr(U"Conectar ") + v.savedNames[i] : hud.Tr(U"Guardar Cuenta");
    b.pick[i] = hud.ClientButton(view, shaders, "public/xlarge_button", saved.x + 12 * s, rowY,
                                 label, !v.busy, false);
    // A free slot gets an empty remove box, which also clears one left from before an account was
    // removed.
    b.remove[i] = used ? hud.ClientButton(view, shaders, "public/middle_button", saved.x + 198 * s,
                                          rowY + 2 * s, hud.Tr(U"Eliminar"), !v.busy, false)
                       : Box{};
  }
  // This look has no quit button; the box is emptied so that one filled earlier by another look
  // does not stay pressable.
  b.quit = {};
  DrawSocialBar(hud, view, shaders, h, v.social, b.social);
  DrawLanguages(hud, view, shaders, w, v, b);
  // The texts queued so far go out before the notice, so its board covers them.
  hud.FlushText(view, shaders);
  Notice(hud, view, shaders, w, h, v, b, false, s);
}

// Places everything by design coordinates through `design.At`, and uses `m` for sizes inside a
// placed box. The form is drawn first, then the notice with its dimming, and last what must stay
// bright above it: the quit button while busy, and the language bar.
void DrawKitLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const ScreenImage& background, const LoginView& v, double, LoginButtons& b) {
  const KitFrame f = KitFrameOf(w, h);
  const float m = f.k;
  const UnitPlace design = FramePlace(f);
  LoginBackground(hud, view, shaders, background, w, h);
  // A light dark layer over the picture, flushed before the panels so that it tones down the
  // background alone.
  hud.shapes.RoundRect(Box{0, 0, w, h}, 0, Paint{0x140A06, 0.35f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);

  hud.Nine(view, shaders, hud.Icon("ui/hud/login_panel"), design.At(139, 50, 340, 256), 0.047f,
           0.0625f, 16 * m, 16 * m, 1);
  // A box of no size serves as a point: 309 is the middle of the panel, 139 + 340 / 2.
  const Box title = design.At(309, 81, 0, 0);
  hud.TextCentred(0, U"SARNU2", title.x, title.y, 0xF3D58A, false);

  b.user = design.At(163, 110, 292, 44);
  b.password = design.At(163, 160, 292, 44);
  const std::u32string placeholders[2] = {U"ID", hud.Tr(U"Contraseña")};
  const char* icons[2] = {"ui/hud/login_icon_user", "ui/hud/login_icon_key"};
  const Box* fields[2] = {&b.user, &b.password};
  for (int i = 0; i < 2; ++i) {
    const Box& box = *fields[i];
    // Focus 0 is the user field and 1 the password field, the same order as the arrays above. Any
    // other value leaves both without a caret.
    const bool focused = v.focus == i;
    const std::u32string& text = i == 0 ? v.user : v.password;
    hud.Nine(view, shaders, hud.Icon(focused ? "ui/hud/login_field_focus" : "ui/hud/login_field"),
             box, 7.0f / 130, 0, 14 * m, box.h / 2, 1);
    hud.DrawPicture(view, shaders, icons[i], Box{box.x + 11 * m, box.y + 12 * m, 20 * m, 20 * m},
                    1);
    // The hint shows only in an empty field without focus; once focused, the field shows the caret
    // instead.
    if (text.empty() && !focused) {
      hud.Text(13, placeholders[i], box.x + 38 * m, box.y + box.h / 2, 0x8A7A66, false);
    } else {
      // The text starts 38 units in, past the icon, and the room is the width less 52, which
      // leaves 14 at the right: 240 of the 292 units.
      hud.Text(13, FieldText(hud, 13, text, i == 1, focused, box.w - 52 * m), box.x + 38 * m,
               box.y + box.h / 2, 0xF3E6C4, false);
    }
  }
  b.quit = design.At(163, 226, 116, 44);
  // When busy the button is held back until after the notice, but its box is already set here,
  // since the later drawing uses it.
  if (!v.busy) KitQuit(hud, view, shaders, b.quit, m);
  // Set before Notice is called, which may put its OK box here instead.
  b.connect = design.At(291, 222, 164, 52);
  hud.Nine(view, shaders,
           hud.Icon(v.busy ? "ui/hud/win_button_main_disabled" : "ui/hud/win_button_main"),
           b.connect, 0.1458f, 0.3889f, 14 * m, 14 * m, 1);
  hud.TextCentred(1, hud.Tr(U"Conectar"), b.connect.x + b.connect.w / 2,
                  b.connect.y + b.connect.h / 2, 0xFFF1D6, false);
  b.server = design.At(209, 316, 200, 36);
  hud.Nine(view, shaders, hud.Icon("ui/hud/server_chip"), b.server, 0.09f, 0, 18 * m,
           b.server.h / 2, 1);
  hud.DrawPicture(view, shaders, "ui/hud/server_dot_green",
                  Box{b.server.x + 14 * m, b.server.y + 13 * m, 10 * m, 10 * m}, 1);
  hud.Text(4, v.connection, b.server.x + 30 * m, b.server.y + 18 * m, 0xFFF1D6, false);

  // The link row.
  b.links = {};
  // A first pass measures the links that are shown, each with its gap of 18 units, because the
  // start of the row depends on the total.
  float row = 0;
  for (int i = 0; i < 4; ++i) {
    if (v.links[size_t(i)]) row += hud.Width(4, hud.Tr(kLinks[i])) + 18 * m;
  }
  // Used as a point on the panel's middle line, from which half the measured row is taken back.
  const Box linkAt = design.At(309, 370, 0, 0);
  float x = linkAt.x - row / 2;
  for (int i = 0; i < 4; ++i) {
    if (!v.links[size_t(i)]) continue;
    const std::u32string label = hud.Tr(kLinks[i]);
    const float lw = hud.Width(4, label);
    hud.Text(4, label, x, linkAt.y, 0xE6B85A, false);
    // The line is three quarters of a unit thick but not below one pixel, so it does not fade out
    // on small screens: a scale of 1 gives 1, a scale of 2 gives 1.5.
    hud.shapes.RoundRect(Box{x, linkAt.y + 7 * m, lw, std::max(0.75f * m, 1.0f)}, 0,
                         Paint{0xE6B85A, 0.8f}, 0, Paint{0, 0});
    // The press box reaches 4 units past the word on both sides. With 18 units between words,
    // neighbouring boxes stay 10 apart.
    b.links[size_t(i)] = Box{x - 4 * m, linkAt.y - 10 * m, lw + 8 * m, 20 * m};
    x += lw + 18 * m;
  }
  hud.shapes.Flush(view, shaders.shapesProgram);

  // Saved logins.
  const Box panel = design.At(491, 50, 248, 256);
  hud.Nine(view, shaders, hud.Icon("ui/hud/server_list_panel"), panel, 0.0533f, 0.0615f, 16 * m,
           16 * m, 1);
  hud.TextCentred(2, hud.Tr(U"Cuentas guardadas"), panel.x + panel.w / 2, panel.y + 24 * m,
                  0xFFF1D6, false);
  for (size_t i = 0; i < 5; ++i) {
    // Rows of 38 at a step of 41 leave 3 between them; the fifth ends at 44 + 164 + 38 = 246,
    // inside the panel's 256.
    const Box slot{panel.x + 12 * m, panel.y + (44 + 41 * float(i)) * m, panel.w - 24 * m, 38 * m};
    const bool used = i < v.savedNames.size();
    hud.Nine(view, shaders, hud.Icon(used ? "ui/hud/server_row" : "ui/hud/server_row_disabled"),
             slot, 5.0f / 134, 0, 10 * m, slot.h / 2, 1);
    hud.Text(4, used ? v.savedNames[i] : hud.Tr(U"+ Guardar cuenta"), slot.x + 14 * m,
             slot.y + slot.h / 2, used ? 0xFFF1D6 : 0xC9BC9C, false);
    b.pick[i] = slot;
    if (used) {
      // This box lies inside the slot's own `pick` box, so a press on the cross falls in both.
      // Whoever tests presses has to try `remove` first. The box is 30 wide around a picture of
      // 20, for an easier hit.
      b.remove[i] = Box{slot.x + slot.w - 34 * m, slot.y + 4 * m, 30 * m, 30 * m};
      hud.DrawPicture(view, shaders, "ui/hud/win_close",
                      Box{b.remove[i].x + 5 * m, b.remove[i].y + 5 * m, 20 * m, 20 * m}, 1);
    } else {
      b.remove[i] = {};
    }
  }
  // Flushed before the notice, or the form's words would come out on top of its panel.
  hud.FlushText(view, shaders);
  DrawSocialBar(hud, view, shaders, h, v.social, b.social);
  Notice(hud, view, shaders, w, h, v, b, true, m);
  // While a login runs the quit button stays live: it shows above the dimming.
  if (v.busy) KitQuit(hud, view, shaders, b.quit, m);
  // Drawn after the notice so that the dimming does not darken the flags.
  DrawLanguages(hud, view, shaders, w, v, b);
  hud.FlushText(view, shaders);
}

// Shared by the classic and kit looks, and scaled by `uiScale` in both. It rebuilds `b.languages`
// from nothing, with entry i standing for language code i.
void DrawLanguages(Hud& hud, uint16_t view, const HudShaders& shaders, float w, const LoginView& v,
                   LoginButtons& b) {
  b.languages.clear();
  const size_t n = v.languageCodes.size();
  // The list was emptied above, so without languages there is neither a bar nor an old box left to
  // press.
  if (n == 0) return;
  const float s = hud.uiScale;
  // Flags are 36 wide at a step of 44, and the last needs no gap after it: 11 languages take 476.
  const float c = float(n) * 44 - 8;
  // The bar is the flags plus 156: 8 before them and the rest for the language's name. With 11
  // flags, scale 1 and a width of 874, the bar is 632 wide, starts at 121, and `x0` is 129.
  // Rounding puts its left edge on a whole pixel.
  const float x0 = std::round((w - (c + 156) * s) / 2) + 8 * s;
  hud.shapes.RoundRect(Box{x0 - 8 * s, 6 * s, (c + 156) * s, 39 * s}, 8 * s,
                       Paint{0x120C06, 0.72f}, s, Paint{0x8A6A3A, 1});
  for (size_t i = 0; i < n; ++i) {
    const Box box{x0 + 44 * float(i) * s, 12 * s, 36 * s, 27 * s};
    b.languages.push_back(box);
    if (int(i) == v.language) {
      // A filled box 3 units larger than the flag; the flag drawn over it later leaves just a
      // golden rim.
      hud.shapes.RoundRect(Box{box.x - 3 * s, box.y - 3 * s, box.w + 6 * s, box.h + 6 * s}, 4 * s,
                           Paint{0xF0C050, 1}, 0, Paint{0, 0});
    }
  }
  // This is why there are two loops: all the shapes must be out before the first flag picture is
  // drawn over them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float whole[4] = {0, 0, 1, 1};
  for (size_t i = 0; i < n; ++i) {
    hud.Image(view, shaders, hud.Icon("ui/flags/" + v.languageCodes[i]), b.languages[i], whole,
              int(i) == v.language ? 1.0f : 0.6f, false);
  }
  // The index may be negative or past the names; then the bar keeps its width and shows no name.
  if (v.language >= 0 && size_t(v.language) < v.languageNames.size()) {
    hud.Text(2, v.languageNames[size_t(v.language)], x0 + (c + 12) * s, 25.5f * s, 0xF0D9A0, false);
  }
}

namespace {

// The endings of the layout's own flag elements. DrawPcLogin skips those elements, since
// DesktopFlags draws the flags from the view's codes.
constexpr const char* kFlagCodes[] = {"en", "es", "de", "fr", "pt", "ro",
                                      "it", "pl", "tr", "cz", "hu"};

// A state's label, untranslated, with its text colour.
struct ChannelWord {
  const char32_t* text;
  uint32_t colour;
};

// Looks up the word for a channel row. The states may be shorter than the channel list, so a
// missing entry or a value outside 0 to 3 gives the grey dots: with states {1}, row 0 is
// "Recomendado" and row 1 is "...".
ChannelWord ChannelWordOf(const std::vector<int>& states, size_t row) {
  static constexpr ChannelWord kWords[4] = {{U"Desconocido", 0xFFFFFF},
                                            {U"Recomendado", 0x00FF00},
                                            {U"Muy frecuentado", 0xFFC000},
                                            {U"Lleno", 0xFF0000}};
  if (row >= states.size() || states[row] < 0 || states[row] > 3) return {U"...", 0xDADADA};
  return kWords[states[row]];
}

// One row of a list; the chosen row is lit first.
void ListRow(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& row,
             const std::u32string& name, bool chosen) {
  // The highlight is flushed at once so that the row's text, flushed later, lies on top of it.
  if (chosen) {
    hud.shapes.RoundRect(row, 0, Paint{0x0050FF, 0.35f}, 0, Paint{0x000000, 1});
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  hud.ClientText(name, row.x + 6 * hud.uiScale, row.y + row.h / 2, false, 0xFFFFFF);
}

// Fills the server and channel lists into the boxes the layout gave. Rows are stored in list
// order, so a box's index is the index of its server or channel. The whole button record is reset
// first, which drops rows of an earlier, longer list.
void DesktopServerRows(Hud& hud, uint16_t view, const HudShaders& shaders, const LayoutBoxes& boxes,
                       const ServerView& v, ServerButtons& b) {
  b = ServerButtons{};
  b.accept = BoxNamed(boxes, "ServerSelectButton");
  b.back = BoxNamed(boxes, "ServerExitButton");
  const float s = hud.uiScale, h = 18 * s;
  const Box list = BoxNamed(boxes, "ServerList");
  for (size_t i = 0; i < v.servers.size(); ++i) {
    const Box row{list.x, list.y + float(i) * h, list.w, h};
    ListRow(hud, view, shaders, row, v.servers[i], int(i) == v.selectedServer);
    b.servers.push_back(row);
  }
  const Box channels = BoxNamed(boxes, "ChannelList");
  for (size_t i = 0; i < v.channels.size(); ++i) {
    const Box row{channels.x, channels.y + float(i) * h, channels.w, h};
    ListRow(hud, view, shaders, row, v.channels[i], int(i) == v.selectedChannel);
    const ChannelWord word = ChannelWordOf(v.channelStates, i);
    // The left 40 units are kept for the channel's name and the state is centred in the rest: in a
    // row 200 wide at scale 1 the word's middle is at 120.
    hud.ClientText(AppText(word.text), row.x + 40 * s + (row.w - 40 * s) / 2, row.y + h / 2, true,
                   word.colour);
    b.channels.push_back(row);
  }
}

// The language flags: one cell per language, centred in the language board
// at the height of the first flag element.
void DesktopFlags(Hud& hud, uint16_t view, const HudShaders& shaders, const LayoutBoxes& boxes,
                  const LoginView& v, LoginButtons& b) {
  const float s = hud.uiScale;
  const Box board = BoxNamed(boxes, "BoardLenguaje");
  const float y = BoxNamed(boxes, "Lenguaje_en").y;
  const float n = float(v.languageCodes.size());
  // Cells are 32 wide at a step of 50, so n of them span 50 n - 18; three take 132.
  const float x0 = board.x + (board.w - s * (50 * n - 18)) / 2;
  const float whole[4] = {0, 0, 1, 1};
  for (size_t j = 0; j < v.languageCodes.size(); ++j) {
    const Box cell{x0 + 50 * s * float(j), y, 32 * s, 32 * s};
    hud.Image(view, shaders, hud.Icon("ui/flags/" + v.languageCodes[j]),
              Box{cell.x + 2 * s, cell.y + 6 * s, 28 * s, 20 * s}, whole, 1, false);
    if (int(j) == v.language) {
      // No fill, just an outline of at least one pixel, so the flag drawn before it stays visible.
      hud.shapes.RoundRect(cell, 2 * s, Paint{0x000000, 0}, std::max(s, 1.0f),
                           Paint{0xFFD278, 1});
      hud.shapes.Flush(view, shaders.shapesProgram);
    }
    // Appends without clearing; it relies on DrawPcLogin having reset the record just before.
    b.languages.push_back(cell);
  }
}

// The busy status or the refusal: the refusal in the popup layout when it
// exists (its OK then stands for the login button), else on a board above
// the connect board.
void DesktopMessage(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                    const LayoutBoxes& boxes, const LoginView& v, LoginButtons& b) {
  const float s = hud.uiScale;
  const std::u32string* text = nullptr;
  if (v.busy) {
    text = &v.status;
  } else if (!v.error.empty()) {
    if (DesktopScreen() && FindLayout(hud, "popupdialog")) {
      LayoutState popup;
      popup.texts["message"] = v.error;
      popup.texts["accept"] = hud.Say("OK");
      const LayoutBoxes shown = DrawLayout(hud, view, shaders, "popupdialog", (w - 280 * s) / 2,
                                           (h - 105 * s) / 2, popup);
      // Overwrites the login button's box, which is why this runs after DrawPcLogin has filled the
      // record.
      b.connect = BoxNamed(shown, "accept");
      return;
    }
    text = &v.error;
  }
  if (!text || text->empty()) return;
  const float bw = std::max(280 * s, hud.Width(hud.clientFont, *text) + 40 * s);
  const float bh = 75 * s;
  float top = (h - bh) / 2;
  const Box connect = BoxNamed(boxes, "ConnectBoard");
  // Moves the board up when needed so that it ends 12 units above the connect board. At scale 1
  // and height 768 the centred top is 346.5; a connect board at 400 pulls it up to 313. Without
  // that board it stays centred.
  if (connect.w > 0) top = std::min(top, connect.y - 12 * s - bh);
  // On a low screen the board stops at the top edge rather than leaving the screen.
  const Box board{(w - bw) / 2, std::max(top, 0.0f), bw, bh};
  hud.ClientBoard(view, shaders, board, false, true);
  hud.ClientText(*text, board.x + bw / 2, board.y + bh / 2, true, 0xFFFFFF);
}

}  // namespace

// Serves two screens from one layout: with `login` set it is the login screen, with null the
// server screen. The layout is drawn first, and the boxes it returns place all that is drawn by
// hand on it and all that can be pressed. A null record or button record for the wanted screen
// leaves just the layout.
void DrawPcLogin(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                 const LoginView* login, const ServerView* servers, double,
                 LoginButtons* loginButtons, ServerButtons* serverButtons) {
  const float s = hud.uiScale;
  const float whole[4] = {0, 0, 1, 1};
  hud.Image(view, shaders, hud.Icon("ui/pc/login_background"), Box{0, 0, w, h}, whole, 1, false);
  // The layout's sets follow from which screen this is and which saved
  // slots are used, so they are made again only when those change.
  struct SetsKey {
    bool login;
    unsigned used;  // a bit a saved slot in use
    bool titled;    // the chosen language has a name
    bool operator==(const SetsKey&) const = default;
  };
  SetsKey key{login != nullptr, 0, false};
  if (login) {
    for (size_t i = 0; i < 4; ++i) {
      if (i < login->savedNames.size() && !login->savedNames[i].empty()) key.used |= 1u << i;
    }
    key.titled = login->language >= 0 && size_t(login->language) < login->languageNames.size();
  }
  // Both statics outlive the call and are shared by the two screens, so going from one to the
  // other changes the key and forces a rebuild.
  static std::optional<SetsKey> builtFor;
  static LayoutState state;
  // An empty optional differs from every key, so the first call builds too.
  if (builtFor != key) {
    builtFor = key;
    state = LayoutState();
    state.hidden.insert("bg");
    for (const char* code : kFlagCodes) state.skipped.insert(std::string("Lenguaje_") + code);
    if (login) {
      state.skipped.insert("ServerBoard");
      for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // Reads as `(used >> i) & 1`. With names in the first and third slot `used` is 5: slots 1
        // and 3 keep their login and delete buttons, slots 2 and 4 their save button.
        if (key.used >> i & 1) {
          state.skipped.insert("button_save_" + n);
        } else {
          state.skipped.insert("button_login_" + n);
          state.skipped.insert("button_delete_" + n);
        }
      }
    } else {
      for (const char* board : {"ConnectBoard", "LoginBoard", "BoardSaveAccount", "BoardLenguaje"}) {
        state.skipped.insert(board);
      }
    }
  }
  // Set on every call, outside the cached part, because the window can change size without
  // changing the key. Dividing by the scale turns pixels into layout units.
  state.screen = {w / s, h / s};
  if (login) {
    const LoginView& v = *login;
    state.texts["ConnectName"] = v.connection;
    // Written only when there is a name. That is why `titled` is part of the key: losing the name
    // rebuilds the state and so drops the old title.
    if (key.titled) state.texts["BoardLenguaje/Title"] = v.languageNames[size_t(v.language)];
    static const char* const kSaveTexts[4] = {"save1_input_text", "save2_input_text",
                                              "save3_input_text", "save4_input_text"};
    for (size_t i = 0; i < 4; ++i) {
      // A set bit proves that the slot exists and is not empty, so the index is within range here.
      state.texts[kSaveTexts[i]] = key.used >> i & 1 ? v.savedNames[i] : U"----";
    }
  }
  const LayoutBoxes boxes = DrawLayout(hud, view, shaders, "loginwindow", 0, 0, state);
  if (servers && serverButtons) {
    DesktopServerRows(hud, view, shaders, boxes, *servers, *serverButtons);
    hud.FlushText(view, shaders);
    return;
  }
  if (!login || !loginButtons) {
    hud.FlushText(view, shaders);
    return;
  }
  const LoginView& v = *login;
  LoginButtons& b = *loginButtons;
  // Starts from an empty record, so parts this look does not fill, such as the fifth saved slot,
  // hold no old boxes.
  b = LoginButtons{};
  b.user = BoxNamed(boxes, "ID_EditLine");
  b.password = BoxNamed(boxes, "Password_EditLine");
  b.connect = BoxNamed(boxes, "LoginButton");
  b.server = BoxNamed(boxes, "SelectConnectButton");
  b.quit = BoxNamed(boxes, "LoginExitButton");
  for (size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // The same test that set the bits of `key.used`, so the boxes asked for belong to buttons that
    // were not skipped.
    const bool used = i < v.savedNames.size() && !v.savedNames[i].empty();
    b.pick[i] = BoxNamed(boxes, (used ? "button_login_" : "button_save_") + n);
    b.remove[i] = used ? BoxNamed(boxes, "button_delete_" + n) : Box{};
  }
  std::u32string user = v.user, password(v.password.size(), U'*');
  if (v.focus == 0) user += U'|';
  if (v.focus == 1) password += U'|';
  hud.ClientText(user, b.user.x + 2 * s, b.user.y + b.user.h / 2, false, 0xFFFFFF);
  hud.ClientText(password, b.password.x + 2 * s, b.password.y + b.password.h / 2, false, 0xFFFFFF);
  DesktopFlags(hud, view, shaders, boxes, v, b);
  // Last of the drawing, so the message lies above the rest and its OK can replace the login
  // button's box.
  DesktopMessage(hud, view, shaders, w, h, boxes, v, b);
  hud.FlushText(view, shaders);
}

}  // namespace r6m
