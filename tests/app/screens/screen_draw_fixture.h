#pragma once
// A HUD over the recording renderer, without an application, for drawing a
// pre-game screen's look straight from its view record: the kit's faces
// (DejaVu Sans under their names) and the pictures a test adds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/look.h"
#include "tests/data/launcher/launcher_fixture.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"

namespace r6test {

class ScreenDraw : public Recording {
 protected:
  void SetUp() override {
    Recording::SetUp();
    savedDesktop_ = r6m::gDesktopPoint;
    const Bytes face = DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      files[name] = face;
    }
    std::string error;
    ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
  }

  void TearDown() override {
    hud.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6m::gDesktopPoint = savedDesktop_;
    Recording::TearDown();
  }

  // A small picture under the asset name ("ui/hud/login_panel.png").
  void AddPicture(const std::string& name) { files[name] = SolidPng(8, 8); }

  // The HUD of a screen `height` pixels high on a screen of this desktop point.
  void Create(float height, float desktopPoint) {
    r6m::gDesktopPoint = desktopPoint;
    hud.Destroy();
    std::string error;
    ASSERT_TRUE(hud.Create(
        [this](const std::string& path) {
          auto it = files.find(path);
          return it == files.end() ? Bytes() : it->second;
        },
        height, error))
        << error;
  }

  std::map<std::string, Bytes> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;

 private:
  float savedDesktop_ = 0;
};

}  // namespace r6test
