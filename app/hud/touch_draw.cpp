// The attack button and the joystick with its run lock.
#include <algorithm>
#include <cmath>

#include "app/hud/touch_controls.h"
#include "app/hud/touch_geometry.h"
#include "gfx/math.h"

namespace r6m {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// What one draw call passes around, with its drawing helpers. It holds the controls by reference,
// so it must not outlive the call that built it.
struct Painter {
  const TouchControls& t;
  uint16_t view;
  r6gfx::ProgramHandle program;
  r6gfx::UniformHandle sampler, tint;

  bool Has(TouchControls::Slot s) const { return t.sprites[s].texture != kNoPicture; }
  // A sprite in white at the given alpha; false when the slot is empty.
  bool Sprite(TouchControls::Slot s, float x, float y, float alpha) const {
    const TouchControls::Sprite& art = t.sprites[s];
    if (art.texture == kNoPicture) return false;
    const float rgba[4] = {1, 1, 1, alpha};
    const float uv[4] = {art.uMin, art.vMin, art.uMax, art.vMax};
    // Half-size is 3/7 of the art's size, so a sprite of size 70 is drawn 60 across.
    TouchControls::Quad(view, program, sampler, tint, r6gfx::TextureHandle{art.texture}, x, y,
                        art.size * 3 / 7, rgba, uv);
    return true;
  }
  void Disc(r6gfx::TextureHandle texture, float x, float y, float half, float r, float g,
            float b, float a) const {
    const float rgba[4] = {r, g, b, a};
    TouchControls::Quad(view, program, sampler, tint, texture, x, y, half, rgba, nullptr);
  }
  // The glow sprite, or the generated face where the art lacks it.
  void Glow(TouchControls::Point at, float alpha) const {
    if (!Sprite(TouchControls::kLockGlow, at.x, at.y, alpha)) {
      Disc(t.faceTexture, at.x, at.y, 126, 1, 1, 1, alpha);
    }
  }
};

// The filling progress ring around the lock: dots clockwise from the top.
void ProgressRing(const Painter& paint, TouchControls::Point lock, float progress) {
  // Half progress gives 33 dots, the last straight below the lock; full progress gives 65, the
  // last landing on the first.
  const int dots = int(std::floor(64 * progress)) + 1;
  // Dots sit about 7.4 pixels apart while the dark discs have radius 6, so they overlap. Drawing
  // all the dark ones first keeps a later rim from covering its neighbour's bright centre.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < dots; ++i) {
      const float a = float(i) / 64 * kTwoPi;
      const float x = lock.x + 75 * std::sin(a), y = lock.y - 75 * std::cos(a);
      if (pass == 0) {
        paint.Disc(paint.t.discTexture, x, y, 6, 40 / 255.0f, 22 / 255.0f, 6 / 255.0f, 1);
      } else {
        paint.Disc(paint.t.discTexture, x, y, 3.6f, 1, 214 / 255.0f, 120 / 255.0f, 1);
      }
    }
  }
}

// Draws back to front: base, lit directions, the way to the lock, the lock with its ring, then the
// knob on top.
void HeldJoystick(const TouchControls& t, const Painter& paint, double now) {
  using T = TouchControls;
  const T::Point o = t.joystickOrigin;
  const float dx = t.joystickPoint.x - o.x, dy = t.joystickPoint.y - o.y;
  const float v = std::hypot(dx, dy);
  const bool armed = t.lockArmed;
  // Fills over the first second after arming, then stays at 1.
  const float progress = armed ? float(std::min(now - t.armTime, 1.0)) : 0;
  const bool moved = v >= 30 || armed;
  const T::Slot base = moved && paint.Has(T::kBaseActive) ? T::kBaseActive : T::kBase;
  paint.Sprite(base, o.x, o.y, armed ? 215 / 255.0f : 1);
  // The limit 0.38 is about 22 degrees off an axis, so diagonals light two arrows. A drag of (40,
  // -30) has length 50 and ratios 0.8 and -0.6, lighting right and up; (50, -10) lights right
  // alone.
  if (moved && !armed && v > 0) {
    if (dy / v < -0.38f) paint.Sprite(T::kUpLit, o.x, o.y, 1);
    if (dx / v > 0.38f) paint.Sprite(T::kRightLit, o.x, o.y, 1);
    if (dy / v > 0.38f) paint.Sprite(T::kDownLit, o.x, o.y, 1);
    if (dx / v < -0.38f) paint.Sprite(T::kLeftLit, o.x, o.y, 1);
  }
  const T::Point lock = touch::LockSpot(o);
  if (moved) {
    // The way up to the lock.
    const float y0 = o.y - 120, span = lock.y + 60 - y0;
    const float alpha = armed ? 1 : 150 / 255.0f;
    // The art is centred halfway along the span; without it, two chevrons mark the same stretch.
    if (!paint.Sprite(T::kForward, o.x, y0 + 0.5f * span, alpha)) {
      for (float at : {0.36f, 0.7f}) {
        t.Chevron(paint.view, paint.program, paint.sampler, paint.tint, o.x, y0 + at * span,
                  19.2f, 8.04f, alpha);
      }
    }
    if (armed) {
      paint.Glow(lock, (60 + 130 * progress) / 255);
      paint.Sprite(progress >= 1 ? T::kLockClosed : T::kLockOpen, lock.x, lock.y, 1);
      if (progress > 0) ProgressRing(paint, lock, progress);
    }
  }
  T::Point knob = t.joystickPoint;
  // Keeps the knob within 74.4 pixels of the origin in the finger's direction: a drag of (120,
  // 160) has length 200 and puts it at (44.64, 59.52). Arming overrides this and sets the knob on
  // the lock.
  if (v > 74.4f) knob = {o.x + dx / v * 74.4f, o.y + dy / v * 74.4f};
  if (armed && moved) knob = lock;
  paint.Sprite(T::kKnob, knob.x, knob.y, 1);
}

