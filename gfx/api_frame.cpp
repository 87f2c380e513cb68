// Lifecycle, frames, caps, statistics, debug text, memory blocks, read-back.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/monotonic_clock.h"
#include "gfx/backend.h"
#include "gfx/readback.h"
#include "gfx/render_state.h"
#include "gfx/texture_format.h"

namespace r6gfx {

using namespace detail;

namespace {

// Indexed by ResourceKind, so the rows must follow the order of the enum. init() sizes both the
// handle pools and the record arrays from this table, which keeps an index from a pool inside its
// array.
constexpr uint16_t kCapacity[size_t(ResourceKind::Count)] = {
    4096, 4096, 4096, 4096,  // vertex, index, dynamic vertex, dynamic index buffers
    512, 512,                // shaders, programs
    4096, 128,               // textures, frame buffers
    512};                    // uniforms

// Starts with rank equal to view id. frame() shifts the rank into the top four bits of its sort
// key, so a rank has to stay below 16 to survive there.
void ResetViews(Context& c) {
  for (ViewId v = 0; v < kMaxViews; ++v) {
    c.views[v] = ViewRec();
    c.viewAtRank[v] = v;
    c.rankOfView[v] = uint8_t(v);
  }
}

// Rewinds the per-frame lists and counters but leaves the transient buffers allocated. init() runs
// it last, once the uniform records exist, and frame() runs it after the submitted draws have used
// the data.
void ClearFrame(Context& c) {
  Frame& f = c.frame;
  f.draws.clear();
  f.matrices.clear();
  f.uniformRefs.clear();
  f.uniformLog.clear();
  f.transientVbUsed = 0;
  f.transientIbUsed = 0;
  f.vbStride = 0;
  f.vbSteps = 0;
  std::fill(std::begin(f.touched), std::end(f.touched), false);
  f.dropWarned = false;
  c.logMark = 0;
  // Each uniform's value starts the frame as its first pool entry.
  f.uniformPool.clear();
  // highWater() bounds the indices worth scanning, so slots that were not handed out are skipped.
  const size_t made = std::min<size_t>(c.uniforms.size(), c.pool(ResourceKind::Uniform).highWater());
  for (size_t i = 0; i < made; ++i) {
    UniformRec& u = c.uniforms[i];
    if (!c.alive(ResourceKind::Uniform, uint16_t(i)) || !u.set) continue;
    // Offsets count pool elements: if the first set uniform has 16 of them, it gets offset 0 and
    // the next one offset 16.
    u.poolOffset = uint32_t(f.uniformPool.size());
    f.uniformPool.insert(f.uniformPool.end(), u.value.begin(), u.value.end());
  }
  // Streams of the last frame's transient buffers must not carry over.
  if (c.pending.vertexSource == StreamSource::Transient) c.pending.vertexSource = StreamSource::None;
  if (c.pending.indexSource == StreamSource::Transient) c.pending.indexSource = StreamSource::None;
}

void ReleaseNow(Context& c, ResourceKind kind, uint16_t idx);

// Carries out the destroys queued during the frame. The pools commit their releases after the
// queue is drained and the records are reset.
void ReleasePending(Context& c) {
  // Destroying a frame buffer may queue its textures: loop until stable.
  while (!c.pendingDestroys.empty()) {
    // The list is moved out first, because an entry appended to pendingDestroys during the loop
    // could invalidate its iterators. The clear() then gives the moved-from list a known empty
    // state.
    auto list = std::move(c.pendingDestroys);
    c.pendingDestroys.clear();
    for (auto [kind, idx] : list) ReleaseNow(c, kind, idx);
  }
  for (HandlePool& p : c.pools) p.commitReleases();
}

void ReleaseNow(Context& c, ResourceKind kind, uint16_t idx) {
  c.backend->destroy(kind, idx);
  switch (kind) {
    case ResourceKind::Texture: c.textures[idx] = TextureRec(); break;
    case ResourceKind::Shader: c.shaders[idx] = ShaderRec(); break;
    case ResourceKind::Program: c.programs[idx] = ProgramRec(); break;
    case ResourceKind::FrameBuffer: c.frameBuffers[idx] = FrameBufferRec(); break;
    case ResourceKind::Uniform: c.uniforms[idx] = UniformRec(); break;
    // What remains are the four buffer kinds, whose enum values index c.buffers directly.
    default: c.buffers[size_t(kind)][idx] = BufferRec(); break;
  }
}

// Reads the record, so it has to run before ReleaseNow resets it. Names too long for the 256-byte
// buffer are cut off by snprintf.
std::string Describe(const Context& c, ResourceKind kind, uint16_t idx) {
  char text[256];
  switch (kind) {
    case ResourceKind::Texture: {
      const TextureRec& t = c.textures[idx];
      std::snprintf(text, sizeof text, "texture %u (%ux%u %s)", idx, t.width, t.height,
                    formatName(t.format));
      break;
    }
    case ResourceKind::Shader:
      std::snprintf(text, sizeof text, "shader %u (%s)", idx, c.shaders[idx].name.c_str());
      break;
    case ResourceKind::Program:
      std::snprintf(text, sizeof text, "program %u (%s)", idx, c.programs[idx].name.c_str());
      break;
    case ResourceKind::Uniform:
      std::snprintf(text, sizeof text, "uniform %u (%s)", idx, c.uniforms[idx].name.c_str());
      break;
    case ResourceKind::FrameBuffer:
      std::snprintf(text, sizeof text, "frame buffer %u (%ux%u)", idx, c.frameBuffers[idx].width,
                    c.frameBuffers[idx].height);
      break;
    default:
      std::snprintf(text, sizeof text, "%s %u (%u bytes)", resourceKindName(kind), idx,
                    c.buffers[size_t(kind)][idx].size);
      break;
  }
  return text;
}

}  // namespace

// Has no work to do, since frame() hands the draws to the backend itself.
void renderFrame() {}

// Returns false with a reason in error and leaves running unset on failure. That flag is raised
// near the end, once the backend, pools, records and frame storage are in place.
bool init(const Init& desc, std::string& error) {
  Context& c = ctx();
  if (c.running) {
    error = "the renderer is already running";
    return false;
  }
  // From here on even a failed call has replaced the description, caps, stats and last error. A
  // call while already running returns above and leaves them alone.
  c.desc = desc;
  c.caps = Caps();
  c.stats = Stats();
  c.lastError.clear();
  if (desc.resolution.width == 0 || desc.resolution.height == 0) {
    error = "resolution must not be empty";
    return false;
  }
  switch (desc.type) {
    case RendererType::Recording: c.backend = makeRecordingBackend(); break;
    case RendererType::OpenGL: c.backend = makeGlBackend(); break;
    default: error = "unknown renderer type"; return false;
  }
  // The backend gets c.caps to fill in, so the renderer type is stamped on afterwards. A backend
  // that fails is dropped at once.
  if (!c.backend->init(desc, c.caps, error)) {
    c.backend.reset();
    return false;
  }
  c.caps.rendererType = desc.type;
  c.width = desc.resolution.width;
  c.height = desc.resolution.height;
  c.resetFlags = desc.resolution.reset;
  for (size_t k = 0; k < size_t(ResourceKind::Count); ++k) c.pools[k].reset(kCapacity[k]);
  c.textures.assign(kCapacity[size_t(ResourceKind::Texture)], TextureRec());
  for (size_t k = 0; k < 4; ++k) c.buffers[k].assign(kCapacity[k], BufferRec());
  c.shaders.assign(kCapacity[size_t(ResourceKind::Shader)], ShaderRec());
  c.programs.assign(kCapacity[size_t(ResourceKind::Program)], ProgramRec());
  c.uniforms.assign(kCapacity[size_t(ResourceKind::Uniform)], UniformRec());
  c.frameBuffers.assign(kCapacity[size_t(ResourceKind::FrameBuffer)], FrameBufferRec());
  c.uniformByName.clear();
  c.pendingDestroys.clear();
  c.pendingMips.clear();
  c.layouts.clear();
  c.lastLayout = kInvalidHandle;
  ResetViews(c);
  c.frame = Frame();
  // Allocated at full size once; later frames rewind the used counters and reuse the storage.
  c.frame.transientVb.assign(desc.limits.transientVbSize, 0);
  c.frame.transientIb.assign(desc.limits.transientIbSize, 0);
  // Reserves at most 16384 draws up front: a limit of 60000 still reserves 16384, and the list can
  // grow beyond that.
  c.frame.draws.reserve(std::min<uint32_t>(desc.limits.maxDrawCalls, 16384));
  c.pending = DrawCall();
  c.debugText = DebugText();
  c.debugText.resize(c.width, c.height);
  c.frameNumber = 0;
  c.misuses = 0;
  c.lastFrameStart = 0;
  c.running = true;
  c.stats.width = c.width;
  c.stats.height = c.height;
  ClearFrame(c);
  return true;
}

// Memory blocks are counted outside the running check, so blocks that were not handed on are still
// reported after shutdown().
std::vector<std::string> liveResources() {
  Context& c = ctx();
  std::vector<std::string> out;
  if (c.running) {
    for (size_t k = 0; k < size_t(ResourceKind::Count); ++k) {
      for (uint16_t i = 0; i < c.pools[k].highWater(); ++i) {
        if (c.pools[k].alive(i)) out.push_back(Describe(c, ResourceKind(k), i));
      }
    }
  }
  if (c.liveMemoryBlocks > 0) {
    out.push_back(std::to_string(c.liveMemoryBlocks) + " memory blocks never handed on");
  }
  return out;
}

// Holds the result of the last shutdown() that found the renderer running; init() does not clear
// it.
const std::vector<std::string>& lastShutdownLeaks() { return ctx().shutdownLeaks; }

// The leak list is taken first, because the loop below releases every live handle. The backend is
// shut down after ReleasePending, which still calls it to destroy objects. A second call does
// nothing.
void shutdown() {
  Context& c = ctx();
  if (!c.running) return;
  c.shutdownLeaks = liveResources();
  if (!c.shutdownLeaks.empty()) {
    note("%zu objects still alive at shutdown, released now", c.shutdownLeaks.size());
  }
  // Frame buffers first, so that their textures are free to go.
  for (ResourceKind kind : {ResourceKind::FrameBuffer, ResourceKind::Program, ResourceKind::Shader,
                            ResourceKind::Texture, ResourceKind::Uniform, ResourceKind::VertexBuffer,
                            ResourceKind::IndexBuffer, ResourceKind::DynamicVertexBuffer,
                            ResourceKind::DynamicIndexBuffer}) {
    HandlePool& p = c.pool(kind);
    for (uint16_t i = 0; i < p.highWater(); ++i) {
      if (p.alive(i)) {
        p.release(i);
        c.pendingDestroys.emplace_back(kind, i);
      }
    }
  }
  // Also carries out destroys that were queued earlier and were still waiting for a frame.
  ReleasePending(c);
  c.backend->shutdown();
  c.backend.reset();
  c.running = false;
  c.frame = Frame();
  c.textures.clear();
  c.programs.clear();
  c.shaders.clear();
  c.uniforms.clear();
  c.frameBuffers.clear();
  for (auto& b : c.buffers) b.clear();
  c.layouts.clear();
  c.uniformByName.clear();
}

// A refused call keeps the old size. The stats show the new size from the next frame() on.
void reset(uint32_t width, uint32_t height, uint32_t flags) {
  Context& c = ctx();
  if (!c.running) {
    misuse("reset: the renderer is not running");
    return;
  }
  if (width == 0 || height == 0) {
    misuse("reset: size %ux%u is empty", width, height);
    return;
  }
  c.width = width;
  c.height = height;
  c.resetFlags = flags;
  c.backend->reset(width, height, flags);
  c.debugText.resize(width, height);
}

// Sorts the recorded draws, submits them, builds queued mips, fills the stats, and then releases
// destroyed objects and clears the frame. Returns the number of frames finished, so the first call
// gives 1, and 0 means the renderer is not running.
uint32_t frame() {
  Context& c = ctx();
  if (!c.running) {
    misuse("frame: the renderer is not running");
    return 0;
  }
  const int64_t begin = r6m::MonotonicNs();
  Frame& f = c.frame;
  // Sort key: view rank, then depth (depth modes only), then submission order.
  static std::vector<uint64_t> keys;
  // Static, like keys, so the capacity carries over between frames. Two threads must therefore not
  // be in frame() at once.
  static std::vector<uint32_t> order;
  const uint32_t n = uint32_t(f.draws.size());
  keys.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const DrawCall& d = f.draws[i];
    uint64_t depthKey = 0;
    const ViewMode mode = c.views[d.view].mode;
    if (mode == ViewMode::DepthAscending) depthKey = d.depth;
    // The complement reverses the order: as 32-bit values, depth 5 becomes 0xFFFFFFFA and depth 1
    // becomes 0xFFFFFFFE, so the larger depth sorts first.
    if (mode == ViewMode::DepthDescending) depthKey = ~d.depth;
    // Rank 2, depth 5 and draw 3 give 0x2000000050000003. The draw index makes each key unique, so
    // std::sort keeps submission order for equal depths although it is not stable. The index has
    // 28 bits, room for 268435456 draws.
    keys[i] = uint64_t(c.rankOfView[d.view]) << 60 | depthKey << 28 | i;
  }
  // The linear check spares the sort when the draws were already recorded in order.
  if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
  order.resize(n);
  for (uint32_t i = 0; i < n; ++i) order[i] = uint32_t(keys[i] & 0x0FFFFFFF);

