#pragma once
// A renderer for a test: the kind asked for, at the given size, with its log
// kept quiet and misuse reported rather than aborting.
#include <cstdint>
#include <string>

#include "gfx/gfx.h"

namespace r6test {

inline bool StartQuietRenderer(r6gfx::RendererType type, uint32_t width, uint32_t height,
                               std::string& error) {
  r6gfx::Init init;
  init.type = type;
  init.resolution.width = width;
  init.resolution.height = height;
  init.log = [](bool, const char*) {};
  init.abortOnMisuse = false;
  return r6gfx::init(init, error);
}

}  // namespace r6test
