#pragma once
// The player's own fight without an application: the window rig's frame
// with a world frame, its services and the race models read through the
// program's asset reader, the player standing at a fixed place.
#include <string>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/world/race_assets_test_support.h"
#include "world/race_assets.h"

namespace r6test {

inline constexpr uint32_t kCombatOwnVid = 500;
inline constexpr uint32_t kCombatBow = 8000, kCombatArrow = 8001;
inline constexpr float kCombatX = 10000, kCombatY = 20000;

class CombatRig : public WindowRig {
 public:
  // The player of the first empire at (kCombatX, kCombatY), where the
  // movement keeps it from frame to frame; a bow and its arrows in the table.
  void SetUp() override {
    WindowRig::SetUp();
    ClearWorldLog();
    assets.load = [this](const std::string& path) { return r6app::ReadAsset(&platform, path); };
    assets.clock = [this] { return now; };
    g.assets = &assets;
    r6net::Entity player;
    player.vid = kCombatOwnVid;
    player.type = 6;
    player.empire = 1;
    player.position = {kCombatX, kCombatY, 0};
    snapshot.mainVid = kCombatOwnVid;
    snapshot.entities.push_back(player);
    w.playerX = kCombatX, w.playerY = kCombatY;
    tables.itemTable.items[kCombatBow].subtype = "WEAPON_BOW";
    tables.itemTable.items[kCombatArrow].subtype = "WEAPON_ARROW";
  }

  r6net::Entity& Player() { return snapshot.entities[0]; }
  void WearBow(bool arrows) {
    const int bag = tables.inventoryLayout.bagCells;
    snapshot.inventory[bag + 4].vnum = kCombatBow;
    if (arrows) snapshot.inventory[bag + 9].vnum = kCombatArrow;
  }
  virtual r6m::WindowContext Wired() { return Context(); }

  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6m::RaceAssets assets;
};

}  // namespace r6test
