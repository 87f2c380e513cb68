#pragma once
// The loaded map: sectors of ground with their grids, the placed objects,
// trees and ambient effects, walkable floors and solid shapes, the ground
// layers, water and snow. Loading in terrain_load.cpp, queries in
// terrain_query.cpp, ground layers in terrain_layers.cpp, drawing and water
// in terrain_draw.cpp. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/asset_loader.h"

namespace r6m {

struct TerrainShaders;

// One placed model; a name the world frame resolves under "objects/".
struct MapObject {
  std::string name;
  float x = 0, y = 0, z = 0;  // world position, z an absolute height
  float angles[3] = {};       // degrees, in the order of the file
};

// One tree of a kind of the tree renderer.
struct MapTree {
  std::string name;
  float x = 0, y = 0;
  float z = 0;     // ground height at (x, y), filled at the end of loading
  float size = 0;  // the tree's height
};

// One ambient effect.
struct MapEffect {
  std::string name;
  float x = 0, y = 0, z = 0;
  float angles[3] = {};  // degrees
};

// The six indexes of ground cell (row, column) of a sector's 129 x 129 mesh,
// as its index buffer holds them; returns the place after them.
uint16_t* PutGroundCell(uint16_t* out, int row, int column);

class Terrain {
 public:
  // The asset reader: a path's bytes, empty when missing.

  static constexpr float kSectorSize = 25600;
  static constexpr int kHeightSamples = 131;  // 129 vertices plus a border sample each side
  static constexpr int kGridCells = 256;      // tile, attribute and shadow cells a side
  static constexpr int kWaterCells = 128;
  static constexpr int kMaxLayers = 16;
  // Texels a side of a sector's ground picture: 8 to a 100-unit cell.
  static constexpr uint16_t kGroundSide = 2048;

  // Nine floats by coordinate: the three x, the three y, the three heights.
  struct FloorTriangle {
    float x[3] = {}, y[3] = {}, z[3] = {};
  };

  struct SolidShape {
    char kind = 's';  // 's' sphere, 'c' cylinder, 'q' flat quad, 'b' box
    float x = 0, y = 0, z = 0;
    float radius = 0;  // 's' and 'c'
    float height = 0;  // 'c': spans z to z + height
    float a[3] = {}, b[3] = {}, c[3] = {};  // half axes: 'q' A and B, 'b' all three
  };

  // Up to kWaterRunCells wet cells of one row, in a row of the water mesh,
  // with their box in the mesh's coordinates.
  struct WaterRun {
    uint32_t first = 0, count = 0;  // vertices
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  };
  static constexpr int kWaterRunCells = 16;
  // The ground is left out of view in squares of this many cells a side.
  static constexpr int kGroundBlock = 16;
  static constexpr int kGroundBlocks = 128 / kGroundBlock;

  // Where the water is seen from, to leave out what cannot show: the eye and
  // the four side planes of the view (left, right, bottom, top; a point p is
  // inside when dot(plane.xyz, p) + plane.w >= 0), both relative to the
  // camera reference point, and the distance from the eye past which the
  // fog paints only its colour (0 when there is no fog).
  struct WaterSight {
    float eye[3] = {};
    float planes[4][4] = {};
    float fogEnd = 0;
  };

  struct Sector {
    bool loaded = false;  // height and tile files were present with their sizes
    std::vector<uint16_t> heights;    // 131 x 131 raw samples, rows along y
    std::vector<uint8_t> attributes;  // 256 x 256: bit 0 blocked, 1 water, 2 safe
    r6gfx::VertexBufferHandle mesh;   // 129 x 129 vertices
    r6gfx::TextureHandle tiles;       // 258 x 258, one byte a texel
    r6gfx::TextureHandle attributeTexture;
    std::vector<uint8_t> shadow;      // 256 x 256, 0 full shadow .. 255 full light
    r6gfx::TextureHandle shadowTexture;
    r6gfx::VertexBufferHandle water;  // none without visible water
    std::vector<float> waterHeights;  // 128 x 128, -1 dry; empty without water
    std::vector<WaterRun> waterRuns;  // the water mesh in pieces, in its order
    // Lowest and highest ground of each kGroundBlock-cell square, row by row
    // (kGroundBlocks a side); empty until the mesh is built.
    std::vector<float> blockLow, blockHigh;
    // The ground picture (blended layers, baked shadow in alpha) with its
    // mips, kGroundSide texels a side; made by ComposeGround.
    r6gfx::FrameBufferHandle ground;
    bool groundComposed = false;
    uint32_t groundKey = 0;    // what it was composed from
    uint32_t groundFrame = 0;  // frames completed when it was composed
  };

  // A sector of the map near a point (SectorsNear).
  struct SectorPlace {
    std::string folder;  // "maps/<map>/<%06d>/"
    float x = 0, y = 0;  // world corner with the smallest x and y
    float size = kSectorSize;
  };

  Terrain() = default;
  ~Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;

  // The folder name of the atlas map containing (x, y); empty when none.
  static std::string MapAt(const AssetLoader& reader, float x, float y);
  // Loads the whole map containing (x, y), replacing what was loaded; false
  // with `error` when it cannot (the terrain is then empty). Graphics up.
  bool LoadAt(const AssetLoader& reader, float x, float y, std::string& error);
  // Releases every GPU object and all map data; empties the map name.
  void Destroy();

