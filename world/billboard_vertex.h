#pragma once
// The vertex of the world's textured, coloured surfaces (water, clouds, snow flakes):
// position, texture coordinates and a colour of four bytes.
#include <cstdint>

#include "gfx/gfx.h"

namespace r6m {

struct BillboardVertex {
  float x, y, z;
  float u, v;
  uint8_t rgba[4];
};

const r6gfx::VertexLayout& BillboardLayout();

}  // namespace r6m
