// Trees on the recording renderer: SPTX files written here (parts, strips,
// leaf blocks and their damaged forms), the tables, culling, billboards
// batched per picture, and names that try to leave the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/gfx/image/picture_writer.h"
#include "tests/world/terrain_test_support.h"
#include "world/shader_sets.h"
#include "world/tree_renderer.h"
#include "world/world_shaders.h"

namespace {

using r6test::DataFolder;
namespace rec = r6gfx::rec;

// Little-endian writer of SPTX files.
struct Sptx {
  std::vector<uint8_t> bytes = {'S', 'P', 'T', 'X'};

  // The resize keeps the four magic bytes and pads the header to 32. A length of 3 with its three
  // bytes and a zero word follow, so the first part starts at 32 + 4 + 3 + 4 = 43. That offset is
  // no multiple of four, so the reader meets unaligned counts and floats in each of these files.
  Sptx() {
    bytes.resize(32, 0);
    U32(3);
    bytes.insert(bytes.end(), {'a', 'b', 'c'});
    U32(0);
  }
  // Lowest byte first on any host: the default colour 0x00204080 is stored as 80 40 20 00, and the
  // model test expects the 80 back as red.
  void U32(uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(v >> (8 * k)));
  }
  // Copies the bit pattern, so values such as 0.5 come back exactly and can be compared with
  // EXPECT_EQ.
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void U16(uint16_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  // A part of `count` vertices (x = k, y = 2k, z = 3k) and the given strips.
  Sptx& Part(uint32_t count, const std::vector<std::vector<uint16_t>>& strips,
             uint32_t colour = 0x00204080, uint32_t declared = 0) {
    // A non-zero `declared` writes a count with nothing behind it, neither vertices nor strips, so
    // whatever is appended next lies where the first vertex would be. An empty part is Part(0,
    // {}), which writes two zero counts.
    U32(declared ? declared : count);
    if (declared) return *this;
    for (uint32_t k = 0; k < count; ++k) {
      F32(float(k));
      F32(float(2 * k));
      F32(float(3 * k));
      F32(0.25f * float(k));
      F32(0.5f);
      U32(colour);
    }
    U32(uint32_t(strips.size()));
    for (const auto& strip : strips) {
      U32(uint32_t(strip.size()));
      for (uint16_t i : strip) U16(i);
    }
    return *this;
  }
  // A leaf takes 80 bytes: centre, colour, eight floats from 0 to 0.7 and eight from -4 to 3.
  // `declared` replaces the count but not the data. Its default is 0xFFFFFFFF rather than 0
  // because 0 is itself a count; Leaves(0, 16384) promises a block and writes none of it.
  Sptx& Leaves(uint32_t count, uint32_t declared = 0xFFFFFFFF) {
    U32(declared == 0xFFFFFFFF ? count : declared);
    for (uint32_t leaf = 0; leaf < count; ++leaf) {
      F32(1);
      F32(2);
      F32(3);
      U32(0x00FF0000);
      for (int k = 0; k < 8; ++k) F32(0.1f * float(k));
      for (int k = 0; k < 8; ++k) F32(float(k) - 4);
    }
    return *this;
  }
};

// One opaque colour over 4 x 4 pixels, 16 x 4 = 64 bytes, wrapped as a KTX file.
std::vector<uint8_t> Picture(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int k = 0; k < 16; ++k) pixels.insert(pixels.end(), {r, g, b, 255});
  return r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, 4, 4, {pixels});
}

// The expected byte after a colour is squeezed into [floor, floor + span]; adding 0.5 before the
// cast rounds to nearest. With floor 0.4 and span 0.6, 0x80 gives 102 + 76.8 + 0.5 = 179.3, stored
// as 179.
uint8_t Lifted(uint32_t c, double floor, double span) {
  return uint8_t((floor + span * c / 255) * 255 + 0.5);
}

