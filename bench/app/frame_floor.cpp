// The floor a client frame is measured against: the least a program on SDL2
// and OpenGL 3.3 does for the same picture, in a window of the same size.
//   model FILE.glb: the model's triangles, lit by one light, framed and
//     turned as the showcase frames and turns its model, on a cleared colour
//     and depth buffer;
//   2d: the window cleared to one colour and, with --quads N, N small
//     textured, blended quads in one draw, as 2D text and pictures draw;
//   ground: the world's ground as its sectors' triangles (128 x 128 cells of
//     200 units each), seen through the view-projection matrix given, with
//     one trilinear texture read per pixel.
// Frames are paced at 60 a second, as the client's are. After the warm-up it
// prints one line of key=value figures per frame (see Report below): the wall
// and thread time of a frame's own work, and the process's CPU time (every
// thread, the driver's rasteriser threads too) over the measured frames.
//   frame_floor model FILE.glb|2d [--size WxH] [--frames N] [--warm N] [--quads N]
//   frame_floor ground --sectors COLSxROWS --at X,Z --view M0,...,M15 [--size WxH] ...
//     (X, Z: the first sector's corner from the eye's place on the ground)
#include <GL/glcorearb.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace {

// The list is expanded twice, once into the members of Gl and once into the lookups of LoadGl, so
// a new OpenGL call needs one entry here and nothing else. Names stand without their "gl" prefix,
// which LoadGl puts back.
#define FLOOR_GL(X)                                            \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLCLEARPROC, Clear)                                     \
  X(PFNGLCLEARCOLORPROC, ClearColor)                           \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                           \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
  X(PFNGLENABLEPROC, Enable)                                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLGENTEXTURESPROC, GenTextures)                         \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLGETSTRINGPROC, GetString)                             \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLVIEWPORTPROC, Viewport)

struct Gl {
#define FLOOR_MEMBER(type, name) type name = nullptr;
  FLOOR_GL(FLOOR_MEMBER)
#undef FLOOR_MEMBER
};
Gl gl;

// Needs a current context, so main calls it after SDL_GL_CreateContext. It stops at the first
// function the driver lacks and leaves that name in `missing` for main's error line.
bool LoadGl(std::string& missing) {
#define FLOOR_LOAD(type, name)                                               \
  gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));       \
  if (!gl.name) {                                                            \
    missing = "gl" #name;                                                    \
    return false;                                                            \
  }
  FLOOR_GL(FLOOR_LOAD)
#undef FLOOR_LOAD
  return true;
}

// The loop reads three clocks through this: monotonic for wall time, and the thread's and the
// process's CPU clocks. Each has its own zero, so only differences between readings of the same
// clock mean something.
double Seconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Returns 0 when the program does not link; SetUpModel and SetUpGround turn that into their error
// text.
GLuint Program(const char* vs, const char* fs) {
  auto stage = [](GLenum kind, const char* text) {
    const GLuint s = gl.CreateShader(kind);
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // A failed compile only prints its log here. The stage is still attached, linking then fails,
    // and the one link check below covers both shaders.
    if (!ok) {
      char log[1024] = {};
      gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
      std::fprintf(stderr, "frame_floor: shader: %s\n", log);
    }
    return s;
  };
  const GLuint p = gl.CreateProgram();
  gl.AttachShader(p, stage(GL_VERTEX_SHADER, vs));
  gl.AttachShader(p, stage(GL_FRAGMENT_SHADER, fs));
  gl.LinkProgram(p);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  return ok ? p : 0;
}

// Column-major 4 × 4 matrices, right-handed, clip depth -1..1 as OpenGL has it.
void LookAt(float* m, const float* eye, const float* at) {
  // f is the unit vector from the eye to the target. The eye must not coincide with the target or
  // lie straight above or below it, or a length below is zero; DrawFrame's eye is always 2.6 radii
  // away along z.
  float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
  const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (float& v : f) v /= fl;
  // side = f × up with up = (0, 1, 0); then u = side × f
  float s[3] = {-f[2], 0, f[0]};
  const float sl = std::sqrt(s[0] * s[0] + s[2] * s[2]);
  s[0] /= sl, s[2] /= sl;
  const float u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                      s[0] * f[1] - s[1] * f[0]};
  // Each group of four is a column, so side, up and -f end up as the rows of the rotation. The
  // last column moves the eye to the origin, and the target then lies on the negative z axis.
  const float r[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0,
                       -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]),
                       -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                       f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2], 1};
  std::memcpy(m, r, sizeof r);
}

