// Finding the map of a position in the atlas and loading all its sectors:
// grids, meshes, textures, and the text files of objects, floors, solids,
// trees and effects.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/kit/c_numbers.h"
#include "world/map_text.h"
#include "world/terrain.h"

namespace r6m {

namespace {

using Bytes = std::vector<uint8_t>;

// Loads the map that covers a position and releases it again. LoadAt empties the terrain, finds
// the map in the atlas, reads its settings and ground layers, then walks the sector folders. Text
// records go into lists shared by the whole map, while grids, meshes and textures go into one
// Sector each. MapFrame carries the shift applied to text coordinates and files floors and solids
// under index cells. Tree heights come last, because they are looked up in the finished terrain.
constexpr size_t kHeightFileSize = 34322;  // 131 x 131 x 2
constexpr size_t kTileFileSize = 66564;    // 258 x 258
constexpr size_t kAttributeFileSize = 65542;
// Skipped when the cells are copied: 65542 - 6 leaves 65536, one byte for each of 256 x 256 cells.
constexpr size_t kAttributeHeader = 6;
constexpr size_t kShadowFileSize = 256 * 256 * 2;
// The corners of 128 cells per side. The height grid has 131 samples, one more at each edge, so
// that border vertices also have neighbours for their normals.
constexpr int kVertices = 129;
constexpr float kCell = 1000;  // floor and solid index cells
constexpr int64_t kShapeCells = 256;  // the most cells one floor or solid registers in
// A map line asking for more sectors than this does not parse: a damaged
// atlas must not size a huge table.
constexpr int64_t kMaxMapSectors = 65536;

struct AtlasEntry {
  std::string name;
  float originX = 0, originY = 0;
  int sectorsX = 0, sectorsY = 0;
};

bool ParseAtlasLine(std::string_view line, AtlasEntry& entry) {
  const std::vector<std::string_view> tokens = MapTokens(line);
  if (tokens.size() < 5) return false;
  int64_t sx = 0, sy = 0;
  if (!MapNumber(tokens[1], entry.originX) || !MapNumber(tokens[2], entry.originY) ||
      !MapInteger(tokens[3], sx) || !MapInteger(tokens[4], sy)) {
    return false;
  }
  // Each count is bounded before the two are multiplied, so the product stays within 2^32 and
  // cannot overflow int64.
  if (sx < 1 || sy < 1 || sx > kMaxMapSectors || sy > kMaxMapSectors ||
      sx * sy > kMaxMapSectors) {
    return false;
  }
  entry.name.assign(tokens[0]);
  entry.sectorsX = int(sx);
  entry.sectorsY = int(sy);
  return true;
}


// The value of a key in a settings text: the rest of the first line whose
// first word is the key, unchanged; empty when no line has it.
std::string SettingValue(const std::string& text, const std::string& key) {
  for (std::string_view line : MapLines(text)) {
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || (line[start] >= '\t' && line[start] <= '\r'))) {
      ++start;
    }
    size_t end = start;
    while (end < line.size() && !(line[end] == ' ' || (line[end] >= '\t' && line[end] <= '\r'))) {
      ++end;
    }
    // The whole word must match, so a longer key that merely begins with this one is passed over.
    // The value keeps the blank after the key: "HeightScale 2" yields " 2".
    if (end > start && line.substr(start, end - start) == key) return std::string(line.substr(end));
  }
  return {};
}

// The atlas search; the outputs are written only on success.
bool FindMap(const AssetLoader& reader, float x, float y, std::string& name, float& originX,
             float& originY, int& sectorsX, int& sectorsY) {
  const std::string atlas = MapFileText(reader("maps/atlas.txt"));
  for (std::string_view line : MapLines(atlas)) {
    AtlasEntry e;
    if (!ParseAtlasLine(line, e)) continue;
    // The low edges belong to the map and the high edges do not, so a position on the border of
    // two adjoining maps falls in the one that begins there. Where rectangles overlap, the earlier
    // atlas line wins.
    if (e.originX <= x && x < e.originX + Terrain::kSectorSize * float(e.sectorsX) &&
        e.originY <= y && y < e.originY + Terrain::kSectorSize * float(e.sectorsY)) {
      name = e.name;
      originX = e.originX;
      originY = e.originY;
      sectorsX = e.sectorsX;
      sectorsY = e.sectorsY;
      return true;
    }
  }
  return false;
}

