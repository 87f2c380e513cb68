// Sector water from "water.wtr", and the per-frame drawing of the ground
// and the water of the 3 x 3 sectors around the player.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Whether any of a water run can show: its box, moved by the model's
// translation, reaches inside every side plane and comes nearer the eye than
// the fog's end. Past that end, seen from above, the water is the fog's
// colour over ground farther still, the same colour; from below the surface
// the sky may lie behind it, so it stays.
// Whether a box reaches inside every side plane of the sight.
bool BoxInSight(const float (&lo)[3], const float (&hi)[3], const Terrain::WaterSight& sight) {
  for (const auto& p : sight.planes) {
    float most = p[3];
    for (int k = 0; k < 3; ++k) most += p[k] * (p[k] > 0 ? hi[k] : lo[k]);
    if (most < 0) return false;
  }
  return true;
}

bool WaterRunSeen(const Terrain::WaterRun& run, const float model[16],
                  const Terrain::WaterSight& sight) {
  const float lo[3] = {run.minX + model[12], run.minY + model[13], run.minZ + model[14]};
  const float hi[3] = {run.maxX + model[12], run.maxY + model[13], run.maxZ + model[14]};
  if (!BoxInSight(lo, hi, sight)) return false;
  if (!(sight.fogEnd > 0) || !(sight.eye[1] > hi[1])) return true;
  float nearest = 0;
  for (int k = 0; k < 3; ++k) {
    const float d = std::max({lo[k] - sight.eye[k], sight.eye[k] - hi[k], 0.0f});
    nearest += d * d;
  }
  return nearest < sight.fogEnd * sight.fogEnd;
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

// The ground the casters' box (`box`, the shadow target's clip-space x and
// y) can shade between the heights `low` and `high`: the box is a prism
// along the light, over the height range a parallelepiped whose eight
// corners bound it. `shadow` is the light's matrix of model positions.
struct ShadowFootprint {
  bool bounded = false;  // false: the light runs along the ground, any cell may be shaded
  double corner[8][3] = {};
};

// False when the box is empty.
bool FootprintOf(const float shadow[16], const float box[4], double low, double high,
                 ShadowFootprint& f) {
  if (!(box[0] <= box[2]) || !(box[1] <= box[3])) return false;
  const double a = shadow[0], b = shadow[8], c = shadow[1], d = shadow[9];
  const double det = a * d - b * c;
  const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  f.bounded = std::fabs(det) > 1e-9 * scale * scale;
  for (int k = 0; f.bounded && k < 8; ++k) {
    const double sx = box[k & 1 ? 2 : 0], sy = box[k & 2 ? 3 : 1], y = k & 4 ? high : low;
    const double rx = sx - shadow[4] * y - shadow[12], ry = sy - shadow[5] * y - shadow[13];
    f.corner[k][0] = (d * rx - b * ry) / det;
    f.corner[k][1] = y;
    f.corner[k][2] = (a * ry - c * rx) / det;
  }
  return true;
}

// The cells of a sector the footprint touches, `cornerX`, `cornerZ` the
// sector's corner in model space: columns c0..c1 and rows r0..r1 of the 128
// a side, a cell wider than the footprint each way for rounding; false when
// none.
bool ShadowedCells(const ShadowFootprint& f, double cornerX, double cornerZ, int& c0, int& c1,
                   int& r0, int& r1) {
  constexpr double kCell = 200;
  constexpr int kLast = 127;
  c0 = r0 = 0;
  c1 = r1 = kLast;
  if (!f.bounded) return true;
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minZ = HUGE_VAL, maxZ = -HUGE_VAL;
  for (const auto& p : f.corner) {
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
    minZ = std::min(minZ, p[2]), maxZ = std::max(maxZ, p[2]);
  }
  auto cell = [&](double v, double corner) {
    return std::clamp(std::floor((v - corner) / kCell), -2.0, double(kLast) + 2);
  };
  const double x0 = cell(minX, cornerX) - 1, x1 = cell(maxX, cornerX) + 1;
  const double z0 = cell(minZ, cornerZ) - 1, z1 = cell(maxZ, cornerZ) + 1;
  if (!(x1 >= 0 && x0 <= kLast && z1 >= 0 && z0 <= kLast)) return false;
  c0 = int(std::max(x0, 0.0)), c1 = int(std::min(x1, double(kLast)));
  r0 = int(std::max(z0, 0.0)), r1 = int(std::min(z1, double(kLast)));
  return true;
}

// The screen rectangle (pixels, origin top left: x, y, width, height) that
// holds the footprint as vs_terrain_ground projects it, a pixel and more
// wider each way; false when not known (no view size, an unbounded
// footprint, a corner at or behind the eye).
bool FootprintOnScreen(const TerrainShaders& t, const ShadowFootprint& f, int rect[4]) {
  if (!f.bounded || t.sceneWidth == 0 || t.sceneHeight == 0) return false;
  const float* v = t.sceneView;
  const float* p = t.sceneProjection;
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (const auto& q : f.corner) {
    double e[4], clip[4];
    for (int r = 0; r < 3; ++r) {
      e[r] = 1.002 * (v[r] * q[0] + v[4 + r] * q[1] + v[8 + r] * q[2] + v[12 + r]);
    }
    e[3] = 1;
    for (int r = 0; r < 4; ++r) {
      clip[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
    }
    if (!(clip[3] > 1e-6)) return false;
    minX = std::min(minX, clip[0] / clip[3]), maxX = std::max(maxX, clip[0] / clip[3]);
    minY = std::min(minY, clip[1] / clip[3]), maxY = std::max(maxY, clip[1] / clip[3]);
  }
  const double w = t.sceneWidth, h = t.sceneHeight;
  auto within = [](double value, double most) { return int(std::clamp(value, 0.0, most)); };
  const int x0 = within(std::floor((minX * 0.5 + 0.5) * w) - 2, w);
  const int x1 = within(std::ceil((maxX * 0.5 + 0.5) * w) + 2, w);
  const int y0 = within(std::floor((0.5 - maxY * 0.5) * h) - 2, h);
  const int y1 = within(std::ceil((0.5 - minY * 0.5) * h) + 2, h);
  rect[0] = x0, rect[1] = y0, rect[2] = x1 - x0, rect[3] = y1 - y0;
  return true;
}

}  // namespace

void Terrain::BuildWater(Sector& sector, int i, int j, const std::vector<uint8_t>& bytes) {
  sector.waterHeights.clear();
  sector.waterRuns.clear();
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
  int lastRun = -1;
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
      // A run ends at a row's end or every kWaterRunCells columns.
      const int run = r * (128 / kWaterRunCells) + c / kWaterRunCells;
      if (run != lastRun) {
        lastRun = run;
        WaterRun w;
        w.first = uint32_t(vertices.size());
        w.minX = kSectorSize * float(i) + 200.0f * float(c);
        w.minZ = kSectorSize * float(j) + 200.0f * float(r);
        w.maxZ = w.minZ + 200;
        w.minY = w.maxY = height;
        sector.waterRuns.push_back(w);
      }
      for (int k : {0, 1, 2, 2, 1, 3}) corner(k);
      WaterRun& w = sector.waterRuns.back();
      w.count = uint32_t(vertices.size()) - w.first;
      w.maxX = kSectorSize * float(i) + 200.0f * float(c + 1);
      w.minY = std::min(w.minY, height);
      w.maxY = std::max(w.maxY, height);
    }
  }
  if (!vertices.empty()) {
    sector.water = r6gfx::createVertexBuffer(
        r6gfx::copy(vertices.data(), uint32_t(vertices.size() * sizeof(BillboardVertex))),
        BillboardLayout());
  }
}

