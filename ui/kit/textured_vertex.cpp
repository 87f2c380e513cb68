/*
 * Builds once, on the first call, the layout matching TexturedVertex: three position floats, then
 * two texture coordinates, in field order.
 */
#include "ui/kit/textured_vertex.h"

namespace r6m {

const r6gfx::VertexLayout& TexturedVertexLayout() {
  static const r6gfx::VertexLayout layout = [] {
    r6gfx::VertexLayout l;
    l.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .end();
    return l;
  }();
  return layout;
}

}  // namespace r6m
