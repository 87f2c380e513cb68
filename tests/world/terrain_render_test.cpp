// A one-sector map loaded from disk and drawn by Mesa's software renderer:
// from straight above, the ground at cell centres against the terrain
// shader's formulas (two layers in a tile pattern, blocked cells
// highlighted, baked and character shadows) and a water cell against the
// particle shader's; a tree billboard from the side; a one-layer map; and
// the acceptance picture of the map with water, trees and name tags,
// written beside the build for a look.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <cmath>
#include <cstring>
#include <iostream>

#include "gfx/math.h"
#include "gfx/readback.h"
#include "net/world_records.h"
#include "tests/gfx/image/picture_writer.h"
#include "tests/world/terrain_test_support.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/system_face.h"
#include "world/name_tags.h"
#include "world/shader_sets.h"
#include "world/tree_renderer.h"
#include "world/world_shaders.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using r6test::DataFolder;
using TerrainColour = std::array<float, 3>;

constexpr uint16_t kTerrainSize = 256;
constexpr uint32_t kTerrainClear = 0x203040FF;
constexpr float kUnitsPerPixel = 1600.0f / kTerrainSize;

float TerrainClamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float TerrainMix(float a, float b, float t) { return a + (b - a) * t; }

std::vector<uint8_t> Solid(uint32_t w, uint32_t h, std::array<uint8_t, 4> rgba) {
  std::vector<uint8_t> pixels;
  for (uint32_t k = 0; k < w * h; ++k) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
  return r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, w, h, {pixels});
}

const std::array<uint8_t, 4> kLayerA = {200, 60, 40, 255}, kLayerB = {40, 160, 60, 255};
const std::array<uint8_t, 4> kWater = {50, 90, 200, 255};

// The tile pattern, blocked cells and baked shadow of the cells looked at.
int TileOf(int cx, int cy) { return 1 + (cx / 2 + cy) % 2; }
bool BlockedCell(int cx, int cy) { return (cx * 7 + cy * 3) % 5 == 0; }
uint8_t ShadowOf(int cx, int cy) {
  const unsigned k = unsigned(cx + 2 * cy) % 32;
  return uint8_t(k << 3 | (k >> 2 & 7));
}

