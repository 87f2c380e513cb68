#pragma once
// A HUD over the recording renderer, without an application, for drawing a
// pre-game screen's look straight from its view record: the kit's faces
// (DejaVu Sans under their names) and the pictures a test adds.
#include <string>

#include "tests/ui/kit/hud_fixture.h"

namespace r6test {

class ScreenDraw : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const Bytes face = DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      files[name] = face;
    }
  }

  // A small picture under the asset name ("ui/hud/login_panel.png").
  void AddPicture(const std::string& name) { files[name] = SolidPng(8, 8); }

  // The HUD of a screen `height` pixels high on a screen of this desktop point.
  void Create(float height, float desktopPoint) {
    r6m::gDesktopPoint = desktopPoint;
    HudTest::Create(height);
  }
};

}  // namespace r6test
