// Ground and water on the recording renderer: which sectors are submitted
// with which bindings, the sector mesh, and the water files' forms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <cstring>

#include "tests/world/terrain_test_support.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

using r6test::DataFolder;
namespace rec = r6gfx::rec;

class TerrainDraw : public r6test::RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    std::string error;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    ASSERT_TRUE(r6m::CreateTerrainShaders(shaders, made, error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(particles, made, error)) << error;
    const uint8_t white[4] = {255, 255, 255, 255};
    waterPicture = r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8, 0,
                                          r6gfx::copy(white, 4));
  }
  void Release() override {
    terrain.Destroy();
    r6m::DestroyShaderObjects(made);
    r6gfx::destroy(waterPicture);
  }
  void Load(float x, float y) {
    std::string error;
    ASSERT_TRUE(terrain.LoadAt(DataFolder::Reader(), x, y, error)) << error;
  }
  static std::vector<const rec::Draw*> Frame() {
    r6gfx::frame();
    return rec::lastFrame()->drawsIn(0);
  }
  static std::vector<float> Uniform(const rec::Draw& d, const char* name) {
    const rec::UniformValue* v = d.uniform(name);
    if (!v) return {};
    return std::vector<float>(v->data, v->data + 4 * v->num);
  }

  DataFolder data;
  r6m::Terrain terrain;
  r6m::TerrainShaders shaders;
  r6m::ShaderObjects made;
  r6m::ParticleShaders particles;
  r6gfx::TextureHandle waterPicture;
};