bool AllFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// floor() of a coordinate's cell, kept where int64 holds it (an infinite one too): a
// shape reaching far past the map still registers in the map's cells.
int64_t CellOf(double v) { return int64_t(std::clamp(std::floor(v / kCell), -4.0e15, 4.0e15)); }

// The loader's view of one map: its rectangle, the move of the text files'
// frame, and the cells a shape may be registered in.
struct MapFrame {
  // Added to x and y of the text records. With an origin of 5000 and a base of 1000 the move is
  // 4000, and a record at 1200 lands at 5200. Both stay 0 when the settings give no usable base.
  float moveX = 0, moveY = 0;
  // Both ends of each range are inclusive.
  int64_t cellMinX = 0, cellMaxX = 0, cellMinY = 0, cellMaxY = 0;

  // Registers `index` in every cell of the span that meets the map rectangle
  // widened by one cell, so a damaged record cannot ask for billions. A span
  // of more than kShapeCells cells goes to the `wide` list every query reads
  // instead: one line of a large map's file cannot fill memory with cells.
  void Register(std::map<uint64_t, std::vector<uint32_t>>& cells, std::vector<uint32_t>& wide,
                float minX, float maxX, float minY, float maxY, uint32_t index) const {
    const int64_t x0 = std::max(cellMinX, CellOf(minX));
    const int64_t x1 = std::min(cellMaxX, CellOf(maxX));
    const int64_t y0 = std::max(cellMinY, CellOf(minY));
    const int64_t y1 = std::min(cellMaxY, CellOf(maxY));
    // A shape wholly outside the widened map is registered nowhere, though its record stays in the
    // list.
    if (x1 < x0 || y1 < y0) return;
    // 16 x 16 cells is 256 and still goes into the cells; 17 x 16 is 272 and goes to the wide
    // list.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kShapeCells) {
      wide.push_back(index);
      return;
    }
    for (int64_t cx = x0; cx <= x1; ++cx) {
      for (int64_t cy = y0; cy <= y1; ++cy) {
        cells[Terrain::CellKey(int32_t(cx), int32_t(cy))].push_back(index);
      }
    }
  }
};

void ParseObjects(const std::string& text, const MapFrame& frame, std::vector<MapObject>& out) {
  for (std::string_view line : MapLines(text)) {
    const std::vector<std::string_view> tokens = MapTokens(line);
    if (tokens.size() < 7) continue;
    float v[6];
    bool numbers = true;
    // The numbers are taken from the end of the line because a name may contain blanks: "old gate
    // 10 20 0 0 90 0" has eight tokens, so they start at the third and the name is "old gate".
    for (int k = 0; k < 6 && numbers; ++k) numbers = MapNumber(tokens[tokens.size() - 6 + k], v[k]);
    if (!numbers) continue;
    // The name is everything before the six numbers, without its trailing blanks.
    size_t end = size_t(tokens[tokens.size() - 6].data() - line.data());
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    MapObject o;
    // Cut from the line itself rather than joined from tokens, so the blanks inside the name stay
    // as written.
    o.name.assign(line.substr(0, end));
    o.x = v[0] + frame.moveX;
    o.y = v[1] + frame.moveY;
    o.z = v[2];
    std::copy(v + 3, v + 6, o.angles);
    out.push_back(std::move(o));
  }
}

// Reads the text as one stream of numbers, nine to a triangle, regardless of line breaks.
// Triangles accepted before a bad token are kept.
void ParseFloors(const std::string& text, const MapFrame& frame, Terrain& terrain) {
  const std::vector<std::string_view> tokens = MapTokens(text);
  for (size_t at = 0; at + 9 <= tokens.size(); at += 9) {
    float v[9];
    for (int k = 0; k < 9; ++k) {
      // After a token that is no number the grouping by nine can no longer be relied on, so
      // reading ends. A non-finite value leaves the grouping intact and costs just its own
      // triangle.
      if (!MapNumber(tokens[at + size_t(k)], v[k])) return;
    }
    if (!AllFinite(v, 9)) continue;
    Terrain::FloorTriangle t;
    for (int k = 0; k < 3; ++k) {
      t.x[k] = v[3 * k] + frame.moveX;
      t.y[k] = v[3 * k + 1] + frame.moveY;
      t.z[k] = v[3 * k + 2];
    }
    // Two finite floats can still add up to infinity, so x and y are checked again after the move;
    // z is not moved.
    if (!AllFinite(t.x, 3) || !AllFinite(t.y, 3)) continue;
    // The index is the triangle's place in floorTriangles. The list must not be reordered or
    // thinned out while floorIndex and wideFloors refer to it.
    const uint32_t index = uint32_t(terrain.floorTriangles.size());
    terrain.floorTriangles.push_back(t);
    frame.Register(terrain.floorIndex, terrain.wideFloors, *std::min_element(t.x, t.x + 3),
                   *std::max_element(t.x, t.x + 3), *std::min_element(t.y, t.y + 3),
                   *std::max_element(t.y, t.y + 3), index);
  }
}

