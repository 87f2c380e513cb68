// Views, transient buffers and the gathering of draw state until submit.
#include <algorithm>
#include <bit>
#include <cstring>

#include "gfx/render_state.h"

namespace r6gfx {

using namespace detail;

namespace {

// Gathers a frame's draws and the state of its views. The set calls fill one pending draw in the
// shared context; submit checks it, adds view, program and uniform references, and appends a copy
// to the frame's list. discard then resets only the flagged parts, so the rest carries over to the
// next draw. Transient vertices and indices are cut one after another from the frame's fixed
// buffers, while matrices and uniform values go into growing pools that draws refer to by offset.
// Bad arguments that a call detects are reported through misuse and the call returns.
bool CheckView(ViewId view, const char* call) {
  if (!ctx().running) {
    misuse("%s: the renderer is not running", call);
    return false;
  }
  if (view >= kMaxViews) {
    misuse("%s: view %u is outside 0..%u", call, view, kMaxViews - 1);
    return false;
  }
  return true;
}

// Every textured draw asks for room and then takes it; one division each
// (the stride is no power of two).
struct Aligned {
  uint64_t start;  // value rounded up to a whole step
  uint64_t steps;  // start / step
};
Aligned AlignUp(uint32_t value, uint32_t step) {
  // Done in 64 bits so that adding step - 1 cannot wrap. With 100 bytes used and a step of 24,
  // steps is 5 and start 120. A step of 0 would divide by zero, so callers turn away empty layouts
  // first.
  const uint64_t steps = (uint64_t(value) + step - 1) / step;
  return {steps * step, steps};
}

// How many of num items of `size` bytes fit from `start` in `space`.
uint32_t FittingFrom(uint32_t num, uint64_t start, size_t space, uint32_t size) {
  // The usual case, where all items fit, needs no division.
  if (start + uint64_t(num) * size <= space) return num;
  // Rounding up can push `start` past the end, where the unsigned subtraction would wrap; that
  // case gives 0. With space 1000, start 960 and 3 items of 24 bytes, the 40 bytes left hold 1.
  return start >= space ? 0 : uint32_t((space - start) / size);
}

// How many of num items of `size` bytes fit from `used` (aligned up) in `space`.
uint32_t Fitting(uint32_t num, uint32_t used, size_t space, uint32_t size) {
  return FittingFrom(num, AlignUp(used, size).start, space, size);
}

// Where vertices of `stride` bytes start in the frame's transient space:
// right after the last ones when they were as wide (the usual case).
Aligned VertexStart(const Frame& f, uint32_t stride) {
  // Relies on AllocVertices storing the used bytes, the stride and the step count together: the
  // used bytes are then a multiple of that stride and need no rounding.
  if (stride == f.vbStride) return {f.transientVbUsed, f.vbSteps};
  return AlignUp(f.transientVbUsed, stride);
}

// Uniform values are mostly one vec4: compared without a call.
bool SameBytes(const void* a, const void* b, size_t bytes) {
  // Compares bits, not numbers: 0.0 and -0.0 count as different and a NaN equals its own copy,
  // which is what deciding about a new copy needs.
  if (bytes != 16) return std::memcmp(a, b, bytes) == 0;
  uint64_t x[2], y[2];
  // Copied into integers rather than read through a cast pointer, since the caller's value may be
  // unaligned.
  std::memcpy(x, a, 16);
  std::memcpy(y, b, 16);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}

}  // namespace

void setViewRect(ViewId view, uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
  if (!CheckView(view, "setViewRect")) return;
  ViewRec& v = ctx().views[view];
  v.x = x;
  v.y = y;
  v.width = width;
  v.height = height;
}

void setViewClear(ViewId view, uint16_t flags, uint32_t rgba, float depth, uint8_t stencil) {
  if (!CheckView(view, "setViewClear")) return;
  ViewRec& v = ctx().views[view];
  // Bits other than the three clear flags are dropped.
  v.clearFlags = flags & (kClearColor | kClearDepth | kClearStencil);
  // Depth buffers hold depth and stencil together: a depth-only clear makes the
  // driver keep the stencil by reading and writing back every sample. Nothing
  // keeps stencil from one frame to the next, so it is cleared along.
  if (v.clearFlags & kClearDepth) v.clearFlags |= kClearStencil;
  v.clearRgba = rgba;
  v.clearDepth = depth;
  v.clearStencil = stencil;
}

void setViewTransform(ViewId view, const void* viewMtx, const void* projMtx) {
  if (!CheckView(view, "setViewTransform")) return;
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ViewRec& v = ctx().views[view];
  // The matrices are copied, so the caller's memory is free again after the call; a null pointer
  // stands for the identity.
  std::memcpy(v.view, viewMtx ? viewMtx : kIdentity, sizeof v.view);
  std::memcpy(v.proj, projMtx ? projMtx : kIdentity, sizeof v.proj);
}

void setViewMode(ViewId view, ViewMode mode) {
  if (!CheckView(view, "setViewMode")) return;
  ctx().views[view].mode = mode;
}

void setViewFrameBuffer(ViewId view, FrameBufferHandle handle) {
  if (!CheckView(view, "setViewFrameBuffer")) return;
  if (!checkHandle(ResourceKind::FrameBuffer, handle.idx, "setViewFrameBuffer", true)) return;
  ctx().views[view].frameBuffer = handle.idx;
}

void setViewOrder(ViewId first, uint16_t num, const ViewId* order) {
  Context& c = ctx();
  if (!CheckView(first, "setViewOrder")) return;
  ViewId next[kMaxViews];
  // Without an `order` this identity is the result, which puts the views back in numeric order.
  for (ViewId i = 0; i < kMaxViews; ++i) next[i] = i;
  if (order) {
    // A given order changes only the places from `first` on and keeps the current ones elsewhere.
    // From the identity, first 2 with {3, 2} gives 0, 1, 3, 2, 4 and so on; {3, 4} is refused
    // because 4 would appear twice and 2 not at all.
    std::copy(std::begin(c.viewAtRank), std::end(c.viewAtRank), next);
    // Cut so that the writes stay inside the table; CheckView has made sure `first` is below
    // kMaxViews.
    const uint16_t count = uint16_t(std::min<uint32_t>(num, kMaxViews - first));
    for (uint16_t i = 0; i < count; ++i) next[first + i] = order[i];
  }
  // Every view must be processed exactly once.
  bool seen[kMaxViews] = {};
  // Checked on the local copy, so a refused order leaves the current one in force.
  for (ViewId i = 0; i < kMaxViews; ++i) {
    if (next[i] >= kMaxViews || seen[next[i]]) {
      misuse("setViewOrder: the order does not name each view once");
      return;
    }
    seen[next[i]] = true;
  }
  for (ViewId i = 0; i < kMaxViews; ++i) {
    c.viewAtRank[i] = next[i];
    // The inverse of the table above; the two must change together.
    c.rankOfView[next[i]] = uint8_t(i);
  }
}

void touch(ViewId view) {
  if (!CheckView(view, "touch")) return;
  ctx().frame.touched[view] = true;
}

void dropView(ViewId view) {
  if (!CheckView(view, "dropView")) return;
  // Takes back the touch and the draws the view got so far in this frame. The other draws keep
  // their order, and later submits to the view count as usual.
  Frame& f = ctx().frame;
  f.touched[view] = false;
  // Each draw keeps its matrices and uniform values by offset: the pools stay.
  std::erase_if(f.draws, [view](const DrawCall& d) { return d.view == view; });
}

uint32_t getAvailTransientVertexBuffer(uint32_t num, const VertexLayout& layout) {
  Context& c = ctx();
  // An empty layout answers 0 here, before its stride is used as a divisor.
  if (!c.running || layout.stride == 0) return 0;
  // Reserves nothing: the answer holds until the next vertex allocation, and is `num` itself when
  // all of them fit.
  return FittingFrom(num, VertexStart(c.frame, layout.stride).start, c.frame.transientVb.size(),
                     layout.stride);
}

uint32_t getAvailTransientIndexBuffer(uint32_t num, bool index32) {
  Context& c = ctx();
  if (!c.running) return 0;
  // Counted from the used bytes rounded up to the index width, exactly as
  // allocTransientIndexBuffer places them.
  return Fitting(num, c.frame.transientIbUsed, c.frame.transientIb.size(), index32 ? 4 : 2);
}

namespace {

// shortIsMisuse: whether no room is the caller's fault. Where it is not,
// what getAvailTransientVertexBuffer answers 0 to (no renderer, an empty
// layout, a full frame) fails quietly.
bool AllocVertices(TransientVertexBuffer* tvb, uint32_t num, const VertexLayout& layout,
                   bool shortIsMisuse) {
  const char* call = "allocTransientVertexBuffer";
  // Past this check the result is reset first, so a failed call cannot leave an earlier allocation
  // in it.
  if (!tvb) return false;
  *tvb = TransientVertexBuffer();
  Context& c = ctx();
  // Has to precede the checks below, which report. A layout with a stride but no id still gets
  // reported, whatever `shortIsMisuse` says.
  if (!shortIsMisuse && (!c.running || layout.stride == 0)) return false;
  if (!c.running) {
    misuse("%s: the renderer is not running", call);
    return false;
  }
  const uint16_t id = layoutId(layout);
  if (id == kInvalidHandle) {
    misuse("%s: the vertex layout was not ended or is empty", call);
    return false;
  }
  Frame& f = c.frame;
  const Aligned start = VertexStart(f, layout.stride);
  if (num == 0 || FittingFrom(num, start.start, f.transientVb.size(), layout.stride) < num) {
    // Asking for 0 vertices is reported in both modes; only a lack of room can be quiet.
    if (shortIsMisuse || num == 0) {
      misuse("%s: %u vertices do not fit in the transient space left", call, num);
    }
    return false;
  }
  // The caller writes straight into the frame's memory. With 100 bytes used, 4 vertices of 24
  // bytes start at byte 120 as vertex 5; afterwards 216 bytes are used, which is 9 steps.
  tvb->data = f.transientVb.data() + start.start;
  tvb->size = num * layout.stride;
  tvb->startVertex = uint32_t(start.steps);
  tvb->stride = layout.stride;
  tvb->layout = id;
  // This and the next two lines belong together: VertexStart trusts them to describe the same last
  // allocation.
  f.transientVbUsed = uint32_t(start.start) + tvb->size;
  f.vbStride = layout.stride;
  f.vbSteps = uint32_t(start.steps) + num;
  return true;
}

}  // namespace

void allocTransientVertexBuffer(TransientVertexBuffer* tvb, uint32_t num,
                                const VertexLayout& layout) {
  AllocVertices(tvb, num, layout, true);
}

bool tryAllocTransientVertexBuffer(TransientVertexBuffer* tvb, uint32_t num,
                                   const VertexLayout& layout) {
  return AllocVertices(tvb, num, layout, false);
}

void allocTransientIndexBuffer(TransientIndexBuffer* tib, uint32_t num, bool index32) {
  const char* call = "allocTransientIndexBuffer";
  if (!tib) return;
  *tib = TransientIndexBuffer();
  Context& c = ctx();
  if (!c.running) {
    misuse("%s: the renderer is not running", call);
    return;
  }
  // The room is tested with the same rounding as the placement below, so whatever passes here
  // fits.
  if (num == 0 || getAvailTransientIndexBuffer(num, index32) < num) {
    misuse("%s: %u indices do not fit in the transient space left", call, num);
    return;
  }
  Frame& f = c.frame;
  const uint32_t size = index32 ? 4 : 2;
  // Both widths share one buffer: after three 16-bit indices, 6 bytes, a 32-bit one starts at byte
  // 8 with startIndex 2.
  const Aligned start = AlignUp(f.transientIbUsed, size);
  tib->data = f.transientIb.data() + start.start;
  tib->size = num * size;
  tib->startIndex = uint32_t(start.steps);
  tib->isIndex16 = !index32;
  f.transientIbUsed = uint32_t(start.start) + tib->size;
}

uint32_t setTransform(const void* mtx) {
  Context& c = ctx();
  // On failure the pending draw keeps the transform it had.
  if (!c.running || !mtx) {
    misuse("setTransform: %s", c.running ? "no matrix given" : "the renderer is not running");
    return kNoTransform;
  }
  std::vector<float>& m = c.frame.matrices;
  // Counted in floats, not matrices: the second matrix of a frame has index 16.
  const uint32_t index = uint32_t(m.size());
  const float* f = static_cast<const float*>(mtx);
  m.insert(m.end(), f, f + 16);
  c.pending.transform = index;
  return index;
}

void setState(uint64_t state) { ctx().pending.state = state; }

void setScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
  DrawCall& d = ctx().pending;
  // Stays on for the following draws until a discard with kDiscardState turns it off.
  d.hasScissor = true;
  d.scissor[0] = x;
  d.scissor[1] = y;
  d.scissor[2] = width;
  d.scissor[3] = height;
}