void Perspective(float* m, float fovY, float aspect, float near, float far) {
  // fovY is in degrees, and dividing by 360 rather than 180 takes its half angle: 45 gives tan
  // 22.5° = 0.414 and h = 2.414.
  const float h = 1.0f / std::tan(fovY * 3.14159265f / 360.0f);
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = h / aspect;
  m[5] = h;
  m[10] = -(far + near) / (far - near);
  // Puts the distance in front of the eye into clip w, so the divide by w shrinks far things. With
  // m[10] and m[14], a point at `near` comes out at depth -1 and one at `far` at 1.
  m[11] = -1;
  m[14] = -2 * far * near / (far - near);
}

void Multiply(float* out, const float* a, const float* b) {  // a × b
  // Built in a local array, so `out` may be the same array as `a` or `b`. Column c of the result
  // is a applied to column c of b, which means b acts on a point first.
  float r[16];
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 4; ++k) {
      r[c * 4 + k] = a[k] * b[c * 4] + a[4 + k] * b[c * 4 + 1] + a[8 + k] * b[c * 4 + 2] +
                     a[12 + k] * b[c * 4 + 3];
    }
  }
  std::memcpy(out, r, sizeof r);
}

// The triangles of every mesh of a glTF binary, as position and normal.
struct Mesh {
  std::vector<float> vertices;  // x y z nx ny nz
  // Already shifted to count from the start of the shared vertex list, so every primitive can be
  // drawn from one pair of buffers.
  std::vector<uint32_t> indices;
  std::vector<std::pair<uint32_t, uint32_t>> draws;  // first index, count: one per primitive
  // Smallest x, y, z, then largest. The limits start inside out, so the first vertex read replaces
  // all six.
  float bounds[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
};

// Accepts only float accessors that have a buffer view; any other returns false and the caller
// decides whether that loses the primitive or just its normals.
bool ReadFloats(const tinygltf::Model& m, int accessor, int components, std::vector<float>& out) {
  const tinygltf::Accessor& a = m.accessors[size_t(accessor)];
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.bufferView < 0) return false;
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  const uint8_t* base = m.buffers[size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
  // A stride of 0 means the elements are tightly packed, which for three floats is 12 bytes. A
  // larger stride steps over other attributes interleaved with this one.
  const size_t stride = v.byteStride ? v.byteStride : size_t(components) * 4;
  out.resize(a.count * size_t(components));
  for (size_t i = 0; i < a.count; ++i) {
    std::memcpy(&out[i * size_t(components)], base + i * stride, size_t(components) * 4);
  }
  return true;
}

// Widens 8-, 16- and 32-bit indices to 32 bits, because LoadMesh joins all primitives into one
// list whose vertex numbers can outgrow the file's own type. Another component type returns false.
bool ReadIndices(const tinygltf::Model& m, int accessor, std::vector<uint32_t>& out) {
  const tinygltf::Accessor& a = m.accessors[size_t(accessor)];
  if (a.bufferView < 0) return false;
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  const uint8_t* base = m.buffers[size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = base[i]; break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, base + i * 2, 2);
        out[i] = s;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], base + i * 4, 4); break;
      default: return false;
    }
  }
  return true;
}

