// The recording backend: keeps resources in memory and every submit of the
// last frame, for tests of drawing code.
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "gfx/backend.h"
#include "gfx/recording.h"
#include "gfx/texture_format.h"

namespace r6gfx {

using namespace detail;

namespace {

class Recorder;
// Set by init and cleared by shutdown; the query functions in rec reach the recorder through it,
// by way of Active.
Recorder* gRecorder = nullptr;

// Converts by number, so both enums have to list their sources in the same order.
rec::Source SourceOf(StreamSource s) { return rec::Source(uint8_t(s)); }

// A binding either carries its own sampler flags or the marker kSamplerFromTexture, which stands
// for the sampler bits the texture was made with.
uint32_t EffectiveSampler(const Context& c, const Binding& b) {
  if (b.flags != kSamplerFromTexture) return b.flags;
  return uint32_t(c.textures[b.texture].flags & kSamplerMask);
}

// Resource calls write into tables indexed by handle, and submit turns the frame's draw list into
// rec::Frame. Draws there hold spans into shared arrays instead of owning their data, so those
// arrays must not reallocate while a frame is being recorded. Record therefore relies on submit
// having copied layouts, names and uniform floats and called Reserve first.
class Recorder final : public Backend {
 public:
  rec::Frame frame;
  std::vector<rec::TextureData> textures;
  // Indexed by ResourceKind. Record counts on this order: 0 static vertices, 1 static indices, 2
  // dynamic vertices, 3 dynamic indices.
  std::vector<rec::BufferData> buffers[4];
  std::vector<std::string> uniformNames;
  std::vector<VertexLayout> layouts;  // copies, stable for the recorded frame
  Caps* caps = nullptr;

  bool init(const Init&, Caps& out, std::string&) override {
    out.homogeneousDepth = true;
    out.originBottomLeft = true;
    out.maxTextureSize = 16384;
    out.maxTextureLayers = 2048;
    out.maxAnisotropy = 16.0f;
    // Each format is reported as usable for 2D and vertex textures, but block-compressed ones not
    // as render targets, with or without multisampling.
    for (size_t i = 0; i < size_t(TextureFormat::Count); ++i) {
      const FormatInfo& f = formatInfo(TextureFormat(i));
      out.formats[i] = kCapsFormat2D | kCapsFormatVertex;
      if (!f.compressed) out.formats[i] |= kCapsFormatFrameBuffer | kCapsFormatMsaa;
    }
    caps = &out;
    // The tables get their full size once and are then indexed by handle without a range check, so
    // a handle index has to stay below these sizes.
    textures.assign(4096, rec::TextureData());
    for (auto& b : buffers) b.assign(4096, rec::BufferData());
    uniformNames.assign(512, std::string());
    gRecorder = this;
    return true;
  }

  void shutdown() override {
    // The comparison keeps a recorder that shuts down late from clearing the pointer of one
    // started after it.
    if (gRecorder == this) gRecorder = nullptr;
  }

  void reset(uint32_t, uint32_t, uint32_t) override {}

  bool createShader(uint16_t, const ShaderRec&, std::string&) override { return true; }
  bool createProgram(uint16_t, const ProgramRec&, std::string&) override { return true; }

  bool createTexture(uint16_t idx, const TextureRec& t, const uint8_t* data,
                     std::string&) override {
    rec::TextureData& d = textures[idx];
    // Starts from a fresh record, so that the update and mip counters of an earlier texture at
    // this index don't carry over.
    d = rec::TextureData();
    d.width = t.width;
    d.height = t.height;
    d.layers = t.layers;
    d.mips = t.mips;
    d.format = t.format;
    d.flags = t.flags;
    const size_t size = size_t(textureSize(t.format, t.width, t.height, t.mips, t.layers));
    if (data) {
      d.data.assign(data, data + size);
    } else {
      // A texture made without data reads back as zeros, which keeps test results repeatable.
      d.data.assign(size, 0);
    }
    return true;
  }

  // Only counts the request; the stored levels keep their bytes, so readTexture shows no filtered
  // pixels.
  void generateMips(uint16_t idx, const TextureRec&) override { ++textures[idx].mipBuilds; }

