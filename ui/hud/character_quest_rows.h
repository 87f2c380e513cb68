#pragma once
// The character window's quest list, drawn by every look of the window into
// the list box it hands over: the rows from the first shown one downward
// while they fit, the list's boxes and scroll numbers for the presses.
#include <cstdint>

#include "ui/hud/character.h"

namespace r6m {

// `unit` scales the row heights; `large` picks the kit's taller rows.
// Writes questList, questMaxScroll, questRowStep, questThumb, questRows and
// questRowIndex; the view's questScroll is only read (clamped for drawing).
void DrawQuestRows(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& area,
                   float unit, bool large, const CharacterView& v, CharacterButtons& b);

}  // namespace r6m
