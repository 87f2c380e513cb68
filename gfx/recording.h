#pragma once
// What the recording backend kept: every submit of the last frame with its
// state, textures, uniforms and vertex data, and the contents of every
// texture and buffer. Lets drawing code be tested exactly without a GPU.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"

namespace r6gfx::rec {

enum class Source : uint8_t { None, Static, Dynamic, Transient };

struct Rect {
  uint16_t x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct TextureBinding {
  uint8_t stage = 0;
  UniformHandle sampler;
  TextureHandle texture;
  uint32_t flags = kSamplerFromTexture;  // as passed to setTexture
  uint32_t samplerFlags = 0;             // the sampling in effect
};

struct UniformValue {
  UniformHandle handle;
  std::string_view name;
  UniformType type = UniformType::Vec4;
  uint16_t num = 0;
  const float* data = nullptr;  // num vec4 (4 floats) or mat4 (16 floats)
};

struct Draw {
  uint32_t submitIndex = 0;  // order of submission in the frame
  ViewId view = 0;
  ProgramHandle program;
  uint64_t state = 0;
  uint32_t depth = 0;
  bool scissored = false;
  Rect scissor;
  bool hasTransform = false;
  float model[16] = {};  // identity without a transform
  Source vertexSource = Source::None;
  uint16_t vertexHandle = kInvalidHandle;  // static or dynamic buffer
  uint32_t startVertex = 0, numVertices = 0;
  const VertexLayout* layout = nullptr;
  std::span<const uint8_t> vertices;  // the numVertices drawn
  Source indexSource = Source::None;
  uint16_t indexHandle = kInvalidHandle;
  uint32_t firstIndex = 0, numIndices = 0;
  bool index32 = false;
  std::span<const uint8_t> indices;
  std::span<const TextureBinding> textures;
  // Every vec4 and mat4 uniform the program reads, with the value in effect.
  std::span<const UniformValue> uniforms;
  // The setUniform calls made since the previous submit, as given.
  std::span<const UniformValue> uniformsSet;

  const UniformValue* uniform(std::string_view name) const;
  const TextureBinding* texture(uint8_t stage) const;
  // One component of one drawn vertex; normalised integers come back as 0..1.
  float attribute(uint32_t vertex, Attrib attrib, uint8_t component) const;
  uint32_t index(uint32_t i) const;
};

struct View {
  ViewId id = 0;
  FrameBufferHandle frameBuffer;
  Rect rect;
  uint16_t clearFlags = 0;
  uint32_t clearRgba = 0;
  float clearDepth = 1.0f;
  uint8_t clearStencil = 0;
  ViewMode mode = ViewMode::Default;
  float view[16] = {};
  float proj[16] = {};
  uint32_t firstDraw = 0, numDraws = 0;  // into Frame::draws
};

struct Frame {
  Frame() = default;
  // A copy holds its own storage: its spans and values point into it, not
  // into the recorder's, which the next frames write over. Transient vertex
  // and index bytes, which the recorded frame leaves in the renderer's
  // buffers, are copied in too.
  Frame(const Frame& other);
  Frame& operator=(const Frame& other);
  Frame(Frame&&) = default;
  Frame& operator=(Frame&&) = default;

  uint32_t number = 0;
  std::vector<View> views;  // the views that took part, in processing order
  std::vector<Draw> draws;  // in processing order
  uint16_t textColumns = 0, textRows = 0;
  bool textEnabled = false;
  std::vector<uint16_t> textCells;  // character | attribute << 8

  std::vector<const Draw*> drawsIn(ViewId view) const;
  const View* findView(ViewId view) const;
  std::string textRow(uint16_t row) const;  // trailing blanks dropped

  // Storage behind the spans.
  std::vector<uint8_t> bytes;
  std::vector<float> floats;
  std::vector<TextureBinding> bindings;
  std::vector<UniformValue> values;
};

struct TextureData {
  uint16_t width = 0, height = 0, layers = 0;
  uint8_t mips = 0;
  TextureFormat format = TextureFormat::RGBA8;
  uint64_t flags = 0;
  uint32_t updates = 0;       // updateTexture2D calls so far
  uint32_t mipBuilds = 0;     // generateMips calls carried out
  std::vector<uint8_t> data;  // layers with their mips, as at creation
};

struct BufferData {
  uint32_t count = 0;
  bool index32 = false;
  VertexLayout layout;  // vertex buffers
  std::vector<uint8_t> data;
};

// All null or empty unless the renderer is the recording one.
const Frame* lastFrame();
const TextureData* texture(TextureHandle handle);
const BufferData* buffer(VertexBufferHandle handle);
const BufferData* buffer(IndexBufferHandle handle);
const BufferData* buffer(DynamicVertexBufferHandle handle);
const BufferData* buffer(DynamicIndexBufferHandle handle);
std::string programName(ProgramHandle handle);  // "vs_ui + fs_ui"
std::string uniformName(UniformHandle handle);
// Lets a test stand in for another renderer's conventions or format support.
void overrideCaps(const Caps& caps);

}  // namespace r6gfx::rec
