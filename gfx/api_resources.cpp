// Creating, updating and destroying buffers, shaders, programs, textures,
// frame buffers and uniforms.
#include <algorithm>
#include <cstring>

#include "gfx/backend.h"
#include "gfx/render_state.h"
#include "gfx/texture_format.h"

namespace r6gfx {

using namespace detail;

namespace {

// Takes over mem for the length of a call.
struct MemoryGuard {
  // May be null: the guard is built before the callers check their argument, so freeMemory has to
  // accept null.
  const Memory* mem;
  // Runs on every way out, failed checks included, so a block is used up by the call even when
  // that call is refused. The backend receives a pointer that is good for the duration of its own
  // call.
  ~MemoryGuard() { freeMemory(mem); }
};

// Comes first in the create functions, because the pools and record arrays are sized in init() and
// emptied or stale outside a run.
bool Running(const char* call) {
  if (ctx().running) return true;
  misuse("%s: the renderer is not running", call);
  return false;
}

// Reports a full pool through fail(). Callers must test for kInvalidHandle before using the result
// as an array index.
uint16_t Allocate(ResourceKind kind, const char* call) {
  const uint16_t idx = ctx().pool(kind).alloc();
  if (idx == kInvalidHandle) fail("%s: no %s handles left", call, resourceKindName(kind));
  return idx;
}

// Frees the index at once when the backend never saw it.
void Abandon(ResourceKind kind, uint16_t idx) {
  Context& c = ctx();
  c.pool(kind).release(idx);
}

// Gives up the handle now but leaves the backend object and the record in place until
// ReleasePending runs in frame() or shutdown(). Draws already recorded can still use the object,
// and the destroy functions below go on reading the record after this call.
void QueueDestroy(ResourceKind kind, uint16_t idx) {
  Context& c = ctx();
  c.pool(kind).release(idx);
  c.pendingDestroys.emplace_back(kind, idx);
}

// Shared by the four buffer kinds; H is the handle type to return. Dynamic buffers pass null data,
// and index buffers pass kInvalidHandle as their layout. The record is filled in before the
// backend sees it, since createBuffer reads it and reports no failure here.
template <class H>
H MakeBuffer(ResourceKind kind, const uint8_t* data, uint32_t size, uint32_t count,
             uint16_t layout, bool index32, const char* call) {
  Context& c = ctx();
  const uint16_t idx = Allocate(kind, call);
  if (idx == kInvalidHandle) return H();
  BufferRec& b = c.buffers[size_t(kind)][idx];
  b.size = size;
  b.count = count;
  b.layout = layout;
  b.index32 = index32;
  c.backend->createBuffer(kind, idx, b, data);
  return H{idx};
}

// Callers run this before they use layout.stride, so that an empty or unfinished layout is turned
// away before its stride becomes a divisor.
bool CheckLayout(const VertexLayout& layout, uint16_t& id, const char* call) {
  id = layoutId(layout);
  if (id == kInvalidHandle) {
    misuse("%s: the vertex layout was not ended or is empty", call);
    return false;
  }
  return true;
}

// start counts vertices or indices, not bytes. The data goes to the backend during the call,
// whereas recorded draws wait for frame().
void UpdateBuffer(ResourceKind kind, uint16_t idx, uint32_t start, const Memory* mem,
                  const char* call) {
  MemoryGuard guard{mem};
  if (!checkHandle(kind, idx, call)) return;
  Context& c = ctx();
  if (!mem) {
    misuse("%s: no memory given", call);
    return;
  }
  const BufferRec& b = c.buffers[size_t(kind)][idx];
  // The element size is worked back from the record: 1200 bytes for 100 vertices is 12 each, so
  // start 10 becomes byte offset 120.
  const uint32_t element = b.count ? b.size / b.count : 0;
  // Computed in 64 bits so that a large start cannot wrap round and pass the range check. An
  // update may end exactly at the end of the buffer.
  const uint64_t offset = uint64_t(start) * element;
  if (offset + mem->size > b.size) {
    misuse("%s: %u bytes at element %u run past the %u bytes of the buffer", call, mem->size,
           start, b.size);
    return;
  }
  c.backend->updateBuffer(kind, idx, uint32_t(offset), mem->data, mem->size);
}

// Collects the checks that need nothing but the arguments and the caps. Refusals go through fail()
// with a text naming the limit or the format, and no handle has been taken at this point.
bool ValidateTexture(uint16_t width, uint16_t height, uint16_t layers, TextureFormat format,
                     uint64_t flags, const char* call) {
  const Caps& caps = ctx().caps;
  // Must be the first check, because the format then indexes the format table and caps.formats.
  if (format >= TextureFormat::Count) {
    fail("%s: unknown texture format %u", call, unsigned(format));
    return false;
  }
  const FormatInfo& info = formatInfo(format);
  if (width == 0 || height == 0 || width > caps.maxTextureSize || height > caps.maxTextureSize) {
    fail("%s: size %ux%u is outside 1..%u", call, width, height, caps.maxTextureSize);
    return false;
  }
  if (layers == 0 || layers > caps.maxTextureLayers) {
    fail("%s: %u layers is outside 1..%u", call, layers, caps.maxTextureLayers);
    return false;
  }
  const uint16_t support = caps.formats[size_t(format)];
  const bool rt = (flags & (kTextureRt | kTextureRtMask)) != 0;
  // The masked field counts as multisampling from 2 upwards; 0 and 1 do not.
  const bool msaa = ((flags & kTextureRtMask) >> kTextureRtMsaaShift) > 1;
  // Render targets are tested for the frame buffer capability, and for the multisample one if they
  // need it. Plain textures are tested for 2D support instead.
  if (rt) {
    if (!(support & kCapsFormatFrameBuffer)) {
      fail("%s: texture format %s cannot be rendered to by this renderer", call, info.name);
      return false;
    }
    if (msaa && !(support & kCapsFormatMsaa)) {
      fail("%s: texture format %s cannot be multisampled by this renderer", call, info.name);
      return false;
    }
    if (layers != 1 || (flags & kTextureArray)) {
      fail("%s: a render target has one layer and is no array", call);
      return false;
    }
  } else if (!(support & kCapsFormat2D)) {
    fail("%s: texture format %s is not supported by this renderer", call, info.name);
    return false;
  }
  if ((flags & kTextureRtWriteOnly) && !rt) {
    fail("%s: write-only needs a render target", call);
    return false;
  }
  return true;
}

}  // namespace

VertexBufferHandle createVertexBuffer(const Memory* mem, const VertexLayout& layout, uint16_t) {
  MemoryGuard guard{mem};
  const char* call = "createVertexBuffer";
  uint16_t id;
  // The order matters: CheckLayout looks up the layout after Running has confirmed there is a
  // renderer, and the stride is used after both.
  if (!Running(call) || !CheckLayout(layout, id, call)) return {};
  // With a stride of 20, 100 bytes make 5 vertices, while 90 bytes are refused.
  if (!mem || mem->size == 0 || mem->size % layout.stride != 0) {
    misuse("%s: the data is empty or not whole vertices of %u bytes", call, layout.stride);
    return {};
  }
  return MakeBuffer<VertexBufferHandle>(ResourceKind::VertexBuffer, mem->data, mem->size,
                                        mem->size / layout.stride, id, false, call);
}

// kBufferIndex32 decides how the bytes are read: 12 bytes are 6 indices of two bytes or 3 of four.
// The choice is stored in the record along with the count.
IndexBufferHandle createIndexBuffer(const Memory* mem, uint16_t flags) {
  MemoryGuard guard{mem};
  const char* call = "createIndexBuffer";
  if (!Running(call)) return {};
  const bool index32 = (flags & kBufferIndex32) != 0;
  const uint32_t size = index32 ? 4 : 2;
  if (!mem || mem->size == 0 || mem->size % size != 0) {
    misuse("%s: the data is empty or not whole %u-byte indices", call, size);
    return {};
  }
  return MakeBuffer<IndexBufferHandle>(ResourceKind::IndexBuffer, mem->data, mem->size,
                                       mem->size / size, kInvalidHandle, index32, call);
}

// Takes a vertex count instead of data. The buffer starts without contents, which update()
// supplies later.
DynamicVertexBufferHandle createDynamicVertexBuffer(uint32_t num, const VertexLayout& layout,
                                                    uint16_t) {
  const char* call = "createDynamicVertexBuffer";
  uint16_t id;
  if (!Running(call) || !CheckLayout(layout, id, call)) return {};
  if (num == 0) {
    misuse("%s: no vertices", call);
    return {};
  }
  return MakeBuffer<DynamicVertexBufferHandle>(ResourceKind::DynamicVertexBuffer, nullptr,
                                               num * layout.stride, num, id, false, call);
}

// The size follows from the index width: 300 indices take 600 bytes, or 1200 with kBufferIndex32.
DynamicIndexBufferHandle createDynamicIndexBuffer(uint32_t num, uint16_t flags) {
  const char* call = "createDynamicIndexBuffer";
  if (!Running(call)) return {};
  if (num == 0) {
    misuse("%s: no indices", call);
    return {};
  }
  const bool index32 = (flags & kBufferIndex32) != 0;
  return MakeBuffer<DynamicIndexBufferHandle>(ResourceKind::DynamicIndexBuffer, nullptr,
                                              num * (index32 ? 4 : 2), num, kInvalidHandle,
                                              index32, call);
}

// startVertex is a vertex number, and mem is used up whether or not the update is accepted.
void update(DynamicVertexBufferHandle handle, uint32_t startVertex, const Memory* mem) {
  UpdateBuffer(ResourceKind::DynamicVertexBuffer, handle.idx, startVertex, mem,
               "update(dynamic vertex buffer)");
}

void update(DynamicIndexBufferHandle handle, uint32_t startIndex, const Memory* mem) {
  UpdateBuffer(ResourceKind::DynamicIndexBuffer, handle.idx, startIndex, mem,
               "update(dynamic index buffer)");
}

// Looks the source up by name and parses its uniforms into a local record. The handle is allocated
// after that, so a missing or unparsable shader leaves nothing to undo.
ShaderHandle createShader(const char* name) {
  const char* call = "createShader";
  if (!Running(call)) return {};
  const ShaderSource* source = findShaderSource(name ? name : "");
  if (!source) {
    fail("shader %s not found", name ? name : "(null)");
    return {};
  }
  ShaderRec rec;
  rec.name = source->name;
  rec.stage = source->stage;
  // The record keeps this pointer, so the source has to outlive the shader.
  rec.source = source;
  std::string error;
  if (!parseUniforms(source->text, rec.uniforms, error)) {
    fail("shader %s: %s", rec.name.c_str(), error.c_str());
    return {};
  }
  Context& c = ctx();
  const uint16_t idx = Allocate(ResourceKind::Shader, call);
  if (idx == kInvalidHandle) return {};
  // A shader the backend rejects gives its index back, and the slot in c.shaders has not been
  // touched.
  if (!c.backend->createShader(idx, rec, error)) {
    Abandon(ResourceKind::Shader, idx);
    fail("shader %s: %s", rec.name.c_str(), error.c_str());
    return {};
  }
  c.shaders[idx] = std::move(rec);
  return ShaderHandle{idx};
}

// Links a vertex and a fragment shader and merges their uniforms into one record. With
// destroyShaders the program takes the shaders over on success, and destroying it destroys them
// too. If one handle is invalid, the other shader is destroyed here. After any later failure both
// shaders still belong to the caller, which loadProgram relies on.
ProgramHandle createProgram(ShaderHandle vsh, ShaderHandle fsh, bool destroyShaders) {
  const char* call = "createProgram";
  Context& c = ctx();
  if (!Running(call)) return {};
  if (!isValid(vsh) || !isValid(fsh)) {
    // A shader that failed to load already said why.
    fail("createProgram: a shader is missing (%s)", c.lastError.c_str());
    if (destroyShaders) {
      if (isValid(vsh)) destroy(vsh);
      if (isValid(fsh)) destroy(fsh);
    }
    return {};
  }
  if (!checkHandle(ResourceKind::Shader, vsh.idx, call) ||
      !checkHandle(ResourceKind::Shader, fsh.idx, call)) {
    return {};
  }
  const ShaderRec& vs = c.shaders[vsh.idx];
  const ShaderRec& fs = c.shaders[fsh.idx];
  if (vs.stage != ShaderStage::Vertex || fs.stage != ShaderStage::Fragment) {
    fail("createProgram: %s and %s are not a vertex and a fragment shader", vs.name.c_str(),
         fs.name.c_str());
    return {};
  }
  ProgramRec rec;
  rec.vs = vsh.idx;
  rec.fs = fsh.idx;
  rec.destroyShaders = destroyShaders;
  rec.name = vs.name + " + " + fs.name;
  // Chosen by the name of the vertex shader, so renaming one of these three shaders changes the
  // flag.
  rec.flat = vs.name == "vs_ui" || vs.name == "vs_color" || vs.name == "vs_text";
  // The vertex shader comes first, so its uniforms lead the merged lists and its declaration is
  // the one kept when both stages share a name.
  for (const ShaderRec* s : {&vs, &fs}) {
    for (const UniformDecl& d : s->uniforms) {
      if (d.predefined) {
        // Each predefined uniform gets the bit of its enum value: the one with value 2 sets bit 4.
        // The mask is eight bits wide, so it has room for eight of them. They stay out of both
        // lists.
        for (uint8_t p = 0; p < uint8_t(Predefined::Count); ++p) {
          if (d.name == predefinedName(Predefined(p))) rec.predefined |= uint8_t(1u << p);
        }
        continue;
      }
      auto& list = d.type == UniformType::Sampler ? rec.samplers : rec.uniforms;
      auto same = [&](const ProgramUniform& u) { return u.name == d.name; };
      auto it = std::find_if(list.begin(), list.end(), same);
      if (it != list.end()) {
        // A uniform declared in both stages becomes one entry with the larger array size: 4
        // elements in one and 8 in the other give 8.
        it->num = std::max(it->num, d.num);
        continue;
      }
      // The handle starts out invalid here; resolveProgram runs over the entries once the program
      // exists.
      list.push_back(ProgramUniform{d.name, d.type, d.num, kInvalidHandle, d.samplerKind});
    }
  }
  const uint16_t idx = Allocate(ResourceKind::Program, call);
  if (idx == kInvalidHandle) return {};
  std::string error;
  if (!c.backend->createProgram(idx, rec, error)) {
    Abandon(ResourceKind::Program, idx);
    fail("program %s: %s", rec.name.c_str(), error.c_str());
    return {};
  }
  c.programs[idx] = std::move(rec);
  // Works on the stored record, so it must follow the move into c.programs.
  resolveProgram(c.programs[idx]);
  return ProgramHandle{idx};
}

// Builds a program from two shader names, and leaves no shader behind when a step fails. On
// success the program owns both shaders, so the caller has one handle to destroy.
ProgramHandle loadProgram(const char* vsName, const char* fsName, std::string& error) {
  const ShaderHandle vs = createShader(vsName);
  if (!isValid(vs)) {
    error = ctx().lastError;
    return {};
  }
  const ShaderHandle fs = createShader(fsName);
  if (!isValid(fs)) {
    error = ctx().lastError;
    destroy(vs);
    return {};
  }
  const ProgramHandle program = createProgram(vs, fs, true);
  if (!isValid(program)) {
    // The text is copied before the destroys, which could put a message of their own into
    // lastError.
    error = ctx().lastError;
    destroy(vs);
    destroy(fs);
  }
  return program;
}

// Checks everything it can before it takes a handle, and stores the record after the backend has
// accepted the texture, so a failure leaves the slot as it was.
TextureHandle createTexture2D(uint16_t width, uint16_t height, bool hasMips, uint16_t numLayers,
                              TextureFormat format, uint64_t flags, const Memory* mem) {
  MemoryGuard guard{mem};
  const char* call = "createTexture2D";
  if (!Running(call)) return {};
  if (!ValidateTexture(width, height, numLayers, format, flags, call)) return {};
  TextureRec rec;
  rec.width = width;
  rec.height = height;
  rec.layers = numLayers;
  rec.mips = hasMips ? mipCount(width, height) : 1;
  rec.format = format;
  rec.flags = flags;
  // Tested here because ValidateTexture is not told about mips.
  if ((flags & kTextureRtMask) >> kTextureRtMsaaShift > 1 && rec.mips > 1) {
    fail("%s: a multisampled render target has no mips", call);
    return {};
  }
  if (mem) {
    // The block must hold all layers and mips and match to the byte; a longer block is refused
    // just like a shorter one.
    const uint64_t expected = textureSize(format, width, height, rec.mips, numLayers);
    if (mem->size != expected) {
      fail("%s: %u bytes of data for a %ux%u %s texture of %u layers and %u mips, which takes "
           "%llu",
           call, mem->size, width, height, formatName(format), numLayers, rec.mips,
           static_cast<unsigned long long>(expected));
      return {};
    }
    if (flags & kTextureRtMask) {
      fail("%s: a render target takes no initial data", call);
      return {};
    }
  }
  Context& c = ctx();
  const uint16_t idx = Allocate(ResourceKind::Texture, call);
  if (idx == kInvalidHandle) return {};
  std::string error;
  // Null data means a texture without initial texels, to be filled by updateTexture2D or by
  // rendering.
  if (!c.backend->createTexture(idx, rec, mem ? mem->data : nullptr, error)) {
    Abandon(ResourceKind::Texture, idx);
    fail("%s: %s", call, error.c_str());
    return {};
  }
  c.textures[idx] = rec;
  return TextureHandle{idx};
}

// Replaces a rectangle in one mip of one layer. The checks build on each other: the level size
// needs a valid mip, and the pitch arithmetic needs a rectangle that is not empty.
void updateTexture2D(TextureHandle handle, uint16_t layer, uint8_t mip, uint16_t x, uint16_t y,
                     uint16_t width, uint16_t height, const Memory* mem, uint16_t pitch) {
  MemoryGuard guard{mem};
  const char* call = "updateTexture2D";
  if (!checkHandle(ResourceKind::Texture, handle.idx, call)) return;
  Context& c = ctx();
  const TextureRec& t = c.textures[handle.idx];
  const FormatInfo& info = formatInfo(t.format);
  if (!mem) {
    misuse("%s: no memory given", call);
    return;
  }
  if (t.flags & kTextureRtMask) {
    misuse("%s: texture %u is a render target", call, handle.idx);
    return;
  }
  if (layer >= t.layers || mip >= t.mips) {
    misuse("%s: layer %u mip %u outside %u layers, %u mips", call, layer, mip, t.layers, t.mips);
    return;
  }
  // Each mip halves the size, but no side drops below 1: a 100x20 texture is 3x1 at mip 5, where
  // 20 >> 5 alone would give 0.
  const uint32_t levelW = std::max(1, t.width >> mip);
  const uint32_t levelH = std::max(1, t.height >> mip);
  // The sums are made in 32 bits, so x and width near 65535 cannot wrap round to a small value.
  if (width == 0 || height == 0 || uint32_t(x) + width > levelW || uint32_t(y) + height > levelH) {
    misuse("%s: rectangle %u,%u %ux%u outside the %ux%u level", call, x, y, width, height, levelW,
           levelH);
    return;
  }
  // A rectangle must start on a block, and may end inside one just at the edge of the level. With
  // blocks 4 wide and a level 10 wide, x 8 with width 2 passes, while x 4 with width 2 is refused.
  if (x % info.blockWidth || y % info.blockHeight ||
      (width % info.blockWidth && x + width != levelW) ||
      (height % info.blockHeight && y + height != levelH)) {
    misuse("%s: rectangle is not aligned to the %ux%u blocks of %s", call, info.blockWidth,
           info.blockHeight, info.name);
    return;
  }
  // Rounds up to whole blocks: a width of 10 with blocks of 4 gives 13 / 4 = 3.
  const uint32_t blocksW = (width + info.blockWidth - 1) / info.blockWidth;
  const uint32_t blocksH = (height + info.blockHeight - 1) / info.blockHeight;
  const uint32_t rowBytes = blocksW * info.blockBytes;
  // A pitch of 0xFFFF stands for tightly packed rows.
  const uint32_t rowPitch = pitch == 0xFFFF ? rowBytes : pitch;
  // The last row need not be padded to the full pitch: 3 rows of 40 bytes at a pitch of 64 need 64
  // * 2 + 40 = 168 bytes, not 192. Since height is at least 1, blocksH - 1 cannot wrap.
  if (rowPitch < rowBytes || uint64_t(rowPitch) * (blocksH - 1) + rowBytes > mem->size) {
    misuse("%s: %u bytes with a pitch of %u do not cover %ux%u texels", call, mem->size, rowPitch,
           width, height);
    return;
  }
  c.backend->updateTexture(handle.idx, t, layer, mip, x, y, width, height, mem->data, rowPitch);
}

// Attachments may come in either order, and a depth texture alone is accepted. The texture records
// are changed only after the backend has accepted the frame buffer, so a refused call leaves
// textures and their ownership as they were.
FrameBufferHandle createFrameBuffer(uint8_t num, const TextureHandle* attachments,
                                    bool destroyTextures) {
  const char* call = "createFrameBuffer";
  if (!Running(call)) return {};
  Context& c = ctx();
  if (num == 0 || num > 2 || !attachments) {
    misuse("%s: takes one colour and at most one depth texture", call);
    return {};
  }
  FrameBufferRec rec;
  rec.num = num;
  rec.ownsTextures = destroyTextures;
  int colours = 0, depths = 0;
  uint64_t msaa = 0;
  for (uint8_t i = 0; i < num; ++i) {
    if (!checkHandle(ResourceKind::Texture, attachments[i].idx, call)) return {};
    const TextureRec& t = c.textures[attachments[i].idx];
    if (!(t.flags & (kTextureRt | kTextureRtMask))) {
      misuse("%s: texture %u is not a render target", call, attachments[i].idx);
      return {};
    }
    (formatInfo(t.format).depth ? depths : colours)++;
    // The first attachment sets the size and multisampling that the second has to match.
    if (i == 0) {
      rec.width = t.width;
      rec.height = t.height;
      msaa = t.flags & kTextureRtMask;
    } else if (t.width != rec.width || t.height != rec.height || (t.flags & kTextureRtMask) != msaa) {
      misuse("%s: attachments differ in size or multisampling", call);
      return {};
    }
    // A texture can be attached to several frame buffers but owned by one. Attaching it without
    // ownership is allowed even if it already has an owner.
    if (t.owner != kInvalidHandle && destroyTextures) {
      misuse("%s: texture %u already belongs to frame buffer %u", call, attachments[i].idx,
             t.owner);
      return {};
    }
    rec.textures[i] = attachments[i].idx;
  }
  // With at most two attachments, this catches two colour or two depth textures.
  if (colours > 1 || depths > 1) {
    misuse("%s: takes one colour and at most one depth texture", call);
    return {};
  }
  const uint16_t idx = Allocate(ResourceKind::FrameBuffer, call);
  if (idx == kInvalidHandle) return {};
  std::string error;
  if (!c.backend->createFrameBuffer(idx, rec, error)) {
    Abandon(ResourceKind::FrameBuffer, idx);
    fail("%s: %s", call, error.c_str());
    return {};
  }
  for (uint8_t i = 0; i < num; ++i) {
    TextureRec& t = c.textures[rec.textures[i]];
    // While this count is above zero, destroy(TextureHandle) refuses the texture.
    ++t.frameBuffers;
    if (destroyTextures) t.owner = idx;
  }
  c.frameBuffers[idx] = rec;
  return FrameBufferHandle{idx};
}

FrameBufferHandle createFrameBuffer(uint16_t width, uint16_t height, TextureFormat format,
                                    uint64_t textureFlags) {
  const TextureHandle texture =
      createTexture2D(width, height, false, 1, format, textureFlags | kTextureRt);
  if (!isValid(texture)) return {};
  const FrameBufferHandle fb = createFrameBuffer(1, &texture, true);
  // A failed call has not taken the texture over or raised its attachment count, so this destroy
  // goes through.
  if (!isValid(fb)) destroy(texture);
  return fb;
}

// The handle is lent: the texture cannot be destroyed while it is attached. An attachment number
// past the end gives an invalid handle.
TextureHandle getTexture(FrameBufferHandle handle, uint8_t attachment) {
  if (!checkHandle(ResourceKind::FrameBuffer, handle.idx, "getTexture")) return {};
  const FrameBufferRec& fb = ctx().frameBuffers[handle.idx];
  return attachment < fb.num ? TextureHandle{fb.textures[attachment]} : TextureHandle{};
}

// Uniforms are shared by name. Asking for an existing name returns the same handle and adds a
// reference, so each successful call needs its own destroy.
UniformHandle createUniform(const char* name, UniformType type, uint16_t num) {
  const char* call = "createUniform";
  if (!Running(call)) return {};
  Context& c = ctx();
  if (!name || !*name || type >= UniformType::Count || num == 0) {
    misuse("%s: needs a name, a type and at least one element", call);
    return {};
  }
  auto it = c.uniformByName.find(name);
  if (it != c.uniformByName.end()) {
    UniformRec& u = c.uniforms[it->second];
    if (u.type != type) {
      misuse("%s: %s exists with another type", call, name);
      return {};
    }
    // The array can grow but does not shrink: asking for 8 elements after 4 keeps the first four
    // values and adds zeros, while asking for 2 changes nothing.
    if (num > u.num) {
      u.num = num;
      u.value.resize(size_t(num) * uniformElementSize(type), 0);
    }
    ++u.refs;
    return UniformHandle{it->second};
  }
  const uint16_t idx = Allocate(ResourceKind::Uniform, call);
  if (idx == kInvalidHandle) return {};
  UniformRec& u = c.uniforms[idx];
  u = UniformRec();
  u.name = name;
  u.type = type;
  u.num = num;
  u.refs = 1;
  u.value.assign(size_t(num) * uniformElementSize(type), 0);
  c.uniformByName[u.name] = idx;
  // Counts up when a name is added here and when its last reference goes in destroy(); growing an
  // existing uniform does not count.
  ++c.uniformGeneration;
  return UniformHandle{idx};
}

void destroy(VertexBufferHandle h) {
  // isValid is tested as well as checkHandle, so an invalid handle does not reach QueueDestroy.
  // The other destroy functions do the same.
  if (checkHandle(ResourceKind::VertexBuffer, h.idx, "destroy(vertex buffer)", true) && isValid(h)) {
    QueueDestroy(ResourceKind::VertexBuffer, h.idx);
  }
}

void destroy(IndexBufferHandle h) {
  if (checkHandle(ResourceKind::IndexBuffer, h.idx, "destroy(index buffer)", true) && isValid(h)) {
    QueueDestroy(ResourceKind::IndexBuffer, h.idx);
  }
}

void destroy(DynamicVertexBufferHandle h) {
  if (checkHandle(ResourceKind::DynamicVertexBuffer, h.idx, "destroy(dynamic vertex buffer)",
                  true) &&
      isValid(h)) {
    QueueDestroy(ResourceKind::DynamicVertexBuffer, h.idx);
  }
}

void destroy(DynamicIndexBufferHandle h) {
  if (checkHandle(ResourceKind::DynamicIndexBuffer, h.idx, "destroy(dynamic index buffer)",
                  true) &&
      isValid(h)) {
    QueueDestroy(ResourceKind::DynamicIndexBuffer, h.idx);
  }
}

void destroy(ShaderHandle h) {
  if (checkHandle(ResourceKind::Shader, h.idx, "destroy(shader)", true) && isValid(h)) {
    QueueDestroy(ResourceKind::Shader, h.idx);
  }
}

void destroy(ProgramHandle h) {
  if (!checkHandle(ResourceKind::Program, h.idx, "destroy(program)", true) || !isValid(h)) return;
  Context& c = ctx();
  // Still readable after QueueDestroy below, because the record is reset later, in ReleasePending.
  const ProgramRec& p = c.programs[h.idx];
  QueueDestroy(ResourceKind::Program, h.idx);
  if (p.destroyShaders) {
    // A shader shared with another program may already be gone.
    for (uint16_t s : {p.vs, p.fs}) {
      if (c.alive(ResourceKind::Shader, s)) QueueDestroy(ResourceKind::Shader, s);
    }
  }
}

void destroy(TextureHandle h) {
  if (!checkHandle(ResourceKind::Texture, h.idx, "destroy(texture)", true) || !isValid(h)) return;
  const TextureRec& t = ctx().textures[h.idx];
  // The frame buffer has to be destroyed first. That lowers the count at once, so both can be
  // destroyed in the same frame.
  if (t.frameBuffers > 0) {
    misuse("destroy(texture): texture %u is still attached to a frame buffer", h.idx);
    return;
  }
  QueueDestroy(ResourceKind::Texture, h.idx);
}

// Detaches the textures right away, and queues those the frame buffer owns behind it.
void destroy(FrameBufferHandle h) {
  if (!checkHandle(ResourceKind::FrameBuffer, h.idx, "destroy(frame buffer)", true) ||
      !isValid(h)) {
    return;
  }
  Context& c = ctx();
  const FrameBufferRec& fb = c.frameBuffers[h.idx];
  QueueDestroy(ResourceKind::FrameBuffer, h.idx);
  for (uint8_t i = 0; i < fb.num; ++i) {
    TextureRec& t = c.textures[fb.textures[i]];
    if (t.frameBuffers > 0) --t.frameBuffers;
    // Owned textures are queued directly and not through destroy(TextureHandle). The alive test
    // keeps one from being queued twice.
    if (fb.ownsTextures && c.alive(ResourceKind::Texture, fb.textures[i])) {
      QueueDestroy(ResourceKind::Texture, fb.textures[i]);
    }
  }
  // Views let go of the index now, so that a later frame buffer given the same index does not turn
  // up in them.
  for (ViewRec& v : c.views) {
    if (v.frameBuffer == h.idx) v.frameBuffer = kInvalidHandle;
  }
}

void destroy(UniformHandle h) {
  if (!checkHandle(ResourceKind::Uniform, h.idx, "destroy(uniform)", true) || !isValid(h)) return;
  Context& c = ctx();
  UniformRec& u = c.uniforms[h.idx];
  // For a uniform created twice, the first destroy leaves refs at 1 and stops here; the second
  // brings it to 0 and goes on.
  if (--u.refs > 0) return;
  // The name is freed at once, so createUniform can use it again in the same frame with a new slot
  // while the old one waits for release.
  c.uniformByName.erase(u.name);
  ++c.uniformGeneration;
  QueueDestroy(ResourceKind::Uniform, h.idx);
}

}  // namespace r6gfx
