// libFuzzer entry of the map files, the trees and the race tables, on the recording
// renderer. The first byte picks the reader: the terrain (atlas, settings, texture lists,
// the grids and text files of a sector), the trees (kinds, models and SPTX files) or a
// race's motion and effect tables with the effect tables of the game; the rest is the
// files in a fixed order, apart by "\n--\n", read through the asset reader. A grid file
// whose piece starts with '*' is the rest repeated to the size the loader wants. What the
// readers keep is then asked as the program asks it; a crash, a leak, a GPU object left
// after Destroy, a misuse of the renderer or a broken promise stops the run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "world/race_assets.h"
#include "world/race_tables.h"
#include "world/terrain.h"
#include "world/tree_renderer.h"

#include "tests/support/fuzz_checks.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Renderer {
  Renderer() {
    r6test::StartQuietRecorder();
    baseline = r6gfx::liveResources().size();
  }
  size_t baseline = 0;
};

Bytes BytesOf(const std::string& piece) { return Bytes(piece.begin(), piece.end()); }

// A grid file: '*' and a pattern repeated to `size`, else the piece as it is.
Bytes Grid(const std::string& piece, size_t size) {
  if (piece.size() < 2 || piece[0] != '*') return BytesOf(piece);
  Bytes out(size);
  for (size_t k = 0; k < size; ++k) out[k] = uint8_t(piece[1 + k % (piece.size() - 1)]);
  return out;
}

