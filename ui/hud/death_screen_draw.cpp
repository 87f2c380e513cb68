// The death screen in its three looks: the desktop board, the kit's
// vignette with the countdown ring, and the classic panel. The restart boxes
// are written in every dead frame, waiting or not: a press is always sent,
// the waits only change the look.
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/hud/death_screen.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// Draws the board of a dead player and notes where its two restart buttons landed. DrawDeath hands
// the frame to one look, and each look reads the two waits from p.data, shows a button as ready
// once its wait is zero or less, and writes its box into p.m. A running wait is shown in whole
// seconds rounded up, so 4.2 reads 5 and 0 never shows while waiting. The kit look also keeps
// p.m.deathWaitMax between frames to measure its ring against.
std::u32string Seconds(float wait) { return NumberText(int64_t(std::ceil(double(wait)))); }

void DesktopLook(const PanelPass& p) {
  Hud& hud = p.hud;
  const float s = hud.uiScale;
  // The board starts 50 units in, or 10 units past the party list if that ends further right: at
  // scale 1 a list ending at 120 puts it at 130.
  const Box board{std::max(50 * s, p.m.partyListRight + 10 * s), 50 * s, 200 * s, 88 * s};
  hud.ClientBoard(p.view, p.shaders, board, false, true);
  const std::u32string labels[2] = {hud.Say("RESTART_HERE"), hud.Say("RESTART_TOWN")};
  const float waits[2] = {p.data.restartHereWait, p.data.restartTownWait};
  Box* boxes[2] = {&p.m.restartHereBox, &p.m.restartTownBox};
  for (int i = 0; i < 2; ++i) {
    const bool ready = waits[i] <= 0;
    const char* sprite = ready ? "public/xlarge_button_01" : "public/xlarge_button_03";
    const Box b = hud.DrawSprite(p.view, p.shaders, sprite, board.x + 10 * s,
                                 50 * s + 17 * s + 30 * s * float(i), 1, 1);
    *boxes[i] = b;
    // A box without width has no room for a label; it is already stored, so the press box is empty
    // too.
    if (b.w <= 0) continue;
    hud.TextCentred(hud.clientFont, labels[i], b.x + b.w / 2, b.y + b.h / 2,
                    ready ? 0xFFFFFF : 0x9A9A9A, true);
    if (ready) continue;
    const std::u32string number = Seconds(waits[i]);
    hud.Text(hud.clientFont, number, b.x + b.w - 8 * s - hud.Width(hud.clientFont, number),
             b.y + b.h / 2, 0xFFFFFF, true);
  }
  hud.FlushText(p.view, p.shaders);
}

void ClassicLook(const PanelPass& p) {
  Hud& hud = p.hud;
  const float s = hud.uiScale, cx = p.width / 2, cy = p.height / 2;
  const Box panel{cx - 165 * s, cy - 60 * s, 330 * s, 120 * s};
  hud.shapes.RoundRect(panel, 10 * s, Paint{0x0E0B08, 0.86f}, s, Paint{0x8A6A3A, 1});
  hud.TextCentred(3, U"Has caído", cx, panel.y + 28 * s, 0xF6ECD4, false);
  const std::u32string labels[2] = {U"Revivir aquí", U"Ir a la ciudad"};
  const float waits[2] = {p.data.restartHereWait, p.data.restartTownWait};
  Box* boxes[2] = {&p.m.restartHereBox, &p.m.restartTownBox};
  for (int i = 0; i < 2; ++i) {
    const bool ready = waits[i] <= 0;
    // The pair is symmetric about cx: 149 to 9 units left of it and 9 to 149 right, which leaves
    // 16 units to each panel edge.
    const Box b{i == 0 ? cx - 149 * s : cx + 9 * s, panel.y + 58 * s, 140 * s, 44 * s};
    hud.shapes.RoundRect(b, 6 * s, Paint{ready ? 0x2B2014u : 0x1A1612u, 0.95f}, s,
                         Paint{ready ? 0x8A6A3Au : 0x3E3428u, 1});
    // Translated before the wait joins it: the whole text is no table key.
    std::u32string label = AppText(labels[i]);
    if (!ready) label += U" (" + Seconds(waits[i]) + U")";
    hud.TextCentred(9, label, b.x + b.w / 2, b.y + b.h / 2, ready ? 0xF1D58F : 0x8C8478, false);
    *boxes[i] = b;
  }
}

