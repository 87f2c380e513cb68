/*
 * Feeds one picture file through the reader, the RGBA8 conversion, the one-step decode and texture
 * creation, and checks each result against the ones before it. The picture as first read is the
 * reference: its size, levels and texels must come back from the recorder's copy of the texture. A
 * failed read or conversion is a normal outcome, and the later steps must then refuse the input
 * too. The renderer is shared by every run in the process, so a run has to destroy its textures
 * before it ends.
 */
#include "tests/gfx/image/fuzz/picture_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/picture_file.h"
#include "gfx/recording.h"
#include "gfx/texture_format.h"
#include "tests/support/fuzz_checks.h"

namespace r6fuzz {

namespace {

// Traps instead of using assert, so it also stops a build with NDEBUG; the message goes first
// because the trap ends the process.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  __builtin_trap();
}

// Two sets of caps that differ only in the compressed formats, whose entries are zero in
// `unsampled`.
struct Renderer {
  Renderer() {
    r6test::StartQuietRecorder();
    sampling = unsampled = *r6gfx::getCaps();
    for (size_t i = 0; i < size_t(r6gfx::TextureFormat::Count); ++i) {
      if (r6gfx::formatInfo(r6gfx::TextureFormat(i)).compressed) unsampled.formats[i] = 0;
    }
  }
  r6gfx::Caps sampling, unsampled;
};

Renderer& TheRenderer() {
  static Renderer renderer;
  return renderer;
}

uint64_t Bytes(const r6m::Picture& p) {
  return r6gfx::textureSize(p.format, p.width, p.height, p.mips, 1);
}

}  // namespace

void RunPictureInput(const uint8_t* data, size_t size) {
  Renderer& renderer = TheRenderer();
  const std::vector<uint8_t> bytes(data, data + size);
  r6m::Picture stored;
  const bool read = r6m::ReadPicture(bytes, stored);
  if (read) {
    Check(r6m::ImageSizeAllowed(stored.width, stored.height), "a picture within the limits");
    Check(stored.mips == 1 || stored.mips == r6gfx::mipCount(stored.width, stored.height),
          "one level or the whole chain");
    Check(stored.data.size() == Bytes(stored), "every level's bytes");
  }
  // Converts a copy, because the picture as read is still the expected texture of the sampling
  // pass.
  r6m::Picture rgba = stored;
  const bool converted = read && r6m::PictureToRgba8(rgba);
  if (converted) {
    Check(rgba.format == r6gfx::TextureFormat::RGBA8, "RGBA8 after the conversion");
    Check(rgba.width == stored.width && rgba.height == stored.height && rgba.mips == stored.mips,
          "the conversion keeps the size");
    Check(rgba.data.size() == Bytes(rgba), "every converted level's bytes");
  }
  r6m::Picture whole;
  Check(r6m::DecodePictureRgba8(bytes, whole) == converted, "both ways to RGBA8 agree");
  if (converted) Check(whole.data == rgba.data, "both ways to RGBA8 give the same texels");

  // The recorder takes every size the limits allow, so a texture is made exactly when the
  // picture was read (and, where the renderer samples no blocks, converted).
  for (const bool sampling : {true, false}) {
    r6gfx::rec::overrideCaps(sampling ? renderer.sampling : renderer.unsampled);
    uint16_t width = 0, height = 0;
    const uint16_t handle = r6m::CreateTexture(bytes, &width, &height);
    // A BC1 picture is expected as its own blocks in the first pass and as RGBA8 texels in the
    // second; an RGBA8 picture is expected as stored in both.
    const r6m::Picture& expected = sampling || !r6gfx::formatInfo(stored.format).compressed
                                       ? stored
                                       : rgba;
    const bool made = read && (sampling || converted);
    Check((handle != r6gfx::kInvalidHandle) == made, "a texture exactly for a readable picture");
    if (!made) {
      Check(width == 0 && height == 0, "the size left alone on a refusal");
      continue;
    }
    const r6gfx::rec::TextureData* t = r6gfx::rec::texture(r6gfx::TextureHandle{handle});
    // A null `t` traps here, so the checks below can dereference it.
    Check(t && t->width == stored.width && t->height == stored.height, "the texture's size");
    Check(width == stored.width && height == stored.height, "the size handed back");
    Check(t->format == expected.format && t->mips == expected.mips, "the texture's format");
    Check(t->data == expected.data, "the texture's texels");
    r6gfx::destroy(r6gfx::TextureHandle{handle});
  }
  r6gfx::frame();
  Check(r6gfx::misuseCount() == 0, "no misuse of the renderer");
  Check(r6gfx::liveResources().empty(), "no texture left");
}

}  // namespace r6fuzz