bool Terrain::GroundBlocksSeen(const Sector& s, int i, int j, const float model[16],
                               const WaterSight& sight,
                               bool (&seen)[kGroundBlocks * kGroundBlocks]) const {
  constexpr size_t kCount = size_t(kGroundBlocks) * kGroundBlocks;
  std::fill(std::begin(seen), std::end(seen), true);
  if (s.blockLow.size() != kCount || s.blockHigh.size() != kCount) return false;
  // A unit's slack: the planes and the clipper's own arithmetic differ in
  // their last bits, and a square that only touches a plane costs little.
  constexpr float kSlack = 1;
  constexpr float kSide = 200.0f * kGroundBlock;
  for (int br = 0; br < kGroundBlocks; ++br) {
    for (int bc = 0; bc < kGroundBlocks; ++bc) {
      const size_t k = size_t(br * kGroundBlocks + bc);
      const float x0 = kSectorSize * float(i) + kSide * float(bc) + model[12];
      const float z0 = kSectorSize * float(j) + kSide * float(br) + model[14];
      const float lo[3] = {x0 - kSlack, s.blockLow[k] + model[13] - kSlack, z0 - kSlack};
      const float hi[3] = {x0 + kSide + kSlack, s.blockHigh[k] + model[13] + kSlack,
                           z0 + kSide + kSlack};
      seen[k] = BoxInSight(lo, hi, sight);
    }
  }
  return true;
}