namespace {

void SetVertexStream(uint8_t stream, ResourceKind kind, StreamSource source, uint16_t idx,
                     uint32_t startVertex, uint32_t numVertices, const char* call) {
  if (stream != 0) {
    misuse("%s: only vertex stream 0 is supported", call);
    return;
  }
  if (!checkHandle(kind, idx, call)) return;
  Context& c = ctx();
  const BufferRec& b = c.buffers[size_t(kind)][idx];
  // A start equal to the count is accepted and gives 0 vertices. Anything larger would make the
  // subtraction below wrap.
  if (startVertex > b.count) {
    misuse("%s: start vertex %u is past the %u vertices", call, startVertex, b.count);
    return;
  }
  // Written only after all checks, so a refused call leaves the earlier vertex source in place.
  DrawCall& d = c.pending;
  d.vertexSource = source;
  d.vertexHandle = idx;
  d.layout = b.layout;
  d.startVertex = startVertex;
  // A count that is too large means all the rest: of 100 vertices from 40 on, a request for
  // 4294967295 gives 60.
  d.numVertices = std::min(numVertices, b.count - startVertex);
}

// Works like SetVertexStream: the range is checked and cut before the pending draw changes. The
// index width comes from the buffer's record, not from the caller.
void SetIndices(ResourceKind kind, StreamSource source, uint16_t idx, uint32_t first,
                uint32_t num, const char* call) {
  if (!checkHandle(kind, idx, call)) return;
  Context& c = ctx();
  const BufferRec& b = c.buffers[size_t(kind)][idx];
  if (first > b.count) {
    misuse("%s: first index %u is past the %u indices", call, first, b.count);
    return;
  }
  DrawCall& d = c.pending;
  d.indexSource = source;
  d.indexHandle = idx;
  d.index32 = b.index32;
  d.firstIndex = first;
  d.numIndices = std::min(num, b.count - first);
}

}  // namespace

