#pragma once
// The vertex of textured quads without colour: position and texture
// coordinates, shared by HUD pictures, the touch overlay and the sky faces.
#include "gfx/gfx.h"

namespace r6m {

struct TexturedVertex {
  float x, y, z, u, v;
};

const r6gfx::VertexLayout& TexturedVertexLayout();

}  // namespace r6m
