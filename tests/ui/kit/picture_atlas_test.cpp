// Pictures copied into the shared texture: where they go, and that a quad
// drawn from there is the quad drawn from the picture's own texture.
#include "ui/kit/picture_atlas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gfx/readback.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud.h"

namespace {

using r6m::AtlasPlace;
using r6m::PictureAtlas;

class PictureAtlasShelves : public r6test::Recording {};

// Pictures of mixed heights on a small atlas: none overlaps another's
// border, and one that no longer fits is refused rather than squeezed.
TEST_F(PictureAtlasShelves, PlacesDoNotOverlapAndAFullAtlasRefuses) {
  PictureAtlas atlas;
  struct Size {
    uint16_t w, h;
  };
  const Size sizes[] = {{10, 5}, {20, 12}, {7, 7}, {30, 3}, {12, 20}, {62, 2}, {5, 9}, {40, 14}};
  std::vector<std::array<float, 4>> taken;  // texel rectangles with the border
  uint16_t texture = 3;
  for (const Size& s : sizes) {
    const std::vector<uint8_t> rgba(size_t(s.w) * s.h * 4, 0x80);
    ASSERT_TRUE(r6m::PlaceInAtlas(atlas, texture, s.w, s.h, rgba, 64)) << s.w << "x" << s.h;
    const AtlasPlace* p = r6m::AtlasPlaceOf(atlas, texture);
    ASSERT_NE(p, nullptr);
    const float x = p->u0 * 64 - 1, y = p->v0 * 64 - 1;
    EXPECT_FLOAT_EQ(p->su * 64, s.w);
    EXPECT_FLOAT_EQ(p->sv * 64, s.h);
    const std::array<float, 4> r = {x, y, x + s.w + 2, y + s.h + 2};
    EXPECT_GE(r[0], 0);
    EXPECT_GE(r[1], 0);
    EXPECT_LE(r[2], 64);
    EXPECT_LE(r[3], 64);
    for (const auto& o : taken) {
      EXPECT_FALSE(r[0] < o[2] && o[0] < r[2] && r[1] < o[3] && o[1] < r[3])
          << s.w << "x" << s.h << " overlaps an earlier picture";
    }
    taken.push_back(r);
    texture += 2;
  }
  const std::vector<uint8_t> big(size_t(60) * 30 * 4);
  EXPECT_FALSE(r6m::PlaceInAtlas(atlas, texture, 60, 30, big, 64));
  EXPECT_EQ(r6m::AtlasPlaceOf(atlas, texture), nullptr);
  EXPECT_EQ(r6m::AtlasPlaceOf(atlas, 4), nullptr);  // a texture never placed
  r6m::FreeAtlas(atlas);
}

// Noisy pixels with every alpha, so a texel read from a wrong place shows.
r6test::Bytes NoisePicture(int w, int h, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (uint8_t& b : rgba) b = uint8_t(random());
  return r6test::Png(w, h, rgba);
}

// The same quads through a HUD that packs its pictures and through one that
// does not, on the real rasteriser: every byte must match. Magnified,
// minified, at fractional places, parts of pictures and whole ones; the
// pictures sit side by side in the atlas, so a missing or wrong border
// bleeds a neighbour's texels into the edges. A quad whose texture
// coordinates repeat keeps the picture's own texture.
TEST(PictureAtlasOnOpenGl, PackedPicturesDrawTheirOwnTexturesBytes) {
  constexpr uint16_t kSize = 160;
  std::string error;
  if (!r6test::StartOpenGl(kSize, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
  const r6test::RendererStop stop;
  r6m::HudShaders shaders;
  ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;

  const std::map<std::string, r6test::Bytes> files = {{"icons/a.png", NoisePicture(37, 23, 1)},
                                                      {"icons/b.png", NoisePicture(16, 16, 2)},
                                                      {"icons/c.png", NoisePicture(5, 9, 3)},
                                                      {"icons/wide.png", NoisePicture(600, 4, 4)}};
  struct Quad {
    const char* name;
    r6m::Box box;
    float uv[4];
    float alpha;
  };
  const Quad quads[] = {
      {"a", {3.25f, 4.5f, 37 * 3.3f, 23 * 3.3f}, {0, 0, 1, 1}, 1},
      {"b", {2, 90, 16, 16}, {0, 0, 1, 1}, 0.5f},
      {"c", {20.7f, 88.2f, 5 * 0.6f, 9 * 0.6f}, {0, 0, 1, 1}, 1},
      {"b", {30.4f, 95.1f, 50, 41.7f}, {0.1f, 0.2f, 0.7f, 0.95f}, 0.75f},
      {"c", {85, 100, 60, 55}, {0, 0, 1, 1}, 1},
      {"a", {126.3f, 2.1f, 30, 80}, {0.5f, 0, 1, 0.5f}, 1},
      {"a", {100, 130, 37 * 0.45f, 23 * 0.45f}, {0, 0, 1, 1}, 0.9f},
      {"wide", {0, 150, 160, 8}, {0, 0, 1, 1}, 1},
      {"b", {130, 90, 28, 28}, {-0.5f, 0, 1.5f, 2}, 1},
  };
  auto draw = [&](bool pack, PictureAtlas* packed) {
    r6m::Hud hud;
    hud.packPictures = pack;
    hud.loader = [&](const std::string& path) {
      const auto it = files.find(path);
      return it == files.end() ? r6test::Bytes() : it->second;
    };
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x203040FF);
    for (const Quad& q : quads) hud.Image(0, shaders, hud.Icon(q.name), q.box, q.uv, q.alpha, false);
    r6gfx::frame();
    const uint32_t draws = r6gfx::getStats()->numDraw;
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
    if (packed) {
      for (const char* name : {"a", "b", "c"}) {
        EXPECT_NE(r6m::AtlasPlaceOf(hud.pictureAtlas, hud.Icon(name).texture), nullptr) << name;
      }
      EXPECT_EQ(r6m::AtlasPlaceOf(hud.pictureAtlas, hud.Icon("wide").texture), nullptr);
      *packed = hud.pictureAtlas;
    } else {
      EXPECT_EQ(hud.pictureAtlas.texture, r6m::kNoPicture);
    }
    hud.Destroy();
    return std::make_pair(rgba, draws);
  };
  PictureAtlas packed;
  const auto [own, ownDraws] = draw(false, nullptr);
  const auto [shared, sharedDraws] = draw(true, &packed);
  ASSERT_EQ(own.size(), size_t(kSize) * kSize * 4);
  ASSERT_EQ(shared.size(), own.size());
  size_t differing = 0;
  for (size_t k = 0; k < own.size(); k += 4) differing += std::memcmp(&own[k], &shared[k], 4) != 0;
  EXPECT_EQ(differing, 0u);
  // The packed quads that do not overlap went out as fewer draws.
  EXPECT_LT(sharedDraws, ownDraws);
  r6m::DestroyHudShaders(shaders);
  r6gfx::frame();
}

}  // namespace