  void updateTexture(uint16_t idx, const TextureRec& t, uint16_t layer, uint8_t mip, uint16_t x,
                     uint16_t y, uint16_t width, uint16_t height, const uint8_t* data,
                     uint32_t pitch) override {
    // Copies the region in rows of blocks, which are single texels for uncompressed formats. The
    // source steps by the caller's pitch and the destination by the tightly packed level's own.
    // The region must lie inside the level, since memcpy is not bounded here.
    rec::TextureData& d = textures[idx];
    ++d.updates;
    const FormatInfo& f = formatInfo(t.format);
    const uint32_t levelW = std::max(1, t.width >> mip);
    // Rounded up to whole blocks: a level 10 texels wide with blocks 4 wide and 8 bytes each has
    // (10 + 3) / 4 = 3 blocks, so 24 bytes per row.
    const uint32_t levelPitch = (levelW + f.blockWidth - 1) / f.blockWidth * f.blockBytes;
    const size_t base = size_t(levelOffset(t.format, t.width, t.height, t.mips, layer, mip));
    const uint32_t rowBytes = (width + f.blockWidth - 1) / f.blockWidth * f.blockBytes;
    const uint32_t rows = (height + f.blockHeight - 1) / f.blockHeight;
    // Dividing before multiplying gives the start of a block: x = 8 with those blocks is block 2,
    // byte 16. An x inside a block would be rounded down to its start.
    const uint32_t bx = x / f.blockWidth * f.blockBytes;
    const uint32_t by = y / f.blockHeight;
    for (uint32_t r = 0; r < rows; ++r) {
      std::memcpy(d.data.data() + base + size_t(by + r) * levelPitch + bx, data + size_t(r) * pitch,
                  rowBytes);
    }
  }

  bool createFrameBuffer(uint16_t, const FrameBufferRec&, std::string&) override { return true; }

  void createBuffer(ResourceKind kind, uint16_t idx, const BufferRec& b,
                    const uint8_t* data) override {
    rec::BufferData& d = buffers[size_t(kind)][idx];
    d = rec::BufferData();
    d.count = b.count;
    d.index32 = b.index32;
    // The layout is copied by value, so the buffer's record doesn't depend on the context's layout
    // table later.
    if (b.layout != kInvalidHandle) d.layout = ctx().layouts[b.layout];
    if (data) {
      d.data.assign(data, data + b.size);
    } else {
      d.data.assign(b.size, 0);
    }
  }

  void updateBuffer(ResourceKind kind, uint16_t idx, uint32_t offset, const uint8_t* data,
                    uint32_t size) override {
    std::memcpy(buffers[size_t(kind)][idx].data.data() + offset, data, size);
  }

  void destroy(ResourceKind kind, uint16_t idx) override {
    if (kind == ResourceKind::Texture) textures[idx] = rec::TextureData();
    // The check keeps kinds without a buffer table from indexing past the array.
    if (size_t(kind) < 4) buffers[size_t(kind)][idx] = rec::BufferData();
  }

  uint32_t submit(const Context& c, const std::vector<uint32_t>& order) override;
  // The recorded draws point into the frame's transient bytes rather than
  // copying them: the buffers change places with two of the same size.
  void keepTransient(std::vector<uint8_t>& vertices, std::vector<uint8_t>& indices) override {
    // Must run before submit of the same frame, because Record takes its transient spans from the
    // kept buffers. Transient spans of the previous frame are no longer valid after the swap: the
    // caller owns that memory again.
    Keep(vertices, keptVb_);
    Keep(indices, keptIb_);
  }

  uint32_t apiCalls() const override { return 0; }
  void gpuTime(int64_t& elapsed, int64_t& frequency) override {
    elapsed = 0;
    frequency = 0;
  }

  bool readBackBuffer(std::vector<uint8_t>&, std::string& error) override {
    error = "the recording renderer has no back buffer";
    return false;
  }

  bool readTexture(uint16_t idx, const TextureRec& t, uint8_t mip, std::vector<uint8_t>& data,
                   std::string&) override {
    // Layer 0 is fixed here; the bytes are copied out in the texture's own format, without
    // decoding.
    const size_t offset = size_t(levelOffset(t.format, t.width, t.height, t.mips, 0, mip));
    const size_t size = levelSize(t.format, t.width, t.height, mip);
    const auto& src = textures[idx].data;
    data.assign(src.begin() + offset, src.begin() + offset + size);
    return true;
  }

