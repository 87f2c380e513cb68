/*
 * Turns the bytes of a picture file into a GPU texture and returns its handle index, or
 * r6gfx::kInvalidHandle when a step refuses. The public overloads fill in defaults and meet in
 * Upload, which reads the picture, checks it against the renderer's limits, decodes blocks the
 * renderer cannot sample and creates the texture. The Picture belongs to the overload that calls
 * Upload, so its pixels can still be handed on afterwards. The set of names already logged is the
 * only state kept between calls.
 */
#include "gfx/image/create_texture.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "base/log.h"
#include "gfx/gfx.h"
#include "gfx/texture_format.h"
#include "gfx/image/picture_file.h"

namespace r6m {

namespace {

// A picture asked for every frame would otherwise fill the log with the same line. Names
// come from data: past a few thousand of them the rest go unlogged rather than kept.
bool FirstRefusalOf(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  std::lock_guard<std::mutex> lock(mutex);
  // The size test comes first, so a full set takes no more names and the answer is false even for
  // a new one.
  return logged.size() < 4096 && logged.insert(name).second;
}

}  // namespace

uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height) {
  return CreateTexture(bytes, width, height, std::string(), PictureSource::kGameData);
}

uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height,
                       const std::string& name) {
  return CreateTexture(bytes, width, height, name, PictureSource::kGameData);
}

namespace {

uint16_t Upload(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height,
                const std::string& name, PictureSource source, Picture& picture) {
  if (bytes.empty()) return r6gfx::kInvalidHandle;
  std::string reason;
  if (!ReadPicture(bytes, source, picture, reason)) {
    if (!name.empty() && FirstRefusalOf(name))
      LogHidden(true, "picture %s refused: %s", name.c_str(), reason.c_str());
    return r6gfx::kInvalidHandle;
  }
  const r6gfx::Caps* caps = r6gfx::getCaps();
  if (!caps || picture.width > caps->maxTextureSize || picture.height > caps->maxTextureSize) {
    return r6gfx::kInvalidHandle;
  }
  // Blocks the renderer cannot sample go up as RGBA8.
  const bool sampled = caps->formats[size_t(picture.format)] & r6gfx::kCapsFormat2D;
  // An uncompressed picture passes through PictureToRgba8 unchanged. A decoded one has its format
  // and data replaced, so the call below must read both from picture afterwards.
  if (!sampled && !PictureToRgba8(picture)) return r6gfx::kInvalidHandle;
  const r6gfx::TextureHandle texture = r6gfx::createTexture2D(
      picture.width, picture.height, picture.mips > 1, 1, picture.format, r6gfx::kTextureNone,
      r6gfx::copy(picture.data.data(), uint32_t(picture.data.size())));
  if (!r6gfx::isValid(texture)) return r6gfx::kInvalidHandle;
  if (width) *width = picture.width;
  if (height) *height = picture.height;
  return texture.idx;
}

}  // namespace

uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height,
                       const std::string& name, PictureSource source) {
  Picture picture;
  return Upload(bytes, width, height, name, source, picture);
}

uint16_t CreateTexture(const std::vector<uint8_t>& bytes, const std::string& name, uint16_t& width,
                       uint16_t& height, std::vector<uint8_t>& rgba) {
  Picture picture;
  const uint16_t texture = Upload(bytes, &width, &height, name, PictureSource::kGameData, picture);
  rgba.clear();
  // The format is tested after Upload, so a one-level block-compressed picture that had to be
  // decoded hands back its pixels too.
  if (texture != r6gfx::kInvalidHandle && picture.format == r6gfx::TextureFormat::RGBA8 &&
      picture.mips == 1) {
    rgba = std::move(picture.data);
  }
  return texture;
}

}  // namespace r6m