// Ground pictures: one sector composed a frame on the picture view, its mips
// built, drawn from the frame after; composed again when the layers change
// or the baked shadow is left out, drawn pixel by pixel until then.
TEST_F(TerrainDraw, GroundPicturesComposedOneAFrameAndAgainWhenTheirSourcesChange) {
  data.Oracle({"edges"});
  Load(10, 10);  // two sectors side by side
  constexpr r6gfx::ViewId kPictures = 5;
  shaders.composeGround = true;
  shaders.groundView = kPictures;
  struct Step {
    const char* what;
    std::function<void()> change;
    int composed;                 // the sector composed this frame, -1 none
    std::array<bool, 2> pictured;  // per sector: drawn from its picture
  };
  std::string error;
  const std::vector<Step> steps = {
      {"first frame", [] {}, 0, {false, false}},
      {"second frame", [] {}, 1, {true, false}},
      {"both ready", [] {}, -1, {true, true}},
      {"baked shadow left out", [&] { shaders.shadowInfoValues[3] = 1; }, 0, {false, false}},
      {"then", [] {}, 1, {true, false}},
      {"layers loaded again",
       [&] {
         ASSERT_TRUE(terrain.LoadTextures(DataFolder::Reader(), "maps/" + terrain.mapName + "/",
                                          error))
             << error;
       },
       0, {false, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    terrain.Draw(0, shaders, 100, 100, 50, 60, false);
    const std::vector<const rec::Draw*> draws = Frame();
    const std::vector<const rec::Draw*> composing = rec::lastFrame()->drawsIn(kPictures);
    ASSERT_EQ(composing.size(), step.composed < 0 ? 0u : 1u);
    if (step.composed >= 0) {
      const rec::Draw& c = *composing[0];
      const r6m::Terrain::Sector& s = terrain.sectors[size_t(step.composed)];
      EXPECT_EQ(rec::programName(c.program), "vs_terrain_compose + fs_terrain");
      EXPECT_EQ(c.vertexHandle, s.mesh.idx);
      EXPECT_EQ(Uniform(c, "u_terrain")[2], 1);
      EXPECT_EQ(Uniform(c, "u_shadowInfo")[3], shaders.shadowInfoValues[3]);
      EXPECT_GE(rec::texture(r6gfx::getTexture(s.ground))->mipBuilds, 1u);
    }
    ASSERT_EQ(draws.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      const r6m::Terrain::Sector& s = terrain.sectors[k];
      if (step.pictured[k]) {
        // Without character shadows only the plain program draws.
        EXPECT_EQ(rec::programName(draws[k]->program), "vs_terrain_ground + fs_terrain_ground_plain") << k;
        EXPECT_EQ(draws[k]->texture(0)->texture, r6gfx::getTexture(s.ground)) << k;
      } else {
        EXPECT_EQ(rec::programName(draws[k]->program), "vs_terrain + fs_terrain") << k;
        EXPECT_EQ(draws[k]->texture(0)->texture, terrain.layerTexture) << k;
      }
    }
  }
}

// Walking along a row of four sectors: the pictures of the sectors left
// behind are let go, those coming into the 3 x 3 composed.
TEST_F(TerrainDraw, GroundPicturesKeptOnlyForTheSectorsDrawn) {
  data.Put("maps/atlas.txt", "wide 0 0 4 1\n");
  data.Put("maps/wide/textures.txt", "1 - 1 1\n");
  for (int i = 0; i < 4; ++i) {
    const std::string dir = "maps/wide/00" + std::to_string(i) + "000/";
    data.Put(dir + "height.raw", std::vector<uint8_t>(34322, 0));
    data.Put(dir + "tile.raw", std::vector<uint8_t>(258 * 258, 1));
  }
  Load(10, 10);
  ASSERT_EQ(terrain.sectors.size(), 4u);
  shaders.composeGround = true;
  shaders.groundView = 5;
  auto pictures = [&] {
    std::string held;
    for (const r6m::Terrain::Sector& s : terrain.sectors) held += r6gfx::isValid(s.ground) ? '1' : '0';
    return held;
  };
  for (int k = 0; k < 3; ++k) {
    terrain.Draw(0, shaders, 100, 100, 100, 100, false);
    Frame();
  }
  EXPECT_EQ(pictures(), "1100");
  const float x = 3 * r6m::Terrain::kSectorSize + 100;
  terrain.Draw(0, shaders, x, 100, x, 100, false);
  Frame();
  EXPECT_EQ(pictures(), "0010");
  terrain.Draw(0, shaders, x, 100, x, 100, false);
  Frame();
  EXPECT_EQ(pictures(), "0011");
  EXPECT_FALSE(terrain.sectors[0].groundComposed);
}

// A still player keeps its pictures: once every drawn sector is composed,
// later frames compose nothing, build no mips and keep the same pictures,
// wherever in the 3 x 3 the player stands (here on the corner of a 2 x 2
// map, the sector under it flipping with rounding).
TEST_F(TerrainDraw, GroundPicturesStayPutWhileThePlayerStandsStill) {
  data.Put("maps/atlas.txt", "square 0 0 2 2\n");
  data.Put("maps/square/textures.txt", "1 - 1 1\n");
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const std::string dir = "maps/square/00" + std::to_string(i) + "00" + std::to_string(j) + "/";
      data.Put(dir + "height.raw", std::vector<uint8_t>(34322, 0));
      data.Put(dir + "tile.raw", std::vector<uint8_t>(258 * 258, 1));
    }
  }
  const float corner = r6m::Terrain::kSectorSize;
  Load(corner, corner);
  ASSERT_EQ(terrain.sectors.size(), 4u);
  shaders.composeGround = true;
  shaders.groundView = 5;
  for (int k = 0; k < 4; ++k) {
    terrain.Draw(0, shaders, corner, corner, corner, corner, false);
    Frame();
  }
  std::vector<uint16_t> held;
  std::vector<uint32_t> mips;
  for (const r6m::Terrain::Sector& s : terrain.sectors) {
    ASSERT_TRUE(s.groundComposed);
    held.push_back(s.ground.idx);
    mips.push_back(rec::texture(r6gfx::getTexture(s.ground))->mipBuilds);
  }
  for (float x : {corner, corner - 0.01f, corner + 0.01f, corner, corner - 0.01f}) {
    SCOPED_TRACE(x);
    terrain.Draw(0, shaders, x, x, x, x, false);
    const std::vector<const rec::Draw*> draws = Frame();
    EXPECT_TRUE(rec::lastFrame()->drawsIn(5).empty()) << "nothing composed again";
    ASSERT_EQ(draws.size(), 4u);
    for (const rec::Draw* d : draws) {
      EXPECT_EQ(rec::programName(d->program), "vs_terrain_ground + fs_terrain_ground_plain");
    }
    for (size_t k = 0; k < 4; ++k) {
      const r6m::Terrain::Sector& s = terrain.sectors[k];
      ASSERT_TRUE(r6gfx::isValid(s.ground)) << k;
      EXPECT_EQ(s.ground.idx, held[k]) << k;
      EXPECT_EQ(rec::texture(r6gfx::getTexture(s.ground))->mipBuilds, mips[k]) << k;
    }
  }
}

