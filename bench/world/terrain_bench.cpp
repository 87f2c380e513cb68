// Loading and drawing the world around the player.
//
// Load: a 3 x 3-sector map with 8 ground pictures of 1024 x 1024 PNG, read
// through the program's asset reader from a folder this run writes. Phases:
// pictures (LoadTextures), sectors (the rest of LoadAt) on the recording
// renderer, and uploads (LoadAt on OpenGL less LoadAt on the recorder);
// beside the bare read and PNG decode of the same 8 files in the same run.
//
// Frame: one frame's CPU time of Terrain::Draw and DrawWater (9 sectors),
// TreeRenderer::Draw (2,000 trees, 200 of them modelled) and NameTags::Draw
// (100 tags with titles and guild lines, 24 ground labels, 10 chat lines)
// on the recording renderer; and the same frame on OpenGL (llvmpipe) with
// frame() included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

#include "app/files/asset_reader.h"
#include "bench/smoke.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/kit/hud_shaders.h"
#include "gfx/image/picture_file.h"
#include "ui/kit/system_face.h"
#include "world/name_tags.h"
#include "world/shader_sets.h"
#include "world/terrain.h"
#include "world/tree_renderer.h"
#include "world/world_shaders.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The parent folders come first because an ofstream creates a file but not its folder. The stream
// is a temporary, so it is flushed and closed when the statement ends, and the file is complete by
// the time a caller reads or copies it.
void Write(const fs::path& path, const void* data, size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}
void Write(const fs::path& path, const std::string& text) { Write(path, text.data(), text.size()); }

// The data folder of this run: written once, removed at exit.
struct DataSet {
  // The process id in the name gives two runs at the same time separate folders, so one's cleanup
  // cannot remove the other's data.
  fs::path root;
  // Paths relative to root, such as "maps/big/ground0.png", in the form ReadAndDecode hands to
  // ReadAsset.
  std::vector<std::string> pictures;

