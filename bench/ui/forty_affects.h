#pragma once
// 40 timed affects as the HUD benchmarks build them: every typed row, potions,
// recovery items, mall bonuses and a premium pick-up, with 30 potions in the
// bag, the multi-farm switch and a horse.
#include <cstdint>
#include <map>
#include <utility>

#include "app/files/options_view.h"
#include "net/profile.h"
#include "net/world.h"
#include "ui/hud/affects.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"

namespace r6bench {

struct FortyAffects {
  std::map<std::pair<uint32_t, int32_t>, r6net::World::TimedAffect> timed;
  std::map<int32_t, r6net::InventoryItem> inventory;
  r6m::AffectState state;
  r6app::OptionsView options;
  r6m::AffectInputs in;

  FortyAffects(r6m::Hud& hud, r6m::GameTables& tables, r6net::Profile& profile) {
    int n = 0;
    auto add = [&](uint32_t type, int32_t apply) {
      r6net::World::TimedAffect a;
      a.type = type;
      a.applyOn = uint8_t(apply);
      a.value = 50;
      a.untilMs = n % 4 ? int64_t(1000 + 60 * n) * 1000 : 0;
      timed[{type, apply}] = a;
      ++n;
    };
    for (uint32_t t : {500u, 501u, 502u, 503u, 504u, 505u, 506u, 511u, 512u, 513u}) add(t, 0);
    for (uint32_t t = 850; t <= 863; ++t) add(t, 0);
    add(534, 0);
    add(535, 0);
    add(705, 0);
    for (int k = 0; k < 13; ++k) add(510, k == 0 ? 37 : 100 + k);
    for (int k = 0; k < 30; ++k) {
      r6net::InventoryItem item;
      item.vnum = k % 2 ? 72723 : 72727;
      item.sockets = {1, k, 40};
      inventory[k] = item;
    }
    in.affectFlags = 0x3F00007C18ull;
    in.timedAffects = &timed;
    in.inventory = &inventory;
    in.profile = &profile;
    in.tables = &tables;
    in.hud = &hud;
    state.multiFarmState = 1;
    state.horseLevel = 15;
    state.horseHealth = 2;
  }
};

}  // namespace r6bench