// A small picture for every texture a file names (pictures have a target of their own).
Bytes Picture() {
  static const uint8_t kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
      0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
      0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return Bytes(kPng, kPng + sizeof kPng);
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The map's own files, then each sector's; grids get their sizes.
void Map(std::string_view input) {
  enum { kAtlas, kSetting, kTextures, kSnow, kHeight, kTile, kAttr, kWater, kShadow, kObjects,
         kFloors, kSolids, kTrees, kEffects, kCount };
  static const char* const kSectorFiles[] = {"height.raw", "tile.raw", "attr.atr", "water.wtr",
                                             "shadowmap.raw", "objects.txt", "heights.txt",
                                             "collisions.txt", "trees.txt", "effects.txt"};
  static const size_t kSizes[] = {34322, 66564, 65542, 16391 + 64, 131072};
  const std::vector<std::string> pieces = r6test::FuzzPieces(input, kCount);
  std::map<std::string, Bytes> sector;
  for (int k = kHeight; k < kCount; ++k) {
    sector[kSectorFiles[k - kHeight]] =
        k <= kShadow ? Grid(pieces[size_t(k)], kSizes[k - kHeight]) : BytesOf(pieces[size_t(k)]);
  }
  // Sector data for the first 2 x 2 sectors only: a map may have 65536, and loading each
  // in full would only make the run slow.
  const r6m::AssetLoader reader = [&](const std::string& path) -> Bytes {
    if (path == "maps/atlas.txt") return BytesOf(pieces[kAtlas]);
    if (EndsWith(path, "/setting.txt")) return BytesOf(pieces[kSetting]);
    if (EndsWith(path, "/textures.txt")) return BytesOf(pieces[kTextures]);
    if (EndsWith(path, "/snow_set.txt")) return BytesOf(pieces[kSnow]);
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    if (sector.count(name) != 0) {
      const std::string folder = path.substr(0, slash);
      const bool near = EndsWith(folder, "/000000") || EndsWith(folder, "/000001") ||
                        EndsWith(folder, "/001000") || EndsWith(folder, "/001001");
      return near ? sector[name] : Bytes();
    }
    return Picture();
  };
  r6m::Terrain terrain;
  std::string error;
  const float starts[][2] = {{0, 0}, {100, 100}, {-30000, 5}, {1e6f, 1e6f}};
  bool loaded = false;
  for (const auto& start : starts) {
    const std::string name = r6m::Terrain::MapAt(reader, start[0], start[1]);
    loaded = terrain.LoadAt(reader, start[0], start[1], error);
    r6test::FuzzCheck(!loaded || terrain.mapName == name, "the loaded map is the atlas's");
    r6test::FuzzCheck(loaded || terrain.sectors.empty(), "a failed load leaves no map");
    if (loaded) break;
  }
  if (!loaded) return;
  r6test::FuzzCheck(terrain.heightScale > 0 && std::isfinite(terrain.heightScale), "the height scale");
  float x = 0, y = 0, width = 0, depth = 0;
  terrain.Bounds(x, y, width, depth);
  for (float fx : {-0.01f, 0.0f, 0.3f, 0.5f, 0.999f, 1.0f}) {
    for (float fy : {0.0f, 0.25f, 0.77f, 1.01f}) {
      const float px = x + width * fx, py = y + depth * fy;
      (void)terrain.Height(px, py);
      (void)terrain.FloorHeight(px, py);
      (void)terrain.Blocked(px, py);
      (void)terrain.Solid(px, py);
      (void)terrain.Safe(px, py);
      (void)terrain.Water(px, py);
      const float shadow = terrain.Shadow(px, py);
      r6test::FuzzCheck(shadow >= 0 && shadow <= 1, "shadow within 0 to 1");
      float water = 0;
      (void)terrain.WaterHeight(px, py, water);
      (void)terrain.SectorsNear(px, py, 30000);
    }
  }
  (void)terrain.Height(NAN, INFINITY);
  (void)terrain.FloorHeight(-INFINITY, NAN);
  (void)terrain.Solid(NAN, NAN);
  terrain.SetSnow(reader, true);
  terrain.SetSnow(reader, false);
  terrain.Destroy();
}

// The kinds table, the models table, one SPTX file for every kind, and one picture.
void Trees(std::string_view input) {
  const std::vector<std::string> pieces = r6test::FuzzPieces(input, 3);
  r6m::TreeRenderer trees;
  trees.Begin([&](const std::string& path) -> Bytes {
    if (path == "trees/trees.txt") return BytesOf(pieces[0]);
    if (path == "trees/models.txt") return BytesOf(pieces[1]);
    if (EndsWith(path, ".sptx")) return BytesOf(pieces[2]);
    return Picture();
  });
  std::set<std::string> kinds;
  for (const auto& [kind, pictures] : trees.modelTable) kinds.insert(kind);
  for (const auto& [kind, species] : trees.species) kinds.insert(kind);
  for (const std::string& kind : kinds) {
    const r6m::TreeRenderer::TreeModel* model = trees.ModelFor(kind);
    r6test::FuzzCheck(trees.ModelFor(kind) == model, "a tree model is read once");
    if (model) {
      for (const auto* part : {&model->branches, &model->fronds, &model->leaves}) {
        if (r6gfx::isValid(part->vertices)) (void)trees.TextureFor(part->picture);
      }
    }
  }
  for (const auto& [kind, species] : trees.species) (void)trees.TextureFor(species.picture);
  trees.Destroy();
}

// Race 1's motion and effect tables over a model with the clips the seeds name, the
// effect sound lists, and the game's effect tables. Effects and flights named resolve to
// one small script each (their readers have a target of their own); sounds decode to a
// sample list when the file is not empty.
void Race(std::string_view input) {
  static const char* const kFiles[] = {
      "races/1/attacks.txt", "races/1/warps.txt",    "races/1/hides.txt",
      "races/1/hits.txt",    "races/1/sounds.txt",   "races/1/flies.txt",
      "races/1/attached.txt", "races/1/totarget.txt", "races/1/fishing.txt",
      "races/1/effects.txt", "races/1/smoke.txt",    "effects/affects.txt",
      "effects/weapons.txt", "effects/titles.txt",   "effects/auras.txt",
      "effects/empire.txt",  "effects/aura_scale.txt", "effects/refined.txt"};
  constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
  static const char kEffect[] =
      "Group Particle\n{\n  Group EmitterProperty\n  {\n    MaxEmissionCount 2\n  }\n}\n";
  static const char kFly[] = "InitialVelocity 1200\nGravity -9.5\n";
  const std::vector<std::string> pieces = r6test::FuzzPieces(input, kFileCount + 1);  // then the .snd lists
  std::map<std::string, Bytes> files;
  for (size_t k = 0; k < kFileCount; ++k) files[kFiles[k]] = BytesOf(pieces[k]);

  r6m::RaceAssets assets;
  assets.load = [&](const std::string& path) -> Bytes {
    const auto it = files.find(path);
    if (it != files.end()) return it->second;
    if (EndsWith(path, ".snd")) return BytesOf(pieces[kFileCount]);
    return BytesOf(path);  // a sound file: its own name
  };
  assets.effectLibrary.reader = [](const std::string&) {
    return Bytes(kEffect, kEffect + sizeof kEffect - 1);
  };
  assets.flyLibrary.reader = [](const std::string&) {
    return Bytes(kFly, kFly + sizeof kFly - 1);
  };
  int decoded = 0;
  assets.decodeSound = [&](const Bytes& bytes) -> r6m::SoundSamples {
    ++decoded;
    if (bytes.empty()) return nullptr;
    return std::make_shared<const std::vector<int16_t>>(bytes.size() % 64 + 1, int16_t(0));
  };
  r6m::Model model;
  for (const char* clip : {"WAIT", "RUN", "NORMAL_ATTACK", "SPECIAL", "SPECIAL1", "DAMAGE"}) {
    r6m::Model::Animation animation;
    animation.name = clip;
    animation.duration = 1;
    model.animations.push_back(animation);
  }
  std::set<int> titleStyles;
  r6m::ReadEffectTables(assets, titleStyles);
  for (int pass = 0; pass < 2; ++pass) {  // a race loaded again reads its tables afresh
    r6m::LoadRaceSounds(assets, 1, model);
    r6m::LoadRaceEffects(assets, 1, model);
  }
  const int decodedAfterTwo = decoded;
  r6m::LoadRaceSounds(assets, 1, model);
  r6test::FuzzCheck(decoded == decodedAfterTwo, "each sound file is decoded once");
  for (const auto& [race, clips] : assets.attackTimings) {
    r6test::FuzzCheck(race == 1, "tables of race 1 only");
    for (const auto& [clip, timing] : clips) {
      r6test::FuzzCheck(clip >= 0 && size_t(clip) < model.animations.size(), "a clip of the model");
    }
  }
  for (const auto& [race, clips] : assets.motionSounds) {
    for (const auto& [clip, sounds] : clips) {
      for (const r6m::MotionSound& sound : sounds) {
        r6test::FuzzCheck(sound.samples != nullptr, "a decoded sound");
      }
    }
  }
  r6m::LoadRaceFlies(assets, 1, model);
  r6m::ForgetEffects(assets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Renderer renderer;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '2' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 300) % 3) {
    case 0:
      Map(input);
      break;
    case 1:
      Trees(input);
      break;
    default:
      Race(input);
      break;
  }
  r6gfx::frame();
  r6test::FuzzCheck(r6gfx::misuseCount() == 0, "no misuse of the renderer");
  r6test::FuzzCheck(r6gfx::liveResources().size() == renderer.baseline, "no GPU object left");
  return 0;
}