// With character shadows, a sector from its picture: first the cells the
// casters' box reaches with the shadow, each row scissored to the screen
// rectangle the box can fall on, then the whole sector without it; with no
// view size known, the rows unscissored.
TEST_F(TerrainDraw, ShadowedCellsFirstAndOnlyWhereTheCastersBoxFallsOnScreen) {
  data.Put("maps/atlas.txt", "flat 0 0 1 1\n");
  data.Put("maps/flat/textures.txt", "1 - 1 1\n");
  data.Put("maps/flat/000000/height.raw", std::vector<uint8_t>(34322, 0));
  data.Put("maps/flat/000000/tile.raw", std::vector<uint8_t>(258 * 258, 1));
  const float middle = r6m::Terrain::kSectorSize / 2;
  Load(middle, middle);
  shaders.composeGround = true;
  shaders.groundView = 5;
  for (int k = 0; k < 2; ++k) {
    terrain.Draw(0, shaders, middle, middle, middle, middle, false);
    Frame();
  }
  // The light straight down, a thousand units a clip-space unit; the box
  // 200 units each way around the player; the view 1600 units across 256
  // pixels from straight above.
  shaders.charShadowTexture = waterPicture;
  shaders.shadowInfoValues[0] = 1;
  std::fill(shaders.shadowMatrix, shaders.shadowMatrix + 16, 0.0f);
  shaders.shadowMatrix[0] = shaders.shadowMatrix[9] = 0.001f;
  shaders.shadowMatrix[15] = 1;
  const float box[4] = {-0.2f, -0.2f, 0.2f, 0.2f};
  std::memcpy(shaders.shadowBoxValues, box, sizeof box);
  const float view[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -5000, 1};
  const float proj[16] = {1 / 800.0f, 0, 0, 0, 0, 1 / 800.0f, 0, 0, 0, 0, -1 / 5000.0f, 0,
                          0, 0, 0, 1};
  std::memcpy(shaders.sceneView, view, sizeof view);
  std::memcpy(shaders.sceneProjection, proj, sizeof proj);
  for (const uint16_t size : {uint16_t(256), uint16_t(0)}) {
    SCOPED_TRACE(size);
    shaders.sceneWidth = shaders.sceneHeight = size;
    terrain.Draw(0, shaders, middle, middle, middle, middle, false);
    const std::vector<const rec::Draw*> draws = Frame();
    ASSERT_GE(draws.size(), 3u);
    const rec::Draw& whole = *draws.back();
    EXPECT_EQ(rec::programName(whole.program), "vs_terrain_ground + fs_terrain_ground_plain");
    EXPECT_FALSE(whole.scissored);
    EXPECT_EQ(whole.numIndices, 128u * 128 * 6);
    EXPECT_EQ(whole.state & r6gfx::kStateDepthTestMask, r6gfx::kStateDepthTestLess);
    // 400 units across are 64 pixels of the 256, around the middle.
    for (size_t k = 0; k + 1 < draws.size(); ++k) {
      const rec::Draw& row = *draws[k];
      EXPECT_EQ(rec::programName(row.program), "vs_terrain_ground + fs_terrain_ground_shadowed");
      EXPECT_NE(row.state & r6gfx::kStateWriteZ, 0u);
      EXPECT_LE(row.numIndices, 6u * 6);
      EXPECT_EQ(row.scissored, size != 0);
      if (!row.scissored) continue;
      for (const auto& [from, length] : {std::pair{row.scissor.x, row.scissor.width},
                                        std::pair{row.scissor.y, row.scissor.height}}) {
        EXPECT_GE(from, 128 - 32 - 4);
        EXPECT_LE(from, 128 - 32);
        EXPECT_GE(from + length, 128 + 32);
        EXPECT_LE(from + length, 128 + 32 + 4);
      }
    }
  }
}

// The cells drawn again with the character shadow are the union of the
// casters' footprints: none without a caster, each caster's cells drawn,
// none far from every caster, none twice where footprints overlap or share
// a row. The light straight down, a thousand units a clip-space unit.
TEST_F(TerrainDraw, ShadowedRowsAreTheUnionOfTheCastersFootprints) {
  data.Put("maps/atlas.txt", "flat 0 0 1 1\n");
  data.Put("maps/flat/textures.txt", "1 - 1 1\n");
  data.Put("maps/flat/000000/height.raw", std::vector<uint8_t>(34322, 0));
  data.Put("maps/flat/000000/tile.raw", std::vector<uint8_t>(258 * 258, 1));
  const float middle = r6m::Terrain::kSectorSize / 2;
  Load(middle, middle);
  shaders.composeGround = true;
  shaders.groundView = 5;
  for (int k = 0; k < 2; ++k) {
    terrain.Draw(0, shaders, middle, middle, middle, middle, false);
    Frame();
  }
  shaders.charShadowTexture = waterPicture;
  shaders.shadowInfoValues[0] = 1;
  std::fill(shaders.shadowMatrix, shaders.shadowMatrix + 16, 0.0f);
  shaders.shadowMatrix[0] = shaders.shadowMatrix[9] = 0.001f;
  shaders.shadowMatrix[15] = 1;
  shaders.sceneWidth = shaders.sceneHeight = 0;
  using Box = std::array<float, 4>;
  struct Case {
    const char* what;
    std::vector<Box> casters;
  };
  const std::vector<Case> cases = {
      {"nobody", {}},
      {"one caster", {{-0.2f, -0.2f, 0.2f, 0.2f}}},
      {"two far apart", {{-0.9f, -0.9f, -0.7f, -0.7f}, {0.5f, 0.6f, 0.8f, 0.9f}}},
      {"two overlapping", {{-0.3f, -0.3f, 0.1f, 0.1f}, {-0.1f, -0.1f, 0.3f, 0.3f}}},
      {"two on the same rows", {{-0.9f, -0.1f, -0.7f, 0.1f}, {0.7f, -0.1f, 0.9f, 0.1f}}},
  };
  constexpr double kCell = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shaders.casterBoxes = c.casters;
    Box all = {2, 2, -2, -2};
    for (const Box& b : c.casters) {
      all = {std::min(all[0], b[0]), std::min(all[1], b[1]), std::max(all[2], b[2]),
             std::max(all[3], b[3])};
    }
    std::memcpy(shaders.shadowBoxValues, all.data(), sizeof all);
    terrain.Draw(0, shaders, middle, middle, middle, middle, false);
    std::map<int, int> drawn;  // cell (row * 128 + column) -> times
    for (const rec::Draw* d : Frame()) {
      if (rec::programName(d->program) != "vs_terrain_ground + fs_terrain_ground_shadowed") continue;
      for (uint32_t k = d->firstIndex / 6; k < (d->firstIndex + d->numIndices) / 6; ++k)
        ++drawn[int(k)];
    }
    // A cell's ground in units from the player; a box's footprint in units.
    auto touches = [&](int cell, const Box& b, double slack) {
      const double x0 = (cell % 128) * kCell - middle, z0 = (cell / 128) * kCell - middle;
      return x0 + kCell > b[0] * 1000 - slack && x0 < b[2] * 1000 + slack &&
             z0 + kCell > b[1] * 1000 - slack && z0 < b[3] * 1000 + slack;
    };
    for (const auto& [cell, times] : drawn) {
      EXPECT_EQ(times, 1) << "cell " << cell;
      bool near = false;
      for (const Box& b : c.casters) near = near || touches(cell, b, 2 * kCell);
      EXPECT_TRUE(near) << "cell " << cell << " far from every caster";
    }
    for (int cell = 0; cell < 128 * 128; ++cell) {
      for (const Box& b : c.casters) {
        if (touches(cell, b, 0)) {
          EXPECT_EQ(drawn.count(cell), 1u) << "cell " << cell;
        }
      }
    }
    if (c.casters.empty()) {
      EXPECT_TRUE(drawn.empty());
    }
  }
}

