#pragma once
// A HUD over the recording renderer, with game data served from memory:
// DejaVu Sans Mono for every face (equal advances make widths easy to
// reason about) and small generated pictures.
#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

namespace r6test {



class HudTest : public Recording {
 protected:
  void SetUp() override {
    Recording::SetUp();
    savedDesktop_ = r6m::gDesktopPoint;
    savedNewLook_ = r6m::gNewLook;
    savedFolders_ = r6m::SystemFontFolders();
    r6m::SystemFontFolders().clear();  // no system Tahoma: every face comes from the data
    r6m::gDesktopPoint = 0;
    r6m::gNewLook = false;
    const Bytes mono = DejaVu("DejaVuSansMono.ttf");
    for (const char* face :
         {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf", "fonts/BarlowCondensed-600.ttf",
          "fonts/BarlowCondensed-500.ttf", "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      files[face] = mono;
    }
    std::string error;
    ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
  }

  void TearDown() override {
    hud.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6m::gDesktopPoint = savedDesktop_;
    r6m::gNewLook = savedNewLook_;
    r6m::SystemFontFolders() = savedFolders_;
    Recording::TearDown();
  }

  r6m::AssetLoader Loader() {
    return [this](const std::string& path) {
      ++reads[path];
      auto it = files.find(path);
      return it == files.end() ? Bytes() : it->second;
    };
  }

  // Creates the HUD for a screen of the given height.
  void Create(float height = 420) {
    std::string error;
    ASSERT_TRUE(hud.Create(Loader(), height, error)) << error;
  }

  std::map<std::string, Bytes> files;
  std::map<std::string, int> reads;
  r6m::Hud hud;
  r6m::HudShaders shaders;

 private:
  float savedDesktop_ = 0;
  bool savedNewLook_ = false;
  std::vector<std::string> savedFolders_;
};

}  // namespace r6test