void Terrain::Draw(r6gfx::ViewId view, const TerrainShaders& shaders, float x, float y,
                   float cameraX, float cameraY, bool highlightBlocked, const WaterSight* sight) {
  // Without its program (a failed build, already logged) no ground is drawn.
  if (sectors.empty() || !visible || !r6gfx::isValid(shaders.program)) return;
  const int ci = SectorNear(x, originX, sectorsX), cj = SectorNear(y, originY, sectorsY);
  float model[16];
  Translation(model, originX - cameraX, 0, originY - cameraY);
  const float info[4] = {float(layerCount), highlightBlocked ? 1.0f : 0.0f, 0, 0};
  const bool charShadow =
      shaders.shadowInfoValues[0] > 0 && r6gfx::isValid(shaders.charShadowTexture);
  const bool pictures = shaders.composeGround && r6gfx::isValid(shaders.compose) &&
                        r6gfx::isValid(shaders.pictured) && r6gfx::isValid(shaders.ground);
  const uint32_t key = GroundKey(shaders);
  const uint32_t frames = r6gfx::getStats()->frames;
  bool composing = false;
  // A picture takes some 22 MB with its mips: only the sectors drawn keep one.
  for (int i = 0; i < sectorsX; ++i) {
    for (int j = 0; j < sectorsY; ++j) {
      Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!r6gfx::isValid(s.ground) || (std::abs(i - ci) <= 1 && std::abs(j - cj) <= 1)) continue;
      r6gfx::destroy(s.ground);
      s.ground = r6gfx::FrameBufferHandle();
      s.groundComposed = false;
    }
  }
  for (int i = ci - 1; i <= ci + 1; ++i) {
    for (int j = cj - 1; j <= cj + 1; ++j) {
      if (i < 0 || j < 0 || i >= sectorsX || j >= sectorsY) continue;
      Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!s.loaded) continue;
      const bool current = s.groundComposed && s.groundKey == key;
      if (pictures && !current && !composing) {
        composing = true;
        ComposeGround(shaders.groundView, shaders, i, j);
      }
      const bool pictured = pictures && current && frames > s.groundFrame;
      // Only the squares in view, in the index buffer's order, when some are
      // out of it; the whole buffer when all show or the frame has no room.
      bool seen[kGroundBlocks * kGroundBlocks];
      uint32_t shown = kGroundBlocks * kGroundBlocks;
      if (sight && GroundBlocksSeen(s, i, j, model, *sight, seen)) {
        shown = uint32_t(std::count(std::begin(seen), std::end(seen), true));
      }
      if (shown == 0) continue;
      constexpr uint32_t kBlockIndexes = kGroundBlock * kGroundBlock * 6;
      r6gfx::TransientIndexBuffer part;
      const bool cut = shown < kGroundBlocks * kGroundBlocks &&
                       r6gfx::getAvailTransientIndexBuffer(shown * kBlockIndexes) ==
                           shown * kBlockIndexes;
      if (cut) {
        r6gfx::allocTransientIndexBuffer(&part, shown * kBlockIndexes);
        uint16_t* out = reinterpret_cast<uint16_t*>(part.data);
        for (int row = 0; row < 128; ++row) {
          for (int bc = 0; bc < kGroundBlocks; ++bc) {
            if (!seen[(row / kGroundBlock) * kGroundBlocks + bc]) continue;
            for (int column = bc * kGroundBlock; column < (bc + 1) * kGroundBlock; ++column) {
              out = PutGroundCell(out, row, column);
            }
          }
        }
      }
      auto setIndexes = [&] {
        if (cut) {
          r6gfx::setIndexBuffer(&part);
        } else {
          r6gfx::setIndexBuffer(indexBuffer);
        }
      };
      r6gfx::setTransform(model);
      r6gfx::setVertexBuffer(0, s.mesh);
      setIndexes();
      if (pictured) {
        r6gfx::setTexture(0, shaders.ground, r6gfx::getTexture(s.ground));
      } else {
        r6gfx::setTexture(0, shaders.terrain, layerTexture);
        r6gfx::setTexture(1, shaders.tiles, s.tiles);
        r6gfx::setTexture(3, shaders.shadow, s.shadowTexture);
        r6gfx::setUniform(shaders.layers, layerTable, kMaxLayers);
      }
      r6gfx::setTexture(2, shaders.attributes, s.attributeTexture);
      if (r6gfx::isValid(shaders.charShadow)) {
        r6gfx::setTexture(4, shaders.charShadow,
                          charShadow ? shaders.charShadowTexture : s.shadowTexture);
        r6gfx::setUniform(shaders.shadowMtx, shaders.shadowMatrix);
        r6gfx::setUniform(shaders.shadowInfo, shaders.shadowInfoValues);
        if (r6gfx::isValid(shaders.shadowBox))
          r6gfx::setUniform(shaders.shadowBox, shaders.shadowBoxValues);
      }
      r6gfx::setUniform(shaders.light, shaders.lightDirection);
      r6gfx::setUniform(shaders.lightDiffuse, shaders.diffuseColour);
      r6gfx::setUniform(shaders.lightAmbient, shaders.ambientColour);
      const float place[4] = {kSectorSize * float(i), kSectorSize * float(j), 0, 0};
      r6gfx::setUniform(shaders.sector, place);
      r6gfx::setUniform(shaders.terrainInfo, info);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                      r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
      if (!pictured) {
        r6gfx::submit(view, shaders.program);
        continue;
      }
      // From the picture: the cells the character shadow can fall on with
      // it first, then the whole sector without it, which leaves the pixels
      // already drawn at their depth alone.
      const bool split = r6gfx::isValid(shaders.picturedPlain) &&
                         r6gfx::isValid(shaders.picturedShadowed) && !highlightBlocked;
      if (charShadow && split) {
        DrawShadowedCells(view, shaders, s, i, j, model);
        setIndexes();
        r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                        r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
      }
      r6gfx::submit(view, split ? shaders.picturedPlain : shaders.pictured);
    }
  }
}