// A test writes its tables and models into `data`, calls Begin, then either asks for models
// directly or pairs DrawTrees with Frame to look at the recorded draws. The camera vectors are
// plain fields, so a test can turn the view between draws.
class Trees : public r6test::RecordingTest {
 protected:
  // The base starts the renderer first, since creating the shaders needs it. The pictures are only
  // files at this point and become textures when the tree renderer asks for them.
  void SetUp() override {
    RecordingTest::SetUp();
    std::string error;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(shaders, made, error)) << error;
    data.Put("trees/bark.ktx", Picture(120, 80, 40));
    data.Put("trees/leaf.ktx", Picture(40, 160, 40));
    data.Put("trees/cards.ktx", Picture(200, 200, 200));
    data.Put("trees/pines.ktx", Picture(20, 90, 20));
  }
  // Called by the base TearDown before its last frame and leak check, while the renderer still
  // runs. A GPU object missed here shows up there as a live resource.
  void Release() override {
    renderer.Destroy();
    r6m::DestroyShaderObjects(made);
  }
  // Reads through the data folder and counts every read by path.
  void Begin() {
    // The count rises before the read, so failed and refused reads are counted too. The tests use
    // this to show that a failure is remembered instead of tried again.
    renderer.Begin([this](const std::string& path) {
      ++reads[path];
      return r6app::ReadAsset(nullptr, path);
    });
  }
  // Draws into view 0, the view that Frame looks at. The defaults put the camera at the map's
  // origin with a radius of 5000.
  void DrawTrees(const std::vector<r6m::MapTree>& trees, float x = 0, float y = 0,
                 float radius = 5000) {
    renderer.Draw(0, shaders.particle, shaders.treeLeaf, shaders.texColor,
                  shaders.particleUniform, trees, x, y, right, forward, radius);
  }
  // Ends the frame first, because the recording is looked up as the last finished frame. Call it
  // once after each DrawTrees.
  static std::vector<const rec::Draw*> Frame() {
    r6gfx::frame();
    return rec::lastFrame()->drawsIn(0);
  }

  DataFolder data;
  r6m::TreeRenderer renderer;
  r6m::ParticleShaders shaders;
  r6m::ShaderObjects made;
  std::map<std::string, int> reads;
  // Height is the second component here: a tree at map (x, y) is placed at (x, height, y), so the
  // map plane uses components 0 and 2.
  float right[3] = {1, 0, 0};
  float forward[3] = {0, 0, 1};  // looking along +y of the map
};

