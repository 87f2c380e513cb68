#pragma once
// A launcher over the recording renderer, with its art and faces served from
// memory: generated pictures of known sizes, and Debian's DejaVu faces under
// the launcher's font file names.
#include <map>
#include <string>
#include <vector>

#include "data/launcher/launcher.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud_shaders.h"

namespace r6test {


// Pixel sizes of the generated launcher art, by picture name.
const std::map<std::string, std::pair<int, int>>& LauncherArt();

// One drawn textured quad, read back from the recorded vertices.
struct SeenQuad {
  std::string picture;  // the cached picture it shows, or "" for another texture
  r6m::Box box;         // pixels, from the first and third corners (unturned quads)
  float uv[4] = {0, 0, 0, 0};
  float alpha = 0;
  bool scissored = false;
};

class LauncherTest : public Recording {
 protected:
  void SetUp() override;
  void TearDown() override;

  r6m::AssetLoader Reader();
  // Draws one frame and ends it.
  const r6gfx::rec::Frame& DrawFrame(float width, float height, const r6m::LauncherView& view,
                                     const std::vector<r6m::NewsItem>& items,
                                     r6m::LauncherButtons& buttons, bool phone);
  // Sets up the layout's scale and origin as Draw would, without drawing.
  void Begin(float width, float height);
  std::vector<SeenQuad> Quads(const r6gfx::rec::Frame& frame) const;
  std::vector<SeenQuad> QuadsOf(const r6gfx::rec::Frame& frame, const std::string& picture) const;
  // Draws of the text program, and of the shapes program.
  size_t TextDraws(const r6gfx::rec::Frame& frame) const;

  std::map<std::string, Bytes> files;
  std::map<std::string, int> reads;
  r6m::HudShaders shaders;
  r6m::Launcher launcher;
};

// A news item with the fields the layouts read.
r6m::NewsItem Item(int date, int kind, const std::u32string& title,
                   std::vector<std::u32string> body = {}, const std::string& link = "");

}  // namespace r6test