class TerrainRender : public testing::Test {
 protected:
  void SetUp() override {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::OpenGL;
    init.resolution.width = width_;
    init.resolution.height = height_;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    if (!r6gfx::init(init, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
    running_ = true;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    using UT = r6gfx::UniformType;
    auto uniform = [&](const char* name, UT type, uint16_t n = 1) {
      uniforms_.push_back(r6gfx::createUniform(name, type, n));
      return uniforms_.back();
    };
    ASSERT_TRUE(r6m::CreateTerrainShaders(shaders, made, error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(particles, made, error)) << error;
    fog = uniform("u_fog", UT::Vec4);
    fogColour = uniform("u_fogColor", UT::Vec4);
    const float none[4] = {0, 0, 0, 0};
    r6gfx::setUniform(fog, none);
    r6gfx::setUniform(fogColour, none);
    const float light[4] = {0.3f, 1, 0.2f, 0}, diffuse[4] = {0.6f, 0.55f, 0.5f, 1},
                ambient[4] = {0.35f, 0.35f, 0.4f, 1};
    std::memcpy(shaders.lightDirection, light, sizeof light);
    std::memcpy(shaders.diffuseColour, diffuse, sizeof diffuse);
    std::memcpy(shaders.ambientColour, ambient, sizeof ambient);
    water = r6gfx::TextureHandle{r6m::CreateTexture(Solid(4, 4, kWater), nullptr, nullptr)};
    r6gfx::setViewRect(0, 0, 0, width_, height_);
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, kTerrainClear);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    WriteMap();
  }
  void TearDown() override {
    if (!running_) return;
    terrain.Destroy();
    trees.Destroy();
    nameTags.Destroy();
    r6m::DestroyHudShaders(hud);
    r6m::DestroyShaderObjects(made);
    for (auto u : uniforms_) r6gfx::destroy(u);
    for (auto t : {water, charShadow}) {
      if (r6gfx::isValid(t)) r6gfx::destroy(t);
    }
    r6gfx::frame();
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    EXPECT_TRUE(r6gfx::liveResources().empty());
    r6gfx::shutdown();
  }

  // Map "r": one sector at the origin, flat at raw height 0.
  void WriteMap() {
    data.Put("maps/atlas.txt",
             "r 0 0 1 1\none 100000 0 1 1\ntwo 200000 0 2 1\nhill 300000 0 1 1\n");
    data.Put("ground/a.ktx", Solid(8, 8, kLayerA));
    data.Put("ground/b.ktx", Solid(8, 8, kLayerB));
    data.Put("maps/r/textures.txt", "1 /ground/a.ktx 1 1\n2 /ground/b.ktx 2 2\n");
    data.Put("maps/one/textures.txt", "1 /ground/b.ktx 1 1\n");
    data.Put("maps/two/textures.txt", "1 /ground/a.ktx 1 1\n2 /ground/b.ktx 2 2\n");
    data.Put("maps/hill/textures.txt", "1 /ground/a.ktx 1 1\n2 /ground/b.ktx 2 2\n");
    std::vector<uint8_t> tiles(258 * 258, 1), attributes(6 + 256 * 256, 0),
        shadow(256 * 256 * 2, 0);
    for (int cy = 0; cy < 256; ++cy) {
      for (int cx = 0; cx < 256; ++cx) {
        tiles[size_t(cy + 1) * 258 + size_t(cx + 1)] = uint8_t(TileOf(cx, cy));
        attributes[6 + size_t(cy) * 256 + size_t(cx)] = BlockedCell(cx, cy) ? 1 : 0;
        const unsigned v = (unsigned(cx + 2 * cy) % 32) << 5;
        shadow[2 * (size_t(cy) * 256 + size_t(cx))] = uint8_t(v);
        shadow[2 * (size_t(cy) * 256 + size_t(cx)) + 1] = uint8_t(v >> 8);
      }
    }
    // The border: the tile map repeats its edge cells.
    for (int k = 0; k < 258; ++k) {
      tiles[size_t(k)] = tiles[258 + size_t(k)];
      tiles[size_t(k) * 258] = tiles[size_t(k) * 258 + 1];
    }
    for (const char* map : {"r", "one"}) {
      const std::string dir = std::string("maps/") + map + "/000000/";
      data.Put(dir + "height.raw", std::vector<uint8_t>(34322, 0));
      if (std::string(map) == "r") {
        data.Put(dir + "tile.raw", tiles);
        data.Put(dir + "attr.atr", attributes);
        data.Put(dir + "shadowmap.raw", shadow);
      } else {
        data.Put(dir + "tile.raw", std::vector<uint8_t>(258 * 258, 1));
      }
    }
    // Map "two": sector 0 as map "r", sector 1 with the layers swapped and
    // the baked shadow reversed, so a picture in the wrong place shows.
    std::vector<uint8_t> swapped = tiles, reversed(shadow.rbegin(), shadow.rend());
    for (uint8_t& t : swapped) t = uint8_t(3 - t);
    for (const auto& [dir, t, s] : {std::tuple{"maps/two/000000/", &tiles, &shadow},
                                    std::tuple{"maps/two/001000/", &swapped, &reversed}}) {
      data.Put(std::string(dir) + "height.raw", std::vector<uint8_t>(34322, 0));
      data.Put(std::string(dir) + "tile.raw", *t);
      data.Put(std::string(dir) + "attr.atr", attributes);
      data.Put(std::string(dir) + "shadowmap.raw", *s);
    }
    // Map "hill": map "r"'s ground on hills up to 27 degrees steep, so the
    // light varies across every cell.
    std::vector<uint8_t> hills;
    for (int j = 0; j < 131; ++j) {
      for (int i = 0; i < 131; ++i) {
        const auto h = uint16_t(700 + 300 * std::sin(0.35 * i) * std::cos(0.25 * j));
        hills.insert(hills.end(), {uint8_t(h), uint8_t(h >> 8)});
      }
    }
    data.Put("maps/hill/000000/height.raw", hills);
    data.Put("maps/hill/000000/tile.raw", tiles);
    data.Put("maps/hill/000000/attr.atr", attributes);
    data.Put("maps/hill/000000/shadowmap.raw", shadow);
    // One water cell: 200-unit cell (2, 2) at raw level 200 over ground 0.
    std::vector<uint8_t> wtr = {0x32, 0x15, 128, 0, 0, 0, 1};
    wtr.resize(7 + 16384, 255);
    wtr[7 + 2 * 128 + 2] = 0;
    wtr.insert(wtr.end(), {200, 0});
    data.Put("maps/r/000000/water.wtr", wtr);
  }

  // Straight down on (800, 800) of the map, 1600 units across the view.
  void TopView() {
    float view[16], proj[16];
    const float eye[3] = {0, 5000, 0}, at[3] = {0, 0, 0}, up[3] = {0, 0, -1};
    r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
    r6gfx::mtxOrtho(proj, -800, 800, -800, 800, 1, 10000, r6gfx::getCaps()->homogeneousDepth,
                    r6gfx::Handedness::Right);
    r6gfx::setViewTransform(0, view, proj);
  }
  std::vector<uint8_t> Pixels() {
    r6gfx::frame();
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
    return rgba;
  }
  static void Expect(const std::vector<uint8_t>& p, int col, int row, const TerrainColour& want,
                     const std::string& what) {
    const uint8_t* got = &p[(size_t(row) * kTerrainSize + size_t(col)) * 4];
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(int(got[c]), int(std::lround(TerrainClamp01(want[size_t(c)]) * 255)), 3)
          << what << " at " << col << "," << row << " channel " << c;
    }
  }
  TerrainColour Lit() const {
    const float* l = shaders.lightDirection;
    const float facing = l[1] / std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    TerrainColour lit;
    for (size_t c = 0; c < 3; ++c) {
      lit[c] = TerrainClamp01(shaders.ambientColour[c] + shaders.diffuseColour[c] * facing);
    }
    return lit;
  }
  // fs_terrain for flat ground at map (x, y), on layers a and b.
  TerrainColour Ground(float x, float y, float charShade, bool highlight) const {
    const float tx = x * 0.01f, ty = y * 0.01f;
    const float qx = tx - 0.5f, qy = ty - 0.5f;
    const int bx = int(std::floor(qx)), by = int(std::floor(qy));
    const float gx = qx - float(bx), gy = qy - float(by);
    auto layer = [&](int i, int j, size_t c) {
      // Texel (i, j) of the tile map is cell (i - 1, j - 1), edges repeated.
      const int tile = TileOf(std::clamp(i - 1, 0, 255), std::clamp(j - 1, 0, 255));
      return (tile == 1 ? kLayerA : kLayerB)[c] / 255.0f;
    };
    const int cx = std::clamp(int(std::floor(tx)), 0, 255), cy = std::clamp(int(std::floor(ty)), 0, 255);
    // The baked shadow map is sampled linearly, clamped at its edges.
    auto shadow = [](int i, int j) {
      return ShadowOf(std::clamp(i, 0, 255), std::clamp(j, 0, 255)) / 255.0f;
    };
    const float s = TerrainMix(TerrainMix(shadow(bx, by), shadow(bx + 1, by), gx),
                        TerrainMix(shadow(bx, by + 1), shadow(bx + 1, by + 1), gx), gy) *
                    charShade;
    const TerrainColour lit = Lit();
    TerrainColour out;
    for (size_t c = 0; c < 3; ++c) {
      const float base = TerrainMix(TerrainMix(layer(bx + 1, by + 1, c), layer(bx + 2, by + 1, c), gx),
                             TerrainMix(layer(bx + 1, by + 2, c), layer(bx + 2, by + 2, c), gx), gy);
      out[c] = base * lit[c] * s;
    }
    if (highlight && BlockedCell(cx, cy)) {
      const float tint[3] = {1, 0.1f, 0.1f};
      for (size_t c = 0; c < 3; ++c) out[c] = TerrainMix(out[c], tint[c], 0.55f);
    }
    return out;
  }
  void Load(float x, float y) {
    std::string error;
    ASSERT_TRUE(terrain.LoadAt(DataFolder::Reader(), x, y, error)) << error;
  }

  uint16_t width_ = kTerrainSize, height_ = kTerrainSize;  // a fixture may change them in its constructor
  bool running_ = false;
  DataFolder data;
  r6m::Terrain terrain;
  r6m::TreeRenderer trees;
  r6m::NameTags nameTags;
  r6m::HudShaders hud;
  r6m::TerrainShaders shaders;
  r6m::ShaderObjects made;
  r6m::ParticleShaders particles;
  r6gfx::UniformHandle fog, fogColour;
  r6gfx::TextureHandle water, charShadow;
  std::vector<r6gfx::UniformHandle> uniforms_;
};

TEST_F(TerrainRender, FromStraightAboveAsTheShaderFormulas) {
  Load(800, 800);
  // The character shadow: a 2 x 2 point-sampled picture over the view, one
  // texel a quarter, at full strength.
  const uint8_t shades[16] = {60, 0, 0, 255, 120, 0, 0, 255, 180, 0, 0, 255, 240, 0, 0, 255};
  charShadow = r6gfx::createTexture2D(2, 2, false, 1, r6gfx::TextureFormat::RGBA8,
                                      r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp,
                                      r6gfx::copy(shades, sizeof shades));
  shaders.charShadowTexture = charShadow;
  const float info[4] = {1, 0, 0, 0};
  std::memcpy(shaders.shadowInfoValues, info, sizeof info);
  std::fill(shaders.shadowMatrix, shaders.shadowMatrix + 16, 0.0f);
  shaders.shadowMatrix[0] = 0.001f;   // x: the floating frame's x / 1000
  shaders.shadowMatrix[9] = 0.001f;   // y: its third coordinate / 1000
  shaders.shadowMatrix[15] = 1;
  TopView();
  terrain.Draw(0, shaders, 800, 800, 800, 800, true);
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform, water,
                    800, 800, 800, 800, 0);
  const std::vector<uint8_t> p = Pixels();