// The ground Draw surely puts down: the 3 x 3 sectors' rectangle and lowest
// height, or nothing when one of them would not be drawn.
TEST_F(TerrainDraw, DrawnAreaOnlyWhenEverySectorAroundIsDrawn) {
  data.Put("maps/atlas.txt", "wide 0 0 4 1\n");
  data.Put("maps/wide/textures.txt", "1 - 1 1\n");
  for (int i = 0; i < 4; ++i) {
    std::vector<uint8_t> heights(34322, 0);
    for (size_t k = 0; k < heights.size(); k += 2) heights[k + 1] = 2;  // 512
    heights[100] = uint8_t(10 * (i + 1));  // sector i's lowest: 512 - 512 + 10 (i + 1)
    heights[101] = 0;
    const std::string dir = "maps/wide/00" + std::to_string(i) + "000/";
    data.Put(dir + "height.raw", heights);
    data.Put(dir + "tile.raw", std::vector<uint8_t>(258 * 258, 1));
  }
  const float side = r6m::Terrain::kSectorSize;
  struct Case {
    const char* what;
    std::function<void()> change;
    float x;
    bool drawn;
    float minX, maxX, lowest;  // lowest before the height scale
  };
  const std::vector<Case> cases = {
      {"at the map's first sector", [] {}, 100, true, 0, 2 * side, 10},
      {"in the middle", [] {}, 2 * side + 100, true, side, 4 * side, 20},
      {"a sector around without its mesh",
       [&] {
         r6gfx::destroy(terrain.sectors[1].mesh);
         terrain.sectors[1].mesh = r6gfx::VertexBufferHandle();
       },
       100, false, 0, 0, 0},
      {"a sector around not loaded", [&] { terrain.sectors[2].loaded = false; }, 2 * side + 100,
       false, 0, 0, 0},
      {"the terrain hidden", [&] { terrain.visible = false; }, 100, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    terrain.Destroy();
    terrain.visible = true;
    Load(c.x, 100);
    ASSERT_EQ(terrain.sectors.size(), 4u);
    c.change();
    float minX = -1, minY = -1, maxX = -1, maxY = -1, lowest = -1;
    ASSERT_EQ(terrain.DrawnArea(c.x, 100, minX, minY, maxX, maxY, lowest), c.drawn);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(minX, c.minX);
    EXPECT_FLOAT_EQ(maxX, c.maxX);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, side);
    EXPECT_FLOAT_EQ(lowest, terrain.heightScale * c.lowest);
  }
}