  // Has to come before submit, because draws can take their vertices and indices from these
  // buffers.
  c.backend->keepTransient(f.transientVb, f.transientIb);
  const uint32_t draws = c.backend->submit(c, order);
  // Runs after submit, so mips are built from what this frame drew, and before ReleasePending, so
  // a texture destroyed this frame still has its record.
  for (uint16_t idx : c.pendingMips) c.backend->generateMips(idx, c.textures[idx]);
  c.pendingMips.clear();

  const int64_t end = r6m::MonotonicNs();
  Stats& s = c.stats;
  // Measures from the start of one frame to the start of the next: starts at 1000000 and 17000000
  // ns give 16000000. The first frame has no predecessor and reports 0.
  s.cpuTimeFrame = c.lastFrameStart ? begin - c.lastFrameStart : 0;
  c.lastFrameStart = begin;
  s.cpuTimeBegin = begin;
  s.cpuTimeEnd = end;
  s.cpuTimerFreq = 1000000000;
  c.backend->gpuTime(s.gpuTimeEnd, s.gpuTimerFreq);
  s.gpuTimeBegin = 0;
  s.numDraw = draws;
  s.numApiCalls = c.backend->apiCalls();
  s.width = c.width;
  s.height = c.height;
  s.transientVbUsed = f.transientVbUsed;
  s.transientIbUsed = f.transientIbUsed;
  s.frames = c.frameNumber + 1;