  int checked = 0;
  for (int cy = 0; cy < 16; ++cy) {
    for (int cx = 0; cx < 16; ++cx) {
      const int col = cx * 16 + 8, row = cy * 16 + 8;
      // The ground lies 0.2 % beyond where it is drawn, scaled about the eye.
      const float x = 800 + ((float(col) + 0.5f) * kUnitsPerPixel - 800) / 1.002f;
      const float y = 800 + ((float(row) + 0.5f) * kUnitsPerPixel - 800) / 1.002f;
      const float shade = float(shades[4 * ((y > 800 ? 2 : 0) + (x > 800 ? 1 : 0))]) / 255.0f;
      TerrainColour want = Ground(x, y, shade, true);
      const std::string what = "cell " + std::to_string(cx) + "," + std::to_string(cy);
      if (cx >= 4 && cx <= 5 && cy >= 4 && cy <= 5) {
        // Water: texture colour at alpha 127/255 over the ground.
        const float a = 127 / 255.0f;
        for (size_t c = 0; c < 3; ++c) want[c] = TerrainMix(want[c], kWater[c] / 255.0f, a);
      }
      Expect(p, col, row, want, what);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 256);
  float level = 0;
  EXPECT_TRUE(terrain.WaterHeight(450, 450, level));
  EXPECT_EQ(level, 200);
}

// The ground drawn from its sector's picture against the ground drawn pixel
// by pixel, from straight above at the picture's density so pixels fall on
// texel centres: at the map's corner (its edge texels) and inside, across
// the layers' edges, with baked shadow, light and the blocked-cell tint; on
// hills in fog, where the picture's program lights and fogs each vertex
// and the per-pixel one each pixel.
TEST_F(TerrainRender, GroundFromItsPictureAsDrawnPerPixel) {
  constexpr float kTexel = r6m::Terrain::kSectorSize / r6m::Terrain::kGroundSide;
  const float half = kTerrainSize * kTexel / 2;
  struct Case {
    const char* what;
    float x, y;  // the view's centre, in the map's own coordinates
    float mapX;  // the map's corner in the world
    bool fog;    // from 4600 to 5600 units of the eye, which is 5000 above the map
    int most;    // the largest difference in a channel
  };
  const Case cases[] = {
      {"the map's corner", half, half, 0, false, 2},
      {"inside", 12800, 9600, 0, false, 2},
      {"the map's far corner", 25600 - half, 25600 - half, 0, false, 2},
      {"across two sectors", 25600, 4000, 200000, false, 2},
      {"the second sector's far edge", 51200 - half, 12800, 200000, false, 2},
      {"in fog", 12800, 9600, 0, true, 2},
      {"hills", 12800, 9600, 300000, false, 2},
      {"hills in fog", 12800, 9600, 300000, true, 2},
  };
  shaders.groundView = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.mapX + 10, 10);
    const float fogOn[4] = {4600, 5600, 1, 0}, fogOff[4] = {0, 0, 0, 0};
    const float grey[4] = {0.7f, 0.75f, 0.8f, 1};
    r6gfx::setUniform(fog, c.fog ? fogOn : fogOff);
    r6gfx::setUniform(fogColour, c.fog ? grey : fogOff);
    const float x = c.mapX + c.x, y = c.y;
    // The ground is drawn 0.2 % beyond the eye's distance: a view 0.2 % wider
    // puts every pixel back on its texel.
    float view[16], proj[16];
    const float eye[3] = {0, 5000, 0}, at[3] = {0, 0, 0}, up[3] = {0, 0, -1};
    r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
    const float h = half * 1.002f;
    r6gfx::mtxOrtho(proj, -h, h, -h, h, 1, 10000, r6gfx::getCaps()->homogeneousDepth,
                    r6gfx::Handedness::Right);
    r6gfx::setViewTransform(0, view, proj);
    shaders.composeGround = false;
    terrain.Draw(0, shaders, x, y, x, y, true);
    const std::vector<uint8_t> want = Pixels();
    shaders.composeGround = true;
    // One sector composed a frame, drawn pixel by pixel meanwhile.
    for (size_t k = 0; k < terrain.sectors.size(); ++k) {
      terrain.Draw(0, shaders, x, y, x, y, true);
      r6gfx::frame();
    }
    for (const r6m::Terrain::Sector& s : terrain.sectors) ASSERT_TRUE(s.groundComposed);
    terrain.Draw(0, shaders, x, y, x, y, true);
    const std::vector<uint8_t> got = Pixels();
    int worst = 0;
    for (size_t k = 0; k < got.size(); ++k) {
      if (k % 4 != 3) worst = std::max(worst, std::abs(int(got[k]) - int(want[k])));
    }
    EXPECT_LE(worst, c.most);
    std::cout << c.what << ": at most " << worst << " apart\n";
  }
  const float none[4] = {0, 0, 0, 0};
  r6gfx::setUniform(fog, none);
  r6gfx::setUniform(fogColour, none);
}

