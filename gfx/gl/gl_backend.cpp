// The OpenGL 3.3 core backend. GL state is cached so that a draw only issues
// the calls that change something: a run of identical quads costs one draw
// call each.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "gfx/backend.h"
#include "gfx/gl/debug_font.h"
#include "gfx/gl/draw_batches.h"
#include "gfx/gl/egl_headless.h"
#include "gfx/gl/gl_api.h"
#include "gfx/math.h"
#include "gfx/texture_format.h"

namespace r6gfx::detail {
namespace {

// Counts the call and then yields the function pointer, so GL(Clear)(mask) adds one and calls
// glClear. It names gl_, so it works only inside GlBackend. submit sets the counter to zero, which
// leaves calls made between frames out of apiCalls().
#define GL(fn) (++gl_.calls, gl_.fn)

constexpr GLenum kMaxAnisotropyParam = 0x84FE;  // same value for the EXT and core names

// What a texture upload needs for one TextureFormat. Compressed formats leave format and type at
// 0, because the compressed upload calls take only the internal format.
struct GlFormat {
  GLenum internal, format, type;
};

// Indexed by TextureFormat.
constexpr GlFormat kGlFormats[] = {
    {0x83F1, 0, 0}, {0x83F2, 0, 0}, {0x83F3, 0, 0},  // BC1-3 (S3TC, DXT1 with alpha)
    {0x8DBB, 0, 0}, {0x8DBD, 0, 0}, {0x8E8C, 0, 0},  // BC4, BC5, BC7
    {0x9274, 0, 0}, {0x9274, 0, 0}, {0x9278, 0, 0}, {0x9276, 0, 0},  // ETC1 as ETC2, ETC2*
    {0x93B0, 0, 0}, {0x93B1, 0, 0}, {0x93B2, 0, 0}, {0x93B3, 0, 0}, {0x93B4, 0, 0},
    {0x93B5, 0, 0}, {0x93B6, 0, 0}, {0x93B7, 0, 0}, {0x93B8, 0, 0}, {0x93B9, 0, 0},
    {0x93BA, 0, 0}, {0x93BB, 0, 0}, {0x93BC, 0, 0}, {0x93BD, 0, 0},  // ASTC LDR
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
};
// Checks the number of rows, not their order: a new TextureFormat needs its row at the matching
// index.
static_assert(sizeof(kGlFormats) / sizeof(kGlFormats[0]) == size_t(TextureFormat::Count));

// Indexed by the depth test field of the state word. applyState clamps larger codes to 8, the last
// entry.
constexpr GLenum kDepthFunc[] = {GL_ALWAYS, GL_LESS,     GL_LEQUAL, GL_EQUAL, GL_GEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_NEVER,  GL_ALWAYS};
// Indexed by one 4-bit factor of the blend field. applyState replaces code 0 before it gets here,
// and the last four entries pad the table so that any 4-bit code stays in range.
constexpr GLenum kBlendFactor[] = {GL_ONE,       GL_ZERO,
                                   GL_ONE,       GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE,
                                   GL_ONE,       GL_ONE, GL_ONE, GL_ONE};
// Padded to eight entries because applyState masks each code with 7.
constexpr GLenum kBlendEquation[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
                                     GL_MIN,      GL_MAX,           GL_FUNC_ADD,
                                     GL_FUNC_ADD, GL_FUNC_ADD};
// Indexed by the primitive field of the state word. Code 0, the triangle list, is the only kind
// that DrawsAlike lets PlanDraws gather.
constexpr GLenum kPrimitive[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_LINES, GL_LINE_STRIP,
                                 GL_POINTS,    GL_TRIANGLES,      GL_TRIANGLES, GL_TRIANGLES};
constexpr GLenum kAttribType[] = {GL_UNSIGNED_BYTE, GL_SHORT, GL_FLOAT};

// The 16 colours of the text overlay.
constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Positions arrive in pixels from the top left, and u_screen.xy holds 1/width and 1/height. On a
// screen 600 high, y = 0 becomes 1 (the top) and y = 600 becomes -1. The attribute names have to
// match attribName, through which buildTextOverlay fixes their locations.
const char* const kTextVs = R"(#version 330 core
uniform vec4 u_screen;
in vec2 a_position;
in vec2 a_texcoord0;
in vec4 a_color0;
in vec4 a_color1;
out vec2 v_uv;
out vec4 v_fg;
out vec4 v_bg;
void main() {
  gl_Position = vec4(a_position.x * u_screen.x * 2.0 - 1.0, 1.0 - a_position.y * u_screen.y * 2.0, 0.0, 1.0);
  v_uv = a_texcoord0;
  v_fg = a_color0;
  v_bg = a_color1;
}
)";

// The font holds only 0 or 255 and is sampled without filtering, so a pixel takes either the
// background or the ink colour whole, alpha included.
const char* const kTextFs = R"(#version 330 core
uniform sampler2D s_font;
in vec2 v_uv;
in vec4 v_fg;
in vec4 v_bg;
out vec4 o_color;
void main() {
  o_color = mix(v_bg, v_fg, texture(s_font, v_uv).r);
}
)";

// An ordinary texture has only tex, a write-only target only rbo. A multisampled target that can
// be sampled has both: it is drawn into rbo, and resolve() copies the result into tex.
struct GlTexture {
  GLuint tex = 0;
  GLuint rbo = 0;  // multisampled or write-only storage of a render target
  GLenum target = GL_TEXTURE_2D;
};

// The GL side of one frame buffer handle. resolveFbo stays 0 unless an attachment has both a
// renderbuffer and a texture. The size is kept for the y flip, for views without a size of their
// own and for the resolve blit.
struct GlFrameBuffer {
  GLuint fbo = 0;
  GLuint resolveFbo = 0;  // the sampleable textures of a multisampled target
  GLbitfield resolveMask = 0;
  uint16_t width = 0, height = 0;
};

// Remembers what was last uploaded to one uniform. GL keeps uniform values in the program object,
// so value stays true across frames, while offset means something only together with frame.
struct GlUniformSlot {
  GLint location = -1;
  uint32_t offset = kNoValue;  // pool offset last uploaded, within frame
  uint32_t frame = 0;
  std::vector<uint8_t> value;  // what the program holds
};

// The linked program with its uniform locations and the values it holds. The vectors run parallel
// to those of ProgramRec, so index i names the same uniform in both.
struct GlProgram {
  GLuint name = 0;
  std::vector<GlUniformSlot> uniforms;  // as ProgramRec::uniforms
  std::vector<GLint> samplerLocations;  // as ProgramRec::samplers
  // The texture unit each sampler uniform holds, with -1 before the first upload. It belongs to
  // the program object, so invalidate() leaves it alone.
  std::vector<int> samplerUnits;
  GLint predefined[size_t(Predefined::Count)] = {-1, -1, -1, -1, -1, -1};
  // Frame, view and transform of the matrices last uploaded; see draw().
  uint64_t matrixKey = ~uint64_t(0);
};

// Uploaded as raw bytes. drawText gives GL the offsets 0, 8, 16 and 20, so the members cannot be
// moved without changing them there.
struct TextVertex {
  float x, y, u, v;
  uint32_t fg, bg;
};

