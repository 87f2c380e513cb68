/*
 * Gathers what the atlas needs into one record: values taken from the world now, and callbacks
 * that read the application when they are called. AtlasInputsOf fills the map's part, then passes
 * the same record to FinderInputsOf for the finder's. The callbacks and the quest stamp pointer
 * refer into the application, so the record must not be used after it is gone.
 */
#include "app/application/atlas_inputs.h"

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "features/atlas/finder_map_name.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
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
  // The atlas holds textures as bare 16-bit numbers, so the handle is rebuilt here to release one.
  in.freeTexture = [](uint16_t texture) { r6gfx::destroy(r6gfx::TextureHandle{texture}); };
  in.mobName = [&a](uint32_t vnum) { return a.nameTags.MobName(vnum); };
  in.guildMark = [&a](uint32_t guild, r6m::ScreenImage& mark) {
    return a.nameTags.MarkImage(guild, mark);
  };
  FinderInputsOf(a, in);
  return in;
}

void FinderInputsOf(Application& a, AtlasInputs& in) {
  in.desktop = a.hudState.touchControls.desktop;
  in.itemName = [&a](uint32_t vnum) { return a.nameTags.ItemName(vnum); };
  // The window context is built anew at each call, with the clock's time at that moment.
  in.mapDisplayName = [&a](const std::string& map) {
    return FinderMapName(a.atlas.atlas.atlasAreas, a.Context(kViewHud, a.clock()), map);
  };
  in.lootOf = [&a](uint32_t vnum) { return WikiMobLoot(a.wiki.sources, a.tables.load, vnum); };
  in.bestiaryLevels = [&a](std::map<uint32_t, int32_t>& levels) {
    BestiaryLevels(a.wiki, a.Context(kViewHud, a.clock()), levels);
  };
  // arrowActive gives the arrow's state at gathering, whereas aimArrow acts on the world's own
  // arrow and passes the map loaded when it is called.
  FinderArrow& arrow = a.world.questMarks.arrow;
  in.arrowActive = arrow.active;
  in.aimArrow = [&a, &arrow](const std::string& key, float x, float y, float radius) {
    AimFinderArrow(arrow, key, a.world.terrain.mapName, x, y, radius);
  };
}

}  // namespace r6app
