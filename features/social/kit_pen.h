#pragma once
// The design pen with the kit pieces the guild window and the build window
// both use: "ui/hud/" nine-slices and labelled buttons.
#include <cstdint>
#include <string>

#include "ui/kit/design_pen.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"

namespace r6app {

struct KitPen : r6m::DesignPen {
  // A nine-slice of the kit picture "ui/hud/<name>".
  void Nine(const std::string& name, const r6m::Box& box, float border) const {
    DesignPen::Nine("ui/hud/" + name, box, 0.25f, 0.25f, border, border);
  }
  // A labelled kit button; its box, for the press list.
  r6m::Box Button(const char* picture, const std::u32string& label, uint32_t colour, float x,
                  float y, float w, float h) const {
    const r6m::Box box = At(x, y, w, h);
    Nine(picture, box, 10);
    Centred(label, x + w / 2, y + h / 2, colour);
    return box;
  }
};

}  // namespace r6app