TEST_F(TerrainDraw, TheLoadedSectorsAroundThePlayerWithTheirBindings) {
  data.Oracle({"edges"});
  Load(10, 10);  // "edge": two sectors side by side
  terrain.Draw(0, shaders, 100, 100, 50, 60, true);
  std::vector<const rec::Draw*> draws = Frame();
  ASSERT_EQ(draws.size(), 2u);  // no row above or below
  for (size_t k = 0; k < 2; ++k) {
    const rec::Draw& d = *draws[k];
    const r6m::Terrain::Sector& s = terrain.sectors[k];
    EXPECT_EQ(rec::programName(d.program), "vs_terrain + fs_terrain");
    EXPECT_EQ(d.model[12], -50);
    EXPECT_EQ(d.model[13], 0);
    EXPECT_EQ(d.model[14], -60);
    EXPECT_EQ(d.vertexHandle, s.mesh.idx);
    EXPECT_EQ(d.numVertices, 129u * 129u);
    EXPECT_EQ(d.numIndices, 128u * 128u * 6u);
    EXPECT_EQ(d.texture(0)->texture, terrain.layerTexture);
    EXPECT_EQ(d.texture(1)->texture, s.tiles);
    EXPECT_EQ(d.texture(2)->texture, s.attributeTexture);
    EXPECT_EQ(d.texture(3)->texture, s.shadowTexture);
    EXPECT_EQ(d.texture(4)->texture, s.shadowTexture);  // no character shadow this frame
    EXPECT_EQ(Uniform(d, "u_sector"), (std::vector<float>{25600.0f * k, 0, 0, 0}));
    EXPECT_EQ(Uniform(d, "u_terrain"), (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(Uniform(d, "u_layers")[0], 1.0f / 3200);
    EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                           r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
  }
  // The first quad of the shared index buffer, and sampling per texture.
  EXPECT_EQ(draws[0]->index(0), 0u);
  EXPECT_EQ(draws[0]->index(1), 130u);
  EXPECT_EQ(draws[0]->index(2), 129u);
  EXPECT_EQ(draws[0]->index(5), 130u);
  EXPECT_EQ(rec::texture(terrain.sectors[0].tiles)->width, 258);
  EXPECT_TRUE(rec::texture(terrain.sectors[0].tiles)->flags & r6gfx::kSamplerMinPoint);
  EXPECT_FALSE(rec::texture(terrain.sectors[0].shadowTexture)->flags & r6gfx::kSamplerMinPoint);

  // Standing on the second sector, with a character shadow drawn.
  const uint8_t grey[4] = {128, 128, 128, 255};
  shaders.charShadowTexture = r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8,
                                                     0, r6gfx::copy(grey, 4));
  shaders.shadowInfoValues[0] = 1;
  shaders.shadowInfoValues[2] = 0.25f;
  terrain.Draw(0, shaders, 30000, 100, 30000, 100, false);
  draws = Frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1]->texture(4)->texture, shaders.charShadowTexture);
  EXPECT_EQ(Uniform(*draws[1], "u_shadowInfo"), (std::vector<float>{1, 0, 0.25f, 0}));
  EXPECT_EQ(Uniform(*draws[1], "u_terrain"), (std::vector<float>{1, 0, 0, 0}));
  r6gfx::destroy(shaders.charShadowTexture);

  // Far from the map: nothing.
  terrain.Draw(0, shaders, 1e9f, 100, 0, 0, false);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(TerrainDraw, AHiddenGroundStillDrawsItsWater) {
  data.Oracle({"edges"});
  Load(600010, 10);  // "hidden": TerrainVisible 0, water at raw 200 over ground at 100
  terrain.Draw(0, shaders, 600100, 100, 600000, 0, false);
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                    waterPicture, 600100, 100, 600000, 0, 3.5f);
  const std::vector<const rec::Draw*> draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  const rec::Draw& d = *draws[0];
  EXPECT_EQ(rec::programName(d.program), "vs_particle + fs_particle");
  EXPECT_EQ(d.numVertices, 128u * 128u * 6u);
  EXPECT_EQ(d.model[12], 0);
  EXPECT_EQ(d.model[13], 3.5f);
  EXPECT_EQ(Uniform(d, "u_particle"), (std::vector<float>{3, 0, 1, 0}));
  EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateDepthTestLess |
                         r6gfx::kStateBlendAlpha | r6gfx::kStateMsaa);
  EXPECT_EQ(d.texture(0)->texture, waterPicture);
  EXPECT_NEAR(d.attribute(0, r6gfx::Attrib::Color0, 3), 63 / 255.0f, 1e-6);  // depth 100
  float level = 0;
  EXPECT_TRUE(terrain.WaterHeight(600100, 100, level));
  EXPECT_EQ(level, 200);
  // Without a water picture nothing is drawn.
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                    r6gfx::TextureHandle(), 600100, 100, 600000, 0, 0);
  EXPECT_TRUE(Frame().empty());
}

