#pragma once
// The rendering layer: views, resources, draw submission and frames over one
// of two backends (OpenGL 3.3 core, or a recorder for tests). Single-threaded:
// every call comes from the thread that called init.
//
// Sections: handles; formats and flags (texture, render state, blending);
// start-up records, caps and stats; memory blocks and transient buffers;
// lifecycle; debug text; buffers; shaders and programs; textures; frame
// buffers; uniforms; views; draw state and submission.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/vertex_layout.h"

namespace r6gfx {

constexpr uint16_t kInvalidHandle = 0xFFFF;

// A 16-bit handle; 0xFFFF is none. Releasing a resource does not touch the
// caller's copy: callers set it back to none themselves.
template <class Tag>
struct Handle {
  uint16_t idx = kInvalidHandle;
  friend bool operator==(Handle, Handle) = default;
};
template <class Tag>
constexpr bool isValid(Handle<Tag> h) {
  return h.idx != kInvalidHandle;
}

using TextureHandle = Handle<struct TextureTag>;
using FrameBufferHandle = Handle<struct FrameBufferTag>;
using VertexBufferHandle = Handle<struct VertexBufferTag>;
using IndexBufferHandle = Handle<struct IndexBufferTag>;
using DynamicVertexBufferHandle = Handle<struct DynamicVertexBufferTag>;
using DynamicIndexBufferHandle = Handle<struct DynamicIndexBufferTag>;
using ShaderHandle = Handle<struct ShaderTag>;
using ProgramHandle = Handle<struct ProgramTag>;
using UniformHandle = Handle<struct UniformTag>;

using ViewId = uint16_t;
constexpr ViewId kMaxViews = 16;
constexpr uint8_t kMaxTextureStages = 8;

enum class RendererType : uint8_t { Recording, OpenGL, Count };

enum class TextureFormat : uint8_t {
  BC1, BC2, BC3, BC4, BC5, BC7,
  ETC1, ETC2, ETC2A, ETC2A1,
  ASTC4x4, ASTC5x4, ASTC5x5, ASTC6x5, ASTC6x6, ASTC8x5, ASTC8x6, ASTC8x8,
  ASTC10x5, ASTC10x6, ASTC10x8, ASTC10x10, ASTC12x10, ASTC12x12,
  R8, RG8, RGBA8, BGRA8, RGBA32F,
  D16, D24S8,
  Count
};

enum class UniformType : uint8_t { Sampler, Vec4, Mat4, Count };
enum class ViewMode : uint8_t { Default, Sequential, DepthAscending, DepthDescending };

// Texture creation flags: sampler bits in the low 32 bits (also usable as a
// per-draw override in setTexture), render-target bits above.
constexpr uint64_t kTextureNone = 0;
constexpr uint64_t kSamplerNone = 0;  // linear filtering, repeat
constexpr uint64_t kSamplerUMirror = 1u << 0;
constexpr uint64_t kSamplerUClamp = 1u << 1;
constexpr uint64_t kSamplerVMirror = 1u << 2;
constexpr uint64_t kSamplerVClamp = 1u << 3;
constexpr uint64_t kSamplerWMirror = 1u << 4;
constexpr uint64_t kSamplerWClamp = 1u << 5;
constexpr uint64_t kSamplerMinPoint = 1u << 6;
constexpr uint64_t kSamplerMinAnisotropic = 1u << 7;
constexpr uint64_t kSamplerMagPoint = 1u << 8;
constexpr uint64_t kSamplerMagAnisotropic = 1u << 9;
constexpr uint64_t kSamplerMipPoint = 1u << 10;
constexpr uint64_t kSamplerUvwClamp = kSamplerUClamp | kSamplerVClamp | kSamplerWClamp;
constexpr uint64_t kSamplerPoint = kSamplerMinPoint | kSamplerMagPoint | kSamplerMipPoint;
constexpr uint64_t kSamplerMask = 0x7FF;
constexpr uint64_t kTextureRt = uint64_t(1) << 32;
constexpr uint64_t kTextureRtMsaaX2 = uint64_t(2) << 32;
constexpr uint64_t kTextureRtMsaaX4 = uint64_t(3) << 32;
constexpr uint64_t kTextureRtMsaaShift = 32;
constexpr uint64_t kTextureRtMask = uint64_t(3) << 32;
constexpr uint64_t kTextureRtWriteOnly = uint64_t(1) << 34;
// A 2D array texture even with one layer (more than one layer always is one),
// for samplers declared as 2D arrays.
constexpr uint64_t kTextureArray = uint64_t(1) << 35;
// Passed to setTexture: sample with the texture's own sampler flags.
constexpr uint32_t kSamplerFromTexture = 0xFFFFFFFFu;

// Render state.
constexpr uint64_t kStateWriteR = 1u << 0;
constexpr uint64_t kStateWriteG = 1u << 1;
constexpr uint64_t kStateWriteB = 1u << 2;
constexpr uint64_t kStateWriteA = 1u << 3;
constexpr uint64_t kStateWriteZ = 1u << 4;
constexpr uint64_t kStateWriteRgb = kStateWriteR | kStateWriteG | kStateWriteB;
constexpr uint64_t kStateDepthTestShift = 8;
constexpr uint64_t kStateDepthTestMask = uint64_t(0xF) << 8;
constexpr uint64_t kStateDepthTestLess = uint64_t(1) << 8;
constexpr uint64_t kStateDepthTestLequal = uint64_t(2) << 8;
constexpr uint64_t kStateDepthTestEqual = uint64_t(3) << 8;
constexpr uint64_t kStateDepthTestGequal = uint64_t(4) << 8;
constexpr uint64_t kStateDepthTestGreater = uint64_t(5) << 8;
constexpr uint64_t kStateDepthTestNotEqual = uint64_t(6) << 8;
constexpr uint64_t kStateDepthTestNever = uint64_t(7) << 8;
constexpr uint64_t kStateDepthTestAlways = uint64_t(8) << 8;
constexpr uint64_t kStateBlendShift = 12;  // src rgb, dst rgb, src a, dst a: 4 bits each
constexpr uint64_t kStateBlendMask = uint64_t(0xFFFF) << 12;
constexpr uint64_t kStateBlendEquationShift = 28;  // rgb, alpha: 3 bits each
constexpr uint64_t kStateBlendEquationMask = uint64_t(0x3F) << 28;
constexpr uint64_t kStateCullShift = 36;
constexpr uint64_t kStateCullMask = uint64_t(3) << 36;
constexpr uint64_t kStateCullCw = uint64_t(1) << 36;
constexpr uint64_t kStateCullCcw = uint64_t(2) << 36;
constexpr uint64_t kStatePrimitiveShift = 40;
constexpr uint64_t kStatePrimitiveMask = uint64_t(7) << 40;
constexpr uint64_t kStatePtTriStrip = uint64_t(1) << 40;
constexpr uint64_t kStatePtLines = uint64_t(2) << 40;
constexpr uint64_t kStatePtLineStrip = uint64_t(3) << 40;
constexpr uint64_t kStatePtPoints = uint64_t(4) << 40;
constexpr uint64_t kStateMsaa = uint64_t(1) << 48;
constexpr uint64_t kStateNone = 0;
constexpr uint64_t kStateDefault =
    kStateWriteRgb | kStateWriteA | kStateWriteZ | kStateDepthTestLess | kStateCullCw | kStateMsaa;

// Blend factors and equations for the helpers below.
constexpr uint64_t kBlendZero = 1, kBlendOne = 2, kBlendSrcColor = 3, kBlendInvSrcColor = 4,
                   kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6, kBlendDstAlpha = 7,
                   kBlendInvDstAlpha = 8, kBlendDstColor = 9, kBlendInvDstColor = 10,
                   kBlendSrcAlphaSat = 11;
constexpr uint64_t kBlendEquationAdd = 0, kBlendEquationSub = 1, kBlendEquationRevSub = 2,
                   kBlendEquationMin = 3, kBlendEquationMax = 4;

constexpr uint64_t stateBlendFuncSeparate(uint64_t srcRgb, uint64_t dstRgb, uint64_t srcA,
                                          uint64_t dstA) {
  return (srcRgb | dstRgb << 4 | srcA << 8 | dstA << 12) << kStateBlendShift;
}
constexpr uint64_t stateBlendFunc(uint64_t src, uint64_t dst) {
  return stateBlendFuncSeparate(src, dst, src, dst);
}
constexpr uint64_t stateBlendEquationSeparate(uint64_t rgb, uint64_t alpha) {
  return (rgb | alpha << 3) << kStateBlendEquationShift;
}
constexpr uint64_t stateBlendEquation(uint64_t eq) { return stateBlendEquationSeparate(eq, eq); }

constexpr uint64_t kStateBlendAlpha = stateBlendFunc(kBlendSrcAlpha, kBlendInvSrcAlpha);
constexpr uint64_t kStateBlendScreen = stateBlendFunc(kBlendInvDstColor, kBlendOne);
constexpr uint64_t kStateBlendAdd = stateBlendFunc(kBlendOne, kBlendOne);

constexpr uint16_t kClearNone = 0, kClearColor = 1, kClearDepth = 2, kClearStencil = 4;

// What submit forgets afterwards. Uniform values always persist.
constexpr uint8_t kDiscardNone = 0, kDiscardBindings = 1, kDiscardIndexBuffer = 2,
                  kDiscardState = 4, kDiscardTransform = 8, kDiscardVertexStreams = 16,
                  kDiscardAll = 0xFF;

constexpr uint32_t kResetNone = 0, kResetVsync = 1, kResetMaxAnisotropy = 2;
constexpr uint32_t kDebugNone = 0, kDebugText = 1;
constexpr uint16_t kBufferNone = 0, kBufferIndex32 = 1;

// Per-format capability bits of Caps::formats.
constexpr uint16_t kCapsFormat2D = 1, kCapsFormatVertex = 2, kCapsFormatFrameBuffer = 4,
                   kCapsFormatMsaa = 8;

struct PlatformData {
  // Null: make a headless context (EGL surfaceless) that draws the back buffer
  // off screen. Otherwise the window whose GL 3.3 core context is current on
  // this thread; the back buffer is that context's default frame buffer.
  void* nativeWindow = nullptr;
  void* (*getProcAddress)(const char* name) = nullptr;  // null: EGL's
  void (*swapBuffers)(void* nativeWindow) = nullptr;    // called at the end of frame()
  void (*setSwapInterval)(void* nativeWindow, int interval) = nullptr;
};

struct Resolution {
  uint32_t width = 1280;
  uint32_t height = 720;
  uint32_t reset = kResetNone;
};

struct Limits {
  uint32_t transientVbSize = 6u << 20;
  uint32_t transientIbSize = 2u << 20;
  uint32_t maxDrawCalls = 65536;
};

struct Init {
  RendererType type = RendererType::OpenGL;
  PlatformData platformData;
  Resolution resolution;
  Limits limits;
  // Where the layer reports errors and notes; null writes to standard error.
  void (*log)(bool error, const char* text) = nullptr;
#ifdef NDEBUG
  bool abortOnMisuse = false;
#else
  bool abortOnMisuse = true;  // debug builds stop at the first misuse
#endif
};

struct Caps {
  RendererType rendererType = RendererType::Count;
  bool homogeneousDepth = false;  // clip-space depth runs -1..1
  bool originBottomLeft = false;  // render targets store their bottom row first
  uint32_t maxTextureSize = 0;
  uint32_t maxTextureLayers = 0;
  float maxAnisotropy = 1.0f;
  uint16_t formats[size_t(TextureFormat::Count)] = {};
  std::string device;  // the driver's name for the renderer (OpenGL's GL_RENDERER)
};

struct Stats {
  int64_t cpuTimeFrame = 0;  // between the last two frame() calls
  int64_t cpuTimeBegin = 0, cpuTimeEnd = 0, cpuTimerFreq = 0;  // the last frame()'s work
  int64_t gpuTimeBegin = 0, gpuTimeEnd = 0, gpuTimerFreq = 0;  // 0 frequency: unknown
  uint32_t numDraw = 0;      // draw calls issued last frame
  uint32_t numApiCalls = 0;  // backend calls made last frame (GL calls; 0 when recording)
  uint32_t width = 0, height = 0;  // back buffer
  uint32_t transientVbUsed = 0, transientIbUsed = 0;  // bytes, last frame
  uint32_t frames = 0;  // frame() calls completed since init
};

// A block of bytes handed to a create or update call, which takes it over.
struct Memory {
  uint8_t* data = nullptr;
  uint32_t size = 0;
};
const Memory* alloc(uint32_t size);
const Memory* copy(const void* data, uint32_t size);
// The data is only read during the call it is handed to.
const Memory* makeRef(const void* data, uint32_t size);

struct TransientVertexBuffer {
  uint8_t* data = nullptr;  // null when the allocation failed
  uint32_t size = 0;
  uint32_t startVertex = 0;
  uint16_t stride = 0;
  uint16_t layout = kInvalidHandle;
};

struct TransientIndexBuffer {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t startIndex = 0;
  bool isIndex16 = true;
};

// Lifecycle.
void renderFrame();  // no effect: the layer always runs on the caller's thread
bool init(const Init& desc, std::string& error);
void shutdown();
void reset(uint32_t width, uint32_t height, uint32_t flags = kResetNone);
uint32_t frame();
RendererType getRendererType();
const char* getRendererName(RendererType type);
const Caps* getCaps();
const Stats* getStats();
// The text of the last failure or misuse, and how many misuses were caught.
const std::string& lastError();
uint32_t misuseCount();
// One line per resource still alive (memory blocks handed out but never passed
// on included): empty when every handle was destroyed. shutdown() releases what
// is left and keeps its list for lastShutdownLeaks().
std::vector<std::string> liveResources();
const std::vector<std::string>& lastShutdownLeaks();

// Debug text overlay, drawn over the back buffer at the end of each frame in
// cells of 8 x 16 pixels. Low nibble of attr: text colour, high nibble:
// background (0 = none), from the 16-colour text palette. Persists until cleared.
void setDebug(uint32_t flags);
void dbgTextClear(uint8_t attr = 0, bool small = false);
void dbgTextPrintf(uint16_t x, uint16_t y, uint8_t attr, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Buffers.
VertexBufferHandle createVertexBuffer(const Memory* mem, const VertexLayout& layout,
                                      uint16_t flags = kBufferNone);
IndexBufferHandle createIndexBuffer(const Memory* mem, uint16_t flags = kBufferNone);
DynamicVertexBufferHandle createDynamicVertexBuffer(uint32_t num, const VertexLayout& layout,
                                                    uint16_t flags = kBufferNone);
DynamicIndexBufferHandle createDynamicIndexBuffer(uint32_t num, uint16_t flags = kBufferNone);
void update(DynamicVertexBufferHandle handle, uint32_t startVertex, const Memory* mem);
void update(DynamicIndexBufferHandle handle, uint32_t startIndex, const Memory* mem);
uint32_t getAvailTransientVertexBuffer(uint32_t num, const VertexLayout& layout);
uint32_t getAvailTransientIndexBuffer(uint32_t num, bool index32 = false);
void allocTransientVertexBuffer(TransientVertexBuffer* tvb, uint32_t num,
                                const VertexLayout& layout);
// The same where running out is expected: false, without a misuse, when the
// vertices do not fit (what getAvailTransientVertexBuffer would say).
bool tryAllocTransientVertexBuffer(TransientVertexBuffer* tvb, uint32_t num,
                                   const VertexLayout& layout);
void allocTransientIndexBuffer(TransientIndexBuffer* tib, uint32_t num, bool index32 = false);

// Shaders come from the embedded sources by name ("vs_ui", "fs_ui", ...).
ShaderHandle createShader(const char* name);
// With destroyShaders the program destroys its two shaders when destroyed.
ProgramHandle createProgram(ShaderHandle vsh, ShaderHandle fsh, bool destroyShaders = false);
// Both shaders by name, destroyed with the program.
ProgramHandle loadProgram(const char* vsName, const char* fsName, std::string& error);

// Textures. Data holds every layer, each with its mips from largest to
// smallest. Sampler bits of flags are the texture's own sampling.
TextureHandle createTexture2D(uint16_t width, uint16_t height, bool hasMips, uint16_t numLayers,
                              TextureFormat format, uint64_t flags = kTextureNone,
                              const Memory* mem = nullptr);
// pitch: bytes per row of mem; 0xFFFF means tightly packed rows.
void updateTexture2D(TextureHandle handle, uint16_t layer, uint8_t mip, uint16_t x, uint16_t y,
                     uint16_t width, uint16_t height, const Memory* mem, uint16_t pitch = 0xFFFF);

FrameBufferHandle createFrameBuffer(uint8_t num, const TextureHandle* attachments,
                                    bool destroyTextures = false);
FrameBufferHandle createFrameBuffer(uint16_t width, uint16_t height, TextureFormat format,
                                    uint64_t textureFlags = kSamplerUClamp | kSamplerVClamp);
TextureHandle getTexture(FrameBufferHandle handle, uint8_t attachment = 0);
// Fills a texture's smaller mips from its largest once this frame's views
// have run: for a render target drawn this frame, sampled from the next.
void generateMips(TextureHandle handle);

// Creating a name again returns the same handle; each create needs a destroy.
UniformHandle createUniform(const char* name, UniformType type, uint16_t num = 1);

void destroy(VertexBufferHandle handle);
void destroy(IndexBufferHandle handle);
void destroy(DynamicVertexBufferHandle handle);
void destroy(DynamicIndexBufferHandle handle);
void destroy(ShaderHandle handle);
void destroy(ProgramHandle handle);
void destroy(TextureHandle handle);
void destroy(FrameBufferHandle handle);
void destroy(UniformHandle handle);

// Views keep their settings from frame to frame. A rect of width or height 0
// covers the whole target.
void setViewRect(ViewId view, uint16_t x, uint16_t y, uint16_t width, uint16_t height);
void setViewClear(ViewId view, uint16_t flags, uint32_t rgba = 0x000000FF, float depth = 1.0f,
                  uint8_t stencil = 0);
// Null matrices are the identity.
void setViewTransform(ViewId view, const void* viewMtx, const void* projMtx);
void setViewMode(ViewId view, ViewMode mode);
void setViewFrameBuffer(ViewId view, FrameBufferHandle handle);  // none: the back buffer
// Views are processed in this order: position first + i holds order[i].
// A null order restores id order.
void setViewOrder(ViewId first = 0, uint16_t num = kMaxViews, const ViewId* order = nullptr);
// Makes the view take part in the frame (and so be cleared) without a draw.
void touch(ViewId view);
// Takes back what the view was given so far this frame, its draws and its
// touch: unless drawn on again, it is neither cleared nor drawn, and its
// target keeps what an earlier frame left there.
void dropView(ViewId view);

// Draw state, gathered until submit.
uint32_t setTransform(const void* mtx);
void setState(uint64_t state);
// Pixels of the target, origin top left; clipped to the view rect.
void setScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
void setVertexBuffer(uint8_t stream, VertexBufferHandle handle, uint32_t startVertex = 0,
                     uint32_t numVertices = UINT32_MAX);
void setVertexBuffer(uint8_t stream, DynamicVertexBufferHandle handle, uint32_t startVertex = 0,
                     uint32_t numVertices = UINT32_MAX);
void setVertexBuffer(uint8_t stream, const TransientVertexBuffer* tvb, uint32_t startVertex = 0,
                     uint32_t numVertices = UINT32_MAX);
void setIndexBuffer(IndexBufferHandle handle, uint32_t firstIndex = 0,
                    uint32_t numIndices = UINT32_MAX);
void setIndexBuffer(DynamicIndexBufferHandle handle, uint32_t firstIndex = 0,
                    uint32_t numIndices = UINT32_MAX);
void setIndexBuffer(const TransientIndexBuffer* tib, uint32_t firstIndex = 0,
                    uint32_t numIndices = UINT32_MAX);
// An invalid texture leaves the stage empty.
void setTexture(uint8_t stage, UniformHandle sampler, TextureHandle texture,
                uint32_t samplerFlags = kSamplerFromTexture);
void setUniform(UniformHandle handle, const void* value, uint16_t num = 1);
void submit(ViewId view, ProgramHandle program, uint32_t depth = 0,
            uint8_t discardFlags = kDiscardAll);
void discard(uint8_t flags = kDiscardAll);

}  // namespace r6gfx