// The character shadow on the ground from its picture: as the per-pixel
// program draws it inside the casters' box, and left out beyond it, where
// the reads are skipped.
TEST_F(TerrainRender, CharacterShadowFromThePictureOnlyInsideTheCastersBox) {
  constexpr float kTexel = r6m::Terrain::kSectorSize / r6m::Terrain::kGroundSide;
  const float half = kTerrainSize * kTexel / 2, x = 12800, y = 9600;
  Load(10, 10);
  const uint8_t shades[16] = {60, 0, 0, 255, 120, 0, 0, 255, 180, 0, 0, 255, 240, 0, 0, 255};
  charShadow = r6gfx::createTexture2D(2, 2, false, 1, r6gfx::TextureFormat::RGBA8,
                                      r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp,
                                      r6gfx::copy(shades, sizeof shades));
  shaders.charShadowTexture = charShadow;
  std::fill(shaders.shadowMatrix, shaders.shadowMatrix + 16, 0.0f);
  // The view's half width is 0.8 across the shadow target, within its fading edge.
  shaders.shadowMatrix[0] = shaders.shadowMatrix[9] = 0.8f / half;
  shaders.shadowMatrix[15] = 1;
  float view[16], proj[16];
  const float eye[3] = {0, 5000, 0}, at[3] = {0, 0, 0}, up[3] = {0, 0, -1};
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  const float h = half * 1.002f;
  r6gfx::mtxOrtho(proj, -h, h, -h, h, 1, 10000, r6gfx::getCaps()->homogeneousDepth,
                  r6gfx::Handedness::Right);
  r6gfx::setViewTransform(0, view, proj);
  shaders.groundView = 1;
  auto draw = [&](bool pictured, float strength, std::array<float, 4> box) {
    const float info[4] = {strength, 0, 0, 0};
    std::memcpy(shaders.shadowInfoValues, info, sizeof info);
    std::memcpy(shaders.shadowBoxValues, box.data(), sizeof info);
    shaders.composeGround = pictured;
    for (size_t k = 0; pictured && k < terrain.sectors.size(); ++k) {
      terrain.Draw(0, shaders, x, y, x, y, false);
      r6gfx::frame();
    }
    terrain.Draw(0, shaders, x, y, x, y, false);
    return Pixels();
  };
  const std::array<float, 4> everywhere = {-2, -2, 2, 2}, left = {-2, -2, 0, 2};
  const std::vector<uint8_t> perPixel = draw(false, 1, everywhere);
  const std::vector<uint8_t> unshaded = draw(true, 0, everywhere);
  const std::vector<uint8_t> whole = draw(true, 1, everywhere);
  const std::vector<uint8_t> halved = draw(true, 1, left);
  auto worst = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int from, int to) {
    int most = 0;
    for (int row = 0; row < kTerrainSize; ++row) {
      for (int col = from; col < to; ++col) {
        for (int c = 0; c < 3; ++c) {
          const size_t k = (size_t(row) * kTerrainSize + size_t(col)) * 4 + size_t(c);
          most = std::max(most, std::abs(int(a[k]) - int(b[k])));
        }
      }
    }
    return most;
  };
  // The shadow shows: the left half darker than without it.
  EXPECT_GT(worst(unshaded, whole, 0, kTerrainSize), 40);
  EXPECT_LE(worst(perPixel, whole, 0, kTerrainSize), 2);
  // The box ends at the view's middle column.
  EXPECT_LE(worst(perPixel, halved, 0, kTerrainSize / 2 - 1), 2);
  EXPECT_EQ(worst(unshaded, halved, kTerrainSize / 2 + 1, kTerrainSize), 0);
}