void setVertexBuffer(uint8_t stream, VertexBufferHandle handle, uint32_t startVertex,
                     uint32_t numVertices) {
  SetVertexStream(stream, ResourceKind::VertexBuffer, StreamSource::Static, handle.idx,
                  startVertex, numVertices, "setVertexBuffer");
}

void setVertexBuffer(uint8_t stream, DynamicVertexBufferHandle handle, uint32_t startVertex,
                     uint32_t numVertices) {
  SetVertexStream(stream, ResourceKind::DynamicVertexBuffer, StreamSource::Dynamic, handle.idx,
                  startVertex, numVertices, "setVertexBuffer(dynamic)");
}

void setVertexBuffer(uint8_t stream, const TransientVertexBuffer* tvb, uint32_t startVertex,
                     uint32_t numVertices) {
  const char* call = "setVertexBuffer(transient)";
  if (stream != 0 || !tvb || !tvb->data || tvb->stride == 0) {
    misuse("%s: stream 0 and an allocated transient buffer are needed", call);
    return;
  }
  const uint32_t count = tvb->size / tvb->stride;
  if (startVertex > count) {
    misuse("%s: start vertex %u is past the %u vertices", call, startVertex, count);
    return;
  }
  DrawCall& d = ctx().pending;
  d.vertexSource = StreamSource::Transient;
  // Transient data has no handle of its own, so the source kind alone tells where it lies.
  d.vertexHandle = kInvalidHandle;
  d.layout = tvb->layout;
  // Counted from the beginning of the shared buffer: an allocation starting at vertex 5 and a
  // `startVertex` of 2 give 7.
  d.startVertex = tvb->startVertex + startVertex;
  // Cut to this allocation, so the draw cannot run on into the vertices of the next one.
  d.numVertices = std::min(numVertices, count - startVertex);
}