void Terrain::DrawShadowedCells(r6gfx::ViewId view, const TerrainShaders& shaders,
                                const Sector& s, int i, int j, const float model[16]) const {
  if (s.heights.size() != size_t(kHeightSamples) * kHeightSamples) return;
  const double cornerX = double(model[12]) + kSectorSize * i;
  const double cornerZ = double(model[14]) + kSectorSize * j;
  // Plain names, not a structured binding: the fuzz build's compiler lets no
  // lambda capture one.
  const auto range = std::minmax_element(s.heights.begin(), s.heights.end());
  const double lowest = heightScale * double(*range.first);
  const double highest = heightScale * double(*range.second);
  // One block of cells for each caster's box; the rows drawn are their union.
  struct Block {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    bool scissored = false;
    int rect[4] = {0, 0, 0, 0};
  };
  std::vector<Block> blocks;
  auto place = [&](const float* box) {
    Block k;
    ShadowFootprint f;
    if (!FootprintOf(shaders.shadowMatrix, box, lowest, highest, f) ||
        !ShadowedCells(f, cornerX, cornerZ, k.c0, k.c1, k.r0, k.r1)) {
      return;
    }
    // Again over the heights of only the cells found: the ground the box
    // shades lies among them, so the footprint narrows and still holds it.
    if (f.bounded) {
      uint16_t least = UINT16_MAX, most = 0;
      for (int r = k.r0; r <= k.r1 + 1; ++r) {
        const auto row = s.heights.begin() + (r + 1) * kHeightSamples;
        const auto [l, m] = std::minmax_element(row + k.c0 + 1, row + k.c1 + 2);
        least = std::min(least, *l), most = std::max(most, *m);
      }
      if (!FootprintOf(shaders.shadowMatrix, box, heightScale * double(least),
                       heightScale * double(most), f) ||
          !ShadowedCells(f, cornerX, cornerZ, k.c0, k.c1, k.r0, k.r1)) {
        return;
      }
    }
    k.scissored = FootprintOnScreen(shaders, f, k.rect);
    if (k.scissored && (k.rect[2] <= 0 || k.rect[3] <= 0)) return;
    blocks.push_back(k);
  };
  if (shaders.casterBoxes.empty()) {
    place(shaders.shadowBoxValues);
  } else {
    for (const std::array<float, 4>& box : shaders.casterBoxes) place(box.data());
  }
  if (blocks.empty()) return;
  int first = 127, last = 0;
  for (const Block& k : blocks) first = std::min(first, k.r0), last = std::max(last, k.r1);
  std::vector<const Block*> across;
  // The index buffer runs a row of 128 cells after another, six indexes a cell.
  for (int r = first; r <= last; ++r) {
    across.clear();
    for (const Block& k : blocks) {
      if (k.r0 <= r && r <= k.r1) across.push_back(&k);
    }
    std::sort(across.begin(), across.end(),
              [](const Block* a, const Block* b) { return a->c0 < b->c0; });
    for (size_t n = 0; n < across.size();) {
      // Runs that touch or overlap are one draw, scissored to their rectangles' union.
      int c0 = across[n]->c0, c1 = across[n]->c1;
      bool scissored = across[n]->scissored;
      int x0 = across[n]->rect[0], y0 = across[n]->rect[1];
      int x1 = x0 + across[n]->rect[2], y1 = y0 + across[n]->rect[3];
      for (++n; n < across.size() && across[n]->c0 <= c1 + 1; ++n) {
        const Block& k = *across[n];
        c1 = std::max(c1, k.c1);
        scissored = scissored && k.scissored;
        x0 = std::min(x0, k.rect[0]), y0 = std::min(y0, k.rect[1]);
        x1 = std::max(x1, k.rect[0] + k.rect[2]), y1 = std::max(y1, k.rect[1] + k.rect[3]);
      }
      r6gfx::setIndexBuffer(indexBuffer, uint32_t((r * 128 + c0) * 6),
                            uint32_t((c1 - c0 + 1) * 6));
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                      r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa);
      if (scissored) {
        r6gfx::setScissor(uint16_t(x0), uint16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0));
      }
      r6gfx::submit(view, shaders.picturedShadowed, 0, r6gfx::kDiscardState);
    }
  }
}