// Each kind in the table has one good branch part and differs in what follows it, so the test
// shows how far a damaged file is still used. ModelFor returns null for names outside the table; a
// model with an unusable part is returned with invalid handles for that part.
TEST_F(Trees, ModelPartsFromSptxFiles) {
  data.Put("trees/models.txt",
           "oak\tbark.ktx\tleaf.ktx\n"
           "frond\tbark.ktx\tleaf.ktx\n"
           "strip\tbark.ktx\tleaf.ktx\n"
           "noleaf\tbark.ktx\tleaf.ktx\n"
           "toomany\tbark.ktx\tleaf.ktx\n"
           "short\tbark.ktx\tleaf.ktx\n"
           "lonely\tbark.ktx\n");
  // The second part's colour and the two leaves are there to tell the parts apart: eight leaf
  // vertices can only come from two cards of four corners.
  data.Put("trees/oak.sptx", Sptx().Part(4, {{0, 1, 2, 3}}).Part(3, {{0, 1, 2}}, 0xFFFFFFFF)
                                 .Leaves(2).bytes);
  // A frond part of 70000 vertices: the branches stay, nothing after them.
  data.Put("trees/frond.sptx", Sptx().Part(3, {{0, 1, 2}}).Part(0, {}, 0, 70000).Leaves(1).bytes);
  // Five vertices make 0 to 4 the valid indexes. In the first strip (0, 1, 1) and (1, 1, 2) repeat
  // an index and drop, the second strip is too short for a triangle, and the third names vertex 9.
  data.Put("trees/strip.sptx", Sptx().Part(5, {{0, 1, 1, 2, 3}, {4, 4}, {0, 1, 9}}).Part(0, {})
                                   .Leaves(0).bytes);
  // 16384 leaves of four corners would be 65536 vertices. This file declares them without data,
  // while "toomany" holds one real leaf behind the same count; neither may yield leaves.
  data.Put("trees/noleaf.sptx", Sptx().Part(3, {{0, 1, 2}}).Part(0, {}).Leaves(0, 16384).bytes);
  // The frond strip needs six bytes for its three indexes and has five after the cut. No leaf
  // block follows either.
  Sptx cut = Sptx().Part(3, {{0, 1, 2}}).Part(3, {{0, 1, 2}});
  cut.bytes.resize(cut.bytes.size() - 1);  // the frond strip runs past the end
  data.Put("trees/short.sptx", cut.bytes);
  data.Put("trees/toomany.sptx", Sptx().Part(3, {{0, 1, 2}}).Part(0, {}).Leaves(1, 16384).bytes);
  Begin();

  const r6m::TreeRenderer::TreeModel* oak = renderer.ModelFor("oak");
  ASSERT_NE(oak, nullptr);
  // Branch vertices: (x, z, -y), colours lifted into the upper 60 %.
  const rec::BufferData* branches = rec::buffer(oak->branches.vertices);
  ASSERT_NE(branches, nullptr);
  ASSERT_EQ(branches->count, 4u);
  r6m::TreeRenderer::Vertex v[4];
  // Vertex 2 was written as (2, 4, 6) and has to come back as (2, 6, -4), with u = 0.25 x 2.
  std::memcpy(v, branches->data.data(), sizeof v);
  EXPECT_EQ(v[2].x, 2);
  EXPECT_EQ(v[2].y, 6);
  EXPECT_EQ(v[2].z, -4);
  EXPECT_EQ(v[2].u, 0.5f);
  // 179, 140 and 121 for red, green and blue. Alpha must be 255 although the colour's top byte in
  // the file is 0.
  const uint8_t lifted[4] = {Lifted(0x80, 0.4, 0.6), Lifted(0x40, 0.4, 0.6), Lifted(0x20, 0.4, 0.6),
                             255};
  EXPECT_EQ(std::memcmp(v[0].rgba, lifted, 4), 0);
  // Strip (0, 1, 2, 3): (0, 1, 2) and (1, 2, 3), odd ones not flipped.
  const rec::BufferData* indexes = rec::buffer(oak->branches.indices);
  ASSERT_NE(indexes, nullptr);
  std::vector<uint16_t> triangles(indexes->data.size() / 2);
  std::memcpy(triangles.data(), indexes->data.data(), indexes->data.size());
  EXPECT_EQ(triangles, (std::vector<uint16_t>{0, 1, 2, 1, 2, 3}));
  EXPECT_EQ(oak->branches.picture, "bark.ktx");
  EXPECT_EQ(oak->fronds.picture, "leaf.ktx");
  // Leaf cards: four corners of one centre, leaf colours, two triangles.
  const rec::BufferData* leaves = rec::buffer(oak->leaves.vertices);
  ASSERT_NE(leaves, nullptr);
  ASSERT_EQ(leaves->count, 8u);
  r6m::TreeRenderer::LeafVertex card[8];
  std::memcpy(card, leaves->data.data(), sizeof card);
  // Index 5 is corner 1 of the second card. Its floats are entries 2 and 3 of each group of eight,
  // hence 0.2 and 0.3, and 2 - 4 = -2 and 3 - 4 = -1.
  EXPECT_EQ(card[5].x, 1);
  EXPECT_EQ(card[5].y, 3);
  EXPECT_EQ(card[5].z, -2);
  EXPECT_FLOAT_EQ(card[5].u, 0.2f);
  EXPECT_FLOAT_EQ(card[5].v, 0.3f);
  EXPECT_EQ(card[5].dx, -2);
  EXPECT_EQ(card[5].dy, -1);
  EXPECT_EQ(card[0].rgba[0], Lifted(0, 0.62, 0.2));
  EXPECT_EQ(card[0].rgba[2], Lifted(255, 0.62, 0.2));
  // The second card repeats the first one's pattern with 4 added, its first vertex.
  const rec::BufferData* leafIndexes = rec::buffer(oak->leaves.indices);
  std::vector<uint16_t> leafTriangles(leafIndexes->data.size() / 2);
  std::memcpy(leafTriangles.data(), leafIndexes->data.data(), leafIndexes->data.size());
  EXPECT_EQ(leafTriangles, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

  const r6m::TreeRenderer::TreeModel* frond = renderer.ModelFor("frond");
  ASSERT_NE(frond, nullptr);
  EXPECT_TRUE(r6gfx::isValid(frond->branches.vertices));
  // A whole leaf follows the refused frond count, yet it is not used: without the part's vertices
  // its end is not known.
  EXPECT_FALSE(r6gfx::isValid(frond->fronds.vertices));
  EXPECT_FALSE(r6gfx::isValid(frond->leaves.vertices));

  // (0, 1, 1, 2, 3) gives (1, 2, 3); repeated and out-of-range indexes drop.
  const r6m::TreeRenderer::TreeModel* strip = renderer.ModelFor("strip");
  ASSERT_NE(strip, nullptr);
  const rec::BufferData* stripIndexes = rec::buffer(strip->branches.indices);
  std::vector<uint16_t> stripTriangles(stripIndexes->data.size() / 2);
  std::memcpy(stripTriangles.data(), stripIndexes->data.data(), stripIndexes->data.size());
  EXPECT_EQ(stripTriangles, (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_FALSE(r6gfx::isValid(strip->leaves.vertices));  // leaf count 0

  for (const char* kind : {"noleaf", "toomany"}) {
    const r6m::TreeRenderer::TreeModel* model = renderer.ModelFor(kind);
    ASSERT_NE(model, nullptr) << kind;
    EXPECT_FALSE(r6gfx::isValid(model->leaves.vertices)) << kind;  // 16384 leaves: not used
  }
  const r6m::TreeRenderer::TreeModel* cutShort = renderer.ModelFor("short");
  ASSERT_NE(cutShort, nullptr);
  EXPECT_FALSE(r6gfx::isValid(cutShort->fronds.vertices));
  EXPECT_EQ(renderer.ModelFor("lonely"), nullptr);  // one TAB: not in the table
  // A name outside the table is turned down without touching the disk, which the zero read count
  // confirms.
  EXPECT_EQ(renderer.ModelFor("unknown"), nullptr);
  EXPECT_EQ(reads.count("trees/unknown.sptx"), 0u);
}

// `drawn` counts trees, not draw calls: one tree with branches, fronds and leaves gives 1 and
// three draws.
TEST_F(Trees, CullingAndOneDrawPerPart) {
  data.Put("trees/models.txt", "oak\tbark.ktx\tleaf.ktx\n");
  data.Put("trees/oak.sptx",
           Sptx().Part(3, {{0, 1, 2}}).Part(3, {{0, 1, 2}}).Leaves(1).bytes);
  Begin();
  struct Case {
    float x, y, size;
    bool drawn;
    const char* what;
  };
  // The camera stands at the origin with radius 5000, and (3000, 4000) is exactly 5000 away, so
  // the limit is inclusive. Behind the camera both distance and size matter: 1000 passes and 2200
  // fails at size 600.
  const Case cases[] = {
      {3000, 4000, 10, true, "exactly at the radius"},
      {3000, 4000.01f, 10, false, "just beyond it"},
      {0, -1000, 600, true, "1000 behind, size 600"},
      {0, -2200, 600, false, "2200 behind, size 600"},
      {0, -1600, 100, true, "1600 behind, size 100"},
  };
  for (const Case& k : cases) {
    DrawTrees({{"oak", k.x, k.y, 7, k.size}});
    const auto draws = Frame();
    EXPECT_EQ(renderer.drawn, k.drawn ? 1 : 0) << k.what;
    ASSERT_EQ(draws.size(), k.drawn ? 3u : 0u) << k.what;
    // Without draws there is nothing to index below.
    if (!k.drawn) continue;
    EXPECT_EQ(draws[0]->model[12], k.x) << k.what;
    EXPECT_EQ(draws[0]->model[13], 7);
    EXPECT_EQ(draws[0]->model[14], k.y);
    const float cut = 84.0f / 255.0f;
    // The second value is the alpha cut: 0 for the branches, 84 / 255 for fronds and leaves, whose
    // pictures have holes.
    const float* u0 = draws[0]->uniform("u_particle")->data;
    EXPECT_EQ(std::vector<float>(u0, u0 + 4), (std::vector<float>{4, 0, 1, 0}));
    EXPECT_EQ(draws[1]->uniform("u_particle")->data[1], cut);
    EXPECT_EQ(rec::programName(draws[1]->program), "vs_particle + fs_particle");
    EXPECT_EQ(rec::programName(draws[2]->program), "vs_treeleaf + fs_particle");
    EXPECT_EQ(draws[2]->uniform("u_particle")->data[1], cut);
    EXPECT_EQ(draws[0]->state, r6gfx::kStateWriteRgb | r6gfx::kStateWriteA |
                                   r6gfx::kStateWriteZ | r6gfx::kStateDepthTestLess |
                                   r6gfx::kStateMsaa);
  }
  // A camera looking straight down has no right vector in the map plane.
  right[0] = 0.00005f;
  right[1] = 1;
  // The tree lies well within the radius and has a model, yet it is skipped: the right vector's
  // length in the map plane is only 0.00005.
  DrawTrees({{"oak", 100, 100, 7, 10}});
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(renderer.drawn, 0);
}

// "gone" is listed as a model but has no file, so its row in trees.txt takes over. "fir" shares
// its picture and must land in the same batch, although "flat" with another picture comes between
// them in the list.
TEST_F(Trees, BillboardsBatchPerPictureAndFallBackFromMissingModels) {
  data.Put("trees/models.txt", "gone\tbark.ktx\tleaf.ktx\n");
  data.Put("trees/trees.txt",
           "gone pines.ktx 0 0 0.5 1\n"
           "fir pines.ktx 0.5 0 1 0.5\n"
           "flat cards.ktx 0 0.25 1 0.25\n"
           "broken cards.ktx 0 x 1 1 lost cards.ktx 0 0 1 1\n");
  Begin();
  // A right vector of length 1 (0.36 + 0.64) turned away from the axes, so that swapped or dropped
  // components would show in the positions.
  right[0] = 0.6f;
  right[2] = 0.8f;
  // Repeating the frame shows that batches start empty each time, or the 12 pine vertices would
  // grow to 24, and that nothing is loaded twice.
  for (int frame = 0; frame < 3; ++frame) {
    DrawTrees({{"gone", 100, 200, 5, 400},
               {"flat", 0, 100, 0, 10},
               {"fir", -50, 10, 1, 100},
               {"lost", 0, 0, 0, 10},
               {"nothing", 0, 0, 0, 10}});
    const auto draws = Frame();
    EXPECT_EQ(renderer.drawn, 3) << "lost and nothing have no picture";
    ASSERT_EQ(draws.size(), 2u);  // cards, then pines: picture-name order
    EXPECT_EQ(draws[0]->texture(0)->texture, renderer.TextureFor("cards.ktx"));
    EXPECT_EQ(draws[1]->texture(0)->texture, renderer.TextureFor("pines.ktx"));
    EXPECT_EQ(draws[0]->numVertices, 6u);
    ASSERT_EQ(draws[1]->numVertices, 12u);
    const float* value = draws[1]->uniform("u_particle")->data;
    EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{3, 0.5f, 1, 0}));
    // The vertices already hold map positions, so a translation in the model matrix would move
    // them twice.
    EXPECT_FALSE(draws[1]->hasTransform && draws[1]->model[12] != 0);
    // "gone": height 400, half width 400 x 0.5 x 0.5 / 1 = 100 along (0.6, 0.8).
    const rec::Draw& d = *draws[1];
    // Both triangles of the card: 100 -+ 60 and 200 -+ 80 across, 5 to 405 upwards. The last
    // column is 1 at the foot and 0 at the top.
    const float want[6][5] = {{40, 5, 120, 0, 1},     {160, 5, 280, 0.5f, 1},
                              {40, 405, 120, 0, 0},   {40, 405, 120, 0, 0},
                              {160, 5, 280, 0.5f, 1}, {160, 405, 280, 0.5f, 0}};
    for (uint32_t k = 0; k < 6; ++k) {
      for (uint8_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(d.attribute(k, r6gfx::Attrib::Position, c), want[k][c], 1e-3) << k;
      }
      EXPECT_EQ(d.attribute(k, r6gfx::Attrib::TexCoord0, 0), want[k][3]);
      EXPECT_EQ(d.attribute(k, r6gfx::Attrib::TexCoord0, 1), want[k][4]);
      EXPECT_EQ(d.attribute(k, r6gfx::Attrib::Color0, 3), 1.0f);
    }
    // A rectangle without height: 0.0001 stands in, 10 x 0.5 x 1 / 0.0001.
    EXPECT_NEAR(draws[0]->attribute(1, r6gfx::Attrib::Position, 0), 0.6f * 50000, 1);
  }
  // Loaded once, failures included.
  EXPECT_EQ(reads["trees/gone.sptx"], 1);
  EXPECT_EQ(reads["trees/pines.ktx"], 1);
  EXPECT_EQ(reads.count("trees/lost.sptx"), 0u);
}

TEST_F(Trees, NamesFromMapDataStayInsideTheDataFolder) {
  // Beside the data folder: a tree model and a picture no name may reach.
  const std::string outside = data.dir / "outside";
  std::filesystem::create_directories(outside);
  // Model and picture are complete and valid, so a null result comes from the path and not from
  // the contents.
  const std::vector<uint8_t> model = Sptx().Part(3, {{0, 1, 2}}).Part(0, {}).Leaves(0).bytes;
  ASSERT_TRUE(r6test::WriteWholeFile(outside + "/pine.sptx", std::string(model.begin(), model.end())));
  const std::vector<uint8_t> picture = Picture(1, 2, 3);
  ASSERT_TRUE(r6test::WriteWholeFile(outside + "/p.ktx", std::string(picture.begin(), picture.end())));
  // "trees/../../outside/..." from the data folder is that folder.
  data.Put("trees/models.txt", "../../outside/pine\t../../outside/p.ktx\tleaf.ktx\n");
  data.Put("trees/trees.txt", "../../outside/pine ../../outside/p.ktx 0 0 1 1\n");
  Begin();
  EXPECT_EQ(renderer.ModelFor("../../outside/pine"), nullptr);
  EXPECT_FALSE(r6gfx::isValid(renderer.TextureFor("../../outside/p.ktx")));
  // The row in trees.txt offers a billboard as a second way to the picture; that has to stay empty
  // too.
  DrawTrees({{"../../outside/pine", 0, 0, 0, 10}});
  EXPECT_TRUE(Frame().empty());
  // ModelFor and the draw both wanted this model, but the refused read is not repeated.
  EXPECT_EQ(reads["trees/../../outside/pine.sptx"], 1);  // asked, and refused
}

// A transient buffer of 1000 vertices: of two batches of 600, the second is
// dropped for the frame.
class SmallTransient : public Trees {
 protected:
  // Starts the renderer itself instead of calling the base SetUp, because the buffer size is fixed
  // at init. Release and TearDown are inherited unchanged.
  void SetUp() override {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    // 24 bytes a vertex: one batch of 600 takes 14400 of the 24000 bytes, two would need 28800.
    init.limits.transientVbSize = 1000 * 24;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    ASSERT_TRUE(r6gfx::init(init, error)) << error;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(shaders, made, error)) << error;
    data.Put("trees/cards.ktx", Picture(200, 200, 200));
    data.Put("trees/pines.ktx", Picture(20, 90, 20));
  }
};

