// The ground layers: pictures of the map's texture list (or snow list) made
// uniform and stacked into one array texture, and the switch to snow.
#include "world/terrain_layers.h"

#include <cmath>
#include <cstring>

#include "gfx/image/picture_file.h"
#include "world/map_text.h"
#include "world/terrain.h"

namespace r6m {

namespace {

// Turns a map's texture list into one array texture for the ground. LoadTextures picks the snow or
// the ordinary list, and each line that parses becomes one layer: its picture is decoded, brought
// to the common size by LayerPicture and appended with its mips to a single buffer. That buffer
// then replaces layerTexture. SetSnow records the wish in snowWanted and rebuilds through
// LoadTextures, which sets snowApplied to what the map could really offer.
constexpr size_t kLayerBytes = size_t(kLayerSide) * kLayerSide * 4;

// The square of `side` halved: each channel the floor of the mean of four;
// an odd last row or column is dropped.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& in, int side) {
  const int half = side / 2;
  std::vector<uint8_t> out(size_t(half) * half * 4);
  for (int y = 0; y < half; ++y) {
    const uint8_t* top = &in[size_t(2 * y) * side * 4];
    const uint8_t* bottom = top + size_t(side) * 4;
    uint8_t* o = &out[size_t(y) * half * 4];
    for (int x = 0; x < half; ++x) {
      for (int c = 0; c < 4; ++c) {
        const int k = 8 * x + c;
        // The sum is formed in int, so four times 255 does not overflow before the division; 1, 2,
        // 2, 2 gives 7 / 4 = 1.
        o[4 * x + c] = uint8_t((top[k] + top[k + 4] + bottom[k] + bottom[k + 4]) / 4);
      }
    }
  }
  return out;
}

// Bilinear resampling of a square of `side` to 512 x 512, wrapping at the edges.
std::vector<uint8_t> Resample(const std::vector<uint8_t>& in, int side) {
  std::vector<uint8_t> out(kLayerBytes);
  std::vector<int> x0(kLayerSide), x1(kLayerSide);
  std::vector<double> fx(kLayerSide);
  for (int j = 0; j < kLayerSide; ++j) {
    // Maps pixel centres to pixel centres. From side 256, j = 0 gives u = -0.25, so base is -1 and
    // the weight of the right neighbour is 0.75.
    const double u = (j + 0.5) * side / kLayerSide - 0.5;
    const double fu = std::floor(u);
    fx[size_t(j)] = u - fu;
    const int base = int(fu);
    // % keeps the sign of a negative base, hence the added side: -1 becomes 255 for side 256.
    x0[size_t(j)] = ((base % side) + side) % side;
    x1[size_t(j)] = (((base + 1) % side) + side) % side;
  }
  for (int i = 0; i < kLayerSide; ++i) {
    const double v = (i + 0.5) * side / kLayerSide - 0.5;
    const double fv = std::floor(v);
    const double b = v - fv;
    const int base = int(fv);
    const uint8_t* r0 = &in[size_t(((base % side) + side) % side) * side * 4];
    const uint8_t* r1 = &in[size_t((((base + 1) % side) + side) % side) * side * 4];
    uint8_t* o = &out[size_t(i) * kLayerSide * 4];
    for (int j = 0; j < kLayerSide; ++j) {
      const double a = fx[size_t(j)];
      const uint8_t* p00 = r0 + x0[size_t(j)] * 4;
      const uint8_t* p01 = r0 + x1[size_t(j)] * 4;
      const uint8_t* p10 = r1 + x0[size_t(j)] * 4;
      const uint8_t* p11 = r1 + x1[size_t(j)] * 4;
      for (int c = 0; c < 4; ++c) {
        const double top = p00[c] * (1 - a) + p01[c] * a;
        const double bottom = p10[c] * (1 - a) + p11[c] * a;
        // The 0.5 rounds to nearest; at most 255.5 is truncated, so the byte cannot overflow.
        o[4 * j + c] = uint8_t(top * (1 - b) + bottom * b + 0.5);
      }
    }
  }
  return out;
}

struct ListLine {
  std::string name;
  float scaleU = 0, scaleV = 0;
};

// Needs an integer, a name and two numbers; the integer is checked but dropped, so layers are
// numbered by line order. On failure the scales may already be written, so the caller must discard
// out.
bool ParseListLine(std::string_view line, ListLine& out) {
  const std::vector<std::string_view> tokens = MapTokens(line);
  int64_t unused = 0;
  if (tokens.size() < 4 || !MapInteger(tokens[0], unused) || !MapNumber(tokens[2], out.scaleU) ||
      !MapNumber(tokens[3], out.scaleV)) {
    return false;
  }
  out.name.assign(tokens[1]);
  return true;
}


}  // namespace