// Works line by line, so a bad line is skipped without harm to the next. The first token must be a
// single letter naming the kind, and it decides how many numbers are required; further tokens are
// ignored.
void ParseSolids(const std::string& text, const MapFrame& frame, Terrain& terrain) {
  for (std::string_view line : MapLines(text)) {
    const std::vector<std::string_view> tokens = MapTokens(line);
    if (tokens.empty() || tokens[0].size() != 1) continue;
    const char kind = tokens[0][0];
    // Every kind starts with a position of three numbers. 's' adds a radius, 'c' a radius and a
    // height, 'q' two vectors and 'b' three. An unknown letter gives 0 and drops the line.
    const size_t count = kind == 's' ? 4 : kind == 'c' ? 5 : kind == 'q' ? 9 : kind == 'b' ? 12 : 0;
    if (count == 0 || tokens.size() < count + 1) continue;
    float v[12] = {};
    bool numbers = true;
    for (size_t k = 0; k < count && numbers; ++k) numbers = MapNumber(tokens[k + 1], v[k]);
    if (!numbers || !AllFinite(v, int(count))) continue;
    Terrain::SolidShape s;
    s.kind = kind;
    s.x = v[0] + frame.moveX;
    s.y = v[1] + frame.moveY;
    s.z = v[2];
    float reach = 0;
    if (kind == 's' || kind == 'c') {
      s.radius = v[3];
      if (kind == 'c') s.height = v[4];
      reach = s.radius;
    } else {
      std::copy(v + 3, v + 6, s.a);
      std::copy(v + 6, v + 9, s.b);
      if (kind == 'b') std::copy(v + 9, v + 12, s.c);
      // An upper bound for how far the vectors can lead from the position in x and y, whatever
      // their signs. Vectors (30, 0) and (0, 40) give hypot(30, 40) = 50.
      reach = std::hypot(std::fabs(s.a[0]) + std::fabs(s.b[0]) + std::fabs(s.c[0]),
                         std::fabs(s.a[1]) + std::fabs(s.b[1]) + std::fabs(s.c[1]));
    }
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(reach)) continue;
    const uint32_t index = uint32_t(terrain.solidShapes.size());
    terrain.solidShapes.push_back(s);
    // The extra 40 on each side lets a point slightly outside the shape still find it through its
    // own cell. With x = 1000 and a reach of 50 the span is 910 to 1090, which covers cells 0 and
    // 1.
    frame.Register(terrain.solidIndex, terrain.wideSolids, s.x - reach - 40, s.x + reach + 40, s.y - reach - 40,
                   s.y + reach + 40, index);
  }
}

// Five tokens to a tree: name, three numbers and size, across line breaks. The third number must
// parse but is dropped, since LoadAt takes z from the terrain. A bad number ends the reading and
// keeps the trees before it.
void ParseTrees(const std::string& text, const MapFrame& frame, std::vector<MapTree>& out) {
  const std::vector<std::string_view> tokens = MapTokens(text);
  for (size_t at = 0; at + 5 <= tokens.size(); at += 5) {
    MapTree t;
    float z = 0;
    if (!MapNumber(tokens[at + 1], t.x) || !MapNumber(tokens[at + 2], t.y) ||
        !MapNumber(tokens[at + 3], z) || !MapNumber(tokens[at + 4], t.size)) {
      return;
    }
    t.name.assign(tokens[at]);
    t.x += frame.moveX;
    t.y += frame.moveY;
    out.push_back(std::move(t));
  }
}

// Seven tokens to an effect: a name, a position and three angles. As with trees, the records have
// no other separator, so a bad number ends the reading.
void ParseEffects(const std::string& text, const MapFrame& frame, std::vector<MapEffect>& out) {
  const std::vector<std::string_view> tokens = MapTokens(text);
  for (size_t at = 0; at + 7 <= tokens.size(); at += 7) {
    MapEffect e;
    float v[6];
    for (int k = 0; k < 6; ++k) {
      if (!MapNumber(tokens[at + 1 + size_t(k)], v[k])) return;
    }
    e.name.assign(tokens[at]);
    e.x = v[0] + frame.moveX;
    e.y = v[1] + frame.moveY;
    e.z = v[2];
    std::copy(v + 3, v + 6, e.angles);
    out.push_back(std::move(e));
  }
}

