#pragma once
// The application's hold on the HUD drawing kit's r6m::Hud: the fields the
// frame loop and graphics start use. The kit's Hud cannot sit beside the news
// feed yet (both declare their own r6m::ScreenImage); once they share one,
// this record gives way to r6m::Hud.
#include <cstdint>
#include <functional>
#include <string>

#include "world/name_tags.h"

namespace r6app {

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