// The run lock with no finger on the joystick, drawn at the stored lockPoint rather than from the
// joystick's origin. The glow pulses 1.1 times a second between alpha 110/255 and 200/255.
void EngagedLock(const TouchControls& t, const Painter& paint, double now) {
  using T = TouchControls;
  const float pulse = 0.5f + 0.5f * float(std::sin(kTwoPi * 1.1 * now));
  paint.Glow(t.lockPoint, (110 + 90 * pulse) / 255);
  paint.Sprite(T::kLockClosed, t.lockPoint.x, t.lockPoint.y, 1);
  // Half the lock's drawn height plus 0.6 of the arrow's, which leaves a gap of a tenth of the
  // arrow. Sizes 70 and 35 give 30 + 18 = 48.
  const float above = 0.5f * t.sprites[T::kLockClosed].size * 6 / 7 +
                      0.6f * t.sprites[T::kForward].size * 6 / 7;
  paint.Sprite(T::kForward, t.lockPoint.x, t.lockPoint.y - above, 1);
}

}  // namespace

void TouchControls::Draw(uint16_t view, r6gfx::ProgramHandle program,
                         r6gfx::UniformHandle sampler, r6gfx::UniformHandle tint, double) {
  if (!r6gfx::isValid(ringTexture)) CreateTextures();
  float proj[16];
  // Pixel coordinates with y down. This comes before the early return, so the view is set up even
  // when the attack button is not drawn; DrawJoystick sets no projection or rectangle of its own.
  r6gfx::mtxOrtho(proj, 0, width, height, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewTransform(view, nullptr, proj);
  r6gfx::setViewRect(view, 0, 0, uint16_t(viewWidth), uint16_t(viewHeight));
  if (!showAttack || Overlapped(attackCentre.x, attackCentre.y, attackRadius)) return;
  const Painter paint{*this, view, program, sampler, tint};
  // True for a finger and for the attack key's -3 alike.
  const bool held = attackFinger != -1;
  const float x = attackCentre.x, y = attackCentre.y, r = attackRadius;
  paint.Disc(discTexture, x, y, r, 0.06f, 0.05f, 0.03f, held ? 0.85f : 0.6f);
  paint.Disc(ringTexture, x, y, r, 0.79f, 0.6f, 0.32f, held ? 1.0f : 0.8f);
  paint.Disc(discTexture, x, y, 0.28f * r, 0.9f, 0.72f, 0.42f, held ? 0.9f : 0.55f);
}

void TouchControls::DrawJoystick(uint16_t view, r6gfx::ProgramHandle program,
                                 r6gfx::UniformHandle sampler, r6gfx::UniformHandle tint,
                                 double now) {
  if (!r6gfx::isValid(ringTexture)) CreateTextures();
  // Without base art neither the joystick nor an engaged lock is drawn.
  if (sprites[kBase].texture == kNoPicture) return;
  const Painter paint{*this, view, program, sampler, tint};
  // A finger on the joystick takes precedence over an engaged lock, so the two are not drawn
  // together.
  if (joystickFinger >= 0) {
    HeldJoystick(*this, paint, now);
  } else if (lockOn) {
    EngagedLock(*this, paint, now);
  }
}

}  // namespace r6m
