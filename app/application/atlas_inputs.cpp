#include "app/application/atlas_inputs.h"

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/world/world_frame.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

AtlasInputs AtlasInputsOf(Application& a) {
  AtlasInputs in;
  in.playerX = a.world.playerX;
  in.playerY = a.world.playerY;
  in.facing = a.world.playerRotation;
  const r6m::Terrain& terrain = a.world.terrain;
  in.mapName = terrain.mapName;
  terrain.Bounds(in.originX, in.originY, in.extentX, in.extentY);
  in.hasSectors = !terrain.sectors.empty();
  in.questTargetStamps = &a.mainHud.minimap.firstSeen;
  // Map keys come from the server and the tables: only the reader that keeps
  // paths inside the data folders reads them.
  in.readAsset = [&a](const std::string& path) { return ReadAsset(&a.platform, path); };
  in.createTexture = [](const std::vector<uint8_t>& bytes) {
    return r6m::CreateTexture(bytes, nullptr, nullptr);
  };
  in.freeTexture = [](uint16_t texture) { r6gfx::destroy(r6gfx::TextureHandle{texture}); };
  in.mobName = [&a](uint32_t vnum) { return a.nameTags.MobName(vnum); };
  in.guildMark = [&a](uint32_t guild, r6m::ScreenImage& mark) {
    float uv[4] = {0, 0, 1, 1};
    if (!r6gfx::isValid(a.nameTags.markAtlas) || !a.nameTags.MarkUv(guild, uv)) return false;
    mark.texture = a.nameTags.markAtlas.idx;
    mark.uMin = uv[0];
    mark.vMin = uv[1];
    mark.uMax = uv[2];
    mark.vMax = uv[3];
    return true;
  };
  return in;
}

}  // namespace r6app