// Turns 0xRRGGBB into a word whose bytes lie as R, G, B, A in little-endian memory, the order in
// which the colour attributes are read. 0xAA5500 with alpha 255 becomes 0xFF0055AA.
uint32_t Abgr(uint32_t rgb, uint8_t alpha) {
  return uint32_t(alpha) << 24 | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// Carries out the frontend's resource commands and frames on one OpenGL context. init must succeed
// before anything else is called, and every call needs the context current on its thread.
// Resources are addressed by handle index into fixed-size tables. submit draws a frame: it plans
// the draws, uploads the transient data, walks the views in rank order and ends with the text
// overlay. The cached state below is trusted only inside a frame, as submit forgets it at the
// start; code that changes GL state during a frame has to update or void the matching field.
class GlBackend final : public Backend {
 public:
  bool init(const Init& desc, Caps& caps, std::string& error) override;
  void shutdown() override;
  void reset(uint32_t width, uint32_t height, uint32_t flags) override;
  bool createShader(uint16_t idx, const ShaderRec& rec, std::string& error) override;
  bool createProgram(uint16_t idx, const ProgramRec& rec, std::string& error) override;
  bool createTexture(uint16_t idx, const TextureRec& rec, const uint8_t* data,
                     std::string& error) override;
  void updateTexture(uint16_t idx, const TextureRec& rec, uint16_t layer, uint8_t mip, uint16_t x,
                     uint16_t y, uint16_t width, uint16_t height, const uint8_t* data,
                     uint32_t pitch) override;
  bool createFrameBuffer(uint16_t idx, const FrameBufferRec& rec, std::string& error) override;
  void generateMips(uint16_t idx, const TextureRec& rec) override;
  void createBuffer(ResourceKind kind, uint16_t idx, const BufferRec& rec,
                    const uint8_t* data) override;
  void updateBuffer(ResourceKind kind, uint16_t idx, uint32_t offset, const uint8_t* data,
                    uint32_t size) override;
  void destroy(ResourceKind kind, uint16_t idx) override;
  uint32_t submit(const Context& c, const std::vector<uint32_t>& order) override;
  uint32_t apiCalls() const override { return frameCalls_; }
  // The elapsed time is in nanoseconds, hence the frequency of 1e9. Both are 0 until a first timer
  // result has been read.
  void gpuTime(int64_t& elapsed, int64_t& frequency) override {
    elapsed = gpuElapsed_;
    frequency = gpuElapsed_ ? 1000000000 : 0;
  }
  bool readBackBuffer(std::vector<uint8_t>& rgba, std::string& error) override;
  bool readTexture(uint16_t idx, const TextureRec& rec, uint8_t mip, std::vector<uint8_t>& data,
                   std::string& error) override;

 private:
  GlApi gl_;
  HeadlessGl headless_;
  // True only when init made the headless context. The back buffer is then backFbo_ instead of
  // frame buffer 0, and shutdown destroys the context.
  bool ownContext_ = false;
  PlatformData platform_;
  uint32_t width_ = 0, height_ = 0, resetFlags_ = 0;
  float maxAnisotropy_ = 1.0f;
  uint32_t frameCalls_ = 0;
  // Counts submits. It picks the timer query and marks uniform offsets and matrix keys, which must
  // not be matched against those of another frame.
  uint32_t frame_ = 0;

  // The one vertex array object. Attribute pointers, enabled attributes and the index buffer
  // binding all live in it.
  GLuint vao_ = 0;
  GLuint transientVb_ = 0, transientIb_ = 0;
  uint32_t transientVbSize_ = 0, transientIbSize_ = 0;
  GLuint backFbo_ = 0, backColor_ = 0, backDepth_ = 0;  // headless back buffer
  GLuint queries_[4] = {};
  // Set while a query has run and its result has not been read yet.
  bool queryIssued_[4] = {};
  int64_t gpuElapsed_ = 0;

  std::vector<GlTexture> textures_;
  // Indexed by ResourceKind. draw() relies on 0 being static vertices, 1 static indices, 2 dynamic
  // vertices and 3 dynamic indices.
  std::vector<GLuint> buffers_[4];
  std::vector<GLuint> shaders_;
  std::vector<GlProgram> programs_;
  std::vector<GlFrameBuffer> frameBuffers_;
  // One sampler object per set of sampler flags, made on first use by samplerFor.
  std::unordered_map<uint32_t, GLuint> samplers_;

  GLuint textProgram_ = 0, textFont_ = 0, textVb_ = 0, textSampler_ = 0;
  GLint textScreen_ = -1, textFontLocation_ = -1;
  std::vector<TextVertex> textVertices_;
  DrawPlan plan_;  // the frame's draws as issued

  // Cached GL state; reset at the start of every frame.
  GLuint program_ = 0;
  bool stateValid_ = false;
  uint64_t state_ = 0;
  // ~0u means unknown here and in the other name fields. 0 would not do, because it is a real
  // binding: the window's frame buffer, or nothing bound.
  GLuint drawFbo_ = ~0u;
  uint16_t target_ = kInvalidHandle;  // frame buffer handle; none = back buffer
  uint32_t targetHeight_ = 0;
  // Set when a view has used the current target, so that a multisampled one is resolved before
  // another target is bound or the frame ends.
  bool targetDirty_ = false;
  GLint viewport_[4] = {-1, -1, -1, -1};
  GLint scissor_[4] = {-1, -1, -1, -1};
  GLuint boundTexture_[kMaxTextureStages] = {};
  GLenum boundTarget_[kMaxTextureStages] = {};
  GLuint boundSampler_[kMaxTextureStages] = {};
  GLenum activeUnit_ = 0;
  GLuint vertexBuffer_ = ~0u;
  uint16_t vertexLayout_ = kInvalidHandle;
  // One bit per attribute location that is enabled in vao_.
  uint32_t enabledAttribs_ = 0;
  GLuint indexBuffer_ = ~0u;

  bool buildCaps(Caps& caps, std::string& error);
  bool buildBackBuffer(std::string& error);
  bool buildTextOverlay(std::string& error);
  GLuint compile(GLenum stage, const char* name, const std::string& text, std::string& error);
  GLuint samplerFor(uint32_t flags);
  void invalidate();
  void applyState(uint64_t state);
  void setScissor(GLint x, GLint y, GLint w, GLint h);
  void bindTarget(const Context& c, uint16_t fb);
  void resolve(uint16_t fb);
  void bindTexture(uint8_t stage, GLenum target, GLuint tex, GLuint sampler);
  void draw(const Context& c, const DrawCall& d, const ViewRec& v, const GLint* viewRect,
            uint32_t& draws);
  void drawText(const Context& c);
  void readGpuTimer();
};

// Takes the caller's context, or makes a headless one when there is no window, then loads the
// functions, checks the capabilities and creates the backend's own objects. The order matters: no
// GL call can be made before loadGlApi, and buildTextOverlay needs the unpack alignment set here.
bool GlBackend::init(const Init& desc, Caps& caps, std::string& error) {
  platform_ = desc.platformData;
  width_ = desc.resolution.width;
  height_ = desc.resolution.height;
  resetFlags_ = desc.resolution.reset;
  void* (*getProc)(const char*) = platform_.getProcAddress;
  // Without a window the context comes from EGL, so its lookup is used even if the caller gave
  // one.
  if (!platform_.nativeWindow) {
    if (!createHeadlessGl(headless_, error)) return false;
    ownContext_ = true;
    getProc = eglProcAddress;
  } else if (!getProc) {
    getProc = eglProcAddress;
  }
  // From here on a failure goes through shutdown(), which also gives up the headless context.
  if (!loadGlApi(gl_, getProc, error) || !buildCaps(caps, error)) {
    shutdown();
    return false;
  }
  GL(GenVertexArrays)(1, &vao_);
  // A core profile context cannot draw without a vertex array object; this one stays bound.
  GL(BindVertexArray)(vao_);
  // Points take their size from the vertex program (the HUD's dots).
  GL(Enable)(GL_PROGRAM_POINT_SIZE);
  // Rows are handed over without padding. With GL's default of 4, an R8 image 3 texels wide would
  // be read as 4 bytes per row.
  GL(PixelStorei)(GL_UNPACK_ALIGNMENT, 1);
  GL(PixelStorei)(GL_PACK_ALIGNMENT, 1);
  transientVbSize_ = desc.limits.transientVbSize;
  transientIbSize_ = desc.limits.transientIbSize;
  GL(GenBuffers)(1, &transientVb_);
  GL(GenBuffers)(1, &transientIb_);
  GL(BindBuffer)(GL_ARRAY_BUFFER, transientVb_);
  // Only reserves storage for a start; submit replaces it with each frame's real size.
  GL(BufferData)(GL_ARRAY_BUFFER, transientVbSize_, nullptr, GL_STREAM_DRAW);
  GL(BindBuffer)(GL_ARRAY_BUFFER, transientIb_);
  GL(BufferData)(GL_ARRAY_BUFFER, transientIbSize_, nullptr, GL_STREAM_DRAW);
  GL(GenQueries)(4, queries_);
  // The handle indices passed to the other methods have to stay below these sizes, as they are not
  // checked there.
  textures_.assign(4096, GlTexture());
  for (auto& b : buffers_) b.assign(4096, 0);
  shaders_.assign(512, 0);
  programs_.assign(512, GlProgram());
  frameBuffers_.assign(128, GlFrameBuffer());
  if ((ownContext_ && !buildBackBuffer(error)) || !buildTextOverlay(error)) {
    shutdown();
    return false;
  }
  if (platform_.setSwapInterval) {
    platform_.setSwapInterval(platform_.nativeWindow, (resetFlags_ & kResetVsync) ? 1 : 0);
  }
  // GL keeps an error until it is asked for, so this one test covers the calls made since the last
  // query.
  if (GL(GetError)() != GL_NO_ERROR) {
    error = "OpenGL reported an error while starting";
    shutdown();
    return false;
  }
  return true;
}

// Refuses contexts below OpenGL 3.3, then works out which texture formats can be sampled, rendered
// to and multisampled. It also sets maxAnisotropy_, which samplerFor needs later.
bool GlBackend::buildCaps(Caps& caps, std::string& error) {
  GLint major = 0, minor = 0;
  GL(GetIntegerv)(GL_MAJOR_VERSION, &major);
  GL(GetIntegerv)(GL_MINOR_VERSION, &minor);
  // The version is folded into one number: 3.3 gives 33, 4.2 gives 42.
  if (major * 10 + minor < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + std::to_string(major) + "." +
            std::to_string(minor);
    return false;
  }
  std::unordered_set<std::string> ext;
  GLint count = 0;
  // A core profile has no single extension string, so the names are fetched one by one.
  GL(GetIntegerv)(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(GL(GetStringi)(GL_EXTENSIONS, GLuint(i)));
    if (name) ext.insert(name);
  }
  const int version = major * 10 + minor;
  const bool s3tc = ext.count("GL_EXT_texture_compression_s3tc") > 0;
  // BC7 is part of OpenGL since 4.2 and ETC2 since 4.3, so newer contexts need not list the
  // extension.
  const bool bptc = version >= 42 || ext.count("GL_ARB_texture_compression_bptc");
  const bool etc2 = version >= 43 || ext.count("GL_ARB_ES3_compatibility");
  const bool astc = ext.count("GL_KHR_texture_compression_astc_ldr") > 0;
  GLint maxSize = 0, maxLayers = 0, maxSamples = 0;
  GL(GetIntegerv)(GL_MAX_TEXTURE_SIZE, &maxSize);
  GL(GetIntegerv)(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
  GL(GetIntegerv)(GL_MAX_SAMPLES, &maxSamples);
  // Without the extension maxAnisotropy_ stays 1, and samplerFor then never turns anisotropy on.
  if (ext.count("GL_EXT_texture_filter_anisotropic") || ext.count("GL_ARB_texture_filter_anisotropic")) {
    GL(GetFloatv)(0x84FF, &maxAnisotropy_);  // the most anisotropy a sampler takes
  }
  const GLubyte* device = GL(GetString)(GL_RENDERER);
  caps.device = device ? reinterpret_cast<const char*>(device) : "";
  caps.homogeneousDepth = true;
  caps.originBottomLeft = true;
  caps.maxTextureSize = uint32_t(std::min(maxSize, 16384));
  caps.maxTextureLayers = uint32_t(maxLayers);
  caps.maxAnisotropy = maxAnisotropy_;
  // The tests compare enum values as ranges, so TextureFormat has to keep each family together,
  // with BC1 to BC3 first. Formats that no test names count as sampled, BC4 and BC5 among them,
  // which every 3.3 context supports.
  for (size_t i = 0; i < size_t(TextureFormat::Count); ++i) {
    const TextureFormat f = TextureFormat(i);
    bool sampled = true;
    if (f <= TextureFormat::BC3) sampled = s3tc;
    if (f == TextureFormat::BC7) sampled = bptc;
    if (f >= TextureFormat::ETC1 && f <= TextureFormat::ETC2A1) sampled = etc2;
    if (f >= TextureFormat::ASTC4x4 && f <= TextureFormat::ASTC12x12) sampled = astc;
    uint16_t bits = sampled ? (kCapsFormat2D | kCapsFormatVertex) : 0;
    const bool renderable = !formatInfo(f).compressed && f != TextureFormat::BGRA8;
    if (renderable) bits |= kCapsFormatFrameBuffer;
    // Multisampling is offered only for formats that can be rendered to, and only if the context
    // takes at least two samples.
    if (renderable && maxSamples >= 2 && f != TextureFormat::RGBA32F) bits |= kCapsFormatMsaa;
    caps.formats[i] = bits;
  }
  return true;
}

// Makes the headless back buffer, or gives the existing one new storage at the current size. The
// names are created once, so reset() can call this again without leaking them.
bool GlBackend::buildBackBuffer(std::string& error) {
  if (!backFbo_) {
    GL(GenFramebuffers)(1, &backFbo_);
    GL(GenRenderbuffers)(1, &backColor_);
    GL(GenRenderbuffers)(1, &backDepth_);
  }
  GL(BindRenderbuffer)(GL_RENDERBUFFER, backColor_);
  GL(RenderbufferStorage)(GL_RENDERBUFFER, GL_RGBA8, GLsizei(width_), GLsizei(height_));
  GL(BindRenderbuffer)(GL_RENDERBUFFER, backDepth_);
  GL(RenderbufferStorage)(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(width_), GLsizei(height_));
  GL(BindFramebuffer)(GL_FRAMEBUFFER, backFbo_);
  GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColor_);
  GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              backDepth_);
  const GLenum status = GL(CheckFramebufferStatus)(GL_FRAMEBUFFER);
  // The frame buffer was bound directly, so the cache is told.
  drawFbo_ = backFbo_;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen back buffer is incomplete";
    return false;
  }
  return true;
}

