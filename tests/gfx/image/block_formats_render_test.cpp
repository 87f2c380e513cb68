// Block-compressed pictures decoded here against Mesa's sampling of the same
// blocks: CreateTexture with the renderer's format support switched off must
// give, texel for texel within 2, what the GPU shows. Blocks come from Mesa
// compressing an upload (BC1-BC5, BC7), the reference ASTC encoder, random
// bytes (every mode of every family) and hand-made ETC2 blocks of each mode.
// DDS and KTX files of one picture give the same texels.
#include <EGL/egl.h>
#include <GL/glcorearb.h>
#include <astcenc.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/readback.h"
#include "gfx/recording.h"
#include "gfx/texture_format.h"
#include "tests/gfx/image/picture_writer.h"
#include "gfx/image/create_texture.h"

namespace {

using r6gfx::TextureFormat;
using Bytes = std::vector<uint8_t>;
using r6test::Dds;

constexpr uint16_t kSide = 24;  // 6 x 6 blocks of 4, 2 x 2 of 12

void Quiet(bool, const char*) {}

// Both halves of the comparison start their renderer here. A false result is left to the caller,
// which skips the test for OpenGL but fails it for Recording; the error text is dropped.
bool Start(r6gfx::RendererType type) {
  r6gfx::Init init;
  init.type = type;
  init.resolution.width = init.resolution.height = kSide;
  init.log = Quiet;
  init.abortOnMisuse = false;
  std::string error;
  return r6gfx::init(init, error);
}

// The seed is fixed, so each call gives the same picture. No channel wraps: red reaches at most 23
// * 10 + 19 = 249, blue falls no lower than 255 - 115 - 92 = 48 and alpha ends at 244. The left
// half is opaque and the right half varies in alpha by row, so alpha formats meet flat and
// changing blocks.
Bytes Picture() {
  Bytes rgba(size_t(kSide) * kSide * 4);
  std::mt19937 rng(3);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(size_t(y) * kSide + x) * 4];
      p[0] = uint8_t(x * 10 + rng() % 20);
      p[1] = uint8_t(y * 10);
      p[2] = uint8_t(255 - x * 5 - y * 4);
      p[3] = uint8_t(x < 12 ? 255 : 60 + y * 8);
    }
  }
  return rgba;
}

// glInternalFormat of each format in KTX files.
uint32_t GlFormat(TextureFormat f) {
  // A format absent from this table makes at() throw, so a format added to the tests needs its
  // entry here first.
  static const std::map<TextureFormat, uint32_t> kFormats = {
      {TextureFormat::BC1, 0x83F1},    {TextureFormat::BC2, 0x83F2},    {TextureFormat::BC3, 0x83F3},
      {TextureFormat::BC4, 0x8DBB},    {TextureFormat::BC5, 0x8DBD},    {TextureFormat::BC7, 0x8E8C},
      {TextureFormat::ETC1, 0x8D64},   {TextureFormat::ETC2, 0x9274},   {TextureFormat::ETC2A, 0x9278},
      {TextureFormat::ETC2A1, 0x9276}, {TextureFormat::ASTC4x4, 0x93B0}, {TextureFormat::ASTC6x6, 0x93B4},
      {TextureFormat::ASTC8x8, 0x93B7}, {TextureFormat::ASTC12x12, 0x93BD}};
  return kFormats.at(f);
}