std::vector<uint8_t> LayerPicture(const uint8_t* rgba, int width, int height) {
  if (!rgba || width < 1 || height < 1) return std::vector<uint8_t>(kLayerBytes, 128);
  int side = std::min(width, height);
  std::vector<uint8_t> square(size_t(side) * side * 4);
  for (int y = 0; y < side; ++y) {
    std::memcpy(&square[size_t(y) * side * 4], rgba + size_t(y) * width * 4, size_t(side) * 4);
  }
  // Halving stops at or below 512: 1024 ends exactly there, while 1500 goes 750, 375 and is then
  // enlarged by Resample.
  while (side > kLayerSide) {
    square = Halve(square, side);
    side /= 2;
  }
  if (side == kLayerSide) return square;
  return Resample(square, side);
}

void AppendLayerMips(const std::vector<uint8_t>& layer, std::vector<uint8_t>& out) {
  out.insert(out.end(), layer.begin(), layer.end());
  std::vector<uint8_t> level = layer;
  for (int side = kLayerSide; side > 1; side /= 2) {
    level = Halve(level, side);
    out.insert(out.end(), level.begin(), level.end());
  }
}

bool Terrain::LoadTextures(const AssetLoader& reader, const std::string& folder, std::string& error) {
  std::string list;
  snowApplied = false;
  if (snowWanted) {
    list = MapFileText(reader(folder + "snow_set.txt"));
    if (list.empty()) list = MapFileText(reader(folder + "snow_textures.txt"));
    snowApplied = !list.empty();
  }
  if (!snowApplied) list = MapFileText(reader(folder + "textures.txt"));

  std::vector<uint8_t> data;
  int count = 0;
  for (std::string_view line : MapLines(list)) {
    if (count == kMaxLayers) break;
    ListLine entry;
    // A line that does not parse takes no layer number, but a "-" or an undecodable picture still
    // fills its place with grey, so the layers after it keep their numbers.
    if (!ParseListLine(line, entry)) continue;
    layerTable[count][0] = entry.scaleU / 3200;
    layerTable[count][1] = entry.scaleV / 3200;
    layerTable[count][2] = 0;
    layerTable[count][3] = 0;
    Picture picture;
    bool decoded = false;
    if (entry.name != "-") {
      // "/" roots a name at the game data; one "/" only, so "//x" stays
      // absolute and the reader refuses it.
      const std::string path =
          entry.name[0] == '/' ? entry.name.substr(1) : folder + entry.name;
      const std::vector<uint8_t> bytes = reader(path);
      decoded = !bytes.empty() && DecodePictureRgba8(bytes, picture) &&
                picture.format == r6gfx::TextureFormat::RGBA8;
    }
    const std::vector<uint8_t> layer =
        decoded ? LayerPicture(picture.data.data(), picture.width, picture.height)
                : LayerPicture(nullptr, 0, 0);
    AppendLayerMips(layer, data);
    ++count;
  }
  // Leaving here keeps the previous layerTexture and layerCount, since both are replaced further
  // down.
  if (count == 0) {
    error = "map has no terrain textures";
    return false;
  }
  if (r6gfx::isValid(layerTexture)) r6gfx::destroy(layerTexture);
  layerTexture = r6gfx::createTexture2D(
      kLayerSide, kLayerSide, true, uint16_t(count), r6gfx::TextureFormat::RGBA8,
      r6gfx::kTextureArray | r6gfx::kSamplerMinAnisotropic | r6gfx::kSamplerMagAnisotropic,
      r6gfx::copy(data.data(), uint32_t(data.size())));
  layerCount = count;
  ++groundVersion;  // every ground picture shows the old layers
  return true;
}

bool Terrain::SetSnow(const AssetLoader& reader, bool on) {
  snowWanted = on;
  // Without a loaded map the wish is still stored, and the next LoadTextures follows it.
  if (sectors.empty() || on == snowApplied) return false;
  const std::string folder = "maps/" + mapName + "/";
  // Looks for a snow list before anything is destroyed, so a map without one keeps its present
  // layers.
  if (on && reader(folder + "snow_set.txt").empty() &&
      reader(folder + "snow_textures.txt").empty()) {
    return false;
  }
  if (r6gfx::isValid(layerTexture)) r6gfx::destroy(layerTexture);
  // LoadTextures destroys a valid layerTexture itself; clearing the handle keeps it from
  // destroying this one twice.
  layerTexture = r6gfx::TextureHandle();
  std::string error;
  return LoadTextures(reader, folder, error);
}

}  // namespace r6m