// Returns 0 and puts the driver's log into the error when the source does not compile. The failed
// shader object is deleted, so the caller has nothing to release.
GLuint GlBackend::compile(GLenum stage, const char* name, const std::string& text,
                          std::string& error) {
  const GLuint shader = GL(CreateShader)(stage);
  const char* source = text.c_str();
  GL(ShaderSource)(shader, 1, &source, nullptr);
  GL(CompileShader)(shader);
  GLint ok = 0;
  GL(GetShaderiv)(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    GL(GetShaderInfoLog)(shader, sizeof log, nullptr, log);
    error = std::string("does not compile: ") + log;
    (void)name;
    GL(DeleteShader)(shader);
    return 0;
  }
  return shader;
}

// Builds the overlay's program, font texture, vertex buffer and sampler. They are the backend's
// own objects and use no handle from the resource tables.
bool GlBackend::buildTextOverlay(std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, "text overlay", kTextVs, error);
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, "text overlay", kTextFs, error) : 0;
  if (!vs || !fs) return false;
  textProgram_ = GL(CreateProgram)();
  GL(AttachShader)(textProgram_, vs);
  GL(AttachShader)(textProgram_, fs);
  // Locations take effect at link time, so they are bound first. Each attribute's location is its
  // Attrib value, which drawText uses directly.
  for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) {
    GL(BindAttribLocation)(textProgram_, a, attribName(Attrib(a)));
  }
  GL(LinkProgram)(textProgram_);
  GL(DetachShader)(textProgram_, vs);
  GL(DetachShader)(textProgram_, fs);
  GL(DeleteShader)(vs);
  GL(DeleteShader)(fs);
  textScreen_ = GL(GetUniformLocation)(textProgram_, "u_screen");
  textFontLocation_ = GL(GetUniformLocation)(textProgram_, "s_font");
  static uint8_t pixels[kDebugFontSize * kDebugFontSize];
  buildDebugFont(pixels);
  GL(GenTextures)(1, &textFont_);
  GL(BindTexture)(GL_TEXTURE_2D, textFont_);
  // The samplers from samplerFor use mipmap filters, and a texture without its full chain would be
  // incomplete. A highest level of 0 makes the single level a full chain.
  GL(TexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  GL(TexImage2D)(GL_TEXTURE_2D, 0, GL_R8, kDebugFontSize, kDebugFontSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, pixels);
  GL(GenBuffers)(1, &textVb_);
  textSampler_ = samplerFor(uint32_t(kSamplerPoint | kSamplerUClamp | kSamplerVClamp));
  return true;
}

// Also cleans up after a failed init, so names that are still 0 are skipped. GL objects go first,
// because deleting them needs the context that is destroyed further down.
void GlBackend::shutdown() {
  if (gl_.DeleteBuffers) {
    for (auto& [flags, sampler] : samplers_) GL(DeleteSamplers)(1, &sampler);
    samplers_.clear();
    if (textProgram_) GL(DeleteProgram)(textProgram_);
    if (textFont_) GL(DeleteTextures)(1, &textFont_);
    if (textVb_) GL(DeleteBuffers)(1, &textVb_);
    if (transientVb_) GL(DeleteBuffers)(1, &transientVb_);
    if (transientIb_) GL(DeleteBuffers)(1, &transientIb_);
    if (backFbo_) GL(DeleteFramebuffers)(1, &backFbo_);
    if (backColor_) GL(DeleteRenderbuffers)(1, &backColor_);
    if (backDepth_) GL(DeleteRenderbuffers)(1, &backDepth_);
    if (queries_[0]) GL(DeleteQueries)(4, queries_);
    if (vao_) GL(DeleteVertexArrays)(1, &vao_);
    GL(Finish)();
  }
  textProgram_ = textFont_ = textVb_ = transientVb_ = transientIb_ = 0;
  backFbo_ = backColor_ = backDepth_ = vao_ = 0;
  std::fill(std::begin(queries_), std::end(queries_), 0);
  if (ownContext_) destroyHeadlessGl(headless_);
  ownContext_ = false;
  // Clears the function pointers, so a second call skips the GL part.
  gl_ = GlApi();
}

// Takes the new size and flags. Only the headless back buffer needs new storage; a window's own
// follows the window.
void GlBackend::reset(uint32_t width, uint32_t height, uint32_t flags) {
  width_ = width;
  height_ = height;
  if (ownContext_) {
    std::string error;
    buildBackBuffer(error);
  }
  // The exclusive or leaves the flags that changed, so the swap interval is set only when vsync
  // was switched.
  if (platform_.setSwapInterval && ((flags ^ resetFlags_) & kResetVsync)) {
    platform_.setSwapInterval(platform_.nativeWindow, (flags & kResetVsync) ? 1 : 0);
  }
  // Anisotropy is fixed when a sampler is made but is not part of the map's key, so all samplers
  // are dropped and made again on demand. The text sampler is kept by name outside the map and has
  // to be fetched at once.
  if ((flags ^ resetFlags_) & kResetMaxAnisotropy) {
    for (auto& [key, sampler] : samplers_) GL(DeleteSamplers)(1, &sampler);
    samplers_.clear();
    textSampler_ = samplerFor(uint32_t(kSamplerPoint | kSamplerUClamp | kSamplerVClamp));
  }
  resetFlags_ = flags;
}

// The record names the stage; a failed compile leaves 0 in the table and the reason in the error.
bool GlBackend::createShader(uint16_t idx, const ShaderRec& rec, std::string& error) {
  const GLenum stage = rec.stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER;
  shaders_[idx] = compile(stage, rec.name.c_str(), rec.source->text, error);
  return shaders_[idx] != 0;
}

// Links two compiled shaders and looks up all locations once, so draw() never asks GL by name. The
// table entry is written only after a successful link.
bool GlBackend::createProgram(uint16_t idx, const ProgramRec& rec, std::string& error) {
  GlProgram p;
  p.name = GL(CreateProgram)();
  GL(AttachShader)(p.name, shaders_[rec.vs]);
  GL(AttachShader)(p.name, shaders_[rec.fs]);
  // Every program gets the same attribute locations, so the attribute set-up that draw() caches
  // stays valid when only the program changes.
  for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) {
    GL(BindAttribLocation)(p.name, a, attribName(Attrib(a)));
  }
  GL(LinkProgram)(p.name);
  GL(DetachShader)(p.name, shaders_[rec.vs]);
  GL(DetachShader)(p.name, shaders_[rec.fs]);
  GLint ok = 0;
  GL(GetProgramiv)(p.name, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    GL(GetProgramInfoLog)(p.name, sizeof log, nullptr, log);
    error = std::string("does not link: ") + log;
    GL(DeleteProgram)(p.name);
    return false;
  }
  for (const ProgramUniform& u : rec.uniforms) {
    GlUniformSlot slot;
    // A uniform the linker dropped gets location -1. Its slot is kept all the same, so that the
    // indices still match rec.uniforms.
    slot.location = GL(GetUniformLocation)(p.name, u.name.c_str());
    p.uniforms.push_back(std::move(slot));
  }
  for (const ProgramUniform& u : rec.samplers) {
    p.samplerLocations.push_back(GL(GetUniformLocation)(p.name, u.name.c_str()));
    p.samplerUnits.push_back(-1);
  }
  for (uint8_t i = 0; i < uint8_t(Predefined::Count); ++i) {
    p.predefined[i] = GL(GetUniformLocation)(p.name, predefinedName(Predefined(i)));
  }
  programs_[idx] = std::move(p);
  return true;
}

