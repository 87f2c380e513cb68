#pragma once
// The environment of the current map: sky and cloud textures and the flag
// the world frame keeps beside them.
#include "gfx/gfx.h"

namespace r6app {

struct MapEnvironment {
  r6gfx::TextureHandle single;
  r6gfx::TextureHandle row[6];
  bool loaded = false;

  // Destroys the seven textures and clears the flag.
  void ReleaseTextures();
};

}  // namespace r6app