void KitLook(const PanelPass& p) {
  Hud& hud = p.hud;
  const float k = p.height / 402, cx = p.width / 2;
  hud.Image(p.view, p.shaders, hud.Icon("ui/hud/death_vignette"), Box{0, 0, p.width, p.height},
            kWholePicture, 1, false);
  hud.TextCentred(0, U"Has muerto", cx, 98 * k, 0xFF9A80, true);
  const float f = std::max(p.data.restartHereWait, p.data.restartTownWait);
  // The longest wait seen stands for the full ring, and it only grows here. If it peaked at 10
  // seconds and 4 remain, the ring covers 0.4 of the turn.
  p.m.deathWaitMax = std::max(p.m.deathWaitMax, f);
  if (f > 0 && p.m.deathWaitMax > 0) {
    hud.Image(p.view, p.shaders, hud.Icon("ui/hud/death_ring_track"),
              Box{cx - 32 * k, 150 * k, 64 * k, 64 * k}, kWholePicture, 1, false);
    const float r = std::clamp(f / p.m.deathWaitMax, 0.0f, 1.0f);
    // Centre and radius repeat the track's box (150 + 32 = 182), so the fill lies exactly over the
    // track.
    hud.Fan(p.view, p.shaders, hud.Icon("ui/hud/death_ring_fill"),
            DeathRingFan(cx, 182 * k, 32 * k, r), 1);
    hud.TextCentred(0, Seconds(f), cx, 182 * k, 0xFFF1D6, true);
  }
  const std::u32string labels[2] = {U"Reiniciar aquí", U"Reiniciar en la ciudad"};
  const float waits[2] = {p.data.restartHereWait, p.data.restartTownWait};
  Box* boxes[2] = {&p.m.restartHereBox, &p.m.restartTownBox};
  for (int i = 0; i < 2; ++i) {
    const bool ready = waits[i] <= 0;
    const Box b{i == 0 ? cx - 228 * k : cx + 8 * k, 300 * k, 220 * k, 56 * k};
    const char* picture = ready ? "ui/hud/death_button" : "ui/hud/death_button_pressed";
    hud.Image(p.view, p.shaders, hud.Icon(picture), b, kWholePicture, ready ? 1 : 0.6f, false);
    hud.TextCentred(2, labels[i], b.x + b.w / 2, b.y + b.h / 2, ready ? 0xFFF1D6 : 0x9A8A7A,
                    true);
    *boxes[i] = b;
  }
}

}  // namespace

// Returns n + 2 points: the centre and n + 1 rim points, since both ends of the arc are included.
// For a quarter turn n is 12, giving 14 points that end at the right of the centre.
std::vector<std::array<float, 4>> DeathRingFan(float cx, float cy, float radius,
                                               float remaining) {
  const float r = std::clamp(remaining, 0.0f, 1.0f);
  // Two segments at least, so a sliver of time still gives a fan with triangles; a full turn uses
  // 48.
  const int n = std::max(int(48 * r), 2);
  std::vector<std::array<float, 4>> fan;
  fan.reserve(size_t(n) + 2);
  fan.push_back({cx, cy, 0.5f, 0.5f});
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * double(r) * i / n;
    const float sa = float(std::sin(a)), ca = float(std::cos(a));
    // The picture is sampled at the same angle, so the arc uncovers a part of it and does not
    // squeeze it. The cosine is subtracted because y grows downwards.
    fan.push_back({cx + radius * sa, cy - radius * ca, 0.5f + 0.5f * sa, 0.5f - 0.5f * ca});
  }
  return fan;
}

void DrawDeath(const PanelPass& p) {
  // The desktop look is drawn in code, not from a layout file: every
  // desktop-scaled screen takes it.
  LookArt art;
  art.desktopCode = true;
  art.touchKit = "ui/hud/death_button";
  switch (ChooseLook(p.hud, art)) {
    case Look::Desktop: return DesktopLook(p);
    case Look::Kit: return KitLook(p);
    default: return ClassicLook(p);
  }
}

}  // namespace r6m