void setIndexBuffer(IndexBufferHandle handle, uint32_t firstIndex, uint32_t numIndices) {
  SetIndices(ResourceKind::IndexBuffer, StreamSource::Static, handle.idx, firstIndex, numIndices,
             "setIndexBuffer");
}

void setIndexBuffer(DynamicIndexBufferHandle handle, uint32_t firstIndex, uint32_t numIndices) {
  SetIndices(ResourceKind::DynamicIndexBuffer, StreamSource::Dynamic, handle.idx, firstIndex,
             numIndices, "setIndexBuffer(dynamic)");
}

void setIndexBuffer(const TransientIndexBuffer* tib, uint32_t firstIndex, uint32_t numIndices) {
  const char* call = "setIndexBuffer(transient)";
  if (!tib || !tib->data) {
    misuse("%s: an allocated transient buffer is needed", call);
    return;
  }
  const uint32_t size = tib->isIndex16 ? 2 : 4;
  // The byte size divided by the index width, so `firstIndex` and `numIndices` are limited to this
  // allocation's own indices.
  const uint32_t count = tib->size / size;
  if (firstIndex > count) {
    misuse("%s: first index %u is past the %u indices", call, firstIndex, count);
    return;
  }
  DrawCall& d = ctx().pending;
  d.indexSource = StreamSource::Transient;
  d.indexHandle = kInvalidHandle;
  d.index32 = !tib->isIndex16;
  d.firstIndex = tib->startIndex + firstIndex;
  d.numIndices = std::min(numIndices, count - firstIndex);
}