  // Destroyed objects go here, after the draws that may still use them.
  ReleasePending(c);
  ClearFrame(c);
  return ++c.frameNumber;
}

// The caps keep the last type after shutdown(), hence the test for running.
RendererType getRendererType() { return ctx().running ? ctx().caps.rendererType : RendererType::Count; }

const char* getRendererName(RendererType type) {
  switch (type) {
    case RendererType::Recording: return "Recording";
    case RendererType::OpenGL: return "OpenGL";
    default: return "none";
  }
}

const Caps* getCaps() { return &ctx().caps; }
// Points into the context: the address stays the same while frame() rewrites the values.
const Stats* getStats() { return &ctx().stats; }
const std::string& lastError() { return ctx().lastError; }
uint32_t misuseCount() { return ctx().misuses; }

void setDebug(uint32_t flags) { ctx().debugText.enabled = (flags & kDebugText) != 0; }

// A cell holds the character in the low byte and the attribute in the high byte, so a blank with
// attribute 0x0F is 0x0F20.
void dbgTextClear(uint8_t attr, bool) {
  DebugText& t = ctx().debugText;
  std::fill(t.cells.begin(), t.cells.end(), uint16_t(' ' | attr << 8));
  ++t.changes;
}

// Text is cut at the right edge without wrapping, and at 1023 characters by the buffer. A start
// outside the grid writes nothing.
void dbgTextPrintf(uint16_t x, uint16_t y, uint8_t attr, const char* format, ...) {
  DebugText& t = ctx().debugText;
  if (y >= t.rows || x >= t.cols) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  uint16_t col = x;
  ++t.changes;
  for (const char* p = text; *p && col < t.cols; ++p, ++col) {
    // The cast to uint8_t keeps a negative char from being sign-extended over the attribute byte.
    t.cells[size_t(y) * t.cols + col] = uint16_t(uint8_t(*p) | attr << 8);
  }
}