 private:
  std::vector<uint8_t> keptVb_, keptIb_;  // the last submitted frame's transient bytes
  // Starts at the largest value so that the first submit finds a difference and copies the cells,
  // even when the counter is still 0.
  uint64_t textChanges_ = ~uint64_t(0);    // the debug text's changes in frame.textCells
  uint32_t namesGeneration_ = 0;           // c.uniformGeneration when uniformNames were copied

  static void Keep(std::vector<uint8_t>& frameBytes, std::vector<uint8_t>& kept) {
    // On the first frame, or after a size change, the kept buffer is remade first, so the caller
    // gets back a buffer as large as the one it gave.
    if (kept.size() != frameBytes.size()) kept.assign(frameBytes.size(), 0);
    frameBytes.swap(kept);
  }

  // A name changes only with a uniform made, which counts a generation:
  // the copies are compared only then.
  void RefreshNames(const Context& c) {
    if (namesGeneration_ == c.uniformGeneration) return;
    for (size_t i = 0; i < uniformNames.size() && i < c.uniforms.size(); ++i) {
      if (uniformNames[i] != c.uniforms[i].name) uniformNames[i] = c.uniforms[i].name;
    }
    namesGeneration_ = c.uniformGeneration;
  }

  // Makes room for everything the frame's draws keep, so that the spans
  // taken while recording stay where they point.
  void Reserve(const Context& c) {
    size_t bindings = 0, bytes = 0;
    for (const DrawCall& d : c.frame.draws) {
      // Counted bit by bit: popcount is a library call on the baseline target.
      for (uint32_t bits = d.stageMask; bits != 0; bits &= bits - 1) ++bindings;
      // Transient streams are left out because their spans point into the kept buffers and take no
      // room in frame.bytes.
      const bool copiedVertices = d.vertexSource == StreamSource::Static ||
                                  d.vertexSource == StreamSource::Dynamic;
      if (copiedVertices && d.layout != kInvalidHandle) {
        // Must count exactly as Record copies. A static draw of 4 vertices with stride 20 and 6
        // indices of 16 bits adds 80 + 12 = 92 bytes.
        bytes += size_t(layouts[d.layout].stride) * d.numVertices;
      }
      const bool copiedIndices = d.indexSource == StreamSource::Static ||
                                 d.indexSource == StreamSource::Dynamic;
      if (copiedIndices) bytes += size_t(d.index32 ? 4 : 2) * d.numIndices;
    }
    frame.bindings.reserve(bindings);
    frame.bytes.reserve(bytes);
    // At most one value per program uniform of each submit and per setUniform call.
    frame.values.reserve(c.frame.uniformRefs.size() + c.frame.uniformLog.size());
  }

  // Values point into the frame's copy of the uniform pool, which holds
  // every value set this frame (vec4 and mat4 sizes: whole floats).
  void AddValue(const Context& c, uint16_t handle, uint16_t num, uint32_t poolOffset) {
    const UniformRec& u = c.uniforms[handle];
    rec::UniformValue& v = frame.values.emplace_back();
    v.handle = UniformHandle{handle};
    v.name = uniformNames[handle];
    v.type = u.type;
    v.num = num;
    // The pool offset is in bytes: 64 becomes float 16. The pointer holds because submit sizes
    // frame.floats before recording and leaves it alone afterwards.
    v.data = frame.floats.data() + poolOffset / sizeof(float);
  }

  std::span<const uint8_t> AddBytes(const uint8_t* src, size_t size) {
    const size_t offset = frame.bytes.size();
    // Stays within the capacity set by Reserve. A reallocation here would leave the spans of
    // earlier draws pointing at freed memory.
    frame.bytes.insert(frame.bytes.end(), src, src + size);
    return {frame.bytes.data() + offset, size};
  }

