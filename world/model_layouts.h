#pragma once
// The two vertex layouts of model primitives, built once for the process.
#include "gfx/vertex_layout.h"

namespace r6m {

// Position, normal, texture coordinates 0 and 1: 10 floats.
const r6gfx::VertexLayout& StaticLayout();
// Position, normal, texture coordinate 0, four joints as floats, four
// weights: 16 floats.
const r6gfx::VertexLayout& SkinnedLayout();

}  // namespace r6m
