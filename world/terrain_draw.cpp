// Sector water from "water.wtr", and the per-frame drawing of the ground
// and the water of the 3 x 3 sectors around the player.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "world/billboard_vertex.h"
#include "world/shader_sets.h"
#include "world/terrain.h"

namespace r6m {

namespace {

constexpr size_t kWaterHeader = 7;
constexpr size_t kWaterTable = kWaterHeader + 128 * 128;  // 16391
constexpr uint16_t kWaterMagic = 5426;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
int32_t I32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Translation-only matrix, column-major.
void Translation(float m[16], float x, float y, float z) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = m[5] = m[10] = m[15] = 1;
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

// The sector index of a coordinate, kept in int range: a position far
// outside (or not a number) selects no sector.
int SectorNear(float v, float origin, int count) {
  const double k = std::floor((double(v) - origin) / Terrain::kSectorSize);
  return std::isnan(k) ? -2 : int(std::clamp(k, -2.0, double(count) + 1));
}

}  // namespace

void Terrain::BuildWater(Sector& sector, int i, int j, const std::vector<uint8_t>& bytes) {
  sector.waterHeights.clear();
  if (r6gfx::isValid(sector.water)) r6gfx::destroy(sector.water);
  sector.water = r6gfx::VertexBufferHandle();
  if (bytes.size() < kWaterTable || U16(&bytes[0]) != kWaterMagic || U16(&bytes[2]) != 128) return;
  const size_t n = bytes[6];
  // The table's width is told by the size; both are checked against the
  // bytes present before any is read.
  const bool wide = bytes.size() != kWaterTable + 2 * n;
  if (wide && bytes.size() - kWaterTable < 4 * n) return;
  std::vector<int32_t> levels(n);
  for (size_t k = 0; k < n; ++k) {
    levels[k] = wide ? I32(&bytes[kWaterTable + 4 * k]) : int32_t(U16(&bytes[kWaterTable + 2 * k]));
  }

  std::vector<BillboardVertex> vertices;
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 128; ++c) {
      const size_t index = bytes[kWaterHeader + 128 * size_t(r) + size_t(c)];
      if (index >= n || levels[index] == -1) continue;
      const int32_t level = levels[index];
      if (sector.waterHeights.empty()) sector.waterHeights.assign(128 * 128, -1.0f);
      const float height = heightScale * float(level);
      sector.waterHeights[128 * size_t(r) + size_t(c)] = height;
      const int corners[4][2] = {{r, c}, {r + 1, c}, {r, c + 1}, {r + 1, c + 1}};
      uint8_t alpha[4];
      bool wet = false;
      for (int k = 0; k < 4; ++k) {
        const int64_t raw = sector.heights[size_t(corners[k][0] + 1) * kHeightSamples +
                                           size_t(corners[k][1] + 1)];
        const double d = std::min(std::max(double(int64_t(level) - raw), 0.0), 320.0);
        alpha[k] = uint8_t(d / 400 * 255);
        wet = wet || alpha[k] != 0;
      }
      if (!wet) continue;
      auto corner = [&](int k) {
        BillboardVertex v;
        v.x = kSectorSize * float(i) + 200.0f * float(corners[k][1]);
        v.y = height;
        v.z = kSectorSize * float(j) + 200.0f * float(corners[k][0]);
        v.u = v.x * 0.00125f;
        v.v = v.z * 0.00125f;
        v.rgba[0] = v.rgba[1] = v.rgba[2] = 255;
        v.rgba[3] = alpha[k];
        vertices.push_back(v);
      };
      for (int k : {0, 1, 2, 2, 1, 3}) corner(k);
    }
  }
  if (!vertices.empty()) {
    sector.water = r6gfx::createVertexBuffer(
        r6gfx::copy(vertices.data(), uint32_t(vertices.size() * sizeof(BillboardVertex))),
        BillboardLayout());
  }
}

void Terrain::Draw(r6gfx::ViewId view, const TerrainShaders& shaders, float x, float y,
                   float cameraX, float cameraY, bool highlightBlocked) const {
  if (sectors.empty() || !visible) return;
  const int ci = SectorNear(x, originX, sectorsX), cj = SectorNear(y, originY, sectorsY);
  float model[16];
  Translation(model, originX - cameraX, 0, originY - cameraY);
  const float info[4] = {float(layerCount), highlightBlocked ? 1.0f : 0.0f, 0, 0};
  const bool charShadow =
      shaders.shadowInfoValues[0] > 0 && r6gfx::isValid(shaders.charShadowTexture);
  for (int i = ci - 1; i <= ci + 1; ++i) {
    for (int j = cj - 1; j <= cj + 1; ++j) {
      if (i < 0 || j < 0 || i >= sectorsX || j >= sectorsY) continue;
      const Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!s.loaded) continue;
      r6gfx::setTransform(model);
      r6gfx::setVertexBuffer(0, s.mesh);
      r6gfx::setIndexBuffer(indexBuffer);
      r6gfx::setTexture(0, shaders.terrain, layerTexture);
      r6gfx::setTexture(1, shaders.tiles, s.tiles);
      r6gfx::setTexture(2, shaders.attributes, s.attributeTexture);
      r6gfx::setTexture(3, shaders.shadow, s.shadowTexture);
      if (r6gfx::isValid(shaders.charShadow)) {
        r6gfx::setTexture(4, shaders.charShadow,
                          charShadow ? shaders.charShadowTexture : s.shadowTexture);
        r6gfx::setUniform(shaders.shadowMtx, shaders.shadowMatrix);
        r6gfx::setUniform(shaders.shadowInfo, shaders.shadowInfoValues);
      }
      r6gfx::setUniform(shaders.light, shaders.lightDirection);
      r6gfx::setUniform(shaders.lightDiffuse, shaders.diffuseColour);
      r6gfx::setUniform(shaders.lightAmbient, shaders.ambientColour);
      const float place[4] = {kSectorSize * float(i), kSectorSize * float(j), 0, 0};
      r6gfx::setUniform(shaders.sector, place);
      r6gfx::setUniform(shaders.terrainInfo, info);
      r6gfx::setUniform(shaders.layers, layerTable, kMaxLayers);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                      r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
      r6gfx::submit(view, shaders.program);
    }
  }
}

void Terrain::DrawWater(r6gfx::ViewId view, r6gfx::ProgramHandle program,
                        r6gfx::UniformHandle sampler, r6gfx::UniformHandle uniform,
                        r6gfx::TextureHandle texture, float x, float y, float cameraX,
                        float cameraY, float lift, bool bare) const {
  if (sectors.empty() || (!r6gfx::isValid(texture) && !bare)) return;
  const int ci = SectorNear(x, originX, sectorsX), cj = SectorNear(y, originY, sectorsY);
  float model[16];
  Translation(model, originX - cameraX, lift, originY - cameraY);
  const float value[4] = {3, 0, 1, 0};
  for (int i = ci - 1; i <= ci + 1; ++i) {
    for (int j = cj - 1; j <= cj + 1; ++j) {
      if (i < 0 || j < 0 || i >= sectorsX || j >= sectorsY) continue;
      const Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!s.loaded || !r6gfx::isValid(s.water)) continue;
      r6gfx::setTransform(model);
      r6gfx::setVertexBuffer(0, s.water);
      r6gfx::setTexture(0, sampler, texture);
      r6gfx::setUniform(uniform, value);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateDepthTestLess |
                      r6gfx::kStateBlendAlpha | r6gfx::kStateMsaa);
      r6gfx::submit(view, program);
    }
  }
}

}  // namespace r6m