// 131 x 131 little-endian samples.
std::vector<uint16_t> ReadHeights(const Bytes& bytes) {
  // Reads a fixed number of bytes without checking, so the caller must have compared the size with
  // kHeightFileSize first, as LoadAt does.
  std::vector<uint16_t> heights(kHeightFileSize / 2);
  for (size_t k = 0; k < heights.size(); ++k) {
    heights[k] = uint16_t(bytes[2 * k] | bytes[2 * k + 1] << 8);
  }
  return heights;
}

// The 5-bit field in bits 5 to 9 widened to a byte; full light without a
// well-sized file.
std::vector<uint8_t> ReadShadow(const Bytes& bytes) {
  std::vector<uint8_t> shadow(size_t(Terrain::kGridCells) * Terrain::kGridCells, 255);
  if (bytes.size() != kShadowFileSize) return shadow;
  for (size_t k = 0; k < shadow.size(); ++k) {
    const unsigned v = unsigned(bytes[2 * k] | bytes[2 * k + 1] << 8);
    // The top three bits of the field are repeated below it, so that the full byte range is
    // reached: 31 becomes 255, 16 becomes 128 + 4 = 132, and 0 stays 0.
    shadow[k] = uint8_t(((v >> 5) & 31) << 3 | ((v >> 7) & 7));
  }
  return shadow;
}

const r6gfx::VertexLayout& GroundLayout() {
  // Built on the first call and reused. Its order and its six floats per vertex must match what
  // BuildMesh writes.
  static const r6gfx::VertexLayout layout = [] {
    r6gfx::VertexLayout l;
    l.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Normal, 3, r6gfx::AttribType::Float)
        .end();
    return l;
  }();
  return layout;
}

// 129 x 129 vertices of position and normal, map-local, height second.
r6gfx::VertexBufferHandle BuildMesh(const std::vector<uint16_t>& heights, float scale, int i,
                                    int j) {
  const r6gfx::Memory* mem = r6gfx::alloc(uint32_t(kVertices * kVertices * 6 * sizeof(float)));
  float* out = reinterpret_cast<float*>(mem->data);
  // Takes sample coordinates, not vertex ones: vertex (r, c) is sample (r + 1, c + 1).
  auto h = [&](int r, int c) { return scale * float(heights[size_t(r) * 131 + size_t(c)]); };
  for (int r = 0; r < kVertices; ++r) {
    for (int c = 0; c < kVertices; ++c) {
      // The slope is measured between the two neighbours of the vertex, 400 apart at a spacing of
      // 200. Ground rising by 100 per column gives (-200, 400, 0), about (-0.45, 0.89, 0) once
      // normalised. The constant 400 also keeps the length from being zero.
      float nx = h(r + 1, c) - h(r + 1, c + 2), ny = 400, nz = h(r, c + 1) - h(r + 2, c + 1);
      const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= length;
      ny /= length;
      nz /= length;
      *out++ = Terrain::kSectorSize * float(i) + 200.0f * float(c);
      *out++ = h(r + 1, c + 1);
      *out++ = Terrain::kSectorSize * float(j) + 200.0f * float(r);
      *out++ = nx;
      *out++ = ny;
      *out++ = nz;
    }
  }
  return r6gfx::createVertexBuffer(mem, GroundLayout());
}

// Each ground square's lowest and highest vertex, for leaving squares out of
// view: a square's vertices are its cells' corners, samples 1 to 129.
void BlockHeights(Terrain::Sector& s, float scale) {
  constexpr int kBlocks = Terrain::kGroundBlocks, kSide = Terrain::kGroundBlock;
  s.blockLow.assign(size_t(kBlocks) * kBlocks, 0);
  s.blockHigh.assign(size_t(kBlocks) * kBlocks, 0);
  for (int br = 0; br < kBlocks; ++br) {
    for (int bc = 0; bc < kBlocks; ++bc) {
      uint16_t least = UINT16_MAX, most = 0;
      // The end row is included, because neighbouring squares share the vertices on their common
      // edge.
      for (int r = br * kSide; r <= (br + 1) * kSide; ++r) {
        // The added ones skip the border samples, which are not vertices.
        const auto row = s.heights.begin() + (r + 1) * Terrain::kHeightSamples + bc * kSide + 1;
        const auto [l, m] = std::minmax_element(row, row + kSide + 1);
        least = std::min(least, *l), most = std::max(most, *m);
      }
      // Scaling after the search keeps low below high because LoadAt does not accept a negative
      // height scale.
      s.blockLow[size_t(br * kBlocks + bc)] = scale * float(least);
      s.blockHigh[size_t(br * kBlocks + bc)] = scale * float(most);
    }
  }
}