// Creates the storage and uploads all levels, or only makes room when data is null. On failure the
// new GL objects are deleted and the table entry stays as it was.
bool GlBackend::createTexture(uint16_t idx, const TextureRec& rec, const uint8_t* data,
                              std::string& error) {
  const GlFormat& f = kGlFormats[size_t(rec.format)];
  const FormatInfo& info = formatInfo(rec.format);
  // The flag field is a code, not a count: 2 stands for two samples, 3 for four, and other values
  // give no multisampling.
  const uint32_t msaa = uint32_t((rec.flags & kTextureRtMask) >> kTextureRtMsaaShift);
  const GLsizei samples = msaa == 2 ? 2 : msaa == 3 ? 4 : 0;
  const bool writeOnly = (rec.flags & kTextureRtWriteOnly) != 0;
  GlTexture t;
  // Old errors are drained first, so that the check at the end speaks only of this texture.
  while (GL(GetError)() != GL_NO_ERROR) {
  }
  // The two cases can combine: a multisampled target that is not write-only gets this renderbuffer
  // and the texture below.
  if (samples > 0 || writeOnly) {
    GL(GenRenderbuffers)(1, &t.rbo);
    GL(BindRenderbuffer)(GL_RENDERBUFFER, t.rbo);
    if (samples > 0) {
      GL(RenderbufferStorageMultisample)(GL_RENDERBUFFER, samples, f.internal, rec.width,
                                         rec.height);
    } else {
      GL(RenderbufferStorage)(GL_RENDERBUFFER, f.internal, rec.width, rec.height);
    }
  }
  if (!writeOnly) {
    t.target = isArrayTexture(rec) ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    GL(GenTextures)(1, &t.tex);
    GL(ActiveTexture)(GL_TEXTURE0);
    GL(BindTexture)(t.target, t.tex);
    GL(TexParameteri)(t.target, GL_TEXTURE_BASE_LEVEL, 0);
    // The samplers use mipmap filters, so GL has to know where the chain ends or it treats the
    // texture as incomplete.
    GL(TexParameteri)(t.target, GL_TEXTURE_MAX_LEVEL, rec.mips - 1);
    std::vector<uint8_t> gathered;
    for (uint8_t mip = 0; mip < rec.mips; ++mip) {
      // Each level halves the size and stops at 1: a width of 20 is 2 at level 3 and 1 at level 5.
      const GLsizei w = std::max(1, rec.width >> mip), h = std::max(1, rec.height >> mip);
      const uint32_t size = levelSize(rec.format, rec.width, rec.height, mip);
      const uint8_t* level = nullptr;
      if (data && rec.layers == 1) {
        level = data + levelOffset(rec.format, rec.width, rec.height, rec.mips, 0, mip);
      } else if (data) {
        // Layers are stored one after another with their mips; GL takes a level at a time.
        gathered.resize(size_t(size) * rec.layers);
        for (uint16_t layer = 0; layer < rec.layers; ++layer) {
          std::memcpy(gathered.data() + size_t(size) * layer,
                      data + levelOffset(rec.format, rec.width, rec.height, rec.mips, layer, mip),
                      size);
        }
        level = gathered.data();
      }
      if (info.compressed && t.target == GL_TEXTURE_2D) {
        if (level) {
          GL(CompressedTexImage2D)(t.target, mip, f.internal, w, h, 0, GLsizei(size), level);
        } else {
          // Zero bytes give the level defined contents. An uncompressed level without data is only
          // allocated.
          std::vector<uint8_t> zeros(size);
          GL(CompressedTexImage2D)(t.target, mip, f.internal, w, h, 0, GLsizei(size), zeros.data());
        }
      } else if (info.compressed) {
        std::vector<uint8_t> zeros(level ? 0 : size_t(size) * rec.layers);
        GL(CompressedTexImage3D)(t.target, mip, f.internal, w, h, rec.layers, 0,
                                 GLsizei(size * rec.layers), level ? level : zeros.data());
      } else if (t.target == GL_TEXTURE_2D) {
        GL(TexImage2D)(t.target, mip, GLint(f.internal), w, h, 0, f.format, f.type, level);
      } else {
        GL(TexImage3D)(t.target, mip, GLint(f.internal), w, h, rec.layers, 0, f.format, f.type,
                       level);
      }
    }
  }
  const GLenum glError = GL(GetError)();
  if (glError != GL_NO_ERROR) {
    if (t.tex) GL(DeleteTextures)(1, &t.tex);
    if (t.rbo) GL(DeleteRenderbuffers)(1, &t.rbo);
    error = "OpenGL error " + std::to_string(glError) + " making a " + info.name + " texture";
    return false;
  }
  textures_[idx] = t;
  // Unit 0 now holds this texture, so what the cache says about it is void.
  boundTexture_[0] = ~0u;
  return true;
}

// Writes a rectangle of one layer and level. For compressed formats the source is counted in rows
// of blocks, not in rows of texels.
void GlBackend::updateTexture(uint16_t idx, const TextureRec& rec, uint16_t layer, uint8_t mip,
                              uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                              const uint8_t* data, uint32_t pitch) {
  const GlTexture& t = textures_[idx];
  const GlFormat& f = kGlFormats[size_t(rec.format)];
  const FormatInfo& info = formatInfo(rec.format);
  // Rounds up to whole blocks. With 4 x 4 blocks of 8 bytes, a width of 10 is 3 blocks or 24 bytes
  // per row; uncompressed formats with 1 x 1 blocks give width times texel size.
  const uint32_t rowBytes = (width + info.blockWidth - 1) / info.blockWidth * info.blockBytes;
  const uint32_t rows = (height + info.blockHeight - 1) / info.blockHeight;
  std::vector<uint8_t> packed;
  // GL is told nothing about a row pitch, so rows that lie further apart are first copied
  // together.
  if (pitch != rowBytes) {
    packed.resize(size_t(rowBytes) * rows);
    for (uint32_t r = 0; r < rows; ++r) {
      std::memcpy(packed.data() + size_t(r) * rowBytes, data + size_t(r) * pitch, rowBytes);
    }
    data = packed.data();
  }
  GL(ActiveTexture)(GL_TEXTURE0);
  GL(BindTexture)(t.target, t.tex);
  // The texture was bound past bindTexture(), so the cached unit is voided and the active unit
  // noted.
  boundTexture_[0] = ~0u;
  activeUnit_ = 0;
  const GLsizei size = GLsizei(rowBytes * rows);
  if (info.compressed && t.target == GL_TEXTURE_2D) {
    GL(CompressedTexSubImage2D)(t.target, mip, x, y, width, height, f.internal, size, data);
  } else if (info.compressed) {
    GL(CompressedTexSubImage3D)(t.target, mip, x, y, layer, width, height, 1, f.internal, size,
                                data);
  } else if (t.target == GL_TEXTURE_2D) {
    GL(TexSubImage2D)(t.target, mip, x, y, width, height, f.format, f.type, data);
  } else {
    GL(TexSubImage3D)(t.target, mip, x, y, layer, width, height, 1, f.format, f.type, data);
  }
}

// Lets GL fill the lower levels from level 0, up to the highest level that createTexture set.
void GlBackend::generateMips(uint16_t idx, const TextureRec&) {
  const GlTexture& t = textures_[idx];
  GL(ActiveTexture)(GL_TEXTURE0);
  GL(BindTexture)(t.target, t.tex);
  boundTexture_[0] = ~0u;
  activeUnit_ = 0;
  GL(GenerateMipmap)(t.target);
}

