// The skill bar's slots in the kit look (sprites) or the classic look
// (discs and rings), with cool times, ready flashes, automatic-use rings and
// the low-HP warning on healing items; then the batches in their order.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/hud/main_hud.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/hud.h"
#include "base/math_constants.h"

namespace r6m {

namespace {


// The pulses every slot of the frame shares.
struct Pulses {
  float hp = 0;    // the low-HP heartbeat, 0..1
  float glow = 0;  // the glow sprite's alpha
  float ring = 0;  // the automatic-use ring's alpha
};

// Rescales the heartbeat's alpha from 0.15..1 to 0..1. The glow swings between 0.55 and 1 every
// 1.2 s, the ring between 120/255 and 240/255 about every 1.5 s.
Pulses PulsesAt(float hpRatio, double now) {
  Pulses p;
  p.hp = (HeartbeatAt(hpRatio, now).alpha - 0.15f) / 0.85f;
  p.glow = 0.55f + 0.45f * float(0.5 + 0.5 * std::sin(2 * kPi * now / 1.2));
  p.ring = float(120 + 120 * (0.5 + 0.5 * std::sin(4.2 * now))) / 255;
  return p;
}

// The two lists grow together, one texture per appended quad; SubmitIconQuads relies on that
// pairing to split the quads into runs.
struct Icons {
  std::vector<IconVertex> quads;
  std::vector<uint16_t> textures;
};

// A slot's picture ("ui/hud/..." and the like, or a skill's icon name) in a box.
void Picture(const SkillBarPass& p, const std::string& name, const Box& box, float alpha) {
  // Unset sprite names draw nothing, so callers can pass optional layers unchecked.
  if (name.empty()) return;
  p.hud.Image(p.view, p.shaders, p.hud.Icon(name), box, kWholePicture, alpha, false);
}

void Picture(const SkillBarPass& p, const std::string& name, float x, float y, float half,
             float alpha) {
  Picture(p, name, Box{x - half, y - half, 2 * half, 2 * half}, alpha);
}

void Flash(Shapes& shapes, const SkillSlot& s, float r) {
  // Frame 0 means no flash.
  if (const int n = FinishFlashFrame(s.readyFlash)) {
    shapes.Disc(s.x, s.y, r, Paint{0xFFFFFF, kFinishFlash[size_t(n)]});
  }
}

void CountdownText(Hud& hud, const SkillSlot& s) {
  if (s.cooldownSeconds <= 0) return;
  const uint32_t colour = s.cooldownSeconds < 3 ? 0xFFD75A : 0xFFFFFF;
  hud.TextCentred(3, Countdown(s.cooldownSeconds), s.x, s.y, colour, true);
}

void Label(Hud& hud, const SkillSlot& s) {
  if (s.label.empty()) return;
  hud.TextCentred(8, s.label, s.x + 0.62f * s.radius, s.y + 0.62f * s.radius, 0xF1D58F, true);
}

// Sprites are issued from back to front: warning glow, glow, frame, icon, overlay, pressed layer,
// count plate. Cool time, flash and rings go into hudShapes, which is flushed last, so they cover
// the icons, including atlas quads submitted after this loop.
void KitSlot(const SkillBarPass& p, const SkillSlot& s, const Pulses& pulses, Icons& icons) {
  Hud& hud = p.hud;
  const float r = s.radius;
  const Box box{s.x - r, s.y - r, 2 * r, 2 * r};
  // The maxHp test keeps the warning off until the player's HP data is there.
  const bool warning = s.hpItem && p.data.maxHp >= 1 && !p.state.dead && p.state.hpRatio < 0.3f;
  if (warning) {
    Picture(p, "ui/hud/item_danger_glow", s.x, s.y, 1.5f * r, 0.25f + 0.75f * pulses.hp);
  }
  Picture(p, s.glowSprite, s.x, s.y, r * s.glowScale, pulses.glow);
  Picture(p, s.frameSprite, box, 1);
  // The icon's half-size is its own scale if set, 0.8 of the radius inside a frame, else the full
  // radius. For a radius of 50 that gives about 28.6 at 4/7, 40 or 50.
  const float h = s.iconScale > 0 ? r * s.iconScale : !s.frameSprite.empty() ? 0.8f * r : r;
  if (!s.iconSprite.empty()) {
    Picture(p, s.iconSprite, s.x, s.y, h, 1);
  } else if (s.texture != kNoPicture) {
    AppendIconQuad(icons.quads, s.x, s.y, h, s.uv);
    icons.textures.push_back(s.texture);
  }
  Picture(p, s.overlaySprite, box, 1);
  Picture(p, s.pressedSprite, box, 1);
  if (!s.countText.empty()) Picture(p, s.countPlateSprite, box, 1);
  Shapes& second = hud.hudShapes;
  if (warning) {
    second.RoundRect(box, r / 3, Paint{0, 0}, 0.1f * r,
                     Paint{0xFF3A24, 0.35f + 0.65f * pulses.hp});
  }
  // The cool-time disc takes 0.8 of the radius even over a smaller icon, so it shades more of the
  // button than the icon covers.
  const float disc = s.iconScale > 0 ? 0.8f * r : h;
  if (s.cooldown > 0) second.DiscLevel(s.x, s.y, disc, s.cooldown, Paint{0x000000, 0.62f});
  Flash(second, s, disc);
  CountdownText(hud, s);
  if (s.autoOn) {
    second.Ring(s.x, s.y, 0.8f * r, 0.06f * r, Paint{0xFFC440, pulses.ring}, 1);
    hud.TextCentred(7, U"AUTO", s.x, s.y + 0.5f * r, 0xFFDE8C, true);
  }
  if (s.progress > 0) {
    // Starts at the top, and a progress of 1 closes the full circle.
    second.Arc(s.x, s.y, 0.8f * r, 0.09f * r, Paint{0xE42020, 1}, -kPi / 2,
               s.progress * 2 * kPi);
  }
  Label(hud, s);
  if (s.countText.empty()) return;
  if (!s.countPlateSprite.empty()) {
    hud.TextCentred(8, s.countText, s.x + 0.55f * r, s.y + 0.717f * r, 0xFFF1BF, true);
  } else {
    // Without a plate the count is right-aligned: subtracting its width keeps the right edge at
    // 0.75 of the radius however many digits there are.
    const float w = hud.Width(8, s.countText);
    hud.Text(8, s.countText, s.x + 0.75f * r - w, s.y + 0.6f * r, 0xFFFFFF, true);
  }
}

void ClassicSlot(const SkillBarPass& p, const SkillSlot& s, Icons& icons) {
  Hud& hud = p.hud;
  const float r = s.radius;
  // This disc goes into the first batch, which is flushed before the icon quads, so it lies behind
  // the icon.
  hud.shapes.Disc(s.x, s.y, r, Paint{0x0E0B08, 0.8f});
  if (s.texture != kNoPicture) {
    AppendIconQuad(icons.quads, s.x, s.y, 0.72f * r, s.uv);
    icons.textures.push_back(s.texture);
  }
  Shapes& second = hud.hudShapes;
  if (s.cooldown > 0) second.DiscLevel(s.x, s.y, 0.98f * r, s.cooldown, Paint{0x000000, 0.65f});
  Flash(second, s, 0.98f * r);
  CountdownText(hud, s);
  const float scale = hud.uiScale;
  // The radius is drawn in by one scaled pixel; the line is three wide for a pressed skill and two
  // otherwise, and darker while cooling.
  second.Ring(s.x, s.y, r - scale, scale * (s.thickRing ? 3 : 2),
              Paint{s.cooldown > 0 ? 0x5A4A36u : 0x8A6A3Au, 1}, 1);
  Label(hud, s);
}

// The frames of a toggle skill that is on, over its slot.
void ActiveFrames(const SkillBarPass& p) {
  if (p.data.dead) return;
  const int frame =
      std::clamp(int(std::trunc(std::fmod(p.now, 13.0 / 15) / (1.0 / 15))), 0, 12);
  char name[40];
  std::snprintf(name, sizeof name, "public/slotactiveeffect/%02d", frame);
  if (!p.hud.FindSprite(name)) return;
  for (const SkillSlot& s : p.slots) {
    // A slot with a glow sprite already shows that it is on, so the animation is kept for those
    // without one.
    if (!s.active || s.hidden || !s.glowSprite.empty()) continue;
    const float h = 0.72f * s.radius;
    p.hud.DrawSpriteIn(p.view, p.shaders, name, Box{s.x - h, s.y - h, 2 * h, 2 * h}, 1);
  }
}

}  // namespace

void DrawSkillBar(const SkillBarPass& p) {
  Icons icons;
  if (!p.data.dead) {
    const Pulses pulses = PulsesAt(p.state.hpRatio, p.now);
    for (const SkillSlot& s : p.slots) {
      if (s.hidden) continue;
      // A slot with either sprite gets the kit drawing, even if its icon comes from the atlas; one
      // with neither gets discs and rings.
      if (!s.iconSprite.empty() || !s.frameSprite.empty()) {
        KitSlot(p, s, pulses, icons);
      } else {
        ClassicSlot(p, s, icons);
      }
    }
  }
  // Flushed even when no slot was drawn, so shapes already queued still go out. The order keeps
  // discs under icons, and cool times and rings over the active frames.
  p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  SubmitIconQuads(p.view, p.shaders, icons.quads, icons.textures);
  ActiveFrames(p);
  p.hud.hudShapes.Flush(p.view, p.shaders.shapesProgram);
}

}  // namespace r6m