// Mesa compresses an RGBA upload into the format; empty when it cannot.
Bytes MesaCompress(TextureFormat f, const Bytes& rgba) {
  auto get = [](const char* name) { return eglGetProcAddress(name); };
  auto genTextures = reinterpret_cast<PFNGLGENTEXTURESPROC>(get("glGenTextures"));
  auto bindTexture = reinterpret_cast<PFNGLBINDTEXTUREPROC>(get("glBindTexture"));
  auto texImage = reinterpret_cast<PFNGLTEXIMAGE2DPROC>(get("glTexImage2D"));
  auto levelParameter = reinterpret_cast<PFNGLGETTEXLEVELPARAMETERIVPROC>(get("glGetTexLevelParameteriv"));
  auto getCompressed = reinterpret_cast<PFNGLGETCOMPRESSEDTEXIMAGEPROC>(get("glGetCompressedTexImage"));
  auto deleteTextures = reinterpret_cast<PFNGLDELETETEXTURESPROC>(get("glDeleteTextures"));
  auto getError = reinterpret_cast<PFNGLGETERRORPROC>(get("glGetError"));
  if (!genTextures || !getCompressed) return {};
  GLuint texture = 0;
  genTextures(1, &texture);
  bindTexture(GL_TEXTURE_2D, texture);
  // A compressed internal format together with plain RGBA bytes asks the driver to do the
  // compressing.
  texImage(GL_TEXTURE_2D, 0, GLint(GlFormat(f)), kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  GLint compressed = 0, size = 0;
  levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
  levelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
  Bytes blocks;
  // The blocks are taken only if no GL error is pending, the driver really stored the texture
  // compressed, and its size agrees with levelSize. The last check also ensures that the buffer
  // resized below holds all that glGetCompressedTexImage writes: BC1 at 24 x 24 is 36 blocks of 8
  // bytes, 288 in all.
  if (getError() == GL_NO_ERROR && compressed &&
      uint32_t(size) == r6gfx::levelSize(f, kSide, kSide, 0)) {
    blocks.resize(size_t(size));
    getCompressed(GL_TEXTURE_2D, 0, blocks.data());
  }
  bindTexture(GL_TEXTURE_2D, 0);
  deleteTextures(1, &texture);
  return blocks;
}

Bytes AstcCompress(TextureFormat f, const Bytes& rgba) {
  const r6gfx::FormatInfo& info = r6gfx::formatInfo(f);
  astcenc_config config;
  astcenc_context* context = nullptr;
  if (astcenc_config_init(ASTCENC_PRF_LDR, info.blockWidth, info.blockHeight, 1, ASTCENC_PRE_FAST, 0,
                          &config) != ASTCENC_SUCCESS ||
      astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) {
    return {};
  }
  // The encoder's image structure wants non-const pixel pointers, so it works from a copy and the
  // caller's picture stays const.
  Bytes pixels = rgba;
  void* slices[1] = {pixels.data()};
  astcenc_image image{kSide, kSide, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  Bytes blocks(r6gfx::levelSize(f, kSide, kSide, 0));
  const bool ok = astcenc_compress_image(context, &image, &swizzle, blocks.data(), blocks.size(), 0) ==
                  ASTCENC_SUCCESS;
  astcenc_context_free(context);
  return ok ? blocks : Bytes();
}

// The same seed gives the same blocks. The tests lean on that to put identical BC7 data into a DDS
// and a KTX file by calling this twice with seed 5.
Bytes RandomBlocks(TextureFormat f, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes blocks(r6gfx::levelSize(f, kSide, kSide, 0));
  for (uint8_t& b : blocks) b = uint8_t(rng());
  return blocks;
}

// ETC2 colour blocks forcing each mode: individual, differential, T (red
// overflows), H (green overflows), planar (blue overflows); 64 bits, big end first.
Bytes Etc2ModeBlocks(size_t bytes, size_t stride, size_t offset) {
  const uint64_t modes[] = {
      0x9C3A7E0012345678ull,  // individual (bit 33 clear)
      0x8A4C6E0389ABCDEFull,  // differential, no overflow
      0xFF3A7E0A0F0F5A5Aull,  // R = 31, dR = +3: T mode
      0x10FF7E0B33CC55AAull,  // G = 31, dG = +3: H mode
      0x1020FB0E13579BDFull,  // B = 31, dB = +3: planar
      0x2A5C6E0B00FF00FFull,  // H with the other distance bit
  };
  Bytes out(bytes);
  // The bound keeps each 8-byte write inside the buffer. With stride 16 and offset 8 only the
  // second half of each block is written; the first half stays zero for the caller to fill.
  for (size_t b = 0, m = 0; b + offset + 8 <= bytes; b += stride, ++m) {
    // Vary the colours and every distance and table bit, keeping bit 33.
    const uint64_t distance = (uint64_t(m / 6) & 1) << 32 | (uint64_t(m / 12) & 3) << 34;
    // A 24 x 24 picture has 36 blocks, so m runs from 0 to 35 and the six patterns come round six
    // times. The block number is mixed into the third byte, bit 32 flips on alternate rounds and
    // bits 34 and 35 change after each twelve blocks. For m = 18, m / 6 = 3 sets bit 32 and m / 12
    // = 1 sets bit 34.
    const uint64_t v = modes[m % std::size(modes)] ^ (uint64_t(m) << 40) ^ distance;
    for (int i = 0; i < 8; ++i) out[b + offset + size_t(i)] = uint8_t(v >> (56 - 8 * i));
  }
  return out;
}

// Carries one set of blocks across the two renderers: the OpenGL half fills mesa, and the
// Recording half decodes the same blocks and compares. The mesa bytes are empty until the first
// half has run.
struct Sample {
  std::string what;
  TextureFormat format;
  Bytes blocks;
  Bytes mesa;  // what the GPU showed, rows top first
};

// Works in two halves, since one renderer runs at a time. OpenGL draws each sample and its pixels
// are read back; after shutdown, the recording renderer takes the same blocks through
// CreateTexture. Without a headless OpenGL context there is no reference, so the test is skipped
// rather than failed.
TEST(BlockFormats, DecodedTexelsMatchMesaSampling) {
  if (!Start(r6gfx::RendererType::OpenGL)) GTEST_SKIP() << "no headless OpenGL context";
  const Bytes picture = Picture();
  std::vector<Sample> samples;
  for (TextureFormat f : {TextureFormat::BC1, TextureFormat::BC2, TextureFormat::BC3, TextureFormat::BC4,
                          TextureFormat::BC5, TextureFormat::BC7}) {
    Bytes mesa = MesaCompress(f, picture);
    // A format Mesa will not compress is still covered by its random blocks below. The recorded
    // sample names tell which case a given run had.
    if (!mesa.empty()) samples.push_back({"Mesa-compressed", f, mesa, {}});
    for (uint32_t seed = 0; seed < 4; ++seed) {
      // Multiplying the format by 16 keeps the seed ranges of the formats apart, so no two formats
      // share a random stream.
      samples.push_back({"random", f, RandomBlocks(f, uint32_t(f) * 16 + seed), {}});
    }
  }
  for (TextureFormat f : {TextureFormat::ETC1, TextureFormat::ETC2, TextureFormat::ETC2A, TextureFormat::ETC2A1}) {
    for (uint32_t seed = 0; seed < 4; ++seed) {
      samples.push_back({"random", f, RandomBlocks(f, uint32_t(f) * 16 + seed), {}});
    }
    const size_t size = r6gfx::levelSize(f, kSide, kSide, 0);
    const bool alphaBlock = f == TextureFormat::ETC2A;
    // An ETC2A block is 16 bytes, with the EAC alpha half first and the ETC2 colour half second.
    // The colour patterns therefore go in at offset 8 of each 16 bytes; the other formats have
    // bare 8-byte blocks.
    Bytes modes = Etc2ModeBlocks(size, alphaBlock ? 16 : 8, alphaBlock ? 8 : 0);
    if (alphaBlock) {  // random EAC alpha halves
      const Bytes noise = RandomBlocks(f, 99);
      // Only the first 8 bytes of each block are replaced, which leaves the colour patterns
      // written above as they were.
      for (size_t b = 0; b < size; b += 16) std::memcpy(&modes[b], &noise[b], 8);
    }
    // ETC1 knows only the individual and differential modes, so the set aimed at the ETC2 modes is
    // left out for it.
    if (f != TextureFormat::ETC1) samples.push_back({"each mode", f, modes, {}});
  }
  for (TextureFormat f : {TextureFormat::ASTC4x4, TextureFormat::ASTC6x6, TextureFormat::ASTC8x8,
                          TextureFormat::ASTC12x12}) {
    const Bytes blocks = AstcCompress(f, picture);
    ASSERT_FALSE(blocks.empty());
    samples.push_back({"reference encoder", f, blocks, {}});
  }

  // Mesa samples each set of blocks onto a target of the picture's size.
  std::string error;
  const r6gfx::ProgramHandle quad = r6gfx::loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(r6gfx::isValid(quad)) << error;
  const r6gfx::UniformHandle sampler = r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
  const r6gfx::UniformHandle tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
  const r6gfx::TextureHandle target = r6gfx::createTexture2D(
      kSide, kSide, false, 1, TextureFormat::RGBA8, r6gfx::kTextureRt | r6gfx::kSamplerUvwClamp);
  const r6gfx::FrameBufferHandle frameBuffer = r6gfx::createFrameBuffer(1, &target, true);
  float proj[16];
  // Maps the unit square onto the whole view with y running down, so the quad's texture
  // coordinates equal its positions. View, target and textures are all 24 x 24, so the centre of
  // pixel (x, y) falls on the centre of texel (x, y).
  r6gfx::mtxOrtho(proj, 0, 1, 1, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewFrameBuffer(0, frameBuffer);
  r6gfx::setViewRect(0, 0, 0, kSide, kSide);
  r6gfx::setViewTransform(0, nullptr, proj);
  r6gfx::VertexLayout layout;
  layout.begin().add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float).end();
  // Two triangles covering the unit square, each vertex being x, y, z, u, v in the order of the
  // layout above.
  const float corners[6][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1},
                               {0, 0, 0, 0, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
  const r6gfx::VertexBufferHandle vb = r6gfx::createVertexBuffer(r6gfx::copy(corners, sizeof corners), layout);
  for (Sample& s : samples) {
    SCOPED_TRACE(std::string(r6gfx::formatName(s.format)) + " " + s.what);
    // Mesa has to sample the format itself, otherwise its picture could not serve as the
    // reference.
    ASSERT_TRUE(r6gfx::getCaps()->formats[size_t(s.format)] & r6gfx::kCapsFormat2D);
    // Point sampling at one texel per pixel shows the decoded texels themselves, with no blending
    // between neighbours that would hide or spread a difference.
    const r6gfx::TextureHandle texture = r6gfx::createTexture2D(
        kSide, kSide, false, 1, s.format, r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp,
        r6gfx::copy(s.blocks.data(), uint32_t(s.blocks.size())));
    ASSERT_TRUE(r6gfx::isValid(texture));
    const float white[4] = {1, 1, 1, 1};
    r6gfx::setVertexBuffer(0, vb);
    r6gfx::setTexture(0, sampler, texture);
    r6gfx::setUniform(tint, white);
    // Alpha is written along with colour because the comparison below covers all four channels.
    r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
    r6gfx::submit(0, quad);
    // The samples share one target, so each is drawn in a frame of its own and read back before
    // the next one replaces it.
    r6gfx::frame();
    Bytes shown;
    ASSERT_TRUE(r6gfx::readTexture(target, 0, shown, error)) << error;
    s.mesa.resize(shown.size());
    for (int row = 0; row < kSide; ++row) {  // read back bottom row first
      // Row 0 is taken from row 23 of the read-back, at byte 23 * 96 = 2208. This puts the rows in
      // the same top-first order as the decoded texture's data.
      std::memcpy(&s.mesa[size_t(row) * kSide * 4], &shown[size_t(kSide - 1 - row) * kSide * 4], kSide * 4u);
    }
    r6gfx::destroy(texture);
  }
  for (auto h : {sampler, tint}) r6gfx::destroy(h);
  r6gfx::destroy(quad);
  r6gfx::destroy(vb);
  r6gfx::destroy(frameBuffer);
  r6gfx::frame();
  // The OpenGL renderer has to be closed before Start brings up the recording one. From here on
  // the reference lives only in the samples.
  r6gfx::shutdown();

  std::string names;
  for (const Sample& s : samples) names += std::string(r6gfx::formatName(s.format)) + " " + s.what + "; ";
  // Puts the samples into the test report, where a missing "Mesa-compressed" entry shows that the
  // driver did not compress that format.
  RecordProperty("samples", names);

  // The same blocks through CreateTexture on a renderer that samples none.
  ASSERT_TRUE(Start(r6gfx::RendererType::Recording));
  // Caps are copied, cleared for the compressed formats and put back as an override. This must
  // precede the CreateTexture calls, which then have to decode on the CPU and deliver RGBA8.
  r6gfx::Caps caps = *r6gfx::getCaps();
  for (size_t i = 0; i < size_t(TextureFormat::Count); ++i) {
    if (r6gfx::formatInfo(TextureFormat(i)).compressed) caps.formats[i] = 0;
  }
  r6gfx::rec::overrideCaps(caps);
  for (const Sample& s : samples) {
    SCOPED_TRACE(std::string(r6gfx::formatName(s.format)) + " " + s.what);
    const Bytes file = r6test::Ktx(0, 0, GlFormat(s.format), kSide, kSide, {s.blocks});
    const uint16_t handle = r6m::CreateTexture(file, nullptr, nullptr);
    ASSERT_NE(handle, 0xFFFF);
    const r6gfx::rec::TextureData* t = r6gfx::rec::texture(r6gfx::TextureHandle{handle});
    ASSERT_EQ(t->format, TextureFormat::RGBA8);
    // Equal sizes, 24 * 24 * 4 = 2304 bytes, keep the loop below within both buffers.
    ASSERT_EQ(t->data.size(), s.mesa.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < s.mesa.size(); ++i) {
      const int d = std::abs(int(t->data[i]) - int(s.mesa[i]));
      // The strict comparison keeps the first place where the largest difference occurs. The
      // message turns that byte offset back into a texel: offset 100 is texel 25, so x = 1, y = 1,
      // channel 0.
      if (d > worst) worst = d, at = i;
    }
    EXPECT_LE(worst, 2) << "texel " << at / 4 % kSide << "," << at / 4 / kSide << " channel " << at % 4
                        << ": ours " << int(t->data[at]) << ", Mesa " << int(s.mesa[at]);
    r6gfx::destroy(r6gfx::TextureHandle{handle});
  }
  r6gfx::shutdown();
}

// Each pair of files is compared with each other, not with the source picture: format, mip count
// and texels must agree. This runs once with the compressed formats available and once without
// them.
TEST(BlockFormats, DdsAndKtxOfOnePictureGiveTheSameTexels) {
  ASSERT_TRUE(Start(r6gfx::RendererType::Recording));
  const Bytes picture = Picture();
  // A whole chain of 24 x 24 down to 1 x 1 as BC1 blocks, and plain RGBA.
  std::vector<Bytes> bc1, plain;
  Bytes level = picture;
  // The sides run 24, 12, 6, 3, 1, which makes the five levels a 24 x 24 picture allows. Leaving
  // at side 1 avoids building a level of no texels.
  for (uint32_t side = kSide; side >= 1; side /= 2) {
    bc1.push_back(r6test::CompressBc1(level, side, side));
    plain.push_back(level);
    if (side == 1) break;
    Bytes half(size_t(side / 2) * (side / 2) * 4);
    // Takes the top left texel of each 2 x 2 group, without averaging. At side 24, byte 52 is
    // texel 13, in row 1 and column 1 of the half picture; it reads texel 2 * 24 + 2 = 50 of the
    // larger level, byte 200.
    for (size_t i = 0; i < half.size(); ++i) half[i] = level[(i / 4 / (side / 2) * 2 * side + i / 4 % (side / 2) * 2) * 4 + i % 4];
    level = half;
  }
  const struct {
    const char* what;
    Bytes dds, ktx;
  } cases[] = {
      {"BC1 with its mips", Dds(0x31545844, 0, kSide, kSide, bc1), r6test::Ktx(0, 0, 0x83F1, kSide, kSide, bc1)},
      {"BC7 through the DX10 header", Dds(0x30315844, 98, kSide, kSide, {RandomBlocks(TextureFormat::BC7, 5)}),
       r6test::Ktx(0, 0, 0x8E8C, kSide, kSide, {RandomBlocks(TextureFormat::BC7, 5)})},
      {"32-bit RGBA with its mips", Dds(0, 0, kSide, kSide, plain, true),
       r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, kSide, kSide, plain)},
  };
  // The override is not undone inside the loop, so the round with full format support must come
  // first.
  for (bool sampled : {true, false}) {
    if (!sampled) {
      r6gfx::Caps caps = *r6gfx::getCaps();
      for (size_t i = 0; i < size_t(TextureFormat::Count); ++i) {
        if (r6gfx::formatInfo(TextureFormat(i)).compressed) caps.formats[i] = 0;
      }
      r6gfx::rec::overrideCaps(caps);
    }
    for (const auto& k : cases) {
      SCOPED_TRACE(k.what);
      uint16_t w = 0, h = 0;
      const uint16_t a = r6m::CreateTexture(k.dds, &w, &h);
      const uint16_t b = r6m::CreateTexture(k.ktx, nullptr, nullptr);
      ASSERT_NE(a, 0xFFFF);
      ASSERT_NE(b, 0xFFFF);
      EXPECT_EQ(w, kSide);
      const auto* da = r6gfx::rec::texture(r6gfx::TextureHandle{a});
      const auto* db = r6gfx::rec::texture(r6gfx::TextureHandle{b});
      EXPECT_EQ(da->format, db->format);
      EXPECT_EQ(da->mips, db->mips);
      EXPECT_EQ(da->data, db->data);
      r6gfx::destroy(r6gfx::TextureHandle{a});
      r6gfx::destroy(r6gfx::TextureHandle{b});
    }
  }
  // Cut short, or claiming more levels than its size allows: refused.
  Bytes cut = Dds(0x31545844, 0, kSide, kSide, bc1);
  // A single missing byte already leaves the last level's 8-byte BC1 block incomplete.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(r6m::CreateTexture(cut, nullptr, nullptr), 0xFFFF);
  std::vector<Bytes> tooMany = bc1;
  // Makes six levels where 24 x 24 allows five. The extra one repeats the 1 x 1 block, so its data
  // is there and only the level count is out of range.
  tooMany.push_back(bc1.back());
  EXPECT_EQ(r6m::CreateTexture(Dds(0x31545844, 0, kSide, kSide, tooMany), nullptr, nullptr), 0xFFFF);
  r6gfx::frame();
  // The textures made above were all destroyed, so anything still alive here would have been left
  // behind by loading, including by the two refused files.
  EXPECT_TRUE(r6gfx::liveResources().empty());
  r6gfx::shutdown();
}

}  // namespace