// Attaches the textures of the record, and for multisampled ones that can be sampled builds a
// second frame buffer to resolve into. The textures must exist already, since both their records
// and their GL names are read here.
bool GlBackend::createFrameBuffer(uint16_t idx, const FrameBufferRec& rec, std::string& error) {
  const Context& c = ctx();
  GlFrameBuffer fb;
  fb.width = rec.width;
  fb.height = rec.height;
  GL(GenFramebuffers)(1, &fb.fbo);
  GL(BindFramebuffer)(GL_FRAMEBUFFER, fb.fbo);
  bool hasColour = false, multisampled = false;
  for (uint8_t i = 0; i < rec.num; ++i) {
    const TextureRec& tr = c.textures[rec.textures[i]];
    const GlTexture& t = textures_[rec.textures[i]];
    GLenum point = GL_COLOR_ATTACHMENT0;
    // The format decides the attachment point. Every format other than these two depth formats
    // goes to colour attachment 0.
    if (tr.format == TextureFormat::D24S8) point = GL_DEPTH_STENCIL_ATTACHMENT;
    if (tr.format == TextureFormat::D16) point = GL_DEPTH_ATTACHMENT;
    hasColour = hasColour || point == GL_COLOR_ATTACHMENT0;
    const bool msaa = ((tr.flags & kTextureRtMask) >> kTextureRtMsaaShift) > 1;
    multisampled = multisampled || msaa;
    // If there is a renderbuffer, it is what gets drawn into; a texture beside it only receives
    // the resolve.
    if (t.rbo) {
      GL(FramebufferRenderbuffer)(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, t.rbo);
    } else {
      GL(FramebufferTexture2D)(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, t.tex, 0);
    }
    if (msaa && t.tex) fb.resolveMask |= point == GL_COLOR_ATTACHMENT0 ? GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT;
  }
  // Without a colour attachment the draw and read buffers must be none, or OpenGL 3.3 reports the
  // frame buffer as incomplete.
  if (!hasColour) {
    GL(DrawBuffer)(GL_NONE);
    GL(ReadBuffer)(GL_NONE);
  }
  GLenum status = GL(CheckFramebufferStatus)(GL_FRAMEBUFFER);
  // Write-only attachments have no texture to resolve into, so a target made only of those gets no
  // second frame buffer.
  if (status == GL_FRAMEBUFFER_COMPLETE && multisampled && fb.resolveMask) {
    GL(GenFramebuffers)(1, &fb.resolveFbo);
    GL(BindFramebuffer)(GL_FRAMEBUFFER, fb.resolveFbo);
    for (uint8_t i = 0; i < rec.num; ++i) {
      const TextureRec& tr = c.textures[rec.textures[i]];
      const GlTexture& t = textures_[rec.textures[i]];
      if (!t.tex) continue;
      GLenum point = GL_COLOR_ATTACHMENT0;
      if (tr.format == TextureFormat::D24S8) point = GL_DEPTH_STENCIL_ATTACHMENT;
      if (tr.format == TextureFormat::D16) point = GL_DEPTH_ATTACHMENT;
      GL(FramebufferTexture2D)(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, t.tex, 0);
    }
    if (!(fb.resolveMask & GL_COLOR_BUFFER_BIT)) {
      GL(DrawBuffer)(GL_NONE);
      GL(ReadBuffer)(GL_NONE);
    }
    status = GL(CheckFramebufferStatus)(GL_FRAMEBUFFER);
  }
  // The bindings above went past the cache, so the next bindTarget has to bind again.
  drawFbo_ = ~0u;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (fb.fbo) GL(DeleteFramebuffers)(1, &fb.fbo);
    if (fb.resolveFbo) GL(DeleteFramebuffers)(1, &fb.resolveFbo);
    error = "the frame buffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  frameBuffers_[idx] = fb;
  return true;
}

