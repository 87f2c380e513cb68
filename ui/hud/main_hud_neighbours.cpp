// The neighbours' least forms: nothing drawn, no box written.
#include "ui/hud/main_hud_neighbours.h"

namespace r6m {

void DrawDesignGauge(const PanelPass&) {}
void DrawGaugePanel(const PanelPass&) {}
void DrawCentralPanel(const PanelPass&, std::vector<float>&) {}
void DrawRingsPanel(const PanelPass&) {}
void DrawPortraitPanel(const PanelPass&) {}
void DrawDeath(const PanelPass&) {}

void DrawNotices(MainHudState&, const WindowContext&) {}
void DrawKeyboard(MainHudState&, const WindowContext&) {}

}  // namespace r6m