// Sectors have the same vertex arrangement, so one index buffer serves them all. The highest index
// is 129 x 129 - 1 = 16640, which fits 16 bits.
r6gfx::IndexBufferHandle BuildIndexes() {
  const r6gfx::Memory* mem = r6gfx::alloc(128 * 128 * 6 * sizeof(uint16_t));
  uint16_t* out = reinterpret_cast<uint16_t*>(mem->data);
  for (int row = 0; row < 128; ++row) {
    for (int column = 0; column < 128; ++column) out = PutGroundCell(out, row, column);
  }
  return r6gfx::createIndexBuffer(mem);
}

r6gfx::TextureHandle ByteTexture(const uint8_t* data, uint16_t side, uint64_t sampling) {
  return r6gfx::createTexture2D(side, side, false, 1, r6gfx::TextureFormat::R8,
                                sampling | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp,
                                r6gfx::copy(data, uint32_t(side) * side));
}

// Clears the handle after destroying it, so that Destroy can run again, from LoadAt or the
// destructor, without releasing the same resource twice.
template <class Handle>
void Release(Handle& handle) {
  if (r6gfx::isValid(handle)) r6gfx::destroy(handle);
  handle = Handle();
}

}  // namespace

// Writes the two triangles of one cell and returns the place for the next, so calls can be
// chained; out needs room for six indexes. Row 1, column 2 starts at vertex 131 and gives 131,
// 261, 260 and 131, 132, 261.
uint16_t* PutGroundCell(uint16_t* out, int row, int column) {
  const uint16_t v = uint16_t(row * kVertices + column);
  const uint16_t quad[6] = {v, uint16_t(v + 130), uint16_t(v + 129), v, uint16_t(v + 1), uint16_t(v + 130)};
  std::memcpy(out, quad, sizeof quad);
  return out + 6;
}

Terrain::~Terrain() { Destroy(); }

// Answers from the atlas alone and leaves the loaded terrain untouched. The result is empty when
// no map covers the position.
std::string Terrain::MapAt(const AssetLoader& reader, float x, float y) {
  std::string name;
  float ox = 0, oy = 0;
  int sx = 0, sy = 0;
  if (!FindMap(reader, x, y, name, ox, oy, sx, sy)) return {};
  return name;
}

// Graphics handles are released before sectors is cleared, since the sectors hold them. The snow
// wish is not reset, so it carries over to the next map.
void Terrain::Destroy() {
  for (Sector& s : sectors) {
    Release(s.mesh);
    Release(s.tiles);
    Release(s.attributeTexture);
    Release(s.shadowTexture);
    Release(s.water);
    Release(s.ground);
  }
  sectors.clear();
  objects.clear();
  trees.clear();
  effects.clear();
  floorTriangles.clear();
  floorIndex.clear();
  wideFloors.clear();
  solidShapes.clear();
  solidIndex.clear();
  wideSolids.clear();
  Release(indexBuffer);
  Release(layerTexture);
  mapName.clear();
}