uint32_t Terrain::GroundKey(const TerrainShaders& shaders) const {
  // The baked shadow is composed in, or left out when it is ignored.
  return groundVersion << 1 | (shaders.shadowInfoValues[3] > 0.5f ? 1u : 0u);
}

bool Terrain::ComposeGround(r6gfx::ViewId view, const TerrainShaders& shaders, int i, int j) {
  if (i < 0 || j < 0 || i >= sectorsX || j >= sectorsY) return false;
  Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
  if (!s.loaded) return false;
  if (!r6gfx::isValid(s.ground)) {
    r6gfx::TextureHandle picture = r6gfx::createTexture2D(
        kGroundSide, kGroundSide, true, 1, r6gfx::TextureFormat::RGBA8,
        r6gfx::kTextureRt | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
    if (!r6gfx::isValid(picture)) return false;
    s.ground = r6gfx::createFrameBuffer(1, &picture, true);
    if (!r6gfx::isValid(s.ground)) {
      r6gfx::destroy(picture);
      return false;
    }
  }
  r6gfx::setViewFrameBuffer(view, s.ground);
  r6gfx::setViewRect(view, 0, 0, kGroundSide, kGroundSide);
  r6gfx::setViewClear(view, r6gfx::kClearColor, 0x000000FF);
  r6gfx::setViewTransform(view, nullptr, nullptr);
  float identity[16];
  Translation(identity, 0, 0, 0);
  const float info[4] = {float(layerCount), 0, 1, 0};
  const float place[4] = {kSectorSize * float(i), kSectorSize * float(j), 0, 0};
  r6gfx::setTransform(identity);
  r6gfx::setVertexBuffer(0, s.mesh);
  r6gfx::setIndexBuffer(indexBuffer);
  r6gfx::setTexture(0, shaders.terrain, layerTexture);
  r6gfx::setTexture(1, shaders.tiles, s.tiles);
  r6gfx::setTexture(2, shaders.attributes, s.attributeTexture);
  r6gfx::setTexture(3, shaders.shadow, s.shadowTexture);
  if (r6gfx::isValid(shaders.charShadow)) {
    // Not read while composing; the sampler still wants a texture.
    r6gfx::setTexture(4, shaders.charShadow, s.shadowTexture);
    const float off[4] = {0, 0, 0, shaders.shadowInfoValues[3]};
    r6gfx::setUniform(shaders.shadowInfo, off);
  }
  r6gfx::setUniform(shaders.light, shaders.lightDirection);
  r6gfx::setUniform(shaders.lightDiffuse, shaders.diffuseColour);
  r6gfx::setUniform(shaders.lightAmbient, shaders.ambientColour);
  r6gfx::setUniform(shaders.sector, place);
  r6gfx::setUniform(shaders.terrainInfo, info);
  r6gfx::setUniform(shaders.layers, layerTable, kMaxLayers);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
  r6gfx::submit(view, shaders.compose);
  r6gfx::generateMips(r6gfx::getTexture(s.ground));
  s.groundComposed = true;
  s.groundKey = GroundKey(shaders);
  s.groundFrame = r6gfx::getStats()->frames;
  return true;
}

bool Terrain::DrawnArea(float x, float y, float& minX, float& minY, float& maxX, float& maxY,
                        float& lowest) const {
  // Only what Draw surely puts down: no sector of it skipped or meshless.
  if (sectors.empty() || !visible || !r6gfx::isValid(indexBuffer)) return false;
  const int ci = SectorNear(x, originX, sectorsX), cj = SectorNear(y, originY, sectorsY);
  const int i0 = std::max(ci - 1, 0), i1 = std::min(ci + 1, sectorsX - 1);
  const int j0 = std::max(cj - 1, 0), j1 = std::min(cj + 1, sectorsY - 1);
  if (i0 > i1 || j0 > j1) return false;
  uint16_t least = UINT16_MAX;
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      const Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!s.loaded || s.heights.empty() || !r6gfx::isValid(s.mesh)) return false;
      least = std::min(least, *std::min_element(s.heights.begin(), s.heights.end()));
    }
  }
  minX = originX + kSectorSize * float(i0);
  maxX = originX + kSectorSize * float(i1 + 1);
  minY = originY + kSectorSize * float(j0);
  maxY = originY + kSectorSize * float(j1 + 1);
  lowest = heightScale * float(least);
  return true;
}