// Gives the buffer its storage, with contents if data is not null. The dynamic kinds differ only
// in the usage hint.
void GlBackend::createBuffer(ResourceKind kind, uint16_t idx, const BufferRec& rec,
                             const uint8_t* data) {
  GLuint& name = buffers_[size_t(kind)][idx];
  GL(GenBuffers)(1, &name);
  // Buffers are filled through the array target so the vertex array's index
  // binding is left alone.
  GL(BindBuffer)(GL_ARRAY_BUFFER, name);
  const bool dynamic =
      kind == ResourceKind::DynamicVertexBuffer || kind == ResourceKind::DynamicIndexBuffer;
  GL(BufferData)(GL_ARRAY_BUFFER, rec.size, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // The array binding changed. Without this, draw() could take its buffer for bound and skip the
  // attribute set-up.
  vertexBuffer_ = ~0u;
}

void GlBackend::updateBuffer(ResourceKind kind, uint16_t idx, uint32_t offset, const uint8_t* data,
                             uint32_t size) {
  GL(BindBuffer)(GL_ARRAY_BUFFER, buffers_[size_t(kind)][idx]);
  GL(BufferSubData)(GL_ARRAY_BUFFER, offset, size, data);
  vertexBuffer_ = ~0u;
}

// Deletes the GL objects behind a handle and resets its entry to the empty state, so destroying an
// entry twice does nothing more.
void GlBackend::destroy(ResourceKind kind, uint16_t idx) {
  switch (kind) {
    case ResourceKind::Texture: {
      GlTexture& t = textures_[idx];
      if (t.tex) GL(DeleteTextures)(1, &t.tex);
      if (t.rbo) GL(DeleteRenderbuffers)(1, &t.rbo);
      t = GlTexture();
      // GL may give a deleted name to the next texture. A cached copy of the old name would then
      // make bindTexture skip a bind that is needed.
      std::fill(std::begin(boundTexture_), std::end(boundTexture_), ~0u);
      break;
    }
    case ResourceKind::FrameBuffer: {
      GlFrameBuffer& fb = frameBuffers_[idx];
      if (fb.fbo) GL(DeleteFramebuffers)(1, &fb.fbo);
      if (fb.resolveFbo) GL(DeleteFramebuffers)(1, &fb.resolveFbo);
      fb = GlFrameBuffer();
      drawFbo_ = ~0u;
      break;
    }
    case ResourceKind::Shader:
      if (shaders_[idx]) GL(DeleteShader)(shaders_[idx]);
      shaders_[idx] = 0;
      break;
    case ResourceKind::Program:
      if (programs_[idx].name) GL(DeleteProgram)(programs_[idx].name);
      programs_[idx] = GlProgram();
      // As with textures, a reused program name must not look like the current one.
      program_ = ~0u;
      break;
    case ResourceKind::Uniform: break;
    // The four buffer kinds. The name may have been in use for vertices or indices, so both caches
    // are voided.
    default: {
      GLuint& name = buffers_[size_t(kind)][idx];
      if (name) GL(DeleteBuffers)(1, &name);
      name = 0;
      vertexBuffer_ = ~0u;
      indexBuffer_ = ~0u;
      break;
    }
  }
}

// Returns the sampler object for these flags and makes it on first use. The flags alone are the
// key, so reset() has to empty the map when the anisotropy setting changes.
GLuint GlBackend::samplerFor(uint32_t flags) {
  // Needs the wish in the flags, the reset flag and a driver that offers more than 1.
  const bool aniso = (flags & (kSamplerMinAnisotropic | kSamplerMagAnisotropic)) &&
                     (resetFlags_ & kResetMaxAnisotropy) && maxAnisotropy_ > 1.0f;
  auto it = samplers_.find(flags);
  if (it != samplers_.end()) return it->second;
  GLuint s = 0;
  GL(GenSamplers)(1, &s);
  auto wrap = [](uint32_t f, uint64_t mirror, uint64_t clamp) {
    return (f & clamp) ? GL_CLAMP_TO_EDGE : (f & mirror) ? GL_MIRRORED_REPEAT : GL_REPEAT;
  };
  GL(SamplerParameteri)(s, GL_TEXTURE_WRAP_S, wrap(flags, kSamplerUMirror, kSamplerUClamp));
  GL(SamplerParameteri)(s, GL_TEXTURE_WRAP_T, wrap(flags, kSamplerVMirror, kSamplerVClamp));
  GL(SamplerParameteri)(s, GL_TEXTURE_WRAP_R, wrap(flags, kSamplerWMirror, kSamplerWClamp));
  const bool minPoint = (flags & kSamplerMinPoint) != 0;
  const bool mipPoint = (flags & kSamplerMipPoint) != 0;
  // The first half of a GL filter name applies within a level, the second between levels: a point
  // filter with smooth mips is GL_NEAREST_MIPMAP_LINEAR. Anisotropy overrides both choices with
  // full linear filtering.
  const GLint minFilter = minPoint ? (mipPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_LINEAR)
                                   : (mipPoint ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  GL(SamplerParameteri)(s, GL_TEXTURE_MIN_FILTER, aniso ? GL_LINEAR_MIPMAP_LINEAR : minFilter);
  GL(SamplerParameteri)(s, GL_TEXTURE_MAG_FILTER,
                        (flags & kSamplerMagPoint) && !aniso ? GL_NEAREST : GL_LINEAR);
  if (aniso) GL(SamplerParameterf)(s, kMaxAnisotropyParam, maxAnisotropy_);
  samplers_[flags] = s;
  return s;
}

// Forgets the cached state, so that the first use of each item in a frame reaches GL. Texture and
// frame buffer changes between frames may bypass the cache, which makes this necessary. The
// program objects' own uniform caches stay, since GL keeps those values.
void GlBackend::invalidate() {
  program_ = ~0u;
  stateValid_ = false;
  drawFbo_ = ~0u;
  target_ = kInvalidHandle;
  targetDirty_ = false;
  std::fill(std::begin(viewport_), std::end(viewport_), -1);
  std::fill(std::begin(scissor_), std::end(scissor_), -1);
  std::fill(std::begin(boundTexture_), std::end(boundTexture_), ~0u);
  std::fill(std::begin(boundSampler_), std::end(boundSampler_), ~0u);
  activeUnit_ = ~0u;
  vertexBuffer_ = ~0u;
  vertexLayout_ = kInvalidHandle;
  indexBuffer_ = ~0u;
  // The attributes are really switched off, not just forgotten, so that an empty enabledAttribs_
  // is true. This acts on the bound vertex array, so submit binds vao_ first.
  for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) GL(DisableVertexAttribArray)(a);
  enabledAttribs_ = 0;
}

// Brings GL from the last applied state word to this one and touches only the groups of bits that
// differ. With an invalid cache every bit counts as changed.
void GlBackend::applyState(uint64_t s) {
  if (stateValid_ && s == state_) return;
  const uint64_t changed = stateValid_ ? (s ^ state_) : ~uint64_t(0);
  if (changed & (kStateWriteRgb | kStateWriteA)) {
    GL(ColorMask)((s & kStateWriteR) != 0, (s & kStateWriteG) != 0, (s & kStateWriteB) != 0,
                  (s & kStateWriteA) != 0);
  }
  if (changed & (kStateWriteZ | kStateDepthTestMask)) {
    const uint64_t test = (s & kStateDepthTestMask) >> kStateDepthTestShift;
    const bool write = (s & kStateWriteZ) != 0;
    const uint64_t oldTest = (state_ & kStateDepthTestMask) >> kStateDepthTestShift;
    const bool oldWrite = (state_ & kStateWriteZ) != 0;
    // GL writes depth only while the depth test is enabled, so a draw that just writes needs it on
    // too.
    const bool enable = test || write;
    if (!stateValid_ || enable != (oldTest || oldWrite)) {
      enable ? GL(Enable)(GL_DEPTH_TEST) : GL(Disable)(GL_DEPTH_TEST);
    }
    if (enable && (!stateValid_ || test != oldTest)) GL(DepthFunc)(kDepthFunc[std::min<uint64_t>(test, 8)]);
    if (!stateValid_ || write != oldWrite) GL(DepthMask)(write);
  }
  if (changed & (kStateBlendMask | kStateBlendEquationMask)) {
    const uint32_t blend = uint32_t((s & kStateBlendMask) >> kStateBlendShift);
    const bool oldOn = stateValid_ && (state_ & kStateBlendMask) != 0;
    if (!stateValid_ || (blend != 0) != oldOn) {
      blend ? GL(Enable)(GL_BLEND) : GL(Disable)(GL_BLEND);
    }
    // Factors and equations have no effect while blending is off, so they are left until it is on.
    if (blend) {
      if (changed & kStateBlendMask) {
        // An unset source factor means one, an unset destination factor zero.
        auto factor = [&](uint32_t shift, GLenum none) {
          // The field holds four 4-bit codes from the lowest up: source and destination colour,
          // then source and destination alpha. 0x6565 gives GL_SRC_ALPHA and
          // GL_ONE_MINUS_SRC_ALPHA for both pairs.
          const uint32_t code = blend >> shift & 0xF;
          return code ? kBlendFactor[code] : none;
        };
        GL(BlendFuncSeparate)(factor(0, GL_ONE), factor(4, GL_ZERO), factor(8, GL_ONE),
                              factor(12, GL_ZERO));
      }
      const uint32_t eq = uint32_t((s & kStateBlendEquationMask) >> kStateBlendEquationShift);
      const uint32_t oldEq =
          uint32_t((state_ & kStateBlendEquationMask) >> kStateBlendEquationShift);
      // The equation may have changed unseen while blending was off, so switching it on sends it
      // again. Its low three bits are for colour, the next three for alpha.
      if (!stateValid_ || !oldOn || eq != oldEq) {
        GL(BlendEquationSeparate)(kBlendEquation[eq & 7], kBlendEquation[eq >> 3 & 7]);
      }
    }
  }
  if (changed & kStateCullMask) {
    const uint64_t cull = (s & kStateCullMask) >> kStateCullShift;
    if (!cull) {
      GL(Disable)(GL_CULL_FACE);
    } else {
      GL(Enable)(GL_CULL_FACE);
      // Front faces wind counter-clockwise on screen, so culling the back drops clockwise ones.
      GL(CullFace)(cull == 1 ? GL_BACK : GL_FRONT);
    }
  }
  if (changed & kStateMsaa) {
    (s & kStateMsaa) ? GL(Enable)(GL_MULTISAMPLE) : GL(Disable)(GL_MULTISAMPLE);
  }
  state_ = s;
  stateValid_ = true;
}

// Takes GL coordinates with the origin at the bottom left; callers turn y over before they come
// here.
void GlBackend::setScissor(GLint x, GLint y, GLint w, GLint h) {
  if (scissor_[0] == x && scissor_[1] == y && scissor_[2] == w && scissor_[3] == h) return;
  GL(Scissor)(x, y, w, h);
  scissor_[0] = x;
  scissor_[1] = y;
  scissor_[2] = w;
  scissor_[3] = h;
}

// Copies a multisampled target into its sampleable textures, so that later views can read them.
// The back buffer and targets without a resolve buffer need nothing.
void GlBackend::resolve(uint16_t fb) {
  if (fb == kInvalidHandle) return;
  const GlFrameBuffer& f = frameBuffers_[fb];
  if (!f.resolveFbo) return;
  GL(BindFramebuffer)(GL_READ_FRAMEBUFFER, f.fbo);
  GL(BindFramebuffer)(GL_DRAW_FRAMEBUFFER, f.resolveFbo);
  // The blit is clipped by the scissor box like any other write.
  GL(Disable)(GL_SCISSOR_TEST);
  // Source and destination have the same size, as GL demands for multisampled sources, and depth
  // can only be copied with the nearest filter.
  GL(BlitFramebuffer)(0, 0, f.width, f.height, 0, 0, f.width, f.height, f.resolveMask, GL_NEAREST);
  GL(Enable)(GL_SCISSOR_TEST);
  drawFbo_ = ~0u;
}

// Makes fb the draw target, with kInvalidHandle for the back buffer, and first resolves the target
// it leaves. targetHeight_ is set on every call, since the y flips depend on it.
void GlBackend::bindTarget(const Context& c, uint16_t fb) {
  // A view may name a frame buffer that is gone. The draw falls back to the back buffer only if
  // the GL object is gone as well.
  if (fb != kInvalidHandle && !c.alive(ResourceKind::FrameBuffer, fb) &&
      frameBuffers_[fb].fbo == 0) {
    fb = kInvalidHandle;
  }
  if (fb != target_ || drawFbo_ == ~0u) {
    // This has to come before target_ changes and before the new bind, because resolve() binds
    // frame buffers of its own.
    if (targetDirty_) resolve(target_);
    targetDirty_ = false;
    target_ = fb;
    const GLuint name = fb == kInvalidHandle ? (ownContext_ ? backFbo_ : 0) : frameBuffers_[fb].fbo;
    GL(BindFramebuffer)(GL_FRAMEBUFFER, name);
    drawFbo_ = name;
  }
  targetHeight_ = fb == kInvalidHandle ? height_ : frameBuffers_[fb].height;
}

// Binds texture and sampler of one unit, each only if it differs. The sampler is bound by unit
// number, so it does not need the active unit.
void GlBackend::bindTexture(uint8_t stage, GLenum target, GLuint tex, GLuint sampler) {
  if (boundTexture_[stage] != tex || boundTarget_[stage] != target) {
    if (activeUnit_ != stage) {
      GL(ActiveTexture)(GL_TEXTURE0 + stage);
      activeUnit_ = stage;
    }
    GL(BindTexture)(target, tex);
    boundTexture_[stage] = tex;
    boundTarget_[stage] = target;
  }
  if (boundSampler_[stage] != sampler) {
    GL(BindSampler)(stage, sampler);
    boundSampler_[stage] = sampler;
  }
}

// Issues one planned call. Program and state come first, then scissor, textures, uniforms,
// matrices and vertex set-up, each compared with what GL already holds. viewRect is in pixels from
// the top left. draws counts only the calls that reach GL.
void GlBackend::draw(const Context& c, const DrawCall& d, const ViewRec& v, const GLint* viewRect,
                     uint32_t& draws) {
  const bool indexed = d.indexSource != StreamSource::None;
  const uint32_t count = indexed ? d.numIndices : d.numVertices;
  // Nothing to draw, or no way to read the vertices.
  if (d.vertexSource == StreamSource::None || count == 0 || d.layout == kInvalidHandle) return;
  GlProgram& p = programs_[d.program];
  const ProgramRec& pr = c.programs[d.program];
  // Uniform uploads go to the current program, so this precedes all of them.
  if (program_ != p.name) {
    GL(UseProgram)(p.name);
    program_ = p.name;
  }
  applyState(d.state);

  // Scissor: the view rect, narrowed by the draw's own rectangle.
  GLint x0 = viewRect[0], y0 = viewRect[1], x1 = viewRect[0] + viewRect[2],
        y1 = viewRect[1] + viewRect[3];
  if (d.hasScissor) {
    x0 = std::max<GLint>(x0, d.scissor[0]);
    y0 = std::max<GLint>(y0, d.scissor[1]);
    x1 = std::min<GLint>(x1, d.scissor[0] + d.scissor[2]);
    y1 = std::min<GLint>(y1, d.scissor[1] + d.scissor[3]);
  }
  // The rectangles do not overlap, so no pixel could be drawn. GL would also reject a negative
  // size.
  if (x1 <= x0 || y1 <= y0) return;
  // GL counts y from the bottom: on a target 100 high, rows 10 to 30 from the top begin at 70.
  setScissor(x0, GLint(targetHeight_) - y1, x1 - x0, y1 - y0);

  for (uint8_t s = 0; s < kMaxTextureStages; ++s) {
    if (!(d.stageMask & (1u << s))) continue;
    const Binding& b = d.bindings[s];
    const GlTexture& t = textures_[b.texture];
    // A binding may leave its sampler flags to the texture, which then supplies those it was made
    // with.
    const uint32_t flags = b.flags == kSamplerFromTexture
                               ? uint32_t(c.textures[b.texture].flags & kSamplerMask)
                               : b.flags;
    bindTexture(s, t.target, t.tex, samplerFor(flags));
    // Points the shader's sampler uniform at this unit. Samplers are matched by handle, so a stage
    // that the program does not sample uploads nothing.
    for (size_t i = 0; i < pr.samplers.size(); ++i) {
      if (pr.samplers[i].handle != b.sampler || p.samplerLocations[i] < 0) continue;
      if (p.samplerUnits[i] != s) {
        GL(Uniform1i)(p.samplerLocations[i], s);
        p.samplerUnits[i] = s;
      }
    }
  }

  for (size_t i = 0; i < p.uniforms.size(); ++i) {
    GlUniformSlot& slot = p.uniforms[i];
    const uint32_t offset = c.frame.uniformRefs[d.uniformBegin + i];
    // Skips uniforms the linker dropped and those without a value; the latter keep what the
    // program already holds.
    if (slot.location < 0 || offset == kNoValue) continue;
    // The cheap test: the same place in the same frame's pool holds the same value.
    if (slot.frame == frame_ && slot.offset == offset) continue;
    slot.frame = frame_;
    slot.offset = offset;
    const ProgramUniform& u = pr.uniforms[i];
    // The smaller of the program's and the uniform's count, the same length that DrawsAlike
    // compares.
    const uint16_t num = std::min(u.num, c.uniforms[u.handle].num);
    const size_t bytes = size_t(num) * uniformElementSize(u.type);
    const uint8_t* value = c.frame.uniformPool.data() + offset;
    // The thorough test: a different place in the pool, or a new frame, may still carry equal
    // bytes.
    if (slot.value.size() == bytes && std::memcmp(slot.value.data(), value, bytes) == 0) continue;
    slot.value.assign(value, value + bytes);
    const GLfloat* f = reinterpret_cast<const GLfloat*>(value);
    if (u.type == UniformType::Mat4) {
      GL(UniformMatrix4fv)(slot.location, num, GL_FALSE, f);
    } else {
      GL(Uniform4fv)(slot.location, num, f);
    }
  }

  if (pr.predefined) {
    // The matrices depend on the view and the transform, and both can change from frame to frame,
    // so the key holds all three. It packs the transform into the low 32 bits, the view above them
    // and the frame from bit 40 up.
    const uint64_t key = uint64_t(frame_) << 40 | uint64_t(d.view) << 32 | d.transform;
    if (p.matrixKey != key) {
      p.matrixKey = key;
      static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      const float* model = d.transform == kNoTransform ? kIdentity : &c.frame.matrices[d.transform];
      float m[size_t(Predefined::Count)][16];
      std::memcpy(m[size_t(Predefined::View)], v.view, sizeof m[0]);
      std::memcpy(m[size_t(Predefined::Proj)], v.proj, sizeof m[0]);
      std::memcpy(m[size_t(Predefined::Model)], model, sizeof m[0]);
      // mtxMul applies its first operand first, so the products read in the order model, view,
      // projection.
      mtxMul(m[size_t(Predefined::ViewProj)], v.view, v.proj);
      mtxMul(m[size_t(Predefined::ModelView)], model, v.view);
      mtxMul(m[size_t(Predefined::ModelViewProj)], model, m[size_t(Predefined::ViewProj)]);
      for (size_t i = 0; i < size_t(Predefined::Count); ++i) {
        if (p.predefined[i] >= 0) GL(UniformMatrix4fv)(p.predefined[i], 1, GL_FALSE, m[i]);
      }
    }
  }

  const GLuint vb = d.vertexSource == StreamSource::Transient ? transientVb_
                    : d.vertexSource == StreamSource::Static  ? buffers_[0][d.vertexHandle]
                                                              : buffers_[2][d.vertexHandle];
  // GL stores the buffer together with each attribute pointer, so a change of either the buffer or
  // the layout means setting the pointers again. The start vertex is passed to the draw call
  // instead, which lets draws from one buffer share this set-up.
  if (vb != vertexBuffer_ || d.layout != vertexLayout_) {
    const VertexLayout& layout = c.layouts[d.layout];
    GL(BindBuffer)(GL_ARRAY_BUFFER, vb);
    uint32_t wanted = 0;
    for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) {
      if (!layout.num[a]) continue;
      wanted |= 1u << a;
      // The last argument is a byte offset into the bound buffer, passed as a pointer.
      GL(VertexAttribPointer)(a, layout.num[a], kAttribType[uint8_t(layout.type[a])],
                              layout.normalized[a], layout.stride,
                              reinterpret_cast<const void*>(uintptr_t(layout.offset[a])));
    }
    for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) {
      const uint32_t bit = 1u << a;
      // Only the attributes that differ from the previous layout are switched.
      if ((wanted & bit) && !(enabledAttribs_ & bit)) GL(EnableVertexAttribArray)(a);
      if (!(wanted & bit) && (enabledAttribs_ & bit)) GL(DisableVertexAttribArray)(a);
    }
    enabledAttribs_ = wanted;
    vertexBuffer_ = vb;
    vertexLayout_ = d.layout;
  }

  const GLenum mode = kPrimitive[(d.state & kStatePrimitiveMask) >> kStatePrimitiveShift];
  if (indexed) {
    const GLuint ib = d.indexSource == StreamSource::Transient ? transientIb_
                      : d.indexSource == StreamSource::Static  ? buffers_[1][d.indexHandle]
                                                               : buffers_[3][d.indexHandle];
    if (ib != indexBuffer_) {
      GL(BindBuffer)(GL_ELEMENT_ARRAY_BUFFER, ib);
      indexBuffer_ = ib;
    }
    const size_t size = d.index32 ? 4 : 2;
    // The index offset is in bytes: index 6 of a 16-bit buffer lies at 12. startVertex is added to
    // every index.
    GL(DrawElementsBaseVertex)(mode, GLsizei(count), d.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>(uintptr_t(d.firstIndex * size)),
                               GLint(d.startVertex));
  } else {
    GL(DrawArrays)(mode, GLint(d.startVertex), GLsizei(count));
  }
  ++draws;
}