// Appends every usable primitive to `mesh`, in the coordinates of its own mesh: the node tree is
// not read, so no node transform is applied. False means the file did not load, with the loader's
// text in `error`, or that nothing in it could be drawn.
bool LoadMesh(const std::string& path, Mesh& mesh, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model m;
  std::string warning;
  if (!loader.LoadBinaryFromFile(&m, &error, &warning, path)) return false;
  for (const tinygltf::Mesh& gm : m.meshes) {
    for (const tinygltf::Primitive& p : gm.primitives) {
      const auto position = p.attributes.find("POSITION");
      const auto normal = p.attributes.find("NORMAL");
      // Strips, lines, points and unindexed primitives are passed over without failing the load,
      // since DrawFrame draws indexed triangle lists only.
      if (p.mode != TINYGLTF_MODE_TRIANGLES || position == p.attributes.end() || p.indices < 0) {
        continue;
      }
      std::vector<float> pos, nrm;
      std::vector<uint32_t> idx;
      // Both reads go to local lists before `mesh` is touched, so a primitive that fails here
      // leaves no stray vertices behind.
      if (!ReadFloats(m, position->second, 3, pos) || !ReadIndices(m, p.indices, idx)) continue;
      // Normals are optional. Without readable ones each vertex gets a zero normal, which keeps
      // the list as long as `pos` for the loop that interleaves them.
      if (normal == p.attributes.end() || !ReadFloats(m, normal->second, 3, nrm)) {
        nrm.assign(pos.size(), 0.0f);
      }
      // Six floats make a vertex. If earlier primitives left 600 floats, base is 100, and this
      // primitive's index 5 is stored as 105.
      const uint32_t base = uint32_t(mesh.vertices.size() / 6);
      for (size_t v = 0; v < pos.size() / 3; ++v) {
        for (int k = 0; k < 3; ++k) {
          mesh.vertices.push_back(pos[v * 3 + size_t(k)]);
          mesh.bounds[k] = std::min(mesh.bounds[k], pos[v * 3 + size_t(k)]);
          mesh.bounds[3 + k] = std::max(mesh.bounds[3 + k], pos[v * 3 + size_t(k)]);
        }
        for (int k = 0; k < 3; ++k) mesh.vertices.push_back(nrm[v * 3 + size_t(k)]);
      }
      // Must come before the indices are appended, as the current size of the list is this
      // primitive's first index.
      mesh.draws.emplace_back(uint32_t(mesh.indices.size()), uint32_t(idx.size()));
      for (uint32_t i : idx) mesh.indices.push_back(base + i);
    }
  }
  if (mesh.draws.empty()) error = "no triangles in " + path;
  return !mesh.draws.empty();
}

// The normal is multiplied with w = 0 so that only the turning part of u_model affects it.
// DrawFrame's matrix is a pure rotation, so the normal keeps its length and needs no separate
// normal matrix.
const char* kModelVs = R"(#version 330 core
uniform mat4 u_viewProj;
uniform mat4 u_model;
in vec3 a_position;
in vec3 a_normal;
out vec3 v_normal;
void main() {
  gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
  v_normal = (u_model * vec4(a_normal, 0.0)).xyz;
})";
// The light direction is fixed in the world, so the shading wanders over the model as it turns.
// Faces turned away keep the factor 0.4 and a face straight at the light gets 1.15, which makes
// its red 0.7 × 1.15 = 0.805.
const char* kModelFs = R"(#version 330 core
in vec3 v_normal;
out vec4 o_color;
void main() {
  float facing = max(dot(normalize(v_normal), normalize(vec3(0.4, 1.0, 0.6))), 0.0);
  o_color = vec4(vec3(0.7, 0.36, 0.05) * (0.4 + 0.75 * facing), 1.0);
})";
// Positions arrive in clip coordinates, worked out once by SetUpQuads, so this program needs no
// matrix and no uniform per frame.
const char* kQuadVs = R"(#version 330 core
in vec2 a_position;
in vec2 a_texcoord;
out vec2 v_texcoord;
void main() {
  gl_Position = vec4(a_position, 0.0, 1.0);
  v_texcoord = a_texcoord;
})";
const char* kQuadFs = R"(#version 330 core
uniform sampler2D s_glyphs;
in vec2 v_texcoord;
out vec4 o_color;
void main() { o_color = texture(s_glyphs, v_texcoord); })";

// Texture coordinates come from the ground position itself, so the pattern runs on unbroken across
// sector borders. One repeat covers 800 units, or four cells.
const char* kGroundVs = R"(#version 330 core
uniform mat4 u_viewProj;
in vec3 a_position;
out vec2 v_texcoord;
void main() {
  gl_Position = u_viewProj * vec4(a_position, 1.0);
  v_texcoord = a_position.xz / 800.0;
})";
const char* kGroundFs = R"(#version 330 core
uniform sampler2D s_ground;
in vec2 v_texcoord;
out vec4 o_color;
void main() { o_color = vec4(texture(s_ground, v_texcoord).rgb, 1.0); })";

