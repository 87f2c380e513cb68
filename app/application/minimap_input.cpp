/*
 * Gathers application state into one input value for the minimap: the player's place, server and
 * channels, map bounds, and callbacks for sectors, colours, assets and monster ranks. Plain values
 * are read at the call, while the callbacks read the application when they are invoked. They hold
 * references to it and its terrain, so the result must not outlive either.
 */
#include "app/application/minimap_input.h"

#include <algorithm>
#include <ctime>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/screens/screens.h"
#include "app/screens/server_screen.h"
#include "app/world/world_frame.h"
#include "features/progression/progression_hooks.h"
#include "gfx/image/create_texture.h"
#include "ui/hud/main_hud_state.h"
#include "ui/kit/text_codec.h"

namespace r6app {

r6m::MinimapInput MinimapInputOf(Application& a) {
  r6m::MinimapInput in;
  in.x = a.world.playerX;
  in.y = a.world.playerY;
  in.rotation = a.world.playerRotation;
  in.cameraYaw = a.world.camera.yaw;
  in.systemSeconds = int64_t(std::time(nullptr));
  in.connectionName = r6m::ConnectionName(a.screens);
  const auto& servers = a.screens.servers;
  if (!servers.empty()) {
    // An index out of range goes to the nearest end: with 3 servers, -1 gives 0 and 7 gives 2. The
    // empty check must come first, because size 0 would put the upper bound at -1, below the lower
    // one.
    const int server = std::clamp<int>(a.screens.serverIndex, 0, int(servers.size()) - 1);
    const auto& channels = servers[size_t(server)].channels;
    // Both lists grow in the same pass, so entry i of each describes the same channel.
    for (size_t i = 0; i < channels.size(); ++i) {
      in.channels.push_back(r6m::DecodeServerText(channels[i].name));
      in.channelNumbers.push_back(a.ChannelNumber(int(i)));
    }
  }
  in.channelIndex = a.screens.channelIndex;
  in.pingSwitch = a.configPing;
  const r6m::Terrain& terrain = a.world.terrain;
  in.mapName = terrain.mapName;
  in.temple = a.mainHud.minimap.temple;
  in.dailyState = DailyRewardButtonOf(a.progression, a.snapshot.inGame);
  float width = 0, depth = 0;
  terrain.Bounds(in.mapX, in.mapY, width, depth);
  in.sectorsNear = [&terrain](float x, float y, float radius) {
    return terrain.SectorsNear(x, y, radius);
  };
  in.playerColour = [&a](const r6net::Entity& e, int ownEmpire) {
    return a.nameTags.PlayerColor(e, ownEmpire);
  };
  in.readAsset = [&a](const std::string& path) { return ReadAsset(&a.platform, path); };
  // The monster table the target board and the name tags read too.
  in.mobRank = [&a, read = in.readAsset](uint16_t race) {
    // A race missing from the table gives rank -1.
    const r6m::MobInfo* info = r6m::FindMobInfo(a.tables.mobInfo, read, race);
    return info ? info->rank : -1;
  };
  in.createTexture = [](const std::vector<uint8_t>& bytes) {
    return r6m::CreateTexture(bytes, nullptr, nullptr);
  };
  return in;
}

}  // namespace r6app