bool Terrain::LoadAt(const AssetLoader& reader, float x, float y, std::string& error) {
  // Runs before the search, so a failed load leaves no map rather than the previous one.
  Destroy();
  std::string name;
  if (!FindMap(reader, x, y, name, originX, originY, sectorsX, sectorsY)) {
    error = "no terrain for this position in maps/atlas.txt";
    return false;
  }
  mapName = name;
  const std::string folder = "maps/" + mapName + "/";
  const std::string settings = MapFileText(reader(folder + "setting.txt"));

  double number = 0;
  const std::string scaleText = SettingValue(settings, "HeightScale");
  // A missing, unreadable, zero, negative or NaN scale falls back to 1, as does one too large for
  // a float.
  heightScale = ReadCDouble(scaleText, number) > 0 && std::isfinite(float(number)) && number > 0
                    ? float(number)
                    : 1.0f;
  const std::string visibleText = SettingValue(settings, "TerrainVisible");
  // A missing or blank value counts as visible; otherwise a leading integer of 0 hides the
  // terrain.
  visible = visibleText.find_first_not_of(" \t\r") == std::string::npos ||
            ReadLeadingInteger(visibleText) != 0;
  MapFrame frame;
  const std::string base = SettingValue(settings, "BasePosition");
  double bx = 0, by = 0;
  const size_t first = ReadCDouble(base, bx);
  // The second number is read from where the first one ended. Both must be present, or the move
  // stays 0 in x and y alike.
  if (first > 0 && ReadCDouble(base.c_str() + first, by) > 0) {
    frame.moveX = originX - float(bx);
    frame.moveY = originY - float(by);
  }
  // One cell of margin around the map rectangle, which Register uses as its limit. An origin of 0
  // gives -1.
  frame.cellMinX = CellOf(originX) - 1;
  frame.cellMaxX = CellOf(double(originX) + double(kSectorSize) * sectorsX) + 1;
  frame.cellMinY = CellOf(originY) - 1;
  frame.cellMaxY = CellOf(double(originY) + double(kSectorSize) * sectorsY) + 1;

  // Comes before the index buffer and the sectors are made, so on failure only the name is left to
  // clear.
  if (!LoadTextures(reader, folder, error)) {
    mapName.clear();
    return false;
  }
  indexBuffer = BuildIndexes();
  // Sector (i, j) lies at i * sectorsY + j. Sectors whose files are unusable keep their entry, so
  // the positions of the others do not shift.
  sectors.resize(size_t(sectorsX) * size_t(sectorsY));
  int loaded = 0;
  char number6[16];
  for (int i = 0; i < sectorsX; ++i) {
    for (int j = 0; j < sectorsY; ++j) {
      // The folder name joins both numbers: i = 12, j = 3 gives "012003/".
      std::snprintf(number6, sizeof number6, "%06d/", i * 1000 + j);
      const std::string dir = folder + number6;
      const Bytes heights = reader(dir + "height.raw");
      const Bytes tiles = reader(dir + "tile.raw");
      const Bytes attributes = reader(dir + "attr.atr");
      ParseObjects(MapFileText(reader(dir + "objects.txt")), frame, objects);
      ParseFloors(MapFileText(reader(dir + "heights.txt")), frame, *this);
      ParseSolids(MapFileText(reader(dir + "collisions.txt")), frame, *this);
      ParseTrees(MapFileText(reader(dir + "trees.txt")), frame, trees);
      ParseEffects(MapFileText(reader(dir + "effects.txt")), frame, effects);
      // Checked after the text files are parsed, so a sector without usable grids still
      // contributes its objects, floors, solids, trees and effects.
      if (heights.size() != kHeightFileSize || tiles.size() != kTileFileSize) continue;

      Sector& s = sectors[size_t(i) * size_t(sectorsY) + size_t(j)];
      s.loaded = true;
      s.heights = ReadHeights(heights);
      // Unlike heights and tiles, attributes are optional: a file of the wrong size leaves every
      // cell 0 and the sector still loads.
      if (attributes.size() == kAttributeFileSize) {
        s.attributes.assign(attributes.begin() + kAttributeHeader, attributes.end());
      } else {
        s.attributes.assign(size_t(kGridCells) * kGridCells, 0);
      }
      BuildWater(s, i, j, reader(dir + "water.wtr"));
      s.attributeTexture = ByteTexture(s.attributes.data(), kGridCells, r6gfx::kSamplerPoint);
      s.shadow = ReadShadow(reader(dir + "shadowmap.raw"));
      s.shadowTexture = ByteTexture(s.shadow.data(), kGridCells, r6gfx::kSamplerNone);
      s.mesh = BuildMesh(s.heights, heightScale, i, j);
      BlockHeights(s, heightScale);
      // 258 bytes per side, two more than the attribute and shadow grids. The tile bytes are
      // uploaded without a copy being kept in the sector.
      s.tiles = ByteTexture(tiles.data(), kGridCells + 2, r6gfx::kSamplerPoint);
      ++loaded;
    }
  }
  if (loaded == 0) {
    // The message must be put together before Destroy, which clears mapName.
    error = mapName + " has no sector data";
    Destroy();
    return false;
  }
  // Waits for the whole map, because a tree's position need not lie in the sector whose file lists
  // it.
  for (MapTree& t : trees) t.z = Height(t.x, t.y);
  return true;
}

}  // namespace r6m