// Filled by exactly one of the three set-up functions and then only read by DrawFrame, which tells
// the scenes apart by the two flags; both false is the 2D scene. Vertex arrays and textures are
// not kept here: set-up leaves them bound and DrawFrame relies on that, so a second scene in the
// same context would need binds added to the drawing.
struct Scene {
  bool model = false;
  bool ground = false;
  GLsizei groundIndices = 0;
  float groundView[16] = {};
  GLuint program = 0;
  GLint viewProj = -1, modelMatrix = -1;
  Mesh mesh;
  float center[3] = {0, 0, 0};
  // The unit for the eye's distance and the clip planes in DrawFrame, so models of different sizes
  // fill the window alike.
  float radius = 1;
  GLsizei quadVertices = 0;
};

bool SetUpModel(Scene& s, const std::string& path, std::string& error) {
  if (!LoadMesh(path, s.mesh, error)) return false;
  const float* b = s.mesh.bounds;
  // Bounds of -0.5..0.5, 0..3 and -1..1 give the centre (0, 1.5, 0), and below the radius max(1,
  // 0.5, 1.5, 1) = 1.5.
  for (int i = 0; i < 3; ++i) s.center[i] = (b[i] + b[i + 3]) / 2;
  // The showcase's framing: the largest half extent, at least 1 across x.
  s.radius = std::max({std::max(1.0f, (b[3] - b[0]) / 2), (b[4] - b[1]) / 2, (b[5] - b[2]) / 2});
  s.program = Program(kModelVs, kModelFs);
  if (!s.program) {
    error = "the model program does not link";
    return false;
  }
  s.viewProj = gl.GetUniformLocation(s.program, "u_viewProj");
  s.modelMatrix = gl.GetUniformLocation(s.program, "u_model");
  GLuint vao = 0, buffers[2] = {};
  gl.GenVertexArrays(1, &vao);
  // Bound before the buffers because it records the index buffer and the attribute layout. It
  // stays bound for the whole run.
  gl.BindVertexArray(vao);
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.mesh.vertices.size() * 4), s.mesh.vertices.data(),
                GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.mesh.indices.size() * 4),
                s.mesh.indices.data(), GL_STATIC_DRAW);
  // A vertex is six floats, so the stride is 24 bytes and the normal starts 12 bytes in, matching
  // the order LoadMesh pushes them.
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  // The triangles are drawn in file order, so without the depth test far faces could cover near
  // ones.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  s.model = true;
  return true;
}