// The ground from its picture: the cells the casters' box reaches with the
// character shadow, inside the screen rectangle the box can fall on, and
// the rest without it. On hills, under a slanted light whose shadow moves
// with height, boxes in several places, seen from above and at a slant in
// perspective: the picture as one pass of the shadowed program draws it.
TEST_F(TerrainRender, ShadowedCellsRedrawnWhereTheCastersBoxFalls) {
  constexpr float kTexel = r6m::Terrain::kSectorSize / r6m::Terrain::kGroundSide;
  const float half = kTerrainSize * kTexel / 2, x = 300000 + 12800, y = 9600;
  Load(x, y);
  const uint8_t shades[16] = {60, 0, 0, 255, 120, 0, 0, 255, 180, 0, 0, 255, 240, 0, 0, 255};
  charShadow = r6gfx::createTexture2D(2, 2, false, 1, r6gfx::TextureFormat::RGBA8,
                                      r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp,
                                      r6gfx::copy(shades, sizeof shades));
  shaders.charShadowTexture = charShadow;
  std::fill(shaders.shadowMatrix, shaders.shadowMatrix + 16, 0.0f);
  const float k = 0.8f / half;
  // Turned a little about the vertical, and leaning: the shadow of a point
  // 1000 units up lands 500 across and 300 along.
  shaders.shadowMatrix[0] = shaders.shadowMatrix[9] = k;
  shaders.shadowMatrix[8] = 0.2f * k;
  shaders.shadowMatrix[1] = -0.2f * k;
  shaders.shadowMatrix[4] = 0.5f * k;
  shaders.shadowMatrix[5] = -0.3f * k;
  shaders.shadowMatrix[13] = -0.2f;
  shaders.shadowMatrix[15] = 1;
  shaders.groundView = 1;
  shaders.composeGround = true;
  shaders.sceneWidth = shaders.sceneHeight = kTerrainSize;
  const r6gfx::ProgramHandle plain = shaders.picturedPlain;
  ASSERT_TRUE(r6gfx::isValid(plain));
  auto draw = [&](bool split, float strength, std::array<float, 4> box) {
    const float info[4] = {strength, 0, 0, 0};
    std::memcpy(shaders.shadowInfoValues, info, sizeof info);
    std::memcpy(shaders.shadowBoxValues, box.data(), sizeof info);
    shaders.picturedPlain = split ? plain : r6gfx::ProgramHandle();
    for (int frame = 0; frame < 2; ++frame) {
      terrain.Draw(0, shaders, x, y, x, y, false);
      r6gfx::frame();
    }
    terrain.Draw(0, shaders, x, y, x, y, false);
    std::vector<uint8_t> pixels = Pixels();
    shaders.picturedPlain = plain;
    return pixels;
  };
  auto worst = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (i % 4 != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    }
    return most;
  };
  const bool homogeneous = r6gfx::getCaps()->homogeneousDepth;
  for (const bool slanted : {false, true}) {
    float* view = shaders.sceneView;
    float* proj = shaders.sceneProjection;
    if (slanted) {
      const float eye[3] = {-900, 3200, 2600}, at[3] = {200, 600, -300}, up[3] = {0, 1, 0};
      r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
      r6gfx::mtxProj(proj, 50, 1, 10, 20000, homogeneous, r6gfx::Handedness::Right);
    } else {
      const float eye[3] = {0, 5000, 0}, at[3] = {0, 0, 0}, up[3] = {0, 0, -1};
      r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
      const float h = half * 1.002f;
      r6gfx::mtxOrtho(proj, -h, h, -h, h, 1, 10000, homogeneous, r6gfx::Handedness::Right);
    }
    r6gfx::setViewTransform(0, view, proj);
    const std::vector<uint8_t> unshaded = draw(false, 0, {-2, -2, 2, 2});
    for (const std::array<float, 4>& box :
         {std::array<float, 4>{-0.3f, -0.2f, 0.1f, 0.25f}, {0.3f, -0.1f, 0.6f, 0.2f},
          {-0.5f, -0.6f, -0.3f, -0.4f}, {0.05f, -0.45f, 0.15f, -0.35f}, {-2, -2, 2, 2}}) {
      SCOPED_TRACE(std::string(slanted ? "slanted " : "above ") + std::to_string(box[0]) + "," +
                   std::to_string(box[1]));
      const std::vector<uint8_t> once = draw(false, 1, box);
      const std::vector<uint8_t> twice = draw(true, 1, box);
      // The shadow shows in the box, and the two passes put it where one did.
      EXPECT_GT(worst(unshaded, once), 40);
      EXPECT_LE(worst(once, twice), 1);
    }
  }
}

