// Submitting a model's primitives with the scene's shader set, and its log line.
#include <cstdio>
#include <cstring>

#include "world/model.h"
#include "world/shader_sets.h"

namespace r6m {
namespace {

// The lightest fragment shader that gives this primitive's pixels.
r6gfx::ProgramHandle ProgramFor(const Programs& programs, const Model::Primitive& p, bool shines) {
  // Index 1 picks the skinned shader, 0 the unskinned one. A primitive that follows one joint
  // counts as unskinned, because Draw puts that joint into its transform.
  const int k = p.skinned ? 1 : 0;
  // This test comes first so that an imageless primitive with a lightmap still gets the full
  // program instead of the plain one.
  if (shines || r6gfx::isValid(p.lightmap)) return programs.programs[k];
  if (p.imageless && r6gfx::isValid(programs.plain[k])) return programs.plain[k];
  return r6gfx::isValid(programs.lit[k]) ? programs.lit[k] : programs.programs[k];
}

}  // namespace

void Model::Draw(r6gfx::ViewId view, const float* matrix, const Programs& programs,
                 const SkinBinding* binding, const Shine* shine, bool cull) const {
  if (programs.alpha <= 0) return;
  for (const Primitive& p : primitives) {
    // Without a binding there are no matrices to place the vertices, and the bone texture further
    // down is read through this pointer.
    if (p.skinned && !binding) continue;
    // Load gives a rigidJoint only to primitives with skinned 0, so no vertex is moved by a joint
    // both here and in the shader. Without the CPU matrices the primitive is drawn with the model
    // matrix alone.
    if (binding && p.rigidJoint >= 0 && binding->matrices) {
      float m[16];
      const float* joint = binding->matrices + size_t(p.rigidJoint) * 16;
      // matrix × joint, column-major.
      for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
          // The joint acts first, then the model matrix: m[12], the x translation, is matrix[0] *
          // joint[12] + matrix[4] * joint[13] + matrix[8] * joint[14] + matrix[12] * joint[15].
          m[c * 4 + r] = matrix[r] * joint[c * 4] + matrix[4 + r] * joint[c * 4 + 1] +
                         matrix[8 + r] * joint[c * 4 + 2] + matrix[12 + r] * joint[c * 4 + 3];
        }
      }
      r6gfx::setTransform(m);
    } else {
      r6gfx::setTransform(matrix);
    }
    r6gfx::setVertexBuffer(0, p.vertexBuffer);
    r6gfx::setIndexBuffer(p.indexBuffer);
    r6gfx::setTexture(0, programs.texColor, p.texture);
    const float lightmapOn = r6gfx::isValid(p.lightmap) ? 1.0f : 0.0f;
    const bool shines = shine && shine->intensity > 0 && r6gfx::isValid(shine->sphereMap) &&
                        (shine->material.empty() || shine->material == p.name);
    if (shines) {
      // The fourth component carries the lightmap flag, so both branches have to fill it.
      const float specular[4] = {shine->intensity * gShineScale, shine->offsetU, shine->offsetV,
                                 lightmapOn};
      r6gfx::setUniform(programs.specular, specular);
      r6gfx::setTexture(2, programs.sphere, shine->sphereMap);
    } else {
      // Zero intensity clears the gloss of an earlier draw, and the base texture merely fills the
      // sphere map's slot.
      const float specular[4] = {0, 0, 0, lightmapOn};
      r6gfx::setUniform(programs.specular, specular);
      r6gfx::setTexture(2, programs.sphere, p.texture);
    }
    r6gfx::setTexture(3, programs.lightmap, r6gfx::isValid(p.lightmap) ? p.lightmap : p.texture);
    r6gfx::setUniform(programs.light, programs.lightDirection);
    r6gfx::setUniform(programs.lightDiffuse, programs.diffuseColour);
    r6gfx::setUniform(programs.lightAmbient, programs.ambientColour);
    // Set on every draw: uniform values outlive the draw that set them.
    if (r6gfx::isValid(programs.baseColour)) r6gfx::setUniform(programs.baseColour, p.baseColour);
    if (r6gfx::isValid(programs.alphaUniform)) {
      const float alpha[4] = {programs.alpha, p.alphaTested ? 0.5f : 0.0f, 0, 0};
      r6gfx::setUniform(programs.alphaUniform, alpha);
    }
    if (p.skinned) {
      r6gfx::setTexture(1, programs.bones, binding->texture);
      r6gfx::setUniform(programs.boneBase, binding->base);
    }
    uint64_t state = r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                     r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa;
    if (cull && !p.doubleSided) state |= r6gfx::kStateCullCw;
    // Depth is still written while blending, so a fading model's nearer surfaces hide those
    // submitted behind them later.
    if (programs.alpha < 1) state |= r6gfx::kStateBlendAlpha;
    r6gfx::setState(state);
    // The submit discards the bound state, which is why each turn of the loop binds buffers,
    // textures and transform afresh.
    r6gfx::submit(view, ProgramFor(programs, p, shines), 0, r6gfx::kDiscardAll);
  }
}

std::string Model::Describe() const {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "bounds %.1f,%.1f,%.1f..%.1f,%.1f,%.1f joints %zu;",
                double(bounds[0]), double(bounds[1]), double(bounds[2]), double(bounds[3]),
                double(bounds[4]), double(bounds[5]), joints.size());
  std::string out = buffer;
  for (const Primitive& p : primitives) {
    std::snprintf(buffer, sizeof buffer, " prim v%u %s%d tex%d", p.vertexCount,
                  p.skinned ? "skinned" : "rigid", p.rigidJoint, r6gfx::isValid(p.texture) ? 1 : 0);
    out += buffer;
  }
  // The joint's node needs its whole matrix in nodeMatrices: node 3 needs 64 floats. The sixteen
  // numbers printed are node matrix × inverse bind; right after Load they are zero, because Load
  // leaves nodeMatrices zeroed until a pose fills it.
  if (!joints.empty() && joints[0] >= 0 && (size_t(joints[0]) + 1) * 16 <= nodeMatrices.size() &&
      inverseBinds.size() >= 16) {
    out += "; joint0";
    const float* a = &nodeMatrices[size_t(joints[0]) * 16];
    const float* b = inverseBinds.data();
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) {
        const float v = a[r] * b[c * 4] + a[4 + r] * b[c * 4 + 1] + a[8 + r] * b[c * 4 + 2] +
                        a[12 + r] * b[c * 4 + 3];
        std::snprintf(buffer, sizeof buffer, " %.3g", double(v));
        out += buffer;
      }
    }
  }
  return out;
}

}  // namespace r6m
