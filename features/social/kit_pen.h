#pragma once
// Drawing in design units from a kit window's top-left corner, scaled by
// `a`: the pieces the guild window and the build window both use.
#include <cstdint>
#include <string>

#include "app/hud/window_context.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"

namespace r6app {

struct KitPen {
  r6m::Hud& hud;
  const r6m::WindowContext& c;
  float x0, y0, a;

  r6m::Box At(float x, float y, float w, float h) const {
    return r6m::Box{x0 + x * a, y0 + y * a, w * a, h * a};
  }
  // A nine-slice of the kit picture "ui/hud/<name>".
  void Nine(const std::string& name, const r6m::Box& box, float border) const {
    hud.Nine(c.view, *c.shaders, hud.Icon("ui/hud/" + name), box, 0.25f, 0.25f, border * a,
             border * a, 1);
  }
  void Text(const std::u32string& text, float x, float y, uint32_t colour) const {
    hud.Text(hud.clientFont, text, x0 + x * a, y0 + y * a, colour, true);
  }
  void Centred(const std::u32string& text, float x, float y, uint32_t colour) const {
    hud.TextCentred(hud.clientFont, text, x0 + x * a, y0 + y * a, colour, true);
  }
  void Right(const std::u32string& text, float x, float y, uint32_t colour) const {
    hud.Text(hud.clientFont, text, x0 + x * a - hud.Width(hud.clientFont, text), y0 + y * a, colour,
             true);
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
