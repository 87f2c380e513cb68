#pragma once
// Picture lists of the pre-game screens: one picture a line, a file name
// followed by the uv rectangle (left, top, right, bottom) and the aspect.
// The pictures are loaded on first use and kept until graphics stop.
#include <cstddef>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {
class Platform;
}  // namespace r6m

namespace r6m {

struct Screens;

// Line `index` modulo the number of non-empty lines: its name, and its
// numbers over the defaults (uv 0, 0, 1, 1, aspect 4/3) up to the first one
// missing or malformed. False (name empty, defaults) for a list without lines.
bool PickScreenImage(const std::string& list, size_t index, std::string& name,
                     r6m::ScreenImage& picture);

// The picture `index` of the asset list `list`, its texture made from
// `folder` + its name; no texture when the list or the picture is missing.
r6m::ScreenImage LoadScreenImage(r6m::Platform* platform, const std::string& list,
                                 const std::string& folder, size_t index);

// Frees the textures of the screens' pictures and forgets the pictures.
void DestroyScreenImages(Screens& s);

}  // namespace r6m
