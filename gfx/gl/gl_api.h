/*
 * Keeps the backend's OpenGL functions in one macro list from which the rest is generated. The
 * list is expanded once inside GlApi, to declare a pointer per function, and once inside
 * loadGlApi, to look each one up by name, so table and loader cannot drift apart. A context has to
 * be current before the pointers are loaded and while they are called. The pointers belong to the
 * context they were loaded for, so a new context needs a new load.
 */
#pragma once
// Internal: the OpenGL 3.3 core entry points the backend uses, loaded at init.
// Every call goes through GL(...), which counts it for the statistics.
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>

namespace r6gfx::detail {

// Each entry pairs the pointer type from glcorearb.h with the function's name without its "gl"
// prefix; the loader puts the prefix back, so ActiveTexture is looked up as "glActiveTexture". To
// use another function, add its entry here and call it as GL(Name). Every entry is required: if
// the lookup returns null for one, loadGlApi fails and the backend does not start, so an optional
// extension function does not belong here. Each line but the last ends in a backslash, and a //
// comment inside the list would swallow the entries after it.
#define R6GFX_GL_FUNCTIONS(X)                                            \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                               \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
  X(PFNGLBEGINQUERYPROC, BeginQuery)                                     \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                     \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                         \
  X(PFNGLBINDSAMPLERPROC, BindSampler)                                   \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)               \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                                     \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)             \
  X(PFNGLCLEARPROC, Clear)                                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
  X(PFNGLCLEARDEPTHPROC, ClearDepth)                                     \
  X(PFNGLCLEARSTENCILPROC, ClearStencil)                                 \
  X(PFNGLCOLORMASKPROC, ColorMask)                                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
  X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)                 \
  X(PFNGLCOMPRESSEDTEXIMAGE3DPROC, CompressedTexImage3D)                 \
  X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, CompressedTexSubImage2D)           \
  X(PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC, CompressedTexSubImage3D)           \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
  X(PFNGLCREATESHADERPROC, CreateShader)                                 \
  X(PFNGLCULLFACEPROC, CullFace)                                         \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
  X(PFNGLDELETEQUERIESPROC, DeleteQueries)                               \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                   \
  X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                             \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
  X(PFNGLDETACHSHADERPROC, DetachShader)                                 \
  X(PFNGLDISABLEPROC, Disable)                                           \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)         \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                     \
  X(PFNGLDRAWBUFFERPROC, DrawBuffer)                                     \
  X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)             \
  X(PFNGLENABLEPROC, Enable)                                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
  X(PFNGLENDQUERYPROC, EndQuery)                                         \
  X(PFNGLFINISHPROC, Finish)                                             \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)           \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                 \
  X(PFNGLFRONTFACEPROC, FrontFace)                                       \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
  X(PFNGLGENQUERIESPROC, GenQueries)                                     \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                         \
  X(PFNGLGENSAMPLERSPROC, GenSamplers)                                   \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                           \
  X(PFNGLGETERRORPROC, GetError)                                         \
  X(PFNGLGETFLOATVPROC, GetFloatv)                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
  X(PFNGLGETQUERYOBJECTIVPROC, GetQueryObjectiv)                         \
  X(PFNGLGETQUERYOBJECTUI64VPROC, GetQueryObjectui64v)                   \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
  X(PFNGLGETSTRINGPROC, GetString)                                       \
  X(PFNGLGETSTRINGIPROC, GetStringi)                                     \
  X(PFNGLGETTEXIMAGEPROC, GetTexImage)                                   \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                     \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                   \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
  X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)                       \
  X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                       \
  X(PFNGLSCISSORPROC, Scissor)                                           \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                             \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
  X(PFNGLTEXIMAGE3DPROC, TexImage3D)                                     \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                               \
  X(PFNGLTEXSUBIMAGE3DPROC, TexSubImage3D)                               \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
  X(PFNGLVIEWPORTPROC, Viewport)

// The function table of one context plus the call counter. It owns nothing, so assigning a fresh
// GlApi is enough to forget a context, as GlBackend::shutdown does. A loaded pointer does not
// prove that the context supports the function, since eglGetProcAddress may return one for a
// function the context lacks; GlBackend::buildCaps therefore tests the version on its own. The
// counter is a plain integer without locking, which fits a context that is current on one thread
// at a time.
struct GlApi {
// Turns a list entry into a member that starts as null, for example "PFNGLCLEARPROC Clear =
// nullptr;". The null start lets code ask whether a function has been loaded at all. The helper is
// undefined again after its one use, so the name stays out of the files that include this header.
#define R6GFX_GL_MEMBER(type, name) type name = nullptr;
  // The members appear in the order of the list. Code reaches them by name, so entries may be
  // moved freely; the order only decides which missing function loadGlApi reports first.
  R6GFX_GL_FUNCTIONS(R6GFX_GL_MEMBER)
#undef R6GFX_GL_MEMBER
  uint32_t calls = 0;
};

// Loads every entry point; names the first missing one in error.
bool loadGlApi(GlApi& gl, void* (*getProcAddress)(const char*), std::string& error);

}  // namespace r6gfx::detail
