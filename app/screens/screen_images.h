#pragma once
// Picture lists of the pre-game screens: one picture a line, a file name
// followed by the uv rectangle (left, top, right, bottom) and the aspect.
#include <string>

#include "ui/kit/draw_types.h"

namespace r6app {

// Line `index` modulo the number of non-empty lines: its name, and its
// numbers over the defaults (uv 0, 0, 1, 1, aspect 4/3) up to the first one
// missing or malformed. False (name empty, defaults) for a list without lines.
bool PickScreenImage(const std::string& list, size_t index, std::string& name,
                     r6m::ScreenImage& picture);

}  // namespace r6app