// A hundred trees of each kind, alternating in the list, make two batches of 100 x 6 vertices. The
// cards come first by picture name and fit; the pines are dropped whole, not cut down to the space
// left.
TEST_F(SmallTransient, AFullTransientBufferDropsOneBatch) {
  data.Put("trees/trees.txt", "a cards.ktx 0 0 1 1\nb pines.ktx 0 0 1 1\n");
  Begin();
  std::vector<r6m::MapTree> trees;
  for (int k = 0; k < 100; ++k) {
    trees.push_back({"a", float(k), 0, 0, 10});
    trees.push_back({"b", float(k), 0, 0, 10});
  }
  DrawTrees(trees);
  auto draws = Frame();
  EXPECT_EQ(renderer.drawn, 100) << "the dropped batch's trees are not drawn";
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->numVertices, 600u);
  // The dropped batch must be emptied as well, or the next frame would carry its 600 old vertices
  // and draw 606 instead of 6.
  EXPECT_TRUE(renderer.batches["pines.ktx"].empty());
  DrawTrees({{"b", 0, 0, 0, 10}});
  draws = Frame();
  EXPECT_EQ(renderer.drawn, 1);
  ASSERT_EQ(draws.size(), 1u);  // the next frame draws again
  EXPECT_EQ(draws[0]->numVertices, 6u);
}

}  // namespace