// Draws one frame and returns the number of draw calls issued. order lists indices into the
// frame's draws and has to be sorted by view rank.
uint32_t GlBackend::submit(const Context& c, const std::vector<uint32_t>& order) {
  ++frame_;
  // The slot of the four-query ring that this frame writes.
  const int q = int(frame_ % 4);
  // An earlier frame's timer is read before this frame's calls are counted:
  // whether its result is ready yet (one call or two) depends on the driver's
  // threads, not on this frame.
  readGpuTimer();
  gl_.calls = 0;
  GL(BeginQuery)(GL_TIME_ELAPSED, queries_[q]);
  // Bound before invalidate(), which switches off attributes in the bound vertex array.
  GL(BindVertexArray)(vao_);
  invalidate();
  GL(Enable)(GL_SCISSOR_TEST);
  const Frame& f = c.frame;
  // The frame's transient data replaces the buffers whole at the size it uses: giving the
  // driver the full limit each frame made it allocate and clear 16 MB per frame.
  PlanDraws(c, order, plan_);
  const std::vector<uint8_t>& joined = plan_.joined;
  if (!joined.empty()) {
    // The joined vertices go behind the frame's own, so the buffer is made large enough for both
    // and filled in two parts. PlanDraws has already worked out the start vertices from joinedAt,
    // so the second part must begin exactly there.
    GL(BindBuffer)(GL_ARRAY_BUFFER, transientVb_);
    GL(BufferData)(GL_ARRAY_BUFFER, plan_.joinedAt + joined.size(), nullptr, GL_STREAM_DRAW);
    if (f.transientVbUsed) {
      GL(BufferSubData)(GL_ARRAY_BUFFER, 0, f.transientVbUsed, f.transientVb.data());
    }
    GL(BufferSubData)(GL_ARRAY_BUFFER, plan_.joinedAt, joined.size(), joined.data());
  } else if (f.transientVbUsed) {
    GL(BindBuffer)(GL_ARRAY_BUFFER, transientVb_);
    GL(BufferData)(GL_ARRAY_BUFFER, f.transientVbUsed, f.transientVb.data(), GL_STREAM_DRAW);
  }
  if (f.transientIbUsed) {
    GL(BindBuffer)(GL_ARRAY_BUFFER, transientIb_);
    GL(BufferData)(GL_ARRAY_BUFFER, f.transientIbUsed, f.transientIb.data(), GL_STREAM_DRAW);
  }
  uint32_t draws = 0;
  size_t k = 0;
  // Walks the views in rank order while k moves through the planned calls. k only moves forward,
  // so a call whose view has already been passed would hold up all calls after it.
  for (ViewId rank = 0; rank < kMaxViews; ++rank) {
    const ViewId id = c.viewAtRank[rank];
    const bool hasDraws = k < plan_.calls.size() && plan_.calls[k].view == id;
    // A view that was touched without any draws is still visited, for the sake of its clear.
    if (!hasDraws && !f.touched[id]) continue;
    const ViewRec& v = c.views[id];
    bindTarget(c, v.frameBuffer);
    const uint32_t tw = target_ == kInvalidHandle ? width_ : frameBuffers_[target_].width;
    GLint rect[4] = {v.x, v.y, v.width, v.height};
    // A view without a size covers the whole target.
    if (v.width == 0 || v.height == 0) {
      rect[0] = rect[1] = 0;
      rect[2] = GLint(tw);
      rect[3] = GLint(targetHeight_);
    }
    // Turns the top-left origin over: a view at y = 100 and 200 high on a target of 600 starts at
    // 300 in GL.
    const GLint glY = GLint(targetHeight_) - rect[1] - rect[3];
    if (viewport_[0] != rect[0] || viewport_[1] != glY || viewport_[2] != rect[2] ||
        viewport_[3] != rect[3]) {
      GL(Viewport)(rect[0], glY, rect[2], rect[3]);
      viewport_[0] = rect[0];
      viewport_[1] = glY;
      viewport_[2] = rect[2];
      viewport_[3] = rect[3];
    }
    if (v.clearFlags) {
      // GL clears ignore the viewport but obey the scissor, so this keeps the clear inside the
      // view.
      setScissor(rect[0], glY, rect[2], rect[3]);
      GLbitfield mask = 0;
      if (v.clearFlags & kClearColor) {
        // Red is in the highest byte and alpha in the lowest: 0xFF8000FF clears to 1, 0.502, 0, 1.
        const uint32_t rgba = v.clearRgba;
        GL(ClearColor)((rgba >> 24 & 0xFF) / 255.0f, (rgba >> 16 & 0xFF) / 255.0f,
                       (rgba >> 8 & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
        // Clears obey the write masks as well, so a mask left by an earlier draw would keep them
        // from taking effect.
        GL(ColorMask)(true, true, true, true);
        mask |= GL_COLOR_BUFFER_BIT;
      }
      if (v.clearFlags & kClearDepth) {
        GL(ClearDepth)(v.clearDepth);
        GL(DepthMask)(true);
        mask |= GL_DEPTH_BUFFER_BIT;
      }
      if (v.clearFlags & kClearStencil) {
        GL(ClearStencil)(v.clearStencil);
        mask |= GL_STENCIL_BUFFER_BIT;
      }
      GL(Clear)(mask);
      stateValid_ = false;  // the masks changed behind the cache
    }
    for (; k < plan_.calls.size() && plan_.calls[k].view == id; ++k) {
      draw(c, plan_.calls[k], v, rect, draws);
    }
    // The resolve waits until the target changes, so several views in a row on one target share a
    // single one.
    targetDirty_ = true;
  }
  // No change of target follows the last view, so its resolve is done here.
  if (targetDirty_) resolve(target_);
  targetDirty_ = false;
  drawText(c);
  GL(EndQuery)(GL_TIME_ELAPSED);
  queryIssued_[q] = true;
  // The swap lies outside the timer query and the count of GL calls.
  if (platform_.swapBuffers) platform_.swapBuffers(platform_.nativeWindow);
  frameCalls_ = gl_.calls;
  return draws;
}

void GlBackend::readGpuTimer() {
  // The oldest query of the ring is three frames old and normally done.
  const int q = int((frame_ + 1) % 4);
  // In frame 5 this is slot 2, written by frame 2. During the first frames the slot has not been
  // used yet.
  if (!queryIssued_[q]) return;
  GLint available = 0;
  GL(GetQueryObjectiv)(queries_[q], GL_QUERY_RESULT_AVAILABLE, &available);
  // Asking for the result now would wait for the GPU. The old time stays in place, and the next
  // frame reuses the query.
  if (!available) return;
  GLuint64 ns = 0;
  GL(GetQueryObjectui64v)(queries_[q], GL_QUERY_RESULT, &ns);
  gpuElapsed_ = int64_t(ns);
  queryIssued_[q] = false;
}

// Draws the text cells over the finished frame in one call, with two triangles per visible cell.
// It has to run after all views, since it sets the viewport without updating the cache.
void GlBackend::drawText(const Context& c) {
  const DebugText& t = c.debugText;
  if (!t.enabled || t.cells.empty()) return;
  textVertices_.clear();
  const float du = 8.0f / kDebugFontSize, dv = 16.0f / kDebugFontSize;
  for (uint16_t row = 0; row < t.rows; ++row) {
    for (uint16_t col = 0; col < t.cols; ++col) {
      // The low seven bits are the character; the high byte holds the ink colour in its low half
      // and the background in its high half. 0x1F41 is an 'A' in colour 15 on colour 1.
      const uint16_t cell = t.cells[size_t(row) * t.cols + col];
      const uint8_t ch = uint8_t(cell & 0x7F);
      const uint8_t attr = uint8_t(cell >> 8);
      const uint8_t bgIndex = attr >> 4 & 0xF;
      // A blank on background 0 would be fully transparent, so it costs no vertices.
      if ((ch == ' ' || ch == 0) && bgIndex == 0) continue;
      const uint32_t fg = Abgr(kPalette[attr & 0xF], 255);
      // Background 0 is transparent, so the frame shows through between the letters.
      const uint32_t bg = Abgr(kPalette[bgIndex], bgIndex ? 255 : 0);
      const float x0 = col * 8.0f, y0 = row * 16.0f, x1 = x0 + 8, y1 = y0 + 16;
      // Finds the cell in the same 16-column grid that buildDebugFont fills: 'A' (65) is column 1,
      // row 4, so u0 is 0.0625 and v0 is 0.5.
      const float u0 = (ch % 16) * du, v0 = (ch / 16) * dv, u1 = u0 + du, v1 = v0 + dv;
      const TextVertex quad[6] = {{x0, y0, u0, v0, fg, bg}, {x1, y0, u1, v0, fg, bg},
                                  {x1, y1, u1, v1, fg, bg}, {x0, y0, u0, v0, fg, bg},
                                  {x1, y1, u1, v1, fg, bg}, {x0, y1, u0, v1, fg, bg}};
      textVertices_.insert(textVertices_.end(), quad, quad + 6);
    }
  }
  if (textVertices_.empty()) return;
  bindTarget(c, kInvalidHandle);
  GL(Viewport)(0, 0, GLsizei(width_), GLsizei(height_));
  setScissor(0, 0, GLint(width_), GLint(height_));
  // Without depth or cull bits the text lands on top of everything, and without the alpha write
  // bit the target's alpha stays as it was.
  applyState(kStateWriteRgb | kStateBlendAlpha);
  GL(UseProgram)(textProgram_);
  // Recorded so that a later draw does not take its own program for current.
  program_ = textProgram_;
  GL(Uniform4fv)(textScreen_, 1, std::array<float, 4>{1.0f / width_, 1.0f / height_, 0, 0}.data());
  GL(Uniform1i)(textFontLocation_, 0);
  bindTexture(0, GL_TEXTURE_2D, textFont_, textSampler_);
  GL(BindBuffer)(GL_ARRAY_BUFFER, textVb_);
  GL(BufferData)(GL_ARRAY_BUFFER, GLsizeiptr(textVertices_.size() * sizeof(TextVertex)),
                 textVertices_.data(), GL_STREAM_DRAW);
  // All attributes go off before the four of TextVertex go on, so none is left reading from
  // another buffer.
  for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) GL(DisableVertexAttribArray)(a);
  const GLsizei stride = sizeof(TextVertex);
  GL(VertexAttribPointer)(uint8_t(Attrib::Position), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  GL(VertexAttribPointer)(uint8_t(Attrib::TexCoord0), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8));
  GL(VertexAttribPointer)(uint8_t(Attrib::Color0), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(16));
  GL(VertexAttribPointer)(uint8_t(Attrib::Color1), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(20));
  for (Attrib a : {Attrib::Position, Attrib::TexCoord0, Attrib::Color0, Attrib::Color1}) {
    GL(EnableVertexAttribArray)(uint8_t(a));
  }
  GL(DrawArrays)(GL_TRIANGLES, 0, GLsizei(textVertices_.size()));
  // The pointers now refer to textVb_, so the next draw must set them again.
  vertexBuffer_ = ~0u;
  enabledAttribs_ = 1u << uint8_t(Attrib::Position) | 1u << uint8_t(Attrib::TexCoord0) |
                    1u << uint8_t(Attrib::Color0) | 1u << uint8_t(Attrib::Color1);
}

// Returns the headless back buffer as tightly packed RGBA rows, top row first. It is refused for a
// caller's context, where backFbo_ does not exist.
bool GlBackend::readBackBuffer(std::vector<uint8_t>& rgba, std::string& error) {
  if (!ownContext_) {
    error = "back buffer read-back needs the headless context";
    return false;
  }
  rgba.resize(size_t(width_) * height_ * 4);
  GL(BindFramebuffer)(GL_READ_FRAMEBUFFER, backFbo_);
  GL(ReadPixels)(0, 0, GLsizei(width_), GLsizei(height_), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The read binding was changed directly, so the cached frame buffer is voided.
  drawFbo_ = ~0u;
  // GL rows run bottom to top.
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> line(row);
  // Swaps the rows in pairs from the outside in; with an odd height the middle row stays where it
  // is.
  for (uint32_t y = 0; y < height_ / 2; ++y) {
    uint8_t* a = rgba.data() + y * row;
    uint8_t* b = rgba.data() + (height_ - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return true;
}

// Reads one level of an uncompressed colour texture. Write-only targets have no texture object and
// are refused as well.
bool GlBackend::readTexture(uint16_t idx, const TextureRec& rec, uint8_t mip,
                            std::vector<uint8_t>& data, std::string& error) {
  const GlTexture& t = textures_[idx];
  const FormatInfo& info = formatInfo(rec.format);
  if (!t.tex || info.compressed || info.depth) {
    error = std::string("a ") + info.name + " texture cannot be read back";
    return false;
  }
  const GlFormat& f = kGlFormats[size_t(rec.format)];
  const size_t size = levelSize(rec.format, rec.width, rec.height, mip);
  // glGetTexImage returns all layers of an array at once, so the buffer has to hold them all.
  std::vector<uint8_t> all(size * rec.layers);
  GL(ActiveTexture)(GL_TEXTURE0);
  GL(BindTexture)(t.target, t.tex);
  boundTexture_[0] = ~0u;
  GL(GetTexImage)(t.target, mip, f.format, f.type, all.data());
  // Only the first layer is handed back.
  data.assign(all.begin(), all.begin() + size);
  return true;
}

}  // namespace

std::unique_ptr<Backend> makeGlBackend() { return std::make_unique<GlBackend>(); }

}  // namespace r6gfx::detail