// Quads of 9 × 16 pixels in rows from the top left, as a screen's text lies.
void SetUpQuads(Scene& s, int quads, int width, int height) {
  std::vector<uint8_t> texels(128 * 128 * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    // i / 4 is the texel's number: 0 is clear, 1 and 2 are opaque, 3 is clear again. As 128 is not
    // a multiple of 3 the pattern shifts from row to row into slanted stripes, giving blending
    // both clear and solid pixels.
    const uint8_t on = (i / 4 % 3) ? 0xFF : 0x00;
    texels[i] = texels[i + 1] = texels[i + 2] = 0xFF;
    texels[i + 3] = on;
  }
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The default minifying filter wants mipmaps, and this texture has only level 0; without this
  // line it would be incomplete and could not be sampled properly.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  std::vector<float> v;
  // Leaves a margin of 20 pixels on both sides: a width of 1600 gives 1560 / 9 = 173 quads a row.
  // The lower limit of 1 keeps the % and / below from dividing by zero in a very narrow window.
  const int perRow = std::max(1, (width - 40) / 9);
  for (int q = 0; q < quads; ++q) {
    const float x0 = 20.0f + float(q % perRow) * 9, y0 = 20.0f + float(q / perRow) * 20;
    const float x1 = x0 + 9, y1 = y0 + 16;
    // Turns pixels counted down from the top left into clip coordinates, where y grows upwards. In
    // a 1600 × 900 window (0, 0) becomes (-1, 1) and (800, 450) becomes (0, 0).
    auto clip = [&](float x, float y, float u, float t) {
      v.insert(v.end(), {2 * x / float(width) - 1, 1 - 2 * y / float(height), u, t});
    };
    // Steps through 14 columns of the texture. Each is about 9.1 texels wide and 0.125 × 128 = 16
    // high, so a 9 × 16 quad reads close to one texel per pixel, as text does.
    const float u0 = float(q % 14) / 14, u1 = u0 + 1.0f / 14;
    clip(x0, y0, u0, 0), clip(x1, y0, u1, 0), clip(x1, y1, u1, 0.125f);
    clip(x0, y0, u0, 0), clip(x1, y1, u1, 0.125f), clip(x0, y1, u0, 0.125f);
  }
  s.quadVertices = GLsizei(v.size() / 4);
  // With no quads, which is the default, there is no program to build and DrawFrame just clears
  // the window.
  if (s.quadVertices == 0) return;
  s.program = Program(kQuadVs, kQuadFs);
  gl.UseProgram(s.program);
  // The texture was bound on unit 0, the unit active by default. Setting a uniform acts on the
  // program in use, hence UseProgram first.
  gl.Uniform1i(gl.GetUniformLocation(s.program, "s_glyphs"), 0);
  GLuint vao = 0, buffer = 0;
  gl.GenVertexArrays(1, &vao);
  gl.BindVertexArray(vao);
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  // Set once for the run. The 2D scene leaves the depth test off, so later quads blend over
  // earlier ones in list order.
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The ground's sectors: 129 x 129 vertices each, two triangles a cell, at
// one height, a 256 x 256 texture with mipmaps repeating every 800 units.
bool SetUpGround(Scene& s, int cols, int rows, float atX, float atZ, const float* view,
                 std::string& error) {
  s.program = Program(kGroundVs, kGroundFs);
  if (!s.program) {
    error = "the ground program does not link";
    return false;
  }
  // Kept as given, in column-major order: DrawFrame hands it to OpenGL untransposed, and it has to
  // hold projection and view together.
  std::memcpy(s.groundView, view, sizeof s.groundView);
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  constexpr int kCells = 128;
  constexpr float kCell = 200, kHeight = 150;
  for (int i = 0; i < cols; ++i) {
    for (int j = 0; j < rows; ++j) {
      // Sectors share no vertices, so each starts a fresh block of 129 × 129 = 16641; the second
      // sector's base is 16641.
      const uint32_t base = uint32_t(vertices.size() / 3);
      for (int r = 0; r <= kCells; ++r) {
        for (int c = 0; c <= kCells; ++c) {
          // A sector spans 128 × 200 = 25600 units. The last column of one sector and the first of
          // the next get the same x, so neighbours meet without a gap.
          vertices.insert(vertices.end(), {atX + kCells * kCell * float(i) + kCell * float(c),
                                           kHeight, atZ + kCells * kCell * float(j) + kCell * float(r)});
        }
      }
      for (uint32_t r = 0; r < kCells; ++r) {
        for (uint32_t c = 0; c < kCells; ++c) {
          // a and b are neighbours along x, d and e the same pair one row further along z. The
          // first cell has a = 0, b = 1, d = 129, e = 130, giving the triangles 0, 129, 1 and 1,
          // 129, 130.
          const uint32_t a = base + r * (kCells + 1) + c, b = a + 1, d = a + kCells + 1, e = d + 1;
          indices.insert(indices.end(), {a, d, b, b, d, e});
        }
      }
    }
  }
  // Each sector adds 128 × 128 × 6 = 98304 indices. They are 32 bits wide because four sectors
  // already hold 66564 vertices, more than 16 bits can number.
  s.groundIndices = GLsizei(indices.size());
  std::vector<uint8_t> texels(256 * 256 * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    const size_t x = i / 4 % 256, y = i / 4 / 256;
    // The remainders keep each channel in a narrow band that fits a byte: red 90 to 129, green 120
    // to 169, blue 60 to 89.
    texels[i] = uint8_t(90 + (x * 7 + y * 3) % 40);
    texels[i + 1] = uint8_t(120 + (x * 5 + y * 11) % 50);
    texels[i + 2] = uint8_t(60 + (x ^ y) % 30);
    texels[i + 3] = 0xFF;
  }
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Has to follow the upload of level 0, from which the smaller levels are made. The trilinear
  // filter set next reads them.
  gl.GenerateMipmap(GL_TEXTURE_2D);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.UseProgram(s.program);
  gl.Uniform1i(gl.GetUniformLocation(s.program, "s_ground"), 0);
  s.viewProj = gl.GetUniformLocation(s.program, "u_viewProj");
  GLuint vao = 0, buffers[2] = {};
  gl.GenVertexArrays(1, &vao);
  gl.BindVertexArray(vao);
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(),
                GL_STATIC_DRAW);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  gl.EnableVertexAttribArray(0);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  s.ground = true;
  return true;
}