// Water seen from a sight: runs outside a side plane or wholly past the
// fog's end are left out of one indexed draw in the mesh's order; the whole
// mesh draws unindexed when every run can show, or when the eye is below the
// surface (the sky, not fogged ground, may lie behind).
TEST_F(TerrainDraw, WaterOutOfSightOrPastTheFogIsLeftOut) {
  data.Oracle({"edges"});
  Load(600010, 10);  // one sector of water at 200 over ground at 100, 128 x 128 cells
  const uint32_t whole = 128u * 128u * 6u;
  using Sight = r6m::Terrain::WaterSight;
  auto sight = [](float eyeY, float fogEnd, std::array<float, 4> plane) {
    Sight s;
    s.eye[1] = eyeY;
    s.fogEnd = fogEnd;
    for (auto& p : s.planes) p[3] = 1;  // inside everywhere
    std::memcpy(s.planes[0], plane.data(), sizeof s.planes[0]);
    return s;
  };
  const std::array<float, 4> open = {0, 0, 0, 1};
  struct Case {
    const char* what;
    Sight sight;
    uint32_t drawn;    // vertices (unindexed) or indices; 0: no draw
    bool indexed;
  };
  const Case cases[] = {
      {"all in sight", sight(1000, 0, open), whole, false},
      {"x <= 3100: the first 16 columns", sight(1000, 0, {-1, 0, 0, 3100}), 128 * 16 * 6, true},
      {"nothing in sight", sight(1000, 0, {0, 0, 0, -1}), 0, false},
      {"the eye below the surface keeps what the fog covers", sight(100, 10, open), whole, false},
      {"all past the fog's end", sight(1e6f, 1000, open), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                      waterPicture, 600100, 100, 600000, 0, 0, false, &c.sight);
    const std::vector<const rec::Draw*> draws = Frame();
    if (c.drawn == 0) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->indexSource != rec::Source::None, c.indexed);
    EXPECT_EQ(c.indexed ? draws[0]->numIndices : draws[0]->numVertices, c.drawn);
  }
  // The first 16 columns, row after row: the second row starts at its own
  // first vertex, 128 cells in.
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                    waterPicture, 600100, 100, 600000, 0, 0, false,
                    &cases[1].sight);
  std::vector<const rec::Draw*> draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->index(0), 0u);
  EXPECT_EQ(draws[0]->index(16 * 6), 128u * 6u);

  // From 1000 above the sector's corner with the fog ending at 5000: every
  // cell with a corner nearer than the end is drawn, and most are not.
  const Sight fogged = sight(1000, 5000, open);
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                    waterPicture, 600100, 100, 600000, 0, 0, false, &fogged);
  draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  const rec::Draw& d = *draws[0];
  ASSERT_TRUE(d.index32);
  EXPECT_LT(d.numIndices, whole / 8);
  std::vector<bool> drawn(whole, false);
  for (uint32_t k = 0; k < d.numIndices; ++k) drawn[d.index(k)] = true;
  terrain.DrawWater(0, particles.particle, particles.texColor, particles.particleUniform,
                    waterPicture, 600100, 100, 600000, 0, 0);
  draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  int near = 0;
  for (uint32_t cell = 0; cell < whole / 6; ++cell) {
    float nearest = 1e30f;
    for (uint32_t v = 6 * cell; v < 6 * cell + 6; ++v) {
      const float x = draws[0]->attribute(v, r6gfx::Attrib::Position, 0);
      const float y = draws[0]->attribute(v, r6gfx::Attrib::Position, 1) - 1000;
      const float z = draws[0]->attribute(v, r6gfx::Attrib::Position, 2);
      nearest = std::min(nearest, std::sqrt(x * x + y * y + z * z));
    }
    if (nearest >= 5000) continue;
    ++near;
    for (uint32_t v = 6 * cell; v < 6 * cell + 6; ++v) ASSERT_TRUE(drawn[v]) << cell;
  }
  EXPECT_GT(near, 100);
}