// The sectors' water from its own program as the particle program draws
// it with the water's values, in fog that varies across the view.
TEST_F(TerrainRender, WaterFromItsProgramAsFromTheParticleProgram) {
  Load(800, 800);
  ASSERT_TRUE(r6gfx::isValid(shaders.water));
  TopView();
  const float fogReach[4] = {4600, 6000, 1, 0}, grey[4] = {0.7f, 0.6f, 0.5f, 1};
  r6gfx::setUniform(fog, fogReach);
  r6gfx::setUniform(fogColour, grey);
  auto draw = [&](r6gfx::ProgramHandle program, bool withWater) {
    terrain.Draw(0, shaders, 800, 800, 800, 800, false);
    if (withWater) {
      terrain.DrawWater(0, program, particles.texColor, particles.particleUniform, water, 800,
                        800, 800, 800, 0);
    }
    return Pixels();
  };
  const std::vector<uint8_t> dry = draw(shaders.water, false);
  const std::vector<uint8_t> particle = draw(particles.particle, true);
  const std::vector<uint8_t> own = draw(shaders.water, true);
  int most = 0, wet = 0;
  for (size_t i = 0; i < own.size(); ++i) {
    if (i % 4 == 3) continue;
    most = std::max(most, std::abs(int(own[i]) - int(particle[i])));
    wet = std::max(wet, std::abs(int(own[i]) - int(dry[i])));
  }
  EXPECT_LE(most, 1);
  EXPECT_GT(wet, 20);  // the water is there
  const float none[4] = {0, 0, 0, 0};
  r6gfx::setUniform(fog, none);
  r6gfx::setUniform(fogColour, none);
}

TEST_F(TerrainRender, AOneLayerMapDrawsItsLayer) {
  Load(100010, 10);
  ASSERT_EQ(terrain.layerCount, 1);
  TopView();
  terrain.Draw(0, shaders, 100800, 800, 100800, 800, true);
  const std::vector<uint8_t> p = Pixels();
  const TerrainColour lit = Lit();
  TerrainColour want;
  for (size_t c = 0; c < 3; ++c) want[c] = kLayerB[c] / 255.0f * lit[c];
  for (int k = 8; k < kTerrainSize; k += 40) Expect(p, k, kTerrainSize - 1 - k, want, "the only layer");
}

TEST_F(TerrainRender, ATreeBillboardFacesTheCamera) {
  Load(800, 800);
  // Left texel opaque, right texel transparent in the same colour.
  std::vector<uint8_t> pixels = {30, 150, 70, 255, 30, 150, 70, 0};
  data.Put("trees/bush.ktx", r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba,
                                         r6test::kGlRgba8, 2, 1, {pixels}));
  data.Put("trees/trees.txt", "bush bush.ktx 0 0 1 1\n");
  trees.Begin(DataFolder::Reader());
  float view[16], proj[16];
  const float eye[3] = {0, 100, 1000}, at[3] = {0, 100, 0}, up[3] = {0, 1, 0};
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  r6gfx::mtxOrtho(proj, -200, 200, -200, 200, 1, 5000, r6gfx::getCaps()->homogeneousDepth,
                  r6gfx::Handedness::Right);
  r6gfx::setViewTransform(0, view, proj);
  const float right[3] = {1, 0, 0}, forward[3] = {0, 0, -1};
  std::vector<r6m::MapTree> list = {{"bush", 800, 800, 0, 200}};
  list[0].z = terrain.Height(800, 800);
  trees.Draw(0, particles.particle, particles.treeLeaf, particles.texColor,
             particles.particleUniform, list, 800, 800, right, forward, 5000);
  const std::vector<uint8_t> p = Pixels();
  const float pixel = 400.0f / kTerrainSize;
  const int row = kTerrainSize / 2;  // height 100
  const int opaque = int(150 / pixel), clear = int(250 / pixel);  // x = -50 and +50
  Expect(p, opaque, row, {30 / 255.0f, 150 / 255.0f, 70 / 255.0f}, "the opaque half");
  const TerrainColour background = {0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f};
  Expect(p, clear, row, background, "the transparent half, cut by the alpha test");
  Expect(p, opaque, 10, background, "above the tree");
}

// The acceptance picture: rolling ground with a pond in a hollow, bushes and
// modelled trees around it, and tags, a ground label and speech over it,
// seen in perspective from the south.
class TerrainAcceptance : public TerrainRender {
 protected:
  TerrainAcceptance() {
    width_ = 640;
    height_ = 400;
  }
};