  DataSet() {
    root = fs::temp_directory_path() / ("r6_terrain_bench_" + std::to_string(getpid()));
    // A fixed seed gives the same bytes in every run, which keeps timings comparable. All the data
    // below draws from this one generator, so an added, removed or reordered draw changes
    // everything written after it.
    std::mt19937 random(11);
    // Ground-like pictures: smooth colour fields with fine grain, so PNG
    // compresses them as it does real ground art.
    std::string list;
    for (int k = 0; k < 8; ++k) {
      std::vector<uint8_t> rgba(1024 * 1024 * 4);
      for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
          uint8_t* p = &rgba[(size_t(y) * 1024 + size_t(x)) * 4];
          const float wave = std::sin(float(x) * 0.02f + float(k)) * std::cos(float(y) * 0.015f);
          for (int c = 0; c < 3; ++c) {
            // With wave between -1 and 1 and grain from 0 to 23, the first channel spans 30 to 173
            // and the third 90 to 233. The clamp has nothing to cut with these constants; it
            // guards the narrowing to a byte if they are raised.
            p[c] = uint8_t(std::clamp(90 + 30 * c + int(60 * wave) + int(random() % 24), 0, 255));
          }
          p[3] = 255;
        }
      }
      const std::string name = "ground" + std::to_string(k) + ".png";
      fs::create_directories(root / "maps/big");
      stbi_write_png((root / "maps/big" / name).string().c_str(), 1024, 1024, 4, rgba.data(),
                     1024 * 4);
      pictures.push_back("maps/big/" + name);
      // The first column counts from 1, so the first line is "1 ground0.png 1 1". The tile bytes
      // written below run over the same 1 to 8.
      list += std::to_string(k + 1) + " " + name + " 1 1\n";
    }
    Write(root / "maps/big/textures.txt", list);
    // "flat" has the same sectors under one grey layer: its load is the
    // sectors alone.
    Write(root / "maps/atlas.txt", std::string("big 0 0 3 3\nflat 200000 0 3 3\n"));
    Write(root / "maps/flat/textures.txt", std::string("1 - 1 1\n"));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        char folder[16];
        // The folder name packs both sector indices into six digits: i = 2, j = 1 gives "002001/".
        // That is 7 characters and the terminator, well inside the buffer.
        std::snprintf(folder, sizeof folder, "%06d/", i * 1000 + j);
        const fs::path dir = root / "maps/big" / folder;
        const fs::path flatDir = root / "maps/flat" / folder;
        std::vector<uint8_t> heights(34322), tiles(66564), attributes(65542), shadow(131072);
        for (auto& b : heights) b = uint8_t(random());
        for (auto& b : tiles) b = uint8_t(1 + random() % 8);
        for (auto& b : attributes) b = uint8_t(random() % 8);
        for (auto& b : shadow) b = uint8_t(random());
        Write(dir / "height.raw", heights.data(), heights.size());
        Write(dir / "tile.raw", tiles.data(), tiles.size());
        Write(dir / "attr.atr", attributes.data(), attributes.size());
        Write(dir / "shadowmap.raw", shadow.data(), shadow.size());
        // 7 leading bytes, 16,384 cells with values 0 to 3 and 4 closing bytes make a file of
        // 16,395 bytes.
        std::vector<uint8_t> water = {0x32, 0x15, 128, 0, 0, 0, 2};
        for (int c = 0; c < 16384; ++c) water.push_back(uint8_t(random() % 4));
        water.insert(water.end(), {0x00, 0x80, 0x00, 0x90});
        Write(dir / "water.wtr", water.data(), water.size());
        std::string objects, floors, solids, trees, effects;
        for (int n = 0; n < 300; ++n) {
          // The offset stays below 25,600, so an entry never leaves its own sector: for i = 1, x
          // runs from 25,600 to 51,199. One position serves an object, a floor, a solid, a tree
          // and an effect, with the tree moved 50 aside.
          const float x = 25600.0f * float(i) + float(random() % 25600);
          const float y = 25600.0f * float(j) + float(random() % 25600);
          objects += "house " + std::to_string(x) + " " + std::to_string(y) + " 0 0 0 90\n";
          // Each floor line is a right-angled triangle with corners (x, y), (x + 500, y) and (x, y
          // + 500), all with 900 as the third number.
          floors += std::to_string(x) + " " + std::to_string(y) + " 900 " + std::to_string(x + 500) +
                    " " + std::to_string(y) + " 900 " + std::to_string(x) + " " +
                    std::to_string(y + 500) + " 900\n";
          solids += "c " + std::to_string(x) + " " + std::to_string(y) + " 0 60 300\n";
          trees += "pine " + std::to_string(x + 50) + " " + std::to_string(y) + " 0 400\n";
          effects += "smoke " + std::to_string(x) + " " + std::to_string(y) + " 0 0 0 0\n";
        }
        Write(dir / "objects.txt", objects);
        Write(dir / "heights.txt", floors);
        Write(dir / "collisions.txt", solids);
        Write(dir / "trees.txt", trees);
        Write(dir / "effects.txt", effects);
        // Copying the finished sector, instead of drawing new random data, keeps both maps' sector
        // files byte for byte equal, so a difference in load time comes from the texture lists.
        // The target folder must exist first, since copy_file does not create it.
        fs::create_directories(flatDir);
        for (const auto& file : fs::directory_iterator(dir)) {
          fs::copy_file(file.path(), flatDir / file.path().filename());
        }
      }
    }
    // A font from the system is stored under the name the data folder uses. If it is not
    // installed, the stream yields no characters and tahoma.ttf is written empty.
    std::ifstream face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    Write(root / "fonts/tahoma.ttf",
          std::string(std::istreambuf_iterator<char>(face), std::istreambuf_iterator<char>()));
    // From here on, relative asset paths are looked up in this run's folder, so this comes after
    // the files are written.
    r6m::SetDownloadRoot(root.string());
  }
  ~DataSet() {
    // The error_code overload reports a failed removal through ec instead of throwing, which would
    // end the program from inside a destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// The first call writes the whole folder and later calls return the same object. Both BM_LoadMap
// and Frame::Start call it before any timing, so that the writing does not land in a measured
// phase.
DataSet& Data() {
  static DataSet data;
  return data;
}

// Uses the same ReadAsset call as ReadAndDecode, so the load and its reference share one read
// path.
r6m::AssetLoader Reader() {
  return [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
}

// The renderer has to be up before the world shaders are registered, and the && skips registration
// when init fails. The resolution matches the 1280 x 720 view rectangles set in Frame::Start; the
// transient vertex buffer is 16 MiB.
bool StartRenderer(r6gfx::RendererType type, std::string& error) {
  r6gfx::Init init;
  init.type = type;
  init.resolution.width = 1280;
  init.resolution.height = 720;
  init.limits.transientVbSize = 16u << 20;
  init.log = [](bool, const char*) {};
  return r6gfx::init(init, error) && r6m::RegisterWorldShaders(error);
}

// The reference: reading and decoding the 8 pictures.
double ReadAndDecode() {
  const auto start = Clock::now();
  for (const std::string& path : Data().pictures) {
    r6m::Picture picture;
    r6m::DecodePictureRgba8(r6app::ReadAsset(nullptr, path), picture);
    // Keeps the compiler from dropping a decode whose result is otherwise unused.
    benchmark::DoNotOptimize(picture.data.data());
  }
  return Ms(Clock::now() - start);
}

// Each phase's best of the runs, so that other work on the machine does not
// count: the reference, the pictures (LoadTextures), the sectors alone (the
// flat map), the whole load on the recorder and on OpenGL; uploads are the
// difference of the last two.
void BM_LoadMap(benchmark::State& state) {
  Data();
  std::string error;
  // Larger than any real time (1e9 ms is over 11 days), so the first std::min replaces it. A phase
  // still at this value after the loop was never measured, which is how a missing OpenGL run is
  // recognised below.
  const double kNone = 1e9;
  double reference = kNone, pictures = kNone, sectors = kNone, recording = kNone, opengl = kNone;
  auto timed = [](auto&& work) {
    const auto start = Clock::now();
    work();
    return Ms(Clock::now() - start);
  };
  // The benchmark's own time column covers the whole iteration, including renderer start and
  // shutdown. The phase figures come from timed() and are reported as counters.
  for (auto _ : state) {
    reference = std::min(reference, ReadAndDecode());
    {
      if (!StartRenderer(r6gfx::RendererType::Recording, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      r6m::Terrain terrain;
      pictures = std::min(pictures, timed([&] { terrain.LoadTextures(Reader(), "maps/big/", error); }));
      // Destroy after each measurement lets the reused terrain start the next load empty. The last
      // one also has to come before shutdown, while there is still a renderer to release to.
      terrain.Destroy();
      bool loaded = true;
      sectors = std::min(sectors, timed([&] { loaded &= terrain.LoadAt(Reader(), 200100, 100, error); }));
      terrain.Destroy();
      recording = std::min(recording, timed([&] { loaded &= terrain.LoadAt(Reader(), 100, 100, error); }));
      terrain.Destroy();
      r6gfx::shutdown();
      // Checked only after shutdown, so that the early return does not leave the recorder running.
      if (!loaded) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    // No OpenGL is not an error here: the block is skipped and opengl keeps kNone.
    if (StartRenderer(r6gfx::RendererType::OpenGL, error)) {
      r6m::Terrain terrain;
      opengl = std::min(opengl, timed([&] { terrain.LoadAt(Reader(), 100, 100, error); }));
      terrain.Destroy();
      // Outside the timed call, so uploads_ms holds only what LoadAt itself spends.
      r6gfx::frame();
      r6gfx::shutdown();
    }
  }
  const double total = opengl < kNone ? opengl : recording;
  state.counters["reference_ms"] = reference;
  state.counters["pictures_ms"] = pictures;
  state.counters["sectors_ms"] = sectors;
  // Bests of 80 ms recording and 95 ms OpenGL give 15 ms of uploads and a total of 95. The two
  // bests may come from different iterations, so noise could make the difference negative; max
  // holds it at 0. Without OpenGL, uploads are 0 and the total is the recorder's.
  state.counters["uploads_ms"] = opengl < kNone ? std::max(0.0, opengl - recording) : 0;
  state.counters["total_ms"] = total;
  state.counters["total_over_reference"] = total / reference;
}

// Everything one frame draws of the world content.
struct Frame {
  r6m::Terrain terrain;
  r6m::TreeRenderer trees;
  r6m::NameTags tags;
  r6m::TerrainShaders shaders;
  // Collects what both CreateTerrainShaders and CreateParticleShaders make, so one
  // DestroyShaderObjects call releases the two sets. The HUD shaders are released separately.
  r6m::ShaderObjects made;
  r6m::HudShaders hud;
  r6m::ParticleShaders particles;
  r6gfx::UniformHandle fog, fogColour;
  r6gfx::TextureHandle water;
  // Owns the uniforms for cleanup. fog and fogColour are copies of handles in this list and must
  // not be destroyed a second time.
  std::vector<r6gfx::UniformHandle> uniforms;
  std::vector<r6m::MapTree> treeList;
  // tagList points into this vector, so it must keep its size once the tags are built.
  std::vector<r6net::Entity> entities;
  std::vector<r6m::NameTag> tagList;
  std::vector<r6m::ItemLabel> labels;
  std::vector<r6m::ChatText> chat, said;
  std::map<uint32_t, std::string> guilds;
  float viewProj[16];
  std::string error;

  // Builds the whole scene and returns false at the first step that fails, with the reason in
  // error where that step sets one. The destructor cleans up after a partial start too. Terrain
  // must be loaded before the trees, which take their height from it.
  bool Start(r6gfx::RendererType type) {
    Data();
    if (!StartRenderer(type, error)) return false;
    using UT = r6gfx::UniformType;
    auto uniform = [&](const char* name, UT t, uint16_t n = 1) {
      uniforms.push_back(r6gfx::createUniform(name, t, n));
      return uniforms.back();
    };
    if (!r6m::CreateTerrainShaders(shaders, made, error)) return false;
    if (!r6m::CreateParticleShaders(particles, made, error)) return false;
    fog = uniform("u_fog", UT::Vec4);
    fogColour = uniform("u_fogColor", UT::Vec4);
    const float fogValue[4] = {0, 30000, 1, 0}, grey[4] = {0.6f, 0.65f, 0.7f, 1};
    r6gfx::setUniform(fog, fogValue);
    r6gfx::setUniform(fogColour, grey);
    if (!r6m::CreateHudShaders(hud, error)) return false;
    const uint8_t blue[16] = {40, 80, 200, 160, 40, 80, 200, 160, 40, 80, 200, 160, 40, 80, 200, 160};
    water = r6gfx::createTexture2D(2, 2, false, 1, r6gfx::TextureFormat::RGBA8, 0,
                                   r6gfx::copy(blue, sizeof blue));
    // 38,400 is one and a half sectors, the centre of the 3 x 3 map, so the player stands in the
    // middle sector with the other eight around it.
    if (!terrain.LoadAt(Reader(), 38400, 38400, error)) return false;

    // Trees: 200 of a modelled kind, 1,800 billboards of four pictures.
    std::vector<uint8_t> sptx = {'S', 'P', 'T', 'X'};
    sptx.resize(32, 0);
    // Appends the low byte first, so 0xFF808080 becomes 80 80 80 FF. f32 copies a float's bits
    // with memcpy and sends them the same way.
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
    // Two equal parts, each with 200 records of 24 bytes (five floats and a colour-like word)
    // followed by 200 two-byte numbers from 0 to 199. Their high byte is written as 0, so a count
    // above 256 would need it filled in.
    for (int part = 0; part < 2; ++part) {
      u32(200);
      for (int v = 0; v < 200; ++v) {
        for (int k = 0; k < 5; ++k) f32(float((v * 7 + k * 13) % 50));
        u32(0xFF808080);
      }
      u32(1);
      u32(200);
      for (int v = 0; v < 200; ++v) sptx.insert(sptx.end(), {uint8_t(v), 0});
    }
    u32(300);
    for (int leafCard = 0; leafCard < 300; ++leafCard) {
      for (int k = 0; k < 4; ++k) f32(float(leafCard % 40));
      for (int k = 0; k < 16; ++k) f32(float(k % 3));
    }
    Write(Data().root / "trees/oak.sptx", sptx.data(), sptx.size());
    // The last of the four pixels has alpha 0, so the pictures contain a transparent part.
    const uint8_t green[16] = {40, 140, 50, 255, 40, 140, 50, 255, 40, 140, 50, 255, 40, 140, 50, 0};
    Write(Data().root / "trees/models.txt", std::string("oak\tbark.png\tleaf.png\n"));
    Write(Data().root / "trees/trees.txt",
          std::string("p1 a.png 0 0 1 1\np2 b.png 0 0 1 1\np3 c.png 0 0 1 1\np4 d.png 0 0 1 1\n"));
    for (const char* name : {"bark.png", "leaf.png", "a.png", "b.png", "c.png", "d.png"}) {
      stbi_write_png((Data().root / "trees" / name).string().c_str(), 2, 2, 4, green, 8);
    }
    trees.Begin(Reader());
    std::mt19937 random(3);
    for (int k = 0; k < 2000; ++k) {
      r6m::MapTree t;
      // Every tenth tree is an oak, 200 in all. The rest take p1 to p4 by k % 4, so k = 1 gives
      // "p2" and k = 3 gives "p4"; these names must match the lines in trees.txt.
      t.name = k % 10 == 0 ? "oak" : "p" + std::to_string(1 + k % 4);
      // The cast to int comes before the subtraction, so offsets run from -4,500 to 4,499 and the
      // trees stay within the middle sector.
      t.x = 38400 + float(int(random() % 9000)) - 4500;
      t.y = 38400 + float(int(random() % 9000)) - 4500;
      t.size = 300;
      t.z = terrain.Height(t.x, t.y);
      treeList.push_back(t);
    }

    // Tags: 100 players with titles and guilds.
    r6m::SystemFontFolders().clear();
    // A failed Create is tolerated as long as it left a valid font texture; only when both are
    // missing does the start fail.
    if (!tags.Create(Reader(), 720, error) && !r6gfx::isValid(tags.font.texture)) return false;
    entities.resize(100);
    for (int k = 0; k < 100; ++k) {
      r6net::Entity& e = entities[size_t(k)];
      // Ids start at 1. The guild (1 to 7) and title (1 to 3) numbers stay within the keys filled
      // in below, so each player finds both: k = 5 gets id 6, guild 6 and title 3.
      e.vid = uint32_t(k + 1);
      e.type = 6;
      e.name = "Player" + std::to_string(k);
      e.level = k;
      // Runs from -6,000 to 8,850, which fits int16_t and covers both signs.
      e.alignment = int16_t(k * 150 - 6000);
      e.guild = uint32_t(1 + k % 7);
      e.language = uint8_t(1 + k % 11);
      tags.shownTitles[e.vid] = 1 + k % 3;
    }
    tags.titleTexts = {{1, {U"Hero of the Vale", 0xFFE080}}, {2, {U"Sage", 0x80FFC0}},
                       {3, {U"Wanderer", 0xC0C0FF}}};
    tags.titleStyles = {{1, 1000}, {2, 2001}};
    for (uint32_t g = 1; g <= 7; ++g) guilds[g] = "Guild " + std::to_string(g);
    for (int k = 0; k < 100; ++k) {
      const float a = float(k) * 0.37f, r = 300 + float(k) * 25;
      // Spreads the tags at radii from 300 to 2,775. Taking -|cos| and a further -200 keeps z at
      // or below -200, in front of the camera, which looks towards negative z.
      tagList.push_back({&entities[size_t(k)], r * std::sin(a), 180, -r * std::abs(std::cos(a)) - 200});
    }
    for (int k = 0; k < 30; ++k) {
      r6m::ItemLabel l;
      l.text = U"Item " + std::u32string(1, char32_t(U'A' + k % 26));
      l.x = float(k * 37 % 900) - 450;
      l.z = -200 - float(k * 53 % 1500);
      l.lead = k % 3 ? U"" : U"+7";
      l.second = U"Rare";
      labels.push_back(l);
    }
    for (int k = 0; k < 10; ++k) {
      // Adding k to '0' gives a single digit only while k is below 10.
      chat.push_back({0, U"\uE703 Someone: the line number " + std::u32string(1, char32_t(U'0' + k)) +
                             U" with \uE720[an item]\uE721 in it",
                      0xFFFFFF, 0});
    }
    // These ids are those of the first ten entities, so each line has a speaker among the tags.
    for (int k = 0; k < 10; ++k) said.push_back({uint32_t(k + 1), U"Over here, follow me!", 0xFFFFFF, 0});

    float view[16], proj[16];
    const float eye[3] = {0, 700, 1200}, at[3] = {0, 100, 0}, up[3] = {0, 1, 0};
    r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
    // The clip depth range depends on the renderer, so getCaps can be asked only after
    // StartRenderer. The aspect matches 1280 x 720.
    r6gfx::mtxProj(proj, 60, 16 / 9.0f, 10, 30000, r6gfx::getCaps()->homogeneousDepth,
                   r6gfx::Handedness::Right);
    r6gfx::mtxMul(viewProj, view, proj);
    r6gfx::setViewRect(0, 0, 0, 1280, 720);
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x8090A0FF);
    r6gfx::setViewTransform(0, view, proj);
    // Sequential mode keeps the order of submission, so water and trees are drawn after the ground
    // in Draw.
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    float ortho[16];
    // Top 0 and bottom 720 make view 1 count in pixels, with y growing downwards.
    r6gfx::mtxOrtho(ortho, 0, 1280, 720, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
    r6gfx::setViewRect(1, 0, 0, 1280, 720);
    r6gfx::setViewTransform(1, nullptr, ortho);
    r6gfx::setViewMode(1, r6gfx::ViewMode::Sequential);
    return r6gfx::isValid(shaders.program);
  }

  // World content goes to view 0 and tags to view 1. Since view 1 has only the pixel projection,
  // tags.Draw is given viewProj to relate world positions to the screen. The right and forward
  // vectors restate the camera set in Start and must change with it.
  void Draw() {
    const float x = 38400, y = 38400;
    terrain.Draw(0, shaders, x, y, x, y, false);
    const r6m::ParticleShaders& p = particles;
    terrain.DrawWater(0, p.particle, p.texColor, p.particleUniform, water, x, y, x, y, 0);
    const float right[3] = {1, 0, 0}, forward[3] = {0, 0, -1};
    trees.Draw(0, p.particle, p.treeLeaf, p.texColor, p.particleUniform, treeList, x, y, right,
               forward, 6000);
    tags.Draw(1, hud, viewProj, 1280, 720, tagList, 1, guilds, {}, labels, said, chat);
  }

  ~Frame() {
    // Count stands for no running renderer, as when init failed; then there is nothing to release
    // and shutdown must not be called. Otherwise everything is released before shutdown, since the
    // destroy calls go through the renderer.
    if (r6gfx::getRendererType() == r6gfx::RendererType::Count) return;
    terrain.Destroy();
    trees.Destroy();
    tags.Destroy();
    r6m::DestroyHudShaders(hud);
    r6m::DestroyShaderObjects(made);
    for (auto u : uniforms) r6gfx::destroy(u);
    if (r6gfx::isValid(water)) r6gfx::destroy(water);
    r6gfx::frame();
    r6gfx::shutdown();
  }
};

void BM_Frame_Recording(benchmark::State& state) {
  // Lives for the whole function, so its destructor shuts this renderer down before the next
  // benchmark starts another.
  Frame f;
  if (!f.Start(r6gfx::RendererType::Recording)) {
    state.SkipWithError(("cannot start: " + f.error).c_str());
    return;
  }
  f.Draw();  // pictures and models load on first use
  r6gfx::frame();
  for (auto _ : state) {
    f.Draw();
    state.PauseTiming();
    r6gfx::frame();  // the recorder's copying is a test tool's cost, not the game's
    state.ResumeTiming();
  }
  // One more untimed frame, so the draw count is read after a complete Draw and frame() pair.
  f.Draw();
  r6gfx::frame();
  state.counters["draws"] = double(r6gfx::getStats()->numDraw);
}

void BM_Frame_OpenGL(benchmark::State& state) {
  Frame f;
  if (!f.Start(r6gfx::RendererType::OpenGL)) {
    state.SkipWithError(("cannot start: " + f.error).c_str());
    return;
  }
  f.Draw();
  r6gfx::frame();
  for (auto _ : state) {
    f.Draw();
    // Stays inside the timing here, unlike on the recorder, because handing the frame to OpenGL is
    // part of the cost being measured.
    r6gfx::frame();
  }
  state.counters["draws"] = double(r6gfx::getStats()->numDraw);
}

}  // namespace

// A fixed count, because a best-of figure tends to fall as runs are added; compare results only at
// equal counts.
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(5));
BENCHMARK(BM_Frame_Recording)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_Frame_OpenGL)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(20));
BENCHMARK_MAIN();
