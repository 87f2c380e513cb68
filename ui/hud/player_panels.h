#pragma once
// The player panel styles besides the taskbar: the gauge and the design
// gauge (style 0), the central style (2), the rings (3) and the portrait card
// (any other style), and the numbers and small pieces they share.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/hud/panel_pass.h"

namespace r6m {

class Hud;
struct HudData;
struct MainHudFrame;

// The EXP fraction clamped to 0..1; 0 without a next level.
float ExpFraction(int64_t exp, int64_t nextExp);
// Quarter i (0..3) of the EXP bar: clamp(4 m - i, 0, 1).
float ExpQuarter(float fraction, int quarter);
// A ratio clamped to 0..1; 0 when max is below 1.
float ClampedRatio(int64_t value, int64_t max);
// How far current plus recovery reaches towards max (0..1); 0 without a
// recovery or a max. Summed in 64 bits: the server's numbers may be large.
float RecoveryReach(int32_t current, int32_t recovery, int32_t max);
// One strip's colour of a gauge row painted in n strips: top to middle
// colour over the upper 45 %, then to the bottom colour; channels truncated.
uint32_t GaugeStripColour(uint32_t top, uint32_t middle, uint32_t bottom, int strip, int strips);

// Digits grouped by three with "." ("-1.234"), of |value| in 64 bits.
std::string Grouped(int64_t value);
// "45,3 %" of the EXP fraction, and "faltan N" (empty without a next level).
std::u32string ExpPercentText(const HudData& data);
std::u32string ExpLeftText(const HudData& data);

// The person symbol centred near (x, y), in the first shape batch.
void Figure(Hud& hud, float x, float y);

void DrawGaugePanel(const PanelPass& p);
// Style 0 when the kit's "ui/hud/hp_frame" exists.
void DrawDesignGauge(const PanelPass& p);
// May put the guild mark's quad (6 vertices of x, y, z, u, v) into markQuad.
void DrawCentralPanel(const PanelPass& p, const MainHudFrame& frame,
                      std::vector<float>& markQuad);
void DrawRingsPanel(const PanelPass& p);
void DrawPortraitPanel(const PanelPass& p);

}  // namespace r6m
