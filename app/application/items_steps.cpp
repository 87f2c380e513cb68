// The items folder's share of the application's own stages: the requests its
// windows post that the application carries out, and its HUD rows that no
// one entry runs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "app/application/hud_rows.h"
#include "app/application/inventory_inputs.h"
#include "app/application/request_routes.h"
#include "app/hud/command_args.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/loading_screen.h"
#include "app/screens/studio_screen.h"
#include "app/world/drop_picked.h"
#include "app/world/world_frame.h"
#include "features/items/aura.h"
#include "features/items/inventory_sort.h"
#include "features/items/menu_shortcuts.h"
#include "features/items/items_state.h"
#include "features/social/social_hooks.h"

namespace r6app {

namespace {

// The crafting window's result or material on a touch screen: the item's
// card, as a linked chat line shows it, at the pressed box.
void ShowCraftItemRequest(Application& a, const r6m::WindowContext&, const std::string& argument) {
  size_t at = 0;
  int64_t vnum = 0, count = 0;
  r6m::ScanNumber(argument, at, vnum);
  r6m::ScanNumber(argument, at, count);
  ShowChatItemCard(a.social, uint32_t(std::clamp<int64_t>(vnum, 0, UINT32_MAX)),
                   uint32_t(std::clamp<int64_t>(count, 0, UINT32_MAX)),
                   a.items.crafting.popupAnchor);
}

void DropPickedRequest(Application& a, const r6m::WindowContext& c, const std::string&) {
  a.world.picking.windows.pickedCell = &a.items.inventory.view.selected;
  a.world.picking.windows.question = &a.hudState.question;
  DropPicked(a.world, a.Services(), c);
}

// The selected item's sell and split buttons, by the cell's decimal text.
void InventoryCellRequest(Application& a, const r6m::WindowContext& c, const std::string& cell,
                          void (*run)(InventoryWindow&, const r6m::WindowContext&,
                                      const InventoryPressInputs&, int32_t)) {
  run(a.items.inventory, c, InventoryPressInputsOf(a), std::atoi(cell.c_str()));
}

// Row 11: a shortcut of the inventory whose menu key is off disappears.
void MenuShortcuts(HudPass& p) { ClearSwitchedOffShortcuts(p.app.items.inventory.menuShortcuts); }
// Row 31: the inventory's refresh and the hidden belt pouch.
void InventoryViewRow(HudPass& p) {
  Application& a = p.app;
  UpdateInventoryView(a.items.inventory, p.c, InventoryInputsOf(a, p.player, p.c), p.player);
  UpdateBeltPouch(a.items.inventory, p.c);
  DrawBeltPouch(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.items.inventory.pouch,
                a.items.inventory.pouchButtons);
}
// Row 87: the item a finger drags, a bag cell wide.
void DraggedItemRow(HudPass& p) { DrawDraggedItem(p.app.items.inventory, p.c); }
// Row 80: the fish game is not built; the bag sort takes its step.
void SortRow(HudPass& p) {
  UpdateSort(p.app.items.inventory, p.c, SortNeighboursOf(p.app), p.now);
}

}  // namespace

std::vector<HudRow> ItemsHudRows() {
  return {
      {11, "MenuShortcuts", MenuShortcuts},
      {31, "DrawBeltPouch", InventoryViewRow},
      {80, "UpdateSort", SortRow},
      {87, "DrawDraggedItem", DraggedItemRow},
  };
}

void DrawItemWindowTooltips(HudPass& p) {
  Application& a = p.app;
  DrawInventoryTooltip(a.items.inventory, p.c, ItemActionInputsOf(a));
  DrawSafeboxTooltip(a.items.safebox, p.c, p.desktop);
  DrawExchangeTooltip(a.items.exchange, p.c, p.desktop);
}

const FolderRequests& ItemsRequests() {
  using A = Application&;
  using Arg = const std::string&;
  using C = const r6m::WindowContext&;
  static const FolderRequests requests = {
      {
          {r6m::kRequestClearItemLooks, [](A a, C, Arg) { ClearItemLooks(a.items); }},
          {r6m::kRequestToggleInventory, [](A a, C, Arg) { ToggleInventory(a.items.inventory); }},
          {r6m::kRequestDrawStudioSwitchbot,
           [](A a, C c, Arg) {
             DrawStudioSwitchbot(a.items.switchbot, a.items.inventory.view,
                                 c, a.nameTags);
           }},
          {r6m::kRequestOpenSwitchbot, [](A a, C, Arg) { OpenSwitchbot(a.items.switchbot); }},
          {r6app::kRequestShowCraftItem, ShowCraftItemRequest},
          {r6app::kRequestDropPicked, DropPickedRequest},
          {r6app::kRequestSellItem, [](A a, C c, Arg cell) { InventoryCellRequest(a, c, cell, SellItem); }},
          {r6app::kRequestSplitStack, [](A a, C c, Arg cell) { InventoryCellRequest(a, c, cell, SplitStack); }},
          {r6app::kRequestLinkInventoryItem,
           [](A a, C c, Arg cell) {
             LinkInventoryItem(c, InventoryPressInputsOf(a),
                               std::atoi(cell.c_str()));
           }},
          {r6m::kRequestToggleDragonSoul,
           [](A a, C c, Arg) {
             ToggleDragonSoul(a.items.dragonSoul, c, a.hudState.question);
           }},
          {r6app::kRequestAuraGrowOrEvolve,
           [](A a, C c, Arg cell) {
             AuraGrowOrEvolve(c, a.hudState.question, a.nameTags,
                              std::atoi(cell.c_str()));
           }},
      },
      {r6app::kRequestOpenWikiSheet},
  };
  return requests;
}

}  // namespace r6app