  // Queries (world coordinates).
  float Height(float x, float y) const;
  float FloorHeight(float x, float y) const;
  bool Blocked(float x, float y) const;
  bool Solid(float x, float y) const;
  bool Safe(float x, float y) const;
  bool Water(float x, float y) const;
  float Shadow(float x, float y) const;
  bool WaterHeight(float x, float y, float& height) const;
  bool Contains(float x, float y) const;
  void Bounds(float& x, float& y, float& width, float& depth) const;
  const Sector* SectorAt(float x, float y, float& localX, float& localY) const;
  std::vector<SectorPlace> SectorsNear(float x, float y, float radius) const;
  float RawHeight(const Sector& sector, int column, int row) const;

  // Ground layers from the map folder's texture list (the snow list while
  // snow is wanted); false with "map has no terrain textures".
  bool LoadTextures(const AssetLoader& reader, const std::string& folder, std::string& error);
  // Switches between the normal and the snowy ground; true when the layers
  // were rebuilt.
  bool SetSnow(const AssetLoader& reader, bool on);
  // The sector's water heights and visible water mesh from "water.wtr".
  void BuildWater(Sector& sector, int i, int j, const std::vector<uint8_t>& bytes);
  // The ground of the 3 x 3 sectors around (x, y), placed relative to the
  // camera reference point. With ground pictures on, a sector whose picture
  // is ready draws from it; else one sector a call has its picture composed
  // (ready from the next frame) and is drawn pixel by pixel meanwhile; the
  // pictures of sectors no longer drawn are let go.
  // With a sight, squares of ground wholly outside one of its side planes are
  // left out of the draw (its fog end is not used: fogged ground still shows).
  void Draw(r6gfx::ViewId view, const TerrainShaders& shaders, float x, float y, float cameraX,
            float cameraY, bool highlightBlocked, const WaterSight* sight = nullptr);
  // The ground squares of sector (i, j) that can show from `sight`, row by
  // row, the model placing the sector as Draw does; false (and all of them)
  // when the sector has no squares' heights.
  bool GroundBlocksSeen(const Sector& s, int i, int j, const float model[16],
                        const WaterSight& sight, bool (&seen)[kGroundBlocks * kGroundBlocks]) const;
  // Draws sector (i, j)'s lit ground into its ground picture on `view`,
  // making the picture on first use; false when the sector is not loaded or
  // the picture cannot be made. The picture holds it once `view` has run.
  bool ComposeGround(r6gfx::ViewId view, const TerrainShaders& shaders, int i, int j);
  // Before a sector is drawn from its picture without the character shadow,
  // its cells the shadow can fall on with it, writing depth, inside the
  // screen rectangle the casters' box can reach; the pending draw's bindings
  // and uniforms are the sector's and stay for the sector's draw.
  void DrawShadowedCells(r6gfx::ViewId view, const TerrainShaders& shaders, const Sector& s,
                         int i, int j, const float model[16]) const;
  // What a ground picture is composed from: the layers' version and whether
  // the baked shadow is left out.
  uint32_t GroundKey(const TerrainShaders& shaders) const;
  // The ground Draw covers around (x, y) in world coordinates and its lowest
  // height; false when a sector of it is missing (then nothing is sure).
  bool DrawnArea(float x, float y, float& minX, float& minY, float& maxX, float& maxY,
                 float& lowest) const;
  // The water of the same sectors, raised by lift. Without a texture it draws
  // nothing, unless `bare` asks for the water with no picture bound. With a
  // sight, the runs outside the view or wholly past the fog's end are left
  // out (the ground under them is the fog's colour already), in one draw a
  // sector that keeps the mesh's order.
  void DrawWater(r6gfx::ViewId view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
                 r6gfx::UniformHandle uniform, r6gfx::TextureHandle texture, float x, float y,
                 float cameraX, float cameraY, float lift, bool bare = false,
                 const WaterSight* sight = nullptr) const;

  std::vector<FloorTriangle> floorTriangles;
  std::map<uint64_t, std::vector<uint32_t>> floorIndex;  // 1000-unit cell key -> triangles
  std::vector<SolidShape> solidShapes;
  std::map<uint64_t, std::vector<uint32_t>> solidIndex;
  // Floors and solids too wide for the cell indexes, looked at everywhere.
  std::vector<uint32_t> wideFloors, wideSolids;
  std::string mapName;  // empty when nothing is loaded
  float originX = 0, originY = 0;
  float heightScale = 1;  // never 0 or negative
  bool visible = true;
  int sectorsX = 0, sectorsY = 0;
  std::vector<Sector> sectors;  // i x sectorsY + j; empty when nothing is loaded
  std::vector<MapObject> objects;
  std::vector<MapTree> trees;
  std::vector<MapEffect> effects;
  r6gfx::IndexBufferHandle indexBuffer;
  r6gfx::TextureHandle layerTexture;
  int layerCount = 0;
  float layerTable[kMaxLayers][4] = {};
  uint32_t groundVersion = 1;  // moves on when the layers change
  bool snowWanted = false;
  bool snowApplied = false;

  // The cell key of the floor and solid indexes: x cell high, y cell low.
  static uint64_t CellKey(int32_t cellX, int32_t cellY) {
    return uint64_t(uint32_t(cellX)) << 32 | uint32_t(cellY);
  }
};

}  // namespace r6m
