// Read-only questions about the loaded map: heights on the drawn triangles,
// walkable floors, solid shapes, attribute bits, baked shadow and water.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/terrain.h"

namespace r6m {

namespace {

// Answers questions about single points of the sector grid. Locate sorts a point into one of four
// cases and, for a loaded sector, gives that sector and the offset inside it; the lookups of
// heights, attribute bits, shadow and water start there. FloorHeight raises the result of Height
// with floor triangles, Solid measures shapes from FloorHeight, and Blocked joins an attribute bit
// with Solid. Triangles and shapes come from a 1000-unit cell index plus a list of wide ones that
// is tried wherever the point lies.
enum class Place { NoMap, Outside, NoData, Located };

struct Located {
  Place place = Place::NoMap;
  const Terrain::Sector* sector = nullptr;
  float lx = 0, ly = 0;
};

Located Locate(const Terrain& t, float x, float y) {
  Located at;
  if (t.sectors.empty()) return at;
  // Written as a negated test so that a NaN coordinate counts as outside and does not reach the
  // integer conversions below. The far edges are exclusive.
  if (!(t.originX <= x && x < t.originX + Terrain::kSectorSize * float(t.sectorsX) &&
        t.originY <= y && y < t.originY + Terrain::kSectorSize * float(t.sectorsY))) {
    at.place = Place::Outside;
    return at;
  }
  // Float rounding may put a point just inside the far edge into the next
  // sector's index; the clamp keeps it in the map.
  const int i = std::clamp(int((x - t.originX) / Terrain::kSectorSize), 0, t.sectorsX - 1);
  const int j = std::clamp(int((y - t.originY) / Terrain::kSectorSize), 0, t.sectorsY - 1);
  // Sectors are stored with y running fastest: with sectorsY 3, sector (2, 1) is entry 2 * 3 + 1 =
  // 7.
  const Terrain::Sector& s = t.sectors[size_t(i) * size_t(t.sectorsY) + size_t(j)];
  if (!s.loaded) {
    at.place = Place::NoData;
    return at;
  }
  at.place = Place::Located;
  at.sector = &s;
  at.lx = x - t.originX - Terrain::kSectorSize * float(i);
  at.ly = y - t.originY - Terrain::kSectorSize * float(j);
  return at;
}

// The byte of the 100-unit cell under a located point.
uint8_t GridByte(const std::vector<uint8_t>& grid, float lx, float ly) {
  // An offset of 1234 falls in column 12. The clamp matters when rounding in Locate leaves an
  // offset on or slightly past the sector's edge.
  const int column = std::clamp(int(lx / 100), 0, 255);
  const int row = std::clamp(int(ly / 100), 0, 255);
  return grid[size_t(row) * 256 + size_t(column)];
}

// The index cell of a point, or false for a point no cell can hold.
bool IndexCell(float x, float y, uint64_t& key) {
  // Floor, not truncation, keeps cells equal in size around zero: -1 lies in cell -1, while 1 lies
  // in cell 0.
  const float cx = std::floor(x / 1000), cy = std::floor(y / 1000);
  // These are the limits of int32_t, since converting a float beyond them is undefined. NaN fails
  // the comparisons and is refused too.
  if (!(cx >= -2147483648.0f && cx < 2147483648.0f && cy >= -2147483648.0f &&
        cy < 2147483648.0f)) {
    return false;
  }
  key = Terrain::CellKey(int32_t(cx), int32_t(cy));
  return true;
}

// Null means an impossible point or a cell without entries; callers treat both as an empty list.
// The pointer refers into the index and lasts only while that entry does.
const std::vector<uint32_t>* CellList(const std::map<uint64_t, std::vector<uint32_t>>& index,
                                      float x, float y) {
  uint64_t key = 0;
  if (!IndexCell(x, y, key)) return nullptr;
  auto found = index.find(key);
  return found == index.end() ? nullptr : &found->second;
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The projection of p on a half axis in its lengths (0 for a degenerate axis).
float Along(const float p[3], const float axis[3], float& length) {
  length = std::sqrt(Dot(axis, axis));
  // With half axis (50, 0, 0) and p (75, 0, 0) this is 3750 / 2500 = 1.5, so values from -1 to 1
  // lie within the shape. The length test also prevents a division by zero.
  return length <= 0.001f ? 0.0f : Dot(p, axis) / (length * length);
}

// Here p is relative to the shape's centre. It hits when it projects inside both half axes and
// lies at most 40 units from the plane, on either side.
bool QuadHit(const Terrain::SolidShape& s, const float p[3]) {
  float la = 0, lb = 0;
  const float a = Along(p, s.a, la), b = Along(p, s.b, lb);
  if (std::fabs(a) > 1 || std::fabs(b) > 1) return false;
  const float n[3] = {s.a[1] * s.b[2] - s.a[2] * s.b[1], s.a[2] * s.b[0] - s.a[0] * s.b[2],
                      s.a[0] * s.b[1] - s.a[1] * s.b[0]};
  const float ln = std::sqrt(Dot(n, n));
  // The normal has no length when an axis is degenerate or both are parallel, so it is tested
  // before the division.
  return ln > 0.001f && std::fabs(Dot(p, n)) / ln <= 40;
}

bool BoxHit(const Terrain::SolidShape& s, const float p[3]) {
  float la = 0, lb = 0, lc = 0;
  const float a = Along(p, s.a, la), b = Along(p, s.b, lb), c = Along(p, s.c, lc);
  // The excess beyond the half axis, in map units: a projection of 1.5 on an axis 50 long is 25
  // outside. The three excesses form a squared distance, compared with 40 * 40 = 1600.
  const float ea = la * std::max(std::fabs(a) - 1, 0.0f);
  const float eb = lb * std::max(std::fabs(b) - 1, 0.0f);
  const float ec = lc * std::max(std::fabs(c) - 1, 0.0f);
  return ea * ea + eb * eb + ec * ec <= 1600;
}

}  // namespace

float Terrain::RawHeight(const Sector& sector, int column, int row) const {
  column = std::clamp(column, -1, 129);
  row = std::clamp(row, -1, 129);
  // The samples carry a border of one on each side, so column and row -1 are stored first and
  // sample (0, 0) sits at kHeightSamples + 1.
  return heightScale * float(sector.heights[size_t(row + 1) * kHeightSamples + size_t(column + 1)]);
}

float Terrain::Height(float x, float y) const {
  const Located at = Locate(*this, x, y);
  if (at.place != Place::Located) return 0;
  const int c = int(at.lx / 200), r = int(at.ly / 200);
  const float fx = at.lx - 200.0f * float(c), fy = at.ly - 200.0f * float(r);
  const float h00 = RawHeight(*at.sector, c, r), h01 = RawHeight(*at.sector, c + 1, r);
  const float h10 = RawHeight(*at.sector, c, r + 1), h11 = RawHeight(*at.sector, c + 1, r + 1);
  // Each 200-unit cell is two triangles split along fx = fy, where both formulas agree. With h00
  // 0, h01 100, h11 300, fx 100 and fy 50 the height is 0 + 50 + 50 = 100.
  if (fx > fy) return h00 + fx * (h01 - h00) / 200 + fy * (h11 - h01) / 200;
  return h00 + fy * (h10 - h00) / 200 + fx * (h11 - h10) / 200;
}

// Floors can only raise the result: it starts at the terrain height, or 0 where no sector is
// loaded, and takes the highest triangle covering the point.
float Terrain::FloorHeight(float x, float y) const {
  float h = Height(x, y);
  const std::vector<uint32_t>* cell = CellList(floorIndex, x, y);
  const std::vector<uint32_t> none;
  for (const std::vector<uint32_t>* list : {cell ? cell : &none, &wideFloors}) {
    for (uint32_t index : *list) {
      const FloorTriangle& t = floorTriangles[index];
      const float det =
          (t.y[1] - t.y[2]) * (t.x[0] - t.x[2]) + (t.x[2] - t.x[1]) * (t.y[0] - t.y[2]);
      // A triangle that is a line when seen from above has no area to cover a point, and dividing
      // by its determinant would blow up.
      if (std::fabs(det) < 0.001f) continue;
      const float b0 = ((t.y[1] - t.y[2]) * (x - t.x[2]) + (t.x[2] - t.x[1]) * (y - t.y[2])) / det;
      if (b0 < 0) continue;
      const float b1 = ((t.y[2] - t.y[0]) * (x - t.x[2]) + (t.x[0] - t.x[2]) * (y - t.y[2])) / det;
      // Weights of exactly 0 are accepted, so a point on an edge shared by two floors belongs to
      // both and does not fall between them.
      if (b1 < 0 || 1 - b0 - b1 < 0) continue;
      h = std::max(h, b0 * t.z[0] + b1 * t.z[1] + (1 - b0 - b1) * t.z[2]);
    }
  }
  return h;
}

bool Terrain::Solid(float x, float y) const {
  const std::vector<uint32_t>* cell = CellList(solidIndex, x, y);
  // Leaves before the costlier floor query when there is nothing to test.
  if ((!cell || cell->empty()) && wideSolids.empty()) return false;
  const float f = FloorHeight(x, y);
  const std::vector<uint32_t> none;
  for (const std::vector<uint32_t>* list : {cell ? cell : &none, &wideSolids}) {
    for (uint32_t index : *list) {
      const SolidShape& s = solidShapes[index];
      const float dx = x - s.x, dy = y - s.y;
      const float d2 = dx * dx + dy * dy;
      if (s.kind == 'c') {
        // A cylinder blocks when its height range meets the span from 20 to 170 above the floor.
        // One whose top is 15 above the floor is stepped over, and one starting at 180 is passed
        // under.
        if (d2 <= (s.radius + 40) * (s.radius + 40) && f + 170 >= s.z && f + 20 <= s.z + s.height) {
          return true;
        }
      } else if (s.kind == 's') {
        const float r = s.radius + 40;
        // Spheres are tested at two heights, 60 and 130 above the floor, with the radius widened
        // by 40.
        const float low = f + 60 - s.z, high = f + 130 - s.z;
        if (d2 + low * low <= r * r || d2 + high * high <= r * r) return true;
      } else {
        for (float probe : {f + 60, f + 130}) {
          const float p[3] = {dx, dy, probe - s.z};
          // Any kind other than 'c', 's' and 'q' is tested as a box.
          if (s.kind == 'q' ? QuadHit(s, p) : BoxHit(s, p)) return true;
        }
      }
    }
  }
  return false;
}

// Outside the map is blocked, but a missing map or an unloaded sector is not. The attribute bit is
// read first, so Solid runs only when it is clear.
bool Terrain::Blocked(float x, float y) const {
  const Located at = Locate(*this, x, y);
  if (at.place == Place::Outside) return true;
  if (at.place != Place::Located) return false;
  return (GridByte(at.sector->attributes, at.lx, at.ly) & 1) != 0 || Solid(x, y);
}

bool Terrain::Safe(float x, float y) const {
  const Located at = Locate(*this, x, y);
  return at.place == Place::Located && (GridByte(at.sector->attributes, at.lx, at.ly) & 4) != 0;
}

bool Terrain::Water(float x, float y) const {
  const Located at = Locate(*this, x, y);
  return at.place == Place::Located && (GridByte(at.sector->attributes, at.lx, at.ly) & 2) != 0;
}

float Terrain::Shadow(float x, float y) const {
  const Located at = Locate(*this, x, y);
  // Where no sector is loaded the answer is the same as for a byte of 255.
  if (at.place != Place::Located) return 1;
  return float(GridByte(at.sector->shadow, at.lx, at.ly)) / 255.0f;
}

bool Terrain::WaterHeight(float x, float y, float& height) const {
  const Located at = Locate(*this, x, y);
  if (at.place != Place::Located || at.sector->waterHeights.empty()) return false;
  const int column = std::clamp(int(at.lx / 200), 0, 127);
  const int row = std::clamp(int(at.ly / 200), 0, 127);
  const float level = at.sector->waterHeights[size_t(row) * 128 + size_t(column)];
  // A negative level marks a cell without water. The caller's height is left untouched whenever
  // the result is false.
  if (level < 0) return false;
  height = level;
  return true;
}

// Unlike the other queries, this accepts a sector that is on the map but not loaded.
bool Terrain::Contains(float x, float y) const {
  const Place place = Locate(*this, x, y).place;
  return place == Place::NoData || place == Place::Located;
}

void Terrain::Bounds(float& x, float& y, float& width, float& depth) const {
  x = originX;
  y = originY;
  width = kSectorSize * float(sectorsX);
  depth = kSectorSize * float(sectorsY);
}

// The local offsets are written only when a sector is returned.
const Terrain::Sector* Terrain::SectorAt(float x, float y, float& localX, float& localY) const {
  const Located at = Locate(*this, x, y);
  if (at.place != Place::Located) return nullptr;
  localX = at.lx;
  localY = at.ly;
  return at.sector;
}

std::vector<Terrain::SectorPlace> Terrain::SectorsNear(float x, float y, float radius) const {
  std::vector<SectorPlace> near;
  if (sectors.empty()) return near;
  char number[16];
  for (int i = 0; i < sectorsX; ++i) {
    for (int j = 0; j < sectorsY; ++j) {
      const float ex = originX + kSectorSize * float(i), ey = originY + kSectorSize * float(j);
      // The clamp finds the sector's point nearest to x, so the distance is 0 inside the sector
      // and the test below measures to its edge, not its centre.
      const float dx = std::clamp(x, ex, ex + kSectorSize) - x;
      const float dy = std::clamp(y, ey, ey + kSectorSize) - y;
      if (!(dx * dx + dy * dy <= radius * radius)) continue;
      // Sector (2, 3) becomes "002003/", three digits for each index.
      std::snprintf(number, sizeof number, "%06d/", i * 1000 + j);
      near.push_back({"maps/" + mapName + "/" + number, ex, ey, kSectorSize});
    }
  }
  return near;
}

}  // namespace r6m
