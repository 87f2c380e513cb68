#pragma once
// Internal: the state behind the public calls, shared by the API files and
// read by the backends when a frame is executed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/shader_reflect.h"
#include "gfx/shader_registry.h"

namespace r6gfx::detail {

// Hands out indices; a released index comes back only after every never-used
// one was handed out, and only after the frame that released it, so a stale
// handle is caught for as long as possible.
class HandlePool {
 public:
  void reset(uint16_t capacity);
  uint16_t alloc();  // kInvalidHandle when full
  void release(uint16_t idx);
  void commitReleases();
  bool alive(uint16_t idx) const { return idx < alive_.size() && alive_[idx]; }
  uint16_t capacity() const { return capacity_; }
  uint16_t highWater() const { return next_; }

 private:
  std::vector<uint8_t> alive_;
  std::deque<uint16_t> free_;
  std::vector<uint16_t> pending_;
  uint16_t next_ = 0;
  uint16_t capacity_ = 0;
};

enum class ResourceKind : uint8_t {
  VertexBuffer, IndexBuffer, DynamicVertexBuffer, DynamicIndexBuffer,
  Shader, Program, Texture, FrameBuffer, Uniform, Count
};
const char* resourceKindName(ResourceKind kind);

enum class StreamSource : uint8_t { None, Static, Dynamic, Transient };

struct TextureRec {
  uint16_t width = 0, height = 0, layers = 1;
  uint8_t mips = 1;
  TextureFormat format = TextureFormat::RGBA8;
  uint64_t flags = 0;
  uint16_t frameBuffers = 0;  // live frame buffers using it
  uint16_t owner = kInvalidHandle;  // frame buffer that destroys it
};

// Sampled as a 2D array: several layers, or one with the array flag.
inline bool isArrayTexture(const TextureRec& t) {
  return t.layers > 1 || (t.flags & kTextureArray) != 0;
}

struct BufferRec {
  uint32_t size = 0;   // bytes
  uint32_t count = 0;  // vertices or indices
  uint16_t layout = kInvalidHandle;
  bool index32 = false;
};

struct ShaderRec {
  std::string name;
  ShaderStage stage = ShaderStage::Vertex;
  const ShaderSource* source = nullptr;
  std::vector<UniformDecl> uniforms;
};

struct ProgramUniform {
  std::string name;
  UniformType type = UniformType::Vec4;
  uint16_t num = 1;
  uint16_t handle = kInvalidHandle;  // resolved by name
  SamplerKind samplerKind = SamplerKind::None;
};

struct ProgramRec {
  uint16_t vs = kInvalidHandle, fs = kInvalidHandle;
  bool destroyShaders = false;
  std::string name;                       // "vs_ui + fs_ui"
  std::vector<ProgramUniform> uniforms;   // vec4 and mat4 ones the program reads
  std::vector<ProgramUniform> samplers;
  uint8_t predefined = 0;                 // bit per Predefined
  // Its clip position is u_modelViewProj times the vertex position (the
  // renderer's own 2D vertex shaders), so its screen rectangle can be known.
  bool flat = false;
  uint32_t resolvedGeneration = 0;
};

struct UniformRec {
  std::string name;
  UniformType type = UniformType::Vec4;
  uint16_t num = 1;
  uint32_t refs = 0;
  bool set = false;
  std::vector<uint8_t> value;
  uint32_t poolOffset = 0;  // this frame's copy of value
};

struct FrameBufferRec {
  uint8_t num = 0;
  uint16_t textures[2] = {kInvalidHandle, kInvalidHandle};
  uint16_t width = 0, height = 0;
  bool ownsTextures = false;
};

struct ViewRec {
  uint16_t x = 0, y = 0, width = 0, height = 0;
  uint16_t clearFlags = kClearNone;
  uint32_t clearRgba = 0x000000FF;
  float clearDepth = 1.0f;
  uint8_t clearStencil = 0;
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float proj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ViewMode mode = ViewMode::Default;
  uint16_t frameBuffer = kInvalidHandle;
};

struct Binding {
  uint16_t sampler = kInvalidHandle;
  uint16_t texture = kInvalidHandle;
  uint32_t flags = kSamplerFromTexture;
};

constexpr uint32_t kNoTransform = 0xFFFFFFFFu;
constexpr uint32_t kNoValue = 0xFFFFFFFFu;

struct DrawCall {
  uint64_t state = kStateDefault;
  uint32_t depth = 0;
  uint32_t transform = kNoTransform;  // float index into Frame::matrices
  uint32_t uniformBegin = 0;          // program's uniform values: Frame::uniformRefs
  uint32_t logBegin = 0, logEnd = 0;  // setUniform calls since the previous submit
  uint32_t startVertex = 0, numVertices = 0;
  uint32_t firstIndex = 0, numIndices = 0;
  uint16_t vertexHandle = kInvalidHandle;
  uint16_t indexHandle = kInvalidHandle;
  uint16_t layout = kInvalidHandle;
  uint16_t program = kInvalidHandle;
  uint16_t scissor[4] = {0, 0, 0, 0};
  StreamSource vertexSource = StreamSource::None;
  StreamSource indexSource = StreamSource::None;
  bool index32 = false;
  bool hasScissor = false;
  uint8_t view = 0;
  uint8_t stageMask = 0;
  Binding bindings[kMaxTextureStages];
};

struct UniformWrite {
  uint16_t handle;
  uint16_t num;
  uint32_t offset;  // into Frame::uniformPool
};

struct Frame {
  std::vector<DrawCall> draws;
  std::vector<float> matrices;
  std::vector<uint8_t> uniformPool;
  std::vector<uint32_t> uniformRefs;
  std::vector<UniformWrite> uniformLog;
  std::vector<uint8_t> transientVb;
  std::vector<uint8_t> transientIb;
  uint32_t transientVbUsed = 0;
  uint32_t transientIbUsed = 0;
  // transientVbUsed is vbSteps whole vertices of vbStride bytes (when
  // vbStride is not 0): the next vertices of that stride start there
  // without a division.
  uint32_t vbStride = 0;
  uint32_t vbSteps = 0;
  bool touched[kMaxViews] = {};
  bool dropWarned = false;
};

struct DebugText {
  bool enabled = false;
  uint16_t cols = 0, rows = 0;
  std::vector<uint16_t> cells;  // character | attribute << 8
  uint64_t changes = 0;         // counts every write to cells
  void resize(uint32_t width, uint32_t height);
};

class Backend;

struct Context {
  bool running = false;
  Init desc;
  Caps caps;
  Stats stats;
  uint32_t frameNumber = 0;
  uint32_t width = 0, height = 0, resetFlags = 0;
  std::unique_ptr<Backend> backend;
  std::string lastError;
  uint32_t misuses = 0;
  int64_t lastFrameStart = 0;

