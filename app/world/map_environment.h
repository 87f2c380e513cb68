#pragma once
// The environment of the current map: fog, the directional light with its
// background, character and material colours, the sky gradient, the sky box
// faces and the cloud layer, read from the map's "environment.txt".
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct MapEnvironment {
  bool fogEnabled = false;
  float fogNear = 5000;
  float fogFar = 20000;
  float fogColor[3] = {0.165f, 0.184f, 0.227f};
  float fogFourth = 1.0f;
  std::vector<float> gradient;
  float cloudScale[2] = {0, 0};
  float cloudHeight = 0;
  float cloudTextureScale[2] = {1, 1};
  float cloudSpeed[2] = {0, 0};
  std::string cloudTexturePath;
  r6gfx::TextureHandle cloudTexture;
  float cloudOffset[2] = {0, 0};  // the scroll, u and v
  int gradientLevelUpper = 4;
  int gradientLevelLower = 1;
  std::string facePaths[6];  // front, back, left, right, top, bottom
  r6gfx::TextureHandle faceTextures[6];
  bool texturesRequested = false;
  bool lightDirectionGiven = false;
  float lightDirection[3] = {0, 0, -1};
  float backgroundDiffuse[3] = {1, 1, 1};
  float backgroundAmbient[3] = {0, 0, 0};
  float characterDiffuse[3] = {1, 1, 1};
  float characterAmbient[3] = {0, 0, 0};
  float materialDiffuse[3] = {1, 1, 1};
  float materialAmbient[3] = {1, 1, 1};
  float materialEmissive[3] = {0, 0, 0};

  // Destroys the cloud and face textures that exist and clears the
  // textures-requested flag; never done by the destructor.
  void ReleaseTextures();
};

}  // namespace r6app

namespace r6m {
struct WindowContext;
}

namespace r6app {

// The night environment used when "environment/night.txt" is missing or empty.
extern const char kMoonlight[];

// Resets the environment and fills it for the map folder `map`: the night
// environment with the night option on (unless the map keeps its own light),
// else the map's own file.
void LoadEnvironment(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     const std::string& map);
// Whether the map under the player may be loaded now: asks the patcher for
// its folder when a patch server is configured.
bool MapDownloaded(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);

}  // namespace r6app
