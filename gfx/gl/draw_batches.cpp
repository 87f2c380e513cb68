#include "gfx/gl/draw_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/math.h"

namespace r6gfx::detail {
namespace {

// How many runs back a draw may move; bounds the planning on long frames.
constexpr size_t kLookBack = 32;
constexpr uint32_t kNoPiece = 0xFFFFFFFFu;

// Rectangles that only touch do not meet: the rasteriser gives a pixel on an
// edge two draws share to one of them, as both edges come from the same
// coordinates through the same matrix.
bool Meet(const float* a, const float* b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

bool SameTransform(const Context& c, const DrawCall& a, const DrawCall& b) {
  if (a.transform == b.transform) return true;
  if (a.transform == kNoTransform || b.transform == kNoTransform) return false;
  return std::memcmp(&c.frame.matrices[a.transform], &c.frame.matrices[b.transform],
                     16 * sizeof(float)) == 0;
}

// The rectangle of the draw's vertex positions, when the program is one of
// the flat ones (its clip position is the model-view-projection of the vertex
// position), its triangles come from transient vertices with float positions
// and that matrix maps x and y to the screen each on its own, without
// perspective: the rectangles of two draws with one transform then meet on
// the screen exactly when they meet here.
bool ScreenBox(const Context& c, const DrawCall& d, float* box) {
  if (!c.programs[d.program].flat || d.vertexSource != StreamSource::Transient ||
      d.indexSource != StreamSource::None || (d.state & kStatePrimitiveMask) != 0 ||
      d.layout == kInvalidHandle || d.numVertices == 0) {
    return false;
  }
  const VertexLayout& layout = c.layouts[d.layout];
  const uint8_t pos = uint8_t(Attrib::Position);
  if (layout.type[pos] != AttribType::Float || layout.num[pos] < 2) return false;
  const Frame& f = c.frame;
  const size_t first = size_t(d.startVertex) * layout.stride + layout.offset[pos];
  if (first + size_t(d.numVertices - 1) * layout.stride + 8 > f.transientVbUsed) return false;
  const ViewRec& v = c.views[d.view];
  float viewProj[16], m[16];
  mtxMul(viewProj, v.view, v.proj);
  if (d.transform == kNoTransform) {
    std::memcpy(m, viewProj, sizeof m);
  } else {
    mtxMul(m, &f.matrices[d.transform], viewProj);
  }
  // Column-major: x' = m[0] x + m[4] y + m[8] z + m[12], w = m[3] x + ... + m[15].
  if (m[4] != 0 || m[8] != 0 || m[1] != 0 || m[9] != 0 || m[0] == 0 || m[5] == 0 ||
      m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) {
    return false;
  }
  box[0] = box[1] = INFINITY;
  box[2] = box[3] = -INFINITY;
  const uint8_t* at = f.transientVb.data() + first;
  for (uint32_t i = 0; i < d.numVertices; ++i, at += layout.stride) {
    float p[2];
    std::memcpy(p, at, sizeof p);
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
    box[0] = std::min(box[0], p[0]);
    box[1] = std::min(box[1], p[1]);
    box[2] = std::max(box[2], p[0]);
    box[3] = std::max(box[3], p[1]);
  }
  return true;
}

void AddPiece(DrawPlan& plan, PlannedRun& run, const DrawCall& d) {
  PlannedPiece& tail = plan.pieces[run.tail];
  if (tail.start + tail.count == d.startVertex) {
    tail.count += d.numVertices;
    return;
  }
  tail.next = uint32_t(plan.pieces.size());
  run.tail = tail.next;
  plan.pieces.push_back({d.startVertex, d.numVertices, kNoPiece});
}

// Places one view's runs into the plan: a run of one range draws where its
// vertices lie, one of several from a copy of them after the frame's own.
void EmitRuns(const Context& c, DrawPlan& plan) {
  for (PlannedRun& run : plan.runs) {
    DrawCall call = run.call;
    const PlannedPiece& head = plan.pieces[run.head];
    if (head.next == kNoPiece) {
      call.startVertex = head.start;
      call.numVertices = head.count;
      plan.calls.push_back(call);
      continue;
    }
    const uint32_t stride = c.layouts[call.layout].stride;
    while ((plan.joinedAt + plan.joined.size()) % stride != 0) plan.joined.push_back(0);
    call.startVertex = uint32_t((plan.joinedAt + plan.joined.size()) / stride);
    call.numVertices = 0;
    for (uint32_t p = run.head; p != kNoPiece; p = plan.pieces[p].next) {
      const PlannedPiece& piece = plan.pieces[p];
      const uint8_t* from = c.frame.transientVb.data() + size_t(piece.start) * stride;
      plan.joined.insert(plan.joined.end(), from, from + size_t(piece.count) * stride);
      call.numVertices += piece.count;
    }
    plan.calls.push_back(call);
  }
}

}  // namespace

bool DrawsAlike(const Context& c, const DrawCall& run, const DrawCall& next) {
  if (next.program != run.program || next.state != run.state ||
      (run.state & kStatePrimitiveMask) != 0 || next.layout != run.layout ||
      run.vertexSource != StreamSource::Transient || next.vertexSource != StreamSource::Transient ||
      run.indexSource != StreamSource::None || next.indexSource != StreamSource::None ||
      next.stageMask != run.stageMask || next.hasScissor != run.hasScissor ||
      next.view != run.view) {
    return false;
  }
  if (run.hasScissor && std::memcmp(run.scissor, next.scissor, sizeof run.scissor) != 0) {
    return false;
  }
  for (uint8_t s = 0; s < kMaxTextureStages; ++s) {
    if (!(run.stageMask & (1u << s))) continue;
    const Binding &a = run.bindings[s], &b = next.bindings[s];
    if (a.texture != b.texture || a.sampler != b.sampler || a.flags != b.flags) return false;
  }
  const Frame& f = c.frame;
  if (run.transform != next.transform) {
    if (run.transform == kNoTransform || next.transform == kNoTransform ||
        std::memcmp(&f.matrices[run.transform], &f.matrices[next.transform],
                    16 * sizeof(float)) != 0) {
      return false;
    }
  }
  const ProgramRec& p = c.programs[run.program];
  for (size_t i = 0; i < p.uniforms.size(); ++i) {
    const uint32_t a = f.uniformRefs[run.uniformBegin + i], b = f.uniformRefs[next.uniformBegin + i];
    if (a == b) continue;
    if (a == kNoValue || b == kNoValue) return false;
    const ProgramUniform& u = p.uniforms[i];
    const size_t bytes =
        size_t(std::min(u.num, c.uniforms[u.handle].num)) * uniformElementSize(u.type);
    if (std::memcmp(f.uniformPool.data() + a, f.uniformPool.data() + b, bytes) != 0) return false;
  }
  return true;
}

void PlanDraws(const Context& c, const std::vector<uint32_t>& order, DrawPlan& plan) {
  plan.calls.clear();
  plan.joined.clear();
  plan.joinedAt = c.frame.transientVbUsed;
  size_t k = 0;
  while (k < order.size()) {
    const uint8_t view = c.frame.draws[order[k]].view;
    plan.runs.clear();
    plan.pieces.clear();
    for (; k < order.size() && c.frame.draws[order[k]].view == view; ++k) {
      const DrawCall& d = c.frame.draws[order[k]];
      float box[4];
      const bool known = ScreenBox(c, d, box);
      PlannedRun* into = nullptr;
      const size_t reach = std::min(plan.runs.size(), kLookBack);
      for (size_t back = 0; back < reach; ++back) {
        PlannedRun& run = plan.runs[plan.runs.size() - 1 - back];
        // The earliest alike run it can reach: joining it leaves the later
        // runs' rectangles small for the draws that follow.
        if (DrawsAlike(c, run.call, d)) into = &run;
        // Moving back past this run is sound only if no pixel can be drawn by both.
        if (!known || !run.boxKnown || !SameTransform(c, run.call, d) || Meet(run.box, box)) {
          break;
        }
      }
      if (into) {
        AddPiece(plan, *into, d);
        if (into->boxKnown && known) {
          into->box[0] = std::min(into->box[0], box[0]);
          into->box[1] = std::min(into->box[1], box[1]);
          into->box[2] = std::max(into->box[2], box[2]);
          into->box[3] = std::max(into->box[3], box[3]);
        } else {
          into->boxKnown = false;
        }
        continue;
      }
      PlannedRun run;
      run.call = d;
      run.boxKnown = known;
      if (known) std::copy(box, box + 4, run.box);
      run.head = run.tail = uint32_t(plan.pieces.size());
      plan.pieces.push_back({d.startVertex, d.numVertices, kNoPiece});
      plan.runs.push_back(run);
    }
    EmitRuns(c, plan);
  }
}

}  // namespace r6gfx::detail
