#pragma once
// The textured quads a HUD submitted to the recording renderer, named by the
// picture they show, and a box comparison for them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/recording.h"
#include "ui/kit/hud.h"

namespace r6test {

struct Quad {
  std::string picture;  // icon name or sprite picture file; "?" when unknown
  r6m::Box box;
  float uv[4];
  float alpha;
};

inline ::testing::AssertionResult BoxNear(const r6m::Box& a, const r6m::Box& b) {
  const bool same = std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
                    std::fabs(a.w - b.w) < 1e-3f && std::fabs(a.h - b.h) < 1e-3f;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ") is not (" << b.x << ", "
         << b.y << ", " << b.w << ", " << b.h << ")";
}

// The icon or sprite picture that holds a texture.
inline std::string PictureName(const r6m::Hud& hud, uint16_t texture) {
  for (const auto* cache : {&hud.iconCache, &hud.pictureCache}) {
    for (const auto& [name, picture] : *cache) {
      if (picture.texture == texture) return name;
    }
  }
  return "?";
}

// The textured quads of a recorded frame, in order.
inline std::vector<Quad> QuadsOf(const r6gfx::rec::Frame& frame, const r6m::Hud& hud,
                                 const r6m::HudShaders& shaders) {
  std::vector<Quad> quads;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    if (d.program.idx != shaders.quadProgram.idx || d.numVertices != 6) continue;
    Quad q;
    q.picture = PictureName(hud, d.texture(0)->texture.idx);
    const float x0 = d.attribute(0, r6gfx::Attrib::Position, 0);
    const float y0 = d.attribute(0, r6gfx::Attrib::Position, 1);
    q.box = r6m::Box{x0, y0, d.attribute(2, r6gfx::Attrib::Position, 0) - x0,
                     d.attribute(2, r6gfx::Attrib::Position, 1) - y0};
    q.uv[0] = d.attribute(0, r6gfx::Attrib::TexCoord0, 0);
    q.uv[1] = d.attribute(0, r6gfx::Attrib::TexCoord0, 1);
    q.uv[2] = d.attribute(2, r6gfx::Attrib::TexCoord0, 0);
    q.uv[3] = d.attribute(2, r6gfx::Attrib::TexCoord0, 1);
    q.alpha = d.uniform("u_tint")->data[3];
    quads.push_back(q);
  }
  return quads;
}

// The quads drawn with one picture.
inline std::vector<Quad> QuadsWith(const std::vector<Quad>& quads, const std::string& picture) {
  std::vector<Quad> out;
  for (const Quad& q : quads) {
    if (q.picture == picture) out.push_back(q);
  }
  return out;
}

}  // namespace r6test