// Header and data share one block, with the data right behind the header and left uninitialised.
// Returns null, with the block count unchanged, when memory runs out.
const Memory* alloc(uint32_t size) {
  uint8_t* block = new (std::nothrow) uint8_t[sizeof(Memory) + size];
  if (!block) return nullptr;
  Memory* mem = new (block) Memory();
  mem->data = block + sizeof(Memory);
  mem->size = size;
  ++ctx().liveMemoryBlocks;
  return mem;
}

const Memory* copy(const void* data, uint32_t size) {
  const Memory* mem = alloc(size);
  // With size 0 the copy is skipped, so data may then be null.
  if (mem && size) std::memcpy(mem->data, data, size);
  return mem;
}

// Allocates just the header and points it at the caller's bytes, which must stay valid until the
// call that takes the block has finished with them.
const Memory* makeRef(const void* data, uint32_t size) {
  uint8_t* block = new (std::nothrow) uint8_t[sizeof(Memory)];
  if (!block) return nullptr;
  Memory* mem = new (block) Memory();
  mem->data = static_cast<uint8_t*>(const_cast<void*>(data));
  mem->size = size;
  ++ctx().liveMemoryBlocks;
  return mem;
}

bool readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height,
                    std::string& error) {
  Context& c = ctx();
  if (!c.running) {
    error = "the renderer is not running";
    return false;
  }
  // The size is set before the backend is asked, so it is filled in even if the read fails.
  width = c.width;
  height = c.height;
  return c.backend->readBackBuffer(rgba, error);
}

