/*
 * Describes the billboard vertex to the graphics library, built once on the first call; the
 * attributes must keep the struct's field order.
 */
#include "world/billboard_vertex.h"

namespace r6m {

const r6gfx::VertexLayout& BillboardLayout() {
  static const r6gfx::VertexLayout layout = [] {
    r6gfx::VertexLayout l;
    l.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
        .end();
    return l;
  }();
  return layout;
}

}  // namespace r6m
