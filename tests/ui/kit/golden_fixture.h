#pragma once
// Scenes of the drawing kit rendered by the OpenGL backend on a headless
// context (Mesa llvmpipe) and compared with a reviewed image under golden/.
// A missing golden image is written from the render and the test fails until
// it is reviewed and kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace r6test {

class GoldenTest : public testing::Test {
 protected:
  // The canvas; a fixture may change it in its constructor.
  uint16_t width = 192, height = 128;

  void SetUp() override;
  void TearDown() override;
  // Creates the HUD over `files` for a screen 420 pixels high.
  void Create();
  // Ends the frame and reads the canvas back (RGBA8, top row first).
  std::vector<uint8_t> Render();
  // Compares with golden/<name>.png: every channel within 3, and at most
  // 0.2% of the pixels further off (rasteriser rounding on edges).
  void Compare(const std::string& name, const std::vector<uint8_t>& rgba);
  // The same, and with R6M_SHOTS set the render is also written there as <name>.png.
  void CompareAndShoot(const std::string& name, const std::vector<uint8_t>& rgba);
  // Runs a Pillow art script (its one argument: the folder to write) and adds
  // every file it wrote to `files` under its path in that folder.
  void AddPythonArt(const std::string& script);

  std::map<std::string, Bytes> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  bool running_ = false;

 private:
  float savedDesktop_ = 0;
  bool savedNewLook_ = false;
  std::vector<std::string> savedFolders_;
};

}  // namespace r6test