// Draws one frame from the state set-up left bound. t is in seconds and matters only to the model,
// whose angle follows the clock and not the frame count.
void DrawFrame(const Scene& s, int width, int height, double t) {
  gl.Viewport(0, 0, width, height);
  gl.ClearColor(42 / 255.0f, 47 / 255.0f, 58 / 255.0f, 1);
  if (s.ground) {
    // 1 is the farthest depth, so with GL_LESS the first surface at each pixel passes.
    gl.ClearDepth(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.UseProgram(s.program);
    gl.UniformMatrix4fv(s.viewProj, 1, GL_FALSE, s.groundView);
    gl.DrawElements(GL_TRIANGLES, s.groundIndices, GL_UNSIGNED_INT, nullptr);
    return;
  }
  // Neither depth testing nor a depth clear is part of this scene, which keeps it at the least
  // work for a 2D picture.
  if (!s.model) {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (s.quadVertices > 0) {
      gl.UseProgram(s.program);
      gl.DrawArrays(GL_TRIANGLES, 0, s.quadVertices);
    }
    return;
  }
  gl.ClearDepth(1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float r = s.radius;
  // The eye sits 2.6 radii in front of the centre and 0.6 above it, about 2.67 radii away, well
  // between the clip planes at 0.05 and 10 radii.
  const float eye[3] = {s.center[0], s.center[1] + 0.6f * r, s.center[2] + 2.6f * r};
  float view[16], proj[16], viewProj[16];
  LookAt(view, eye, s.center);
  Perspective(proj, 45, float(width) / float(std::max(height, 1)), 0.05f * r, 10 * r);
  Multiply(viewProj, proj, view);
  // 0.6 radians a second, a full turn in about 10.5 seconds, about the y axis through the origin.
  const float a = float(t * 0.6), c = std::cos(a), sn = std::sin(a);
  const float model[16] = {c, 0, -sn, 0, 0, 1, 0, 0, sn, 0, c, 0, 0, 0, 0, 1};
  gl.UseProgram(s.program);
  gl.UniformMatrix4fv(s.viewProj, 1, GL_FALSE, viewProj);
  gl.UniformMatrix4fv(s.modelMatrix, 1, GL_FALSE, model);
  for (const auto& [first, count] : s.mesh.draws) {
    // The last argument is an offset into the bound index buffer in bytes, so a primitive starting
    // at index 300 passes 1200.
    gl.DrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(uintptr_t(first) * 4));
  }
}

// Returns 2 so that main can return the call directly; failures after the arguments are accepted
// return 1 instead.
int Usage() {
  std::fprintf(stderr,
               "usage: frame_floor model FILE.glb|2d [--size WxH] [--frames N] [--warm N] "
               "[--quads N]\n"
               "       frame_floor ground --sectors CxR --at X,Z --view M0,...,M15 [--size WxH] "
               "[--frames N] [--warm N]\n");
  return 2;
}

}  // namespace

