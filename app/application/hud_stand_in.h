#pragma once
// The application's hold on the HUD drawing kit while the kit's r6m::Hud and
// r6m::HudShaders are being built: the same fields the frame loop and
// graphics start use, so the switch to the kit only swaps these two types.
#include <cstdint>
#include <functional>
#include <string>

#include "world/name_tags.h"
#include "world/shader_sets.h"

namespace r6app {

// Shapes program, then a copy of the name-tag shaders.
struct HudShaderSet {
  r6gfx::ProgramHandle shapesProgram;
  r6m::NameTagShaders tags;
};

struct HudStandIn {
  struct Area {
    float x = 0, y = 0, w = 0, h = 0;
  };
  struct Icon {
    uint16_t texture = 0xFFFF;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
  };

  bool Create(const r6m::NameTags::Loader& loader, float height, std::string& error);
  void Destroy();
  // A picture of the HUD's sprite sheets; no texture until the kit draws.
  Icon FindIcon(const std::string& name) const;

  float height = 0;
  bool created = false;
  float pointerX = -1, pointerY = -1;
  bool pointerDown = false;
  Area hotBox;
  int desktopState = 0;  // the in-game HUD state's desktop value
  int mouseLeft = 1;
  std::function<std::u32string(const std::u32string&)> translate;
};

}  // namespace r6app