// Ground seen from a sight: squares of cells wholly outside a side plane are
// left out of the sector's draw, what is left keeps the index buffer's order,
// and every cell with a corner inside all planes is still drawn (the
// positions read back from the mesh, not from the squares' heights).
TEST_F(TerrainDraw, GroundOutOfSightIsLeftOutInTheBuffersOrder) {
  data.Oracle({"queries", "3"});
  const float x = -30000.5f + 10, y = 12345.25f + 10;
  Load(x, y);
  constexpr uint32_t kWhole = 128u * 128u * 6u;
  using Sight = r6m::Terrain::WaterSight;
  auto sight = [](std::array<float, 4> a, std::array<float, 4> b) {
    Sight s;
    for (auto& p : s.planes) p[3] = 1;  // inside everywhere
    std::memcpy(s.planes[0], a.data(), sizeof s.planes[0]);
    std::memcpy(s.planes[1], b.data(), sizeof s.planes[1]);
    return s;
  };
  const std::array<float, 4> open = {0, 0, 0, 1};
  // Half way up the loaded ground.
  float low = 1e30f, high = -1e30f;
  for (const r6m::Terrain::Sector& s : terrain.sectors) {
    for (uint16_t h : s.heights) low = std::min(low, 1.5f * h), high = std::max(high, 1.5f * h);
  }
  ASSERT_LT(low + 100, high);
  struct Case {
    const char* what;
    Sight sight;
    int cut;  // sectors drawn in part; -1 not counted
  };
  // The camera stands at the loaded point: the sectors lie about it.
  const Case cases[] = {
      {"all in sight", sight(open, open), 0},
      {"x <= 3100 of the camera", sight({-1, 0, 0, 3100}, open), 2},
      {"a narrow slanted wedge", sight({0.6f, 0.2f, -0.75f, 900}, {-0.55f, 0.3f, 0.8f, 1200}), 2},
      {"heights decide: the upper half", sight({0, 1, 0, -(low + high) / 2}, open), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    terrain.Draw(0, shaders, x, y, x, y, false, &c.sight);
    const std::vector<const rec::Draw*> draws = Frame();
    int cut = 0, cellsSeen = 0;
    for (size_t k = 0; k < terrain.sectors.size(); ++k) {
      const r6m::Terrain::Sector& s = terrain.sectors[k];
      if (!s.loaded) continue;
      const rec::Draw* d = nullptr;
      for (const rec::Draw* e : draws) d = e->vertexHandle == s.mesh.idx ? e : d;
      // Which cells of this sector can show, from the mesh's own vertices.
      const rec::BufferData* mesh = rec::buffer(s.mesh);
      ASSERT_NE(mesh, nullptr);
      // Draw places the sectors relative to the camera.
      const float shift[3] = {terrain.originX - x, 0, terrain.originY - y};
      auto inside = [&](uint32_t v, const float* plane) {
        float p[3];
        std::memcpy(p, mesh->data.data() + size_t(v) * 24, sizeof p);
        return plane[0] * (p[0] + shift[0]) + plane[1] * (p[1] + shift[1]) +
                   plane[2] * (p[2] + shift[2]) + plane[3] >= 0;
      };
      std::vector<bool> drawn(128 * 128, false);
      if (d && d->numIndices < kWhole) {
        ++cut;
        ASSERT_EQ(d->numIndices % 6, 0u);
        int last = -1;
        for (uint32_t n = 0; n < d->numIndices; n += 6) {
          const uint32_t v = d->index(n);
          const int cell = int(v / 129 * 128 + v % 129);
          ASSERT_GT(cell, last) << "out of the buffer's order";
          last = cell;
          uint16_t want[6];
          r6m::PutGroundCell(want, cell / 128, cell % 128);
          for (int e = 0; e < 6; ++e) ASSERT_EQ(d->index(n + uint32_t(e)), want[e]);
          drawn[size_t(cell)] = true;
        }
      } else if (d) {
        EXPECT_EQ(d->numIndices, kWhole);
        drawn.assign(drawn.size(), true);
      }
      for (int cell = 0; cell < 128 * 128; ++cell) {
        const uint32_t v0 = uint32_t(cell / 128 * 129 + cell % 128);
        const uint32_t corners[4] = {v0, v0 + 1, v0 + 129, v0 + 130};
        bool seen = true;
        for (const auto& plane : c.sight.planes) {
          bool any = false;
          for (uint32_t v : corners) any = any || inside(v, plane);
          seen = seen && any;
        }
        if (!seen) continue;
        ++cellsSeen;
        ASSERT_TRUE(drawn[size_t(cell)]) << "sector " << k << " cell " << cell;
      }
    }
    if (c.cut >= 0) {
      EXPECT_EQ(cut, c.cut);
    }
    EXPECT_GT(cellsSeen, 100);
  }
  // Nothing in sight: no ground at all.
  const Sight none = sight({0, 0, 0, -1}, open);
  terrain.Draw(0, shaders, x, y, x, y, false, &none);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(TerrainDraw, TheSectorMeshIsTheHeightGridWithCentralDifferenceNormals) {
  data.Oracle({"queries", "3"});
  Load(-30000.5f + 10, 12345.25f + 10);
  const r6m::Terrain::Sector& s = terrain.sectors[1 * 2 + 0];  // sector (1, 0)
  ASSERT_TRUE(s.loaded);
  const rec::BufferData* mesh = rec::buffer(s.mesh);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->data.size(), 399384u);
  auto h = [&](int r, int c) { return 1.5f * float(s.heights[size_t(r) * 131 + size_t(c)]); };
  for (int r : {0, 1, 64, 127, 128}) {
    for (int c : {0, 5, 128}) {
      float v[6];
      std::memcpy(v, mesh->data.data() + (size_t(r) * 129 + size_t(c)) * 24, 24);
      EXPECT_EQ(v[0], 25600.0f + 200.0f * c);
      EXPECT_EQ(v[1], h(r + 1, c + 1));
      EXPECT_EQ(v[2], 200.0f * r);
      const float n[3] = {h(r + 1, c) - h(r + 1, c + 2), 400, h(r, c + 1) - h(r + 2, c + 1)};
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[3 + k], n[k] / length, 1e-6) << r << "," << c;
      // The drawn surface and Height agree at the grid's vertices.
      if (r < 128 && c < 128) {
        EXPECT_FLOAT_EQ(terrain.Height(-30000.5f + 25600 + 200 * c, 12345.25f + 200 * r), v[1]);
      }
    }
  }
}