  HandlePool pools[size_t(ResourceKind::Count)];
  std::vector<TextureRec> textures;
  std::vector<BufferRec> buffers[4];  // by ResourceKind up to DynamicIndexBuffer
  std::vector<ShaderRec> shaders;
  std::vector<ProgramRec> programs;
  std::vector<UniformRec> uniforms;
  std::vector<FrameBufferRec> frameBuffers;
  std::unordered_map<std::string, uint16_t> uniformByName;
  uint32_t uniformGeneration = 1;
  std::vector<std::pair<ResourceKind, uint16_t>> pendingDestroys;
  std::vector<uint16_t> pendingMips;  // textures whose mips follow this frame's views

  std::vector<VertexLayout> layouts;
  uint16_t lastLayout = kInvalidHandle;

  ViewRec views[kMaxViews];
  ViewId viewAtRank[kMaxViews];
  uint8_t rankOfView[kMaxViews];

  Frame frame;
  DrawCall pending;
  uint32_t logMark = 0;
  DebugText debugText;
  uint32_t liveMemoryBlocks = 0;
  std::vector<std::string> shutdownLeaks;

  HandlePool& pool(ResourceKind kind) { return pools[size_t(kind)]; }
  bool alive(ResourceKind kind, uint16_t idx) const { return pools[size_t(kind)].alive(idx); }
};

// The one context, made on first use. Every call of the interface asks for
// it, so the usual case is a load.
extern Context* gContext;
Context& ctxFirst();
inline Context& ctx() { return gContext ? *gContext : ctxFirst(); }

// A caught misuse: counted, logged, kept as lastError; stops the program when
// the init asked for it (debug builds).
void misuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An ordinary failure (unsupported format, compile error): logged and kept.
void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Checks a handle that must name a live resource; "none" passes only when
// allowNone is set. Reports a misuse naming the call otherwise.
bool checkHandleSlow(ResourceKind kind, uint16_t idx, const char* call, bool allowNone);
inline bool checkHandle(ResourceKind kind, uint16_t idx, const char* call, bool allowNone = false) {
  const Context& c = ctx();
  // A live handle passes without a call; the rest is sorted out and reported there.
  if (c.running && idx != kInvalidHandle && c.alive(kind, idx)) return true;
  return checkHandleSlow(kind, idx, call, allowNone);
}

// Whether two layouts describe the same vertex: every field compared, in
// whole words (the layout is plain bytes up to the end of normalized).
inline bool sameLayout(const VertexLayout& a, const VertexLayout& b) {
  static_assert(std::is_standard_layout_v<VertexLayout> &&
                std::is_trivially_copyable_v<VertexLayout>);
  constexpr size_t kBytes = offsetof(VertexLayout, normalized) + sizeof(VertexLayout::normalized);
  static_assert(kBytes >= 8 && offsetof(VertexLayout, hash) == 0);
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  uint64_t differ = 0;
  auto word = [&](size_t at) {
    uint64_t x, y;
    std::memcpy(&x, pa + at, 8);
    std::memcpy(&y, pb + at, 8);
    differ |= x ^ y;
  };
  for (size_t at = 0; at + 8 <= kBytes; at += 8) word(at);
  if (kBytes % 8 != 0) word(kBytes - 8);  // the tail, overlapping the last whole word
  return differ == 0;
}

uint16_t layoutIdSlow(const VertexLayout& layout);
// Registers a finished layout and returns its id (kInvalidHandle when the
// layout was never ended). Draws mostly repeat the last layout: that one is
// checked here without a call.
inline uint16_t layoutId(const VertexLayout& layout) {
  const Context& c = ctx();
  // Only finished layouts are kept, so a match is one.
  if (c.lastLayout < c.layouts.size() && sameLayout(c.layouts[c.lastLayout], layout)) {
    return c.lastLayout;
  }
  return layoutIdSlow(layout);
}

void freeMemory(const Memory* mem);
uint32_t uniformElementSize(UniformType type);

void resolveProgramSlow(ProgramRec& program);
// Resolves the program's uniform names to handles when uniforms changed.
inline void resolveProgram(ProgramRec& program) {
  if (program.resolvedGeneration != ctx().uniformGeneration) resolveProgramSlow(program);
}

}  // namespace r6gfx::detail