TEST_F(TerrainAcceptance, TheMapWithWaterTreesAndNameTags) {
  const float pondX = 4000, pondY = 6000;
  std::vector<uint8_t> heights(34322);
  for (int r = 0; r < 131; ++r) {
    for (int c = 0; c < 131; ++c) {
      const float x = float(c - 1) * 200, y = float(r - 1) * 200;
      const float dx = x - pondX, dy = y - pondY;
      const float h = 300 + 70 * std::sin(x / 700) * std::cos(y / 900) -
                      320 * std::exp(-(dx * dx + dy * dy) / (2 * 450.0f * 450.0f));
      const auto raw = uint16_t(std::max(h, 0.0f));
      heights[2 * size_t(r * 131 + c)] = uint8_t(raw);
      heights[2 * size_t(r * 131 + c) + 1] = uint8_t(raw >> 8);
    }
  }
  data.Put("maps/r/000000/height.raw", heights);
  // Full light everywhere: no baked shadow in this picture.
  std::vector<uint8_t> light(256 * 256 * 2);
  for (size_t k = 0; k < light.size(); k += 2) light[k] = 0xE0, light[k + 1] = 0x03;
  data.Put("maps/r/000000/shadowmap.raw", light);
  // Sand round the pond, grass elsewhere, both with a little grain.
  auto grain = [](std::array<int, 3> base) {
    std::vector<uint8_t> pixels;
    for (uint32_t k = 0; k < 32 * 32; ++k) {
      const int d = int((k * 2654435761u) >> 27) - 16;
      for (int c : base) pixels.push_back(uint8_t(std::clamp(c + d, 0, 255)));
      pixels.push_back(255);
    }
    return r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, 32, 32,
                       {pixels});
  };
  data.Put("ground/a.ktx", grain({194, 170, 120}));
  data.Put("ground/b.ktx", grain({70, 130, 50}));
  std::vector<uint8_t> tiles(258 * 258);
  for (int j = 0; j < 258; ++j) {
    for (int i = 0; i < 258; ++i) {
      const float x = float(i - 1) * 100 + 50, y = float(j - 1) * 100 + 50;
      tiles[size_t(j) * 258 + size_t(i)] = std::hypot(x - pondX, y - pondY) < 750 ? 1 : 2;
    }
  }
  data.Put("maps/r/000000/tile.raw", tiles);
  data.Put("maps/r/000000/attr.atr", std::vector<uint8_t>(6 + 256 * 256, 0));
  std::vector<uint8_t> wtr = {0x32, 0x15, 128, 0, 0, 0, 1};
  wtr.resize(7 + 16384, 255);
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 128; ++c) {
      if (std::hypot(float(c) * 200 + 100 - pondX, float(r) * 200 + 100 - pondY) < 800) {
        wtr[7 + size_t(r) * 128 + size_t(c)] = 0;
      }
    }
  }
  wtr.insert(wtr.end(), {24, 1});  // level 280
  data.Put("maps/r/000000/water.wtr", wtr);
  Load(pondX, pondY);

  // A round bush picture, darker at the rim; bark and leaf pictures.
  std::vector<uint8_t> bush;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const float d = std::hypot(float(x) - 7.5f, float(y) - 8.5f) / 8;
      const auto shade = uint8_t(std::clamp(1.2f - d, 0.3f, 1.0f) * 150);
      bush.insert(bush.end(), {uint8_t(shade / 3), shade, uint8_t(shade / 3),
                               uint8_t(d < 0.95f ? 255 : 0)});
    }
  }
  data.Put("trees/bush.ktx",
           r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, 16, 16, {bush}));
  data.Put("trees/bark.ktx", Solid(4, 4, {110, 80, 50, 255}));
  data.Put("trees/leaf.ktx", Solid(4, 4, {60, 170, 60, 255}));
  data.Put("trees/trees.txt", "bush bush.ktx 0 0 1 1\n");
  data.Put("trees/models.txt", "oak\tbark.ktx\tleaf.ktx\n");
  // A model tree: a trunk of two triangles and four leaf cards.
  std::vector<uint8_t> sptx = {'S', 'P', 'T', 'X'};
  sptx.resize(32, 0);
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) sptx.push_back(uint8_t(v >> (8 * k)));
  };
  auto f32 = [&](float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  };
  u32(0);
  u32(0);
  const float trunk[4][3] = {{-15, 0, 0}, {15, 0, 0}, {-10, 0, 220}, {10, 0, 220}};
  u32(4);
  for (const auto& t : trunk) {
    f32(t[0]);
    f32(t[1]);
    f32(t[2]);
    f32(0.5f);
    f32(0.5f);
    u32(0xFFFFFFFF);
  }
  u32(1);
  u32(4);
  for (uint16_t i : {0, 1, 2, 3}) sptx.insert(sptx.end(), {uint8_t(i), uint8_t(i >> 8)});
  u32(0);  // no fronds: no vertices, no strips
  u32(0);
  u32(4);
  for (int k = 0; k < 4; ++k) {
    f32(float(k % 2 ? 40 : -40));
    f32(float(k / 2 ? 40 : -40));
    f32(230 + 20 * float(k));
    u32(0xFFFFFFFF);
    for (float uv : {0.f, 0.f, 1.f, 0.f, 1.f, 1.f, 0.f, 1.f}) f32(uv);
    for (float d : {-70.f, -70.f, 70.f, -70.f, 70.f, 70.f, -70.f, 70.f}) f32(d);
  }
  data.Put("trees/oak.sptx", sptx);
  trees.Begin(DataFolder::Reader());

  // The camera 1,100 units south of the pond and 650 above the ground there.
  const float camera[2] = {pondX, pondY + 1100};
  const float ground = terrain.Height(camera[0], camera[1]);
  float view[16], proj[16];
  const float eye[3] = {0, ground + 650, 700}, at[3] = {0, 100, -1100}, up[3] = {0, 1, 0};
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  r6gfx::mtxProj(proj, 55, float(width_) / float(height_), 10, 20000,
                 r6gfx::getCaps()->homogeneousDepth, r6gfx::Handedness::Right);
  r6gfx::setViewTransform(0, view, proj);
  shaders.shadowInfoValues[0] = 0;
  terrain.Draw(0, shaders, camera[0], camera[1], camera[0], camera[1], false);
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform, water,
                    camera[0], camera[1], camera[0], camera[1], 0);
  std::vector<r6m::MapTree> list;
  for (int k = 0; k < 14; ++k) {
    const float a = 3.4f + 0.21f * float(k);  // the far side of the pond
    list.push_back({"bush", pondX + 900 * std::cos(a), pondY + 700 * std::sin(a), 0, 150});
  }
  for (const auto& [x, y] : {std::pair{-750.f, 600.f}, {750.f, 450.f}, {500.f, -650.f},
                             {-550.f, -600.f}}) {
    list.push_back({"oak", pondX + x, pondY + y, 0, 300});
  }
  for (auto& t : list) t.z = terrain.Height(t.x, t.y);
  const float right[3] = {1, 0, 0}, forward[3] = {0, 0, -1};
  trees.Draw(0, particles.particle, particles.treeLeaf, particles.texColor,
             particles.particleUniform, list, camera[0], camera[1], right, forward, 5000);

  // Tags, a ground label and speech over the scene on view 1.
  std::string error;
  ASSERT_TRUE(r6m::CreateHudShaders(hud, error)) << error;
  const std::vector<std::string> savedFolders = r6m::SystemFontFolders();
  r6m::SystemFontFolders().clear();
  data.Put("fonts/tahoma.ttf",
           r6test::ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  data.Put("text/titles.txt", "A\nB\nC\nD\nE\nF\nG\nH\nI\n");
  data.Put("text/mob_names.txt", "101\tGrey Wolf\n");
  ASSERT_TRUE(nameTags.Create(DataFolder::Reader(), height_, error)) << error;
  r6m::SystemFontFolders() = savedFolders;
  float viewProj[16], ortho[16];
  r6gfx::mtxMul(viewProj, view, proj);
  r6gfx::mtxOrtho(ortho, 0, width_, height_, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(1, 0, 0, width_, height_);
  r6gfx::setViewTransform(1, nullptr, ortho);
  r6gfx::setViewMode(1, r6gfx::ViewMode::Sequential);
  auto anchor = [&](float x, float y, float above) {
    return std::array<float, 3>{x - camera[0], terrain.Height(x, y) + above, y - camera[1]};
  };
  r6net::Entity hero, wolf;
  hero.vid = 1;
  hero.type = 6;
  hero.name = "Hero";
  hero.level = 12;
  hero.empire = 1;
  wolf.vid = 2;
  wolf.type = 0;
  wolf.race = 101;
  const auto heroAt = anchor(pondX + 150, pondY + 650, 180),
             wolfAt = anchor(pondX - 500, pondY + 200, 120);
  std::vector<r6m::NameTag> tagList = {{&hero, heroAt[0], heroAt[1], heroAt[2]},
                                       {&wolf, wolfAt[0], wolfAt[1], wolfAt[2]}};
  std::vector<r6m::ChatText> said = {{1, U"Over here!", 0xFFFFFF, 0}};
  std::vector<r6m::ItemLabel> labels(1);
  const auto swordAt = anchor(pondX + 500, pondY + 800, 20);
  labels[0].text = U"Sword";
  labels[0].x = swordAt[0];
  labels[0].y = swordAt[1];
  labels[0].z = swordAt[2];
  nameTags.Draw(1, hud, viewProj, width_, height_, tagList, 1, {}, {}, labels, said, {});
  const std::vector<uint8_t> p = Pixels();
  const std::string picture = std::string(R6M_BINARY_DIR) + "/world_acceptance.png";
  stbi_write_png(picture.c_str(), width_, height_, 4, p.data(), width_ * 4);
  std::cout << "the picture: " << picture << "\n";

  auto pixel = [&](float x, float y, float z) {
    const float v[4] = {x, y, z, 1};
    float clip[4] = {};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) clip[r] += viewProj[c * 4 + r] * v[c];
    }
    const int col = int(float(width_) * (clip[0] / clip[3] * 0.5f + 0.5f));
    const int row = int(float(height_) * (-clip[1] / clip[3] * 0.5f + 0.5f));
    return &p[(size_t(row) * width_ + size_t(col)) * 4];
  };
  // The sky above the horizon stays the clear colour; the pond is bluer
  // than the ground beside it; both tags have anchors.
  EXPECT_EQ(p[(2 * size_t(width_) + 320) * 4], 0x20);
  const uint8_t* pond = pixel(0, 280, pondY - camera[1]);
  const auto shoreAt = anchor(pondX + 1100, pondY - 300, 0);
  const uint8_t* shore = pixel(shoreAt[0], shoreAt[1], shoreAt[2]);
  EXPECT_GT(pond[2], pond[0]);
  EXPECT_GT(pond[2], shore[2]);
  float ax = 0, ay = 0;
  EXPECT_TRUE(nameTags.Anchor(1, ax, ay));
  EXPECT_TRUE(nameTags.Anchor(2, ax, ay));
}

}  // namespace
