// The neighbours' least forms: nothing drawn, no box written.
#include "ui/hud/main_hud_neighbours.h"

namespace r6m {


void UpdateMinimap(MainHudState&, const WindowContext&) {}
void DrawMinimap(MainHudState&, const WindowContext&) {}
void UpdateTargetBoard(MainHudState&, const WindowContext&) {}
void DrawTargetBoard(MainHudState&, const WindowContext&) {}

}  // namespace r6m