void setTexture(uint8_t stage, UniformHandle sampler, TextureHandle texture, uint32_t flags) {
  const char* call = "setTexture";
  if (stage >= kMaxTextureStages) {
    misuse("%s: stage %u is outside 0..%u", call, stage, kMaxTextureStages - 1);
    return;
  }
  if (!checkHandle(ResourceKind::Uniform, sampler.idx, call)) return;
  Context& c = ctx();
  if (c.uniforms[sampler.idx].type != UniformType::Sampler) {
    misuse("%s: uniform %s is not a sampler", call, c.uniforms[sampler.idx].name.c_str());
    return;
  }
  if (!checkHandle(ResourceKind::Texture, texture.idx, call, true)) return;
  DrawCall& d = c.pending;
  // The check above lets an invalid handle pass; it unbinds the stage. For stage 2 the mask loses
  // bit 4 and the others stay.
  if (!isValid(texture)) {
    d.stageMask &= uint8_t(~(1u << stage));
    d.bindings[stage] = Binding();
    return;
  }
  // submit visits just the stages marked in this mask, so mask and binding must change together.
  d.stageMask |= uint8_t(1u << stage);
  // kSamplerFromTexture is compared and kept as a whole, since masking could turn it into another
  // value; other flags lose the bits that are not sampler flags.
  d.bindings[stage] = Binding{sampler.idx, texture.idx,
                              flags == kSamplerFromTexture ? flags : uint32_t(flags & kSamplerMask)};
}

void setUniform(UniformHandle handle, const void* value, uint16_t num) {
  const char* call = "setUniform";
  if (!checkHandle(ResourceKind::Uniform, handle.idx, call)) return;
  Context& c = ctx();
  UniformRec& u = c.uniforms[handle.idx];
  if (u.type == UniformType::Sampler || !value) {
    misuse("%s: %s takes no value here", call, u.name.c_str());
    return;
  }
  // 0xFFFF means as many elements as the uniform declares. Larger requests are cut: 6 values for a
  // uniform of 4 write 4.
  const uint16_t count = num == 0xFFFF ? u.num : std::min(num, u.num);
  const size_t bytes = size_t(count) * uniformElementSize(u.type);
  Frame& f = c.frame;
  // An unchanged value needs no new copy; the log still shows the call.
  if (!u.set || !SameBytes(u.value.data(), value, bytes)) {
    // A shorter write replaces only the leading elements; the later ones keep their last values
    // and go into the pool with them.
    std::memcpy(u.value.data(), value, bytes);
    u.set = true;
    // A changed value gets a new place instead of overwriting the old one, which draws already
    // submitted still point to.
    u.poolOffset = uint32_t(f.uniformPool.size());
    f.uniformPool.insert(f.uniformPool.end(), u.value.begin(), u.value.end());
  }
  f.uniformLog.push_back(UniformWrite{handle.idx, count, u.poolOffset});
}

