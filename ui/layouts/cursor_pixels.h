#pragma once
// The game's cursor pictures: the sprites "official/cursor/<name>", built
// into pixels for a system cursor or drawn by the game at the pointer.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/hud.h"

namespace r6m {

// Whether the cursor's hot spot is its middle (the resize and camera cursors).
bool CentredCursor(const std::string& name);
// The cursor's picture at max(desktop point, 1) times its sprite size,
// 4 bytes a pixel (red, green, blue, straight alpha), rows from the top;
// each pixel is the coverage-weighted average of the sprite's picture pixels
// under it. False, with nothing written but `pixels`, when the sprite, the
// loader, the file or its decoding is missing, or the size is beyond the
// picture limits.
bool CursorPixels(Hud& hud, const std::string& name, std::vector<uint8_t>& pixels, int& width,
                  int& height, int& hotX, int& hotY);
// Draws the cursor sprite with its top-left at the pointer (centred cursors
// centred on it) at its size times the desktop point; false, drawing
// nothing, when the sprite does not exist.
bool DrawCursor(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
                float x, float y);

}  // namespace r6m