// One sector at height scale 2 with raw heights 100, vertex (1, 1) at 300.
class Water : public TerrainDraw {
 protected:
  void SetUp() override {
    TerrainDraw::SetUp();
    terrain.heightScale = 2;
    sector.heights.assign(131 * 131, 100);
    sector.heights[2 * 131 + 2] = 300;
  }
  void Release() override {
    if (r6gfx::isValid(sector.water)) r6gfx::destroy(sector.water);
    TerrainDraw::Release();
  }
  static std::vector<uint8_t> File(const std::vector<uint8_t>& indexes, size_t n,
                                   const std::vector<uint8_t>& table) {
    std::vector<uint8_t> out = {0x32, 0x15, 128, 0, 0, 0, uint8_t(n)};
    out.resize(7 + 16384, 255);
    std::copy(indexes.begin(), indexes.end(), out.begin() + 7);
    out.insert(out.end(), table.begin(), table.end());
    return out;
  }

  r6m::Terrain::Sector sector;
};

TEST_F(Water, SixteenAndThirtyTwoBitLevelTables) {
  // Cells (0,0) index 0, (0,1) index 1, (0,2) index 2 = n: dry.
  const std::vector<uint8_t> indexes = {0, 1, 2};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    float cell0, cell1;  // water heights, -1 dry; -2: no water at all
  };
  const Case cases[] = {
      {"16-bit: exactly 16391 + 2n bytes", File(indexes, 2, {0x2C, 0x01, 0xF4, 0x01}), 600, 1000},
      {"one byte more and fewer than 4n following", File(indexes, 2, {0x2C, 0x01, 0xF4, 0x01, 0}),
       -2, -2},
      {"32-bit with -1", File(indexes, 2, {0x2C, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), 600, -1},
      {"32-bit with a byte to spare", File(indexes, 2, {0xF4, 0x01, 0, 0, 0x2C, 0x01, 0, 0, 7}),
       1000, 600},
      {"too short", std::vector<uint8_t>(16390, 0), -2, -2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    terrain.BuildWater(sector, 0, 0, k.bytes);
    if (k.cell0 == -2) {
      EXPECT_TRUE(sector.waterHeights.empty());
      EXPECT_FALSE(r6gfx::isValid(sector.water));
      continue;
    }
    ASSERT_EQ(sector.waterHeights.size(), 16384u);
    EXPECT_EQ(sector.waterHeights[0], k.cell0);
    EXPECT_EQ(sector.waterHeights[1], k.cell1);
    EXPECT_EQ(sector.waterHeights[2], -1);
    EXPECT_EQ(sector.waterHeights[128], -1);
  }
  std::vector<uint8_t> badMagic = File(indexes, 2, {0x2C, 0x01, 0xF4, 0x01});
  badMagic[0] = 0x33;
  std::vector<uint8_t> badGrid = badMagic;
  badGrid[0] = 0x32;
  badGrid[2] = 64;
  for (const auto& bytes : {badMagic, badGrid}) {
    terrain.BuildWater(sector, 0, 0, bytes);
    EXPECT_TRUE(sector.waterHeights.empty());
  }
}

TEST_F(Water, CornerAlphasFollowTheDepth) {
  // Level 260 over raw 100 (depth 160 -> alpha 102) with vertex (1,1) at 300
  // (dry); level 100 exactly at the ground makes no triangles; level 500
  // is deeper than 320 everywhere (alpha 204).
  std::vector<uint8_t> indexes(16384, 255);
  indexes[0] = 0;          // cell (0,0): corners (0,0) (1,0) (0,1) (1,1)
  indexes[128 * 5 + 5] = 1;
  indexes[128 * 9 + 9] = 2;
  terrain.BuildWater(sector, 1, 2, File(indexes, 3, {0x04, 0x01, 0x64, 0x00, 0xF4, 0x01}));
  ASSERT_TRUE(r6gfx::isValid(sector.water));
  EXPECT_EQ(sector.waterHeights[128 * 5 + 5], 200);  // reported though dry at every corner
  const rec::BufferData* buffer = rec::buffer(sector.water);
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(buffer->count, 12u);
  struct Vertex {
    float x, y, z, u, v;
    uint8_t rgba[4];
  };
  std::vector<Vertex> v(12);
  std::memcpy(v.data(), buffer->data.data(), 12 * sizeof(Vertex));
  // (r, c), (r + 1, c), (r, c + 1) and (r, c + 1), (r + 1, c), (r + 1, c + 1).
  const int corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
  const uint8_t alpha[6] = {102, 102, 102, 102, 102, 0};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(v[k].x, 25600.0f + 200 * corners[k][1]);
    EXPECT_EQ(v[k].y, 520.0f);
    EXPECT_EQ(v[k].z, 51200.0f + 200 * corners[k][0]);
    EXPECT_FLOAT_EQ(v[k].u, v[k].x * 0.00125f);
    EXPECT_FLOAT_EQ(v[k].v, v[k].z * 0.00125f);
    EXPECT_EQ(v[k].rgba[0], 255);
    EXPECT_EQ(v[k].rgba[3], alpha[k]) << k;
  }
  for (int k = 6; k < 12; ++k) EXPECT_EQ(v[k].rgba[3], 204);
}

}  // namespace