// Queues the texture for the end of frame(), once however often it is asked for in a frame.
// Textures with a single mip or a compressed format are passed over silently.
void generateMips(TextureHandle handle) {
  Context& c = ctx();
  if (!checkHandle(ResourceKind::Texture, handle.idx, "generateMips")) return;
  const TextureRec& t = c.textures[handle.idx];
  if (t.mips < 2 || formatInfo(t.format).compressed) return;
  // A texture destroyed this frame goes after the frame: still there here.
  if (std::find(c.pendingMips.begin(), c.pendingMips.end(), handle.idx) == c.pendingMips.end()) {
    c.pendingMips.push_back(handle.idx);
  }
}

// Asks the backend at once, so draws still waiting for frame() are not in the result.
bool readTexture(TextureHandle handle, uint8_t mip, std::vector<uint8_t>& data,
                 std::string& error) {
  Context& c = ctx();
  if (!checkHandle(ResourceKind::Texture, handle.idx, "readTexture")) {
    error = c.lastError;
    return false;
  }
  const TextureRec& t = c.textures[handle.idx];
  if (mip >= t.mips) {
    error = "texture has no mip " + std::to_string(mip);
    return false;
  }
  return c.backend->readTexture(handle.idx, t, mip, data, error);
}

}  // namespace r6gfx