// Checks all arguments before opening a window, then creates the context, loads the functions,
// builds one scene and runs the paced loop. The order is fixed: the set-up functions call through
// `gl`, which is null until LoadGl has run.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  std::string file;
  int argi = 2;
  if (mode == "model") {
    if (argc < 3) return Usage();
    file = argv[argi++];
  } else if (mode != "2d" && mode != "ground") {
    return Usage();
  }
  int width = 1600, height = 900, frames = 300, warm = 120, quads = 0;
  int sectorCols = 0, sectorRows = 0;
  float atX = 0, atZ = 0, view[16] = {};
  bool viewGiven = false;
  // Options come in pairs of key and value. A key left without a value ends the loop early with
  // argi short of argc, and the check after the loop then shows the usage.
  for (; argi + 1 < argc; argi += 2) {
    const std::string key = argv[argi];
    const char* value = argv[argi + 1];
    if (key == "--size") {
      if (std::sscanf(value, "%dx%d", &width, &height) != 2) return Usage();
    } else if (key == "--frames") {
      frames = std::atoi(value);
    } else if (key == "--warm") {
      warm = std::atoi(value);
    } else if (key == "--quads") {
      quads = std::atoi(value);
    } else if (key == "--sectors") {
      if (std::sscanf(value, "%dx%d", &sectorCols, &sectorRows) != 2) return Usage();
    } else if (key == "--at") {
      if (std::sscanf(value, "%f,%f", &atX, &atZ) != 2) return Usage();
    } else if (key == "--view") {
      const char* p = value;
      // Reads 16 numbers, wanting a comma after each but the last; end == p means no number was
      // found. Stepping to end + 1 skips the comma.
      for (int k = 0; k < 16; ++k) {
        char* end = nullptr;
        view[k] = std::strtof(p, &end);
        if (end == p || (k < 15 && *end != ',')) return Usage();
        p = end + 1;
      }
      viewGiven = true;
    } else {
      return Usage();
    }
  }
  // The totals are divided by `frames`, so it must be positive, and atoi's 0 for a word that is no
  // number is refused with it. A warm-up of 0 is allowed and measures from the first frame.
  if (argi != argc || width <= 0 || height <= 0 || frames <= 0 || warm < 0) return Usage();
  if (mode == "ground" && (sectorCols <= 0 || sectorRows <= 0 || !viewGiven)) return Usage();

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "frame_floor: no display (%s)\n", SDL_GetError());
    return 1;
  }
  // These attributes take effect when the window and context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("frame floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  std::string error;
  // LoadGl runs only once there is a context. The message ends with SDL's reason or the name of
  // the absent function.
  if (!context || !LoadGl(error)) {
    std::fprintf(stderr, "frame_floor: no OpenGL 3.3 context (%s%s)\n", SDL_GetError(),
                 error.c_str());
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  int drawableW = 0, drawableH = 0;
  // The viewport, the layout of the quads and the printed size all use the pixels really
  // available, which need not equal the size asked for.
  SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
  Scene scene;
  if (mode == "2d") {
    SetUpQuads(scene, quads, drawableW, drawableH);
  } else if (mode == "ground") {
    if (!SetUpGround(scene, sectorCols, sectorRows, atX, atZ, view, error)) {
      std::fprintf(stderr, "frame_floor: %s\n", error.c_str());
      return 1;
    }
  } else if (!SetUpModel(scene, file, error)) {
    std::fprintf(stderr, "frame_floor: %s\n", error.c_str());
    return 1;
  }

  const double period = 1.0 / 60;
  double next = Seconds(CLOCK_MONOTONIC);
  double wall = 0, thread = 0, cpuStart = 0, start = 0;
  for (int frame = 0; frame < warm + frames; ++frame) {
    // Reached once, at the first measured frame, so start-up and warm-up count in neither the
    // process time nor the period.
    if (frame == warm) {
      cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      start = Seconds(CLOCK_MONOTONIC);
    }
    SDL_Event event;
    // Empties the queue so the desktop sees a responsive window. The events are dropped, so asking
    // the window to close does not end the run.
    while (SDL_PollEvent(&event)) {
    }
    // Taken after the events and read again before the sleep, so the frame figures cover drawing
    // and the buffer swap alone, including any wait inside the swap.
    const double t0 = Seconds(CLOCK_MONOTONIC), c0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    DrawFrame(scene, drawableW, drawableH, t0);
    SDL_GL_SwapWindow(window);
    if (frame >= warm) {
      wall += Seconds(CLOCK_MONOTONIC) - t0;
      thread += Seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
    }
    // Advances a fixed timetable instead of adding a period to the present time, so sleeping
    // slightly too long does not pile up. A frame that took 5 ms sleeps for about 11.7 ms.
    next += period;
    const double now = Seconds(CLOCK_MONOTONIC);
    if (next < now) next = now;  // behind: no catching up in a burst
    const double wait = next - now;
    // Splits the wait into whole seconds and nanoseconds: 0.0117 s becomes 0 and about 11700000. A
    // frame that is behind has a wait of 0.
    timespec ts{time_t(wait), long((wait - std::floor(wait)) * 1e9)};
    nanosleep(&ts, nullptr);
  }
  // Read after the last frame's sleep. The process time takes in other threads' work, and `took`
  // includes the pacing, so the printed period is near 16.67 ms when the loop keeps up. The
  // renderer goes last on the line because its name may contain spaces.
  const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const double took = Seconds(CLOCK_MONOTONIC) - start;
  // Report: one line, milliseconds per frame.
  std::printf("frames=%d width=%d height=%d frame_wall_ms=%.3f frame_thread_ms=%.3f "
              "process_cpu_ms=%.3f period_ms=%.3f renderer=%s\n",
              frames, drawableW, drawableH, wall / frames * 1000, thread / frames * 1000,
              process / frames * 1000, took / frames * 1000,
              reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
