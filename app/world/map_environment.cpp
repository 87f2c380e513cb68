/*
 * Chooses and loads the environment text for a map, and tells whether the map under the player is
 * ready to load. LoadEnvironment frees the old textures, resets w.mapEnvironment to its defaults,
 * then hands one text to ParseEnvironment: the night text or the map's own. MapDownloaded finds
 * the map's name from the player's position and passes its folder to the g.want callback.
 */
#include "app/world/map_environment.h"

#include <set>
#include <string_view>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/environment_text.h"
#include "app/world/world_frame.h"
#include "base/log.h"

namespace r6app {

// Written in the same form as the environment files, because it goes through the same
// ParseEnvironment call.
const char kMoonlight[] =
    "Fog.Enable 1\n"
    "Fog.NearDistance 5000\n"
    "Fog.FarDistance 20000\n"
    "Fog.Color 0.121569 0.121569 0.156863 1\n"
    "DirectionalLight.Direction 0.350156 0.562609 -0.748907\n"
    "DirectionalLight.Background.Diffuse 0.25098 0.25098 0.333333 1\n"
    "DirectionalLight.Background.Ambient 0 0 0 1\n"
    "DirectionalLight.Character.Diffuse 0.47451 0.47451 0.592157 1\n"
    "DirectionalLight.Character.Ambient 0.15 0.15 0.15 1\n"
    "Gradient 0.101961 0 0.27451 0.082353 0 0.231373 0.082353 0 0.235294 0.109804 0.003922 0.2 "
    "0.109804 0.003922 0.2 0.066667 0.098039 0.235294 0.066667 0.094118 0.231373 0.431373 "
    "0.34902 0.211765 0.431373 0.34902 0.211765 0.184314 0.019608 0.019608\n"
    "Material.Diffuse 1 1 1 1\n"
    "Material.Ambient 0.129412 0.129412 0.156863 1\n"
    "Material.Emissive 0.207843 0.223529 0.270588 1\n"
    "SkyBox.CloudScale 200000 200000\n"
    "SkyBox.CloudHeight 30000\n"
    "SkyBox.CloudTextureScale 4 4\n"
    "SkyBox.CloudSpeed 0.003 0.003\n"
    "SkyBox.CloudTexture environment/clouds_zone02.png\n";

namespace {

// Maps whose own light stands even at night (fire, desert, deep dungeons).
bool KeepsOwnLight(const std::string& map) {
  // Names must match the map folder exactly. The views point at string literals, so they stay
  // valid for the life of the static set.
  static const std::set<std::string_view> kOwnLight = {
      "sarnu2_map_n_flame_01", "sarnu2_map_n_desert_01", "sarnu2_map_spiderdungeon",
      "sarnu2_map_deviltower1"};
  return kOwnLight.count(map) != 0;
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Each handle is set back to an invalid one after its texture is destroyed, so a second call does
// not destroy it twice.
void MapEnvironment::ReleaseTextures() {
  if (r6gfx::isValid(cloudTexture)) r6gfx::destroy(cloudTexture);
  cloudTexture = {};
  for (auto& t : faceTextures) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    t = {};
  }
  texturesRequested = false;
}

void LoadEnvironment(WorldFrame& w, const WorldServices&, const r6m::WindowContext& c,
                     const std::string& map) {
  MapEnvironment& env = w.mapEnvironment;
  // Has to come before the assignment below, which overwrites the handles without destroying their
  // textures and would leak them.
  env.ReleaseTextures();
  // Starts from the defaults so that no value of the previous map carries over.
  env = MapEnvironment();
  const bool night = c.settings && c.settings->options.night;
  std::string text;
  if (night && !KeepsOwnLight(map)) {
    text = Text(ReadAsset(c.platform, "environment/night.txt"));
    // An empty result covers a missing file too, so night has light either way; the map's own file
    // gets no such fallback.
    if (text.empty()) text = kMoonlight;
  } else {
    // The name comes from map data: the reader refuses one that leaves the data folders.
    text = Text(ReadAsset(c.platform, "maps/" + map + "/environment.txt"));
  }
  ParseEnvironment(text, env);
  r6m::LogHidden(false, "environment %s: fog %d %.0f-%.0f", map.c_str(), env.fogEnabled ? 1 : 0,
                 double(env.fogNear), double(env.fogFar));
}

bool MapDownloaded(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  if (!g.want) return true;
  const auto reader = [&c](const std::string& path) { return ReadAsset(c.platform, path); };
  const std::string name = r6m::Terrain::MapAt(reader, w.playerX, w.playerY);
  // Without a map name there is no folder to ask for, so loading is not held back.
  if (name.empty()) return true;
  return g.want("maps/" + name + "/");
}

}  // namespace r6app