void Terrain::DrawWater(r6gfx::ViewId view, r6gfx::ProgramHandle program,
                        r6gfx::UniformHandle sampler, r6gfx::UniformHandle uniform,
                        r6gfx::TextureHandle texture, float x, float y, float cameraX,
                        float cameraY, float lift, bool bare, const WaterSight* sight) const {
  if (sectors.empty() || (!r6gfx::isValid(texture) && !bare)) return;
  const int ci = SectorNear(x, originX, sectorsX), cj = SectorNear(y, originY, sectorsY);
  float model[16];
  Translation(model, originX - cameraX, lift, originY - cameraY);
  const float value[4] = {3, 0, 1, 0};
  std::vector<const WaterRun*> seen;
  for (int i = ci - 1; i <= ci + 1; ++i) {
    for (int j = cj - 1; j <= cj + 1; ++j) {
      if (i < 0 || j < 0 || i >= sectorsX || j >= sectorsY) continue;
      const Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      if (!s.loaded || !r6gfx::isValid(s.water)) continue;
      // The runs that can show; all of them, or a mesh without runs, draw whole.
      seen.clear();
      uint32_t indices = 0;
      const bool cut = sight && !s.waterRuns.empty();
      if (cut) {
        for (const WaterRun& run : s.waterRuns) {
          if (!WaterRunSeen(run, model, *sight)) continue;
          seen.push_back(&run);
          indices += run.count;
        }
        if (seen.empty()) continue;
      }
      r6gfx::TransientIndexBuffer list;
      const bool part = cut && seen.size() < s.waterRuns.size() &&
                        r6gfx::getAvailTransientIndexBuffer(indices, true) == indices;
      if (part) {
        r6gfx::allocTransientIndexBuffer(&list, indices, true);
        uint32_t* out = reinterpret_cast<uint32_t*>(list.data);
        for (const WaterRun* run : seen) {
          for (uint32_t v = run->first; v < run->first + run->count; ++v) *out++ = v;
        }
      }
      r6gfx::setTransform(model);
      r6gfx::setVertexBuffer(0, s.water);
      if (part) r6gfx::setIndexBuffer(&list);
      r6gfx::setTexture(0, sampler, texture);
      r6gfx::setUniform(uniform, value);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateDepthTestLess |
                      r6gfx::kStateBlendAlpha | r6gfx::kStateMsaa);
      r6gfx::submit(view, program);
    }
  }
}

}  // namespace r6m
