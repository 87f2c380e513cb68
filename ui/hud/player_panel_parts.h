#pragma once
// Pieces the central, ring and portrait styles draw alike: dead colours,
// the dead badge or class name, value texts, panels, bar frames, the coin
// and the HP-low glow.
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudData;

inline constexpr uint32_t kDeadText = 0x8C8478;
inline constexpr uint32_t kDeadOutline = 0x5A4A36;
inline constexpr uint32_t kDeadBarFrame = 0x3E3428;

// A light text colour, or the dead one.
inline uint32_t Alive(uint32_t colour, bool dead) { return dead ? kDeadText : colour; }
// Grouped(current) + " / " + Grouped(max).
std::u32string ValueText(int64_t current, int64_t max);
// The job's class name from the kit's list; empty for an unknown job.
std::u32string ClassName(const Hud& hud, int32_t job);
// At x on line y: the "CAÍDO" badge while dead, else the class name in font
// 10; returns the width drawn.
float BadgeOrClass(Hud& hud, const HudData& data, bool dead, float x, float y);
// 0xE0483C at the pulsing alpha of the HP-low glow.
Paint HpLowGlow(double now);
// A panel: dark fill, a border s wide; radii and borders as Shapes::RoundRect.
void Panel(Hud& hud, const Box& box, const float (&radii)[4], const float (&borders)[4],
           bool dead);
// A bar's frame (black, rounded 3 s) with a border s wide, and the glow when low.
void BarFrame(Hud& hud, const Box& box, uint32_t border, bool glow, double now);
// The gold coin: disc, ring and square hole.
void Coin(Hud& hud, float cx, float cy, float disc, float ring);

}  // namespace r6m
