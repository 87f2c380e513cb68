#pragma once
// What the items folder keeps between frames: each item window's record, and
// what the server's item words set for several of them. The one record the
// application holds for this folder.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory_window.h"
#include "features/items/items_hooks.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"

namespace r6app {

struct ItemsState {
  InventoryWindow inventory;
  ExchangeWindow exchange;
  SafeboxWindow safebox;  // both chests
  RefineWindow refine;
  r6app::CubeState cube;
  r6app::CubeRenewalState crafting;
  r6app::DragonSoulWindow dragonSoul;
  r6app::SoulRefineWindow soulRefine;
  SwitchbotState switchbot;
  r6app::SashWindow sash;
  Attr67State attr67;
  // What the server's item words set. Storage cells unlocked, by storage
  // kind 1..5; -1: all.
  std::array<int32_t, 5> openStorageCells{-1, -1, -1, -1, -1};
  std::map<int32_t, uint32_t> itemLooks;  // cell -> transmuted look, from "ItemLook"
  // The level item tooltips test against once the server tells the main
  // character's; 0: the entity's.
  int32_t levelOverride = 0;
  // A used bag item offered first to the growth pets' windows (set by the
  // application, which holds them); true when they took it.
  std::function<bool(int32_t cell, const r6m::WindowContext& c)> petOfficialTake;
};

// A stay in the world begins without the last one's transmuted looks.
inline void ClearItemLooks(ItemsState& items) { items.itemLooks.clear(); }

// The item windows' tooltips a tooltip button closes.
enum class ItemTooltip : uint8_t { kInventory, kStorage, kExchange, kDragonSoul };
inline void CloseItemTooltip(ItemsState& items, ItemTooltip tip) {
  switch (tip) {
    case ItemTooltip::kInventory:
      items.inventory.view.selected = -1;
      UnpinCard(items.inventory);
      return;
    case ItemTooltip::kStorage: items.safebox.storage.cell = items.safebox.mall.cell = -1; return;
    case ItemTooltip::kExchange: items.exchange.view.hovered = -1; return;
    case ItemTooltip::kDragonSoul:
      items.dragonSoul.view.selectedPage = items.dragonSoul.view.selectedDeck = -1;
      return;
  }
}

}  // namespace r6app