  void Record(const Context& c, uint32_t drawIndex);
};

// Turns one draw call into a rec::Draw: plain fields are copied, and streams, bindings and uniform
// values become spans into the frame's arrays or the kept transient buffers. It also checks the
// draw's indices.
void Recorder::Record(const Context& c, uint32_t drawIndex) {
  const DrawCall& d = c.frame.draws[drawIndex];
  // Built in place: a draw is some 250 bytes.
  rec::Draw& r = frame.draws.emplace_back();
  r.submitIndex = drawIndex;
  r.view = d.view;
  r.program = ProgramHandle{d.program};
  r.state = d.state;
  r.depth = d.depth;
  r.scissored = d.hasScissor;
  r.scissor = rec::Rect{d.scissor[0], d.scissor[1], d.scissor[2], d.scissor[3]};
  // A draw without a transform gets the identity as its model matrix; hasTransform tells it from a
  // draw that set an identity itself.
  r.hasTransform = d.transform != kNoTransform;
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::memcpy(r.model, r.hasTransform ? &c.frame.matrices[d.transform] : kIdentity,
              sizeof r.model);
  r.vertexSource = SourceOf(d.vertexSource);
  r.vertexHandle = d.vertexHandle;
  r.startVertex = d.startVertex;
  r.numVertices = d.numVertices;
  if (d.vertexSource != StreamSource::None && d.layout != kInvalidHandle) {
    r.layout = &layouts[d.layout];
    const size_t stride = r.layout->stride;
    // Transient streams stay where they are, in the kept buffer.
    if (d.vertexSource == StreamSource::Transient) {
      // startVertex counts vertices, so it is scaled by the stride; the span then begins at the
      // draw's first vertex.
      r.vertices = {keptVb_.data() + stride * d.startVertex, stride * d.numVertices};
    } else {
      const uint8_t* src =
          buffers[d.vertexSource == StreamSource::Static ? 0 : 2][d.vertexHandle].data.data();
      r.vertices = AddBytes(src + stride * d.startVertex, stride * d.numVertices);
    }
  }
  r.indexSource = SourceOf(d.indexSource);
  r.indexHandle = d.indexHandle;
  r.firstIndex = d.firstIndex;
  r.numIndices = d.numIndices;
  r.index32 = d.index32;
  if (d.indexSource != StreamSource::None) {
    const bool transient = d.indexSource == StreamSource::Transient;
    const uint8_t* src =
        transient ? keptIb_.data()
                  : buffers[d.indexSource == StreamSource::Static ? 1 : 3][d.indexHandle].data.data();
    const size_t size = d.index32 ? 4 : 2;
    // Like the vertices, transient indices are pointed at and others copied, so a later
    // updateBuffer can't change what the copied draw shows.
    r.indices = transient ? std::span<const uint8_t>(src + size * d.firstIndex, size * d.numIndices)
                          : AddBytes(src + size * d.firstIndex, size * d.numIndices);
    // A GPU would read past the vertex buffer (or garbage) for these.
    const uint8_t* at = src + size * d.firstIndex;
    // Indices count from startVertex, so each must be below numVertices: with 4 vertices, 3 passes
    // and 4 is reported. The loop stops at the first bad one, giving at most one report per draw,
    // and the draw is still recorded.
    for (uint32_t i = 0; i < d.numIndices; ++i, at += size) {
      uint32_t index = 0;
      if (d.index32) {
        // memcpy because the byte buffer doesn't promise alignment for wider integers.
        std::memcpy(&index, at, 4);
      } else {
        uint16_t narrow;
        std::memcpy(&narrow, at, 2);
        index = narrow;
      }
      if (index >= d.numVertices) {
        misuse("frame: draw %u of view %u (%s) has index %u past its %u vertices", drawIndex,
               unsigned(d.view), c.programs[d.program].name.c_str(), index, d.numVertices);
        break;
      }
    }
  }
  // Remembers a position, not a pointer, and forms the span once the bindings are in.
  const size_t firstBinding = frame.bindings.size();
  // Each round takes the lowest set bit and clears it, so bindings come in rising stage order:
  // mask 5 gives stage 0, then stage 2.
  for (uint32_t bits = d.stageMask; bits != 0; bits &= bits - 1) {
    const uint8_t s = uint8_t(std::countr_zero(bits));
    const Binding& b = d.bindings[s];
    frame.bindings.push_back(rec::TextureBinding{s, UniformHandle{b.sampler},
                                                 TextureHandle{b.texture}, b.flags,
                                                 EffectiveSampler(c, b)});
  }
  r.textures = {frame.bindings.data() + firstBinding, frame.bindings.size() - firstBinding};
  const ProgramRec& prog = c.programs[d.program];
  const size_t firstValue = frame.values.size();
  for (size_t i = 0; i < prog.uniforms.size(); ++i) {
    // The draw's references run parallel to the program's uniform list, starting at uniformBegin.
    // Entries without a value or without a uniform are skipped, so the recorded list can be
    // shorter than the program's.
    const uint32_t offset = c.frame.uniformRefs[d.uniformBegin + i];
    const uint16_t handle = prog.uniforms[i].handle;
    if (offset == kNoValue || handle == kInvalidHandle) continue;
    AddValue(c, handle, c.uniforms[handle].num, offset);
  }
  // Both lists share frame.values: before this position are the values for the program's uniforms,
  // after it the writes logged for this draw, including repeated writes to one uniform.
  const size_t firstSet = frame.values.size();
  r.uniforms = {frame.values.data() + firstValue, firstSet - firstValue};
  for (uint32_t i = d.logBegin; i < d.logEnd; ++i) {
    const UniformWrite& w = c.frame.uniformLog[i];
    AddValue(c, w.handle, w.num, w.offset);
  }
  r.uniformsSet = {frame.values.data() + firstSet, frame.values.size() - firstSet};
}

uint32_t Recorder::submit(const Context& c, const std::vector<uint32_t>& order) {
  frame.number = c.frameNumber + 1;
  // Taken before Reserve and Record: the first reads strides from this copy, and the second keeps
  // pointers into it.
  layouts = c.layouts;
  RefreshNames(c);
  frame.views.clear();
  frame.draws.clear();
  frame.bytes.clear();
  frame.bindings.clear();
  frame.values.clear();
  Reserve(c);
  const std::vector<uint8_t>& pool = c.frame.uniformPool;
  // Rounded up to whole floats, so the memcpy of all pool bytes fits.
  frame.floats.resize((pool.size() + sizeof(float) - 1) / sizeof(float));
  if (!pool.empty()) std::memcpy(frame.floats.data(), pool.data(), pool.size());
  size_t k = 0;
  // Views are walked in rank order while k moves through the sorted draws once. The order must
  // therefore group draws by view in the same rank order: a draw whose view has already been
  // passed would hold k back, and nothing after it would be recorded.
  for (ViewId rank = 0; rank < kMaxViews; ++rank) {
    const ViewId id = c.viewAtRank[rank];
    const bool hasDraws = k < order.size() && c.frame.draws[order[k]].view == id;
    // A view that was touched but has no draws is still recorded, for instance one that only
    // clears.
    if (!hasDraws && !c.frame.touched[id]) continue;
    const ViewRec& v = c.views[id];
    rec::View view;
    view.id = id;
    view.frameBuffer = FrameBufferHandle{v.frameBuffer};
    view.rect = rec::Rect{v.x, v.y, v.width, v.height};
    view.clearFlags = v.clearFlags;
    view.clearRgba = v.clearRgba;
    view.clearDepth = v.clearDepth;
    view.clearStencil = v.clearStencil;
    view.mode = v.mode;
    std::memcpy(view.view, v.view, sizeof view.view);
    std::memcpy(view.proj, v.proj, sizeof view.proj);
    // Views refer to their draws by position and count, which stay right when frame.draws grows.
    view.firstDraw = uint32_t(frame.draws.size());
    while (k < order.size() && c.frame.draws[order[k]].view == id) Record(c, order[k++]);
    view.numDraws = uint32_t(frame.draws.size()) - view.firstDraw;
    frame.views.push_back(view);
  }
  frame.textEnabled = c.debugText.enabled;
  frame.textColumns = c.debugText.cols;
  frame.textRows = c.debugText.rows;
  // The cells are some thousands: copied only when written since.
  if (textChanges_ != c.debugText.changes) {
    frame.textCells = c.debugText.cells;
    textChanges_ = c.debugText.changes;
  }
  return uint32_t(frame.draws.size());
}

// Gives null unless the context is running with the recording renderer, so that queries under
// another renderer return nothing rather than old data.
Recorder* Active() {
  const Context& c = ctx();
  return c.running && c.caps.rendererType == RendererType::Recording ? gRecorder : nullptr;
}

}  // namespace

namespace detail {
std::unique_ptr<Backend> makeRecordingBackend() { return std::make_unique<Recorder>(); }
}  // namespace detail

namespace rec {

// Searches the program's values only, not uniformsSet; null means the draw had no value for that
// name.
const UniformValue* Draw::uniform(std::string_view name) const {
  for (const UniformValue& v : uniforms) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

const TextureBinding* Draw::texture(uint8_t stage) const {
  for (const TextureBinding& b : textures) {
    if (b.stage == stage) return &b;
  }
  return nullptr;
}

// Decodes one component of one vertex, counted from the draw's first vertex. A missing attribute,
// a component past the layout's count or a read past the recorded bytes gives 0.
float Draw::attribute(uint32_t vertex, Attrib attrib, uint8_t component) const {
  if (!layout || !layout->has(attrib) || component >= layout->num[uint8_t(attrib)]) return 0.0f;
  const size_t at = size_t(layout->stride) * vertex + layout->getOffset(attrib);
  const uint8_t a = uint8_t(attrib);
  switch (layout->type[a]) {
    case AttribType::Uint8: {
      if (at + component >= vertices.size()) return 0.0f;
      const uint8_t value = vertices[at + component];
      return layout->normalized[a] ? value / 255.0f : value;
    }
    case AttribType::Int16: {
      int16_t value;
      if (at + 2 * component + 2 > vertices.size()) return 0.0f;
      std::memcpy(&value, vertices.data() + at + 2 * component, 2);
      // Normalized -32768 would come out slightly below -1, so it is clamped; 32767 gives exactly
      // 1.
      return layout->normalized[a] ? std::max(-1.0f, value / 32767.0f) : value;
    }
    default: {
      float value;
      if (at + 4 * component + 4 > vertices.size()) return 0.0f;
      std::memcpy(&value, vertices.data() + at + 4 * component, 4);
      return value;
    }
  }
}

// A position past the recorded indices gives 0, which looks the same as a real index 0; compare
// with numIndices first.
uint32_t Draw::index(uint32_t i) const {
  if (index32) {
    uint32_t v = 0;
    if (4 * size_t(i) + 4 <= indices.size()) std::memcpy(&v, indices.data() + 4 * i, 4);
    return v;
  }
  uint16_t v = 0;
  if (2 * size_t(i) + 2 <= indices.size()) std::memcpy(&v, indices.data() + 2 * i, 2);
  return v;
}

namespace {

template <class T>
bool Within(const T* p, const std::vector<T>& storage) {
  // std::less orders pointers into unrelated arrays too, where the built-in < gives no dependable
  // result. The end is exclusive.
  std::less<const T*> before;
  return !before(p, storage.data()) && before(p, storage.data() + storage.size());
}

// Where a span of the copied frame points in the copy: the same place of
// the copy's storage.
template <class T>
std::span<const T> Rebased(std::span<const T> span, const std::vector<T>& from,
                           const std::vector<T>& to) {
  // Spans that are empty or point elsewhere come back unchanged; one that starts 12 elements into
  // the old storage starts 12 elements into the new.
  if (span.empty() || !Within(span.data(), from)) return span;
  return {to.data() + (span.data() - from.data()), span.size()};
}

// The same for bytes, and bytes from outside the storage (the renderer's
// transient buffers) are appended to the copy's, which has room for them.
std::span<const uint8_t> RebasedBytes(std::span<const uint8_t> span,
                                      const std::vector<uint8_t>& from, std::vector<uint8_t>& to) {
  if (span.empty() || Within(span.data(), from)) return Rebased(span, from, to);
  // The old size is where the appended bytes begin. It is taken before the insert, and the span is
  // formed after it.
  const size_t at = to.size();
  to.insert(to.end(), span.begin(), span.end());
  return {to.data() + at, span.size()};
}

}  // namespace

Frame::Frame(const Frame& other) { *this = other; }

// A memberwise copy would leave the spans pointing into the other frame, which changes with the
// next submit. So the storage is copied first and each pointer is then moved to the same place in
// the new storage.
Frame& Frame::operator=(const Frame& other) {
  if (this == &other) return *this;
  number = other.number;
  views = other.views;
  draws = other.draws;
  textColumns = other.textColumns;
  textRows = other.textRows;
  textEnabled = other.textEnabled;
  textCells = other.textCells;
  floats = other.floats;
  bindings = other.bindings;
  values = other.values;
  // Bytes from outside the storage are appended: room first, so that spans
  // already moved over stay where they point.
  size_t outside = 0;
  // Counts the transient bytes, which live in the recorder's kept buffers and become part of the
  // copy's own bytes.
  for (const Draw& d : other.draws) {
    for (std::span<const uint8_t> span : {d.vertices, d.indices}) {
      if (!span.empty() && !Within(span.data(), other.bytes)) outside += span.size();
    }
  }
  bytes = other.bytes;
  // Comes after the assignment, because copying a vector doesn't promise spare capacity.
  bytes.reserve(other.bytes.size() + outside);
  for (UniformValue& v : values) {
    if (v.data && Within(v.data, other.floats)) {
      v.data = floats.data() + (v.data - other.floats.data());
    }
  }
  for (Draw& d : draws) {
    // The appends inside RebasedBytes must stay within the reserved room, or the spans of draws
    // handled earlier would dangle.
    d.vertices = RebasedBytes(d.vertices, other.bytes, bytes);
    d.indices = RebasedBytes(d.indices, other.bytes, bytes);
    d.textures = Rebased(d.textures, other.bindings, bindings);
    d.uniforms = Rebased(d.uniforms, other.values, values);
    d.uniformsSet = Rebased(d.uniformsSet, other.values, values);
  }
  return *this;
}

// The pointers lead into this frame's draws and last only until those change.
std::vector<const Draw*> Frame::drawsIn(ViewId view) const {
  std::vector<const Draw*> out;
  for (const Draw& d : draws) {
    if (d.view == view) out.push_back(&d);
  }
  return out;
}

const View* Frame::findView(ViewId view) const {
  for (const View& v : views) {
    if (v.id == view) return &v;
  }
  return nullptr;
}

std::string Frame::textRow(uint16_t row) const {
  std::string s;
  if (row >= textRows) return s;
  for (uint16_t col = 0; col < textColumns; ++col) {
    // The low byte of a cell is its character; the higher bits are dropped.
    s += char(textCells[size_t(row) * textColumns + col] & 0xFF);
  }
  // In a row of spaces only, find_last_not_of returns npos, and adding 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Points at the live frame, which the next submit rewrites; copy the Frame to compare it with a
// later one.
const Frame* lastFrame() {
  Recorder* r = Active();
  return r ? &r->frame : nullptr;
}

const TextureData* texture(TextureHandle handle) {
  Recorder* r = Active();
  // The liveness check keeps a destroyed handle from showing the blank record left at its index.
  if (!r || !ctx().alive(ResourceKind::Texture, handle.idx)) return nullptr;
  return &r->textures[handle.idx];
}

namespace {
// The kind picks the table, so only the four buffer kinds may be passed.
const BufferData* Buffer(ResourceKind kind, uint16_t idx) {
  Recorder* r = Active();
  if (!r || !ctx().alive(kind, idx)) return nullptr;
  return &r->buffers[size_t(kind)][idx];
}
}  // namespace

const BufferData* buffer(VertexBufferHandle h) { return Buffer(ResourceKind::VertexBuffer, h.idx); }
const BufferData* buffer(IndexBufferHandle h) { return Buffer(ResourceKind::IndexBuffer, h.idx); }
const BufferData* buffer(DynamicVertexBufferHandle h) {
  return Buffer(ResourceKind::DynamicVertexBuffer, h.idx);
}
const BufferData* buffer(DynamicIndexBufferHandle h) {
  return Buffer(ResourceKind::DynamicIndexBuffer, h.idx);
}

// Asks the context directly instead of through Active, so it works with whichever renderer is
// running; a dead handle gives an empty name.
std::string programName(ProgramHandle handle) {
  const Context& c = ctx();
  return c.running && c.alive(ResourceKind::Program, handle.idx) ? c.programs[handle.idx].name
                                                                 : std::string();
}

std::string uniformName(UniformHandle handle) {
  const Context& c = ctx();
  return c.running && c.alive(ResourceKind::Uniform, handle.idx) ? c.uniforms[handle.idx].name
                                                                 : std::string();
}

void overrideCaps(const Caps& caps) {
  Recorder* r = Active();
  if (!r) return;
  Context& c = ctx();
  c.caps = caps;
  // Active tests this field. If the given caps changed it, the rec queries that go through Active
  // would find no recorder, and neither would another override.
  c.caps.rendererType = RendererType::Recording;
}

}  // namespace rec
}  // namespace r6gfx