// Each flag resets its own part of the pending draw. A part whose flag is not given stays and
// applies to the next draw too.
void discard(uint8_t flags) {
  DrawCall& d = ctx().pending;
  if (flags & kDiscardBindings) {
    d.stageMask = 0;
    for (Binding& b : d.bindings) b = Binding();
  }
  if (flags & kDiscardIndexBuffer) {
    d.indexSource = StreamSource::None;
    d.indexHandle = kInvalidHandle;
    d.numIndices = 0;
  }
  if (flags & kDiscardState) {
    d.state = kStateDefault;
    // The scissor has no flag of its own and goes with the state.
    d.hasScissor = false;
  }
  if (flags & kDiscardTransform) d.transform = kNoTransform;
  if (flags & kDiscardVertexStreams) {
    d.vertexSource = StreamSource::None;
    d.vertexHandle = kInvalidHandle;
    d.numVertices = 0;
  }
}

void submit(ViewId view, ProgramHandle program, uint32_t depth, uint8_t discardFlags) {
  const char* call = "submit";
  if (!CheckView(view, call)) return;
  Context& c = ctx();
  if (!checkHandle(ResourceKind::Program, program.idx, call)) {
    // A refused draw is discarded as an accepted one would be, so its settings do not leak into
    // the next draw. The other refusals below do the same.
    discard(discardFlags);
    return;
  }
  Frame& f = c.frame;
  DrawCall& d = c.pending;
  // A stage whose texture died since setTexture would draw garbage.
  for (uint32_t bits = d.stageMask; bits != 0; bits &= bits - 1) {
    const int s = std::countr_zero(bits);
    if (!checkHandle(ResourceKind::Texture, d.bindings[s].texture, call)) {
      discard(discardFlags);
      return;
    }
  }
  if (f.draws.size() >= c.desc.limits.maxDrawCalls) {
    // The flag keeps this to one message however many further draws are dropped.
    if (!f.dropWarned) fail("submit: more than %u draws in one frame", c.desc.limits.maxDrawCalls);
    f.dropWarned = true;
    discard(discardFlags);
    return;
  }
  ProgramRec& p = c.programs[program.idx];
  // Runs before the loops below read the program's samplers and uniforms; keep that order.
  resolveProgram(p);
  // GL samples zeros from a texture of the wrong kind, without a word.
  for (uint32_t bits = d.stageMask; bits != 0; bits &= bits - 1) {
    const int s = std::countr_zero(bits);
    const bool array = isArrayTexture(c.textures[d.bindings[s].texture]);
    for (const ProgramUniform& u : p.samplers) {
      if (u.handle != d.bindings[s].sampler) continue;
      const SamplerKind wanted = array ? SamplerKind::Texture2DArray : SamplerKind::Texture2D;
      // A sampler of kind Other is not compared, and a bound stage whose sampler the program does
      // not use is no error.
      if (u.samplerKind != wanted && u.samplerKind != SamplerKind::Other) {
        misuse("submit: %s of %s samples a %s but stage %u holds a %s", u.name.c_str(),
               p.name.c_str(),
               u.samplerKind == SamplerKind::Texture2DArray ? "2D array texture" : "2D texture", s,
               array ? "2D array texture" : "2D texture");
        discard(discardFlags);
        return;
      }
    }
  }
  d.view = uint8_t(view);
  d.program = program.idx;
  d.depth = depth;
  // The draw stores only where its references begin. There is one per program uniform, in the
  // program's order, with kNoValue for those without a value, so none may be skipped.
  d.uniformBegin = uint32_t(f.uniformRefs.size());
  for (const ProgramUniform& u : p.uniforms) {
    const bool has = u.handle != kInvalidHandle && c.uniforms[u.handle].set;
    // The offset is fixed now, so a later setUniform does not change this draw.
    f.uniformRefs.push_back(has ? c.uniforms[u.handle].poolOffset : kNoValue);
  }
  // The draw owns the uniform writes since the last accepted one: with the mark at 10 and 13
  // entries logged, that is 10 up to but not including 13. Refused draws return earlier and leave
  // the mark, so their writes go to the next accepted draw.
  d.logBegin = c.logMark;
  d.logEnd = uint32_t(f.uniformLog.size());
  c.logMark = d.logEnd;
  // Stores a copy; the pending draw lives on, and the discard after it decides what the next one
  // inherits.
  f.draws.push_back(d);
  discard(discardFlags);
}

}  // namespace r6gfx
