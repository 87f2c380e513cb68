// The item windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/window_table.h"
#include "app/application/inventory_inputs.h"
#include "features/items/use_on_target.h"
#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// An item window's own finger drag, on the items state.
template <bool (*Drag)(ItemsState&, r6m::WindowDrag&, const r6m::Box*, int32_t, r6m::HeldPoint,
                       r6m::HeldPoint)>
bool ItemsDrag(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press, r6m::HeldPoint finger,
               r6m::HeldPoint start) {
  return Drag(a.items, d, held, press, finger, start);
}

void CloseInventory(M a) {
  a.items.inventory.open = false;
  CancelPick(a.items.inventory);
}

// Row 32: the bag cell the selected item would be used on, then the
// inventory's drawing that marks it.
void UseOnTargetRow(HudPass& p) {
  Application& a = p.app;
  const auto cellAt = [&a](int32_t cell) {
    return r6m::ItemCellAt(a.tables, a.snapshot.inventory, cell);
  };
  UpdateUseOnTarget(a.items, p.desktop, p.px, p.py, cellAt,
                    UseOnRuleOf(a.snapshot.inventory, a.tables, a.nameTags));
  DrawInventoryWindow(a.items, p.c);
}

// Row 18: the refine window from the server's last offer.
void RefineRow(HudPass& p) {
  UpdateRefine(p.app.items, p.c, p.app.nameTags, ItemTooltipOf(p.app, p.player));
  DrawRefine(p.app.items, p.c, p.desktop);
}

// Row 19: both chests from the snapshot.
void SafeboxRow(HudPass& p) {
  UpdateSafebox(p.app.items, p.c, p.app.hudState, p.player, SafeboxInputsOf(p.app, p.player));
  DrawSafebox(p.app.items, p.c);
}

// Row 22: the trade window from the snapshot's trade.
void ExchangeRow(HudPass& p) {
  UpdateExchange(p.app.items, p.c, p.player, p.app.hudState, ItemTooltipOf(p.app, p.player));
  DrawExchange(p.app.items, p.c);
}

// Row 57: the classic cube beside the inventory.
void CubeRow(HudPass& p) {
  UpdateCube(p.app.items, p.c, p.player.position[0], p.player.position[1]);
  DrawCube(p.app.items, p.c, p.app.mainHud.hud.panelStyle);
}

// Row 58: the sash window from this frame's sash events, beside the inventory.
void SashRow(HudPass& p) {
  Application& a = p.app;
  UpdateSash(a.items, p.c, a.hudState, a.nameTags, a.world.playerX, a.world.playerY);
  AnchorSash(a.items);
  DrawSash(a.items, p.c, a.mainHud.hud.panelStyle);
}

// Row 59: the crafting window from the frame's recipe packets.
void CubeRenewalRow(HudPass& p) {
  UpdateCubeRenewal(p.app.items, p.c, p.app.nameTags, p.player.position[0], p.player.position[1]);
  DrawCubeRenewal(p.app.items, p.c);
}

// Row 60: the sixth-and-seventh-bonus window beside the inventory.
void Attr67Row(HudPass& p) {
  UpdateAttr67(p.app.items, p.c, p.app.nameTags, p.player.position[0], p.player.position[1]);
  DrawAttr67(p.app.items, p.c, p.app.mainHud.hud.panelStyle);
}

// Row 61: the dragon-soul window beside the inventory, then the selected
// stone's tooltip beside its panel.
void DragonSoulRow(HudPass& p) {
  Application& a = p.app;
  UpdateDragonSoul(a.items, p.c, ItemTooltipOf(a, p.player));
  AnchorDragonSoul(a.items);
  DrawDragonSoul(a.items, p.c, a.mainHud.hud.panelStyle, a.mainHud.hud.screenHeight);
}

// Row 62: the dragon-soul refine window beside the dragon-soul panel, then
// the selected stone's tooltip over both.
void SoulRefineRow(HudPass& p) {
  Application& a = p.app;
  UpdateSoulRefine(a.items, p.c);
  DrawDragonSoulRefine(a.items, p.c, a.items.dragonSoulButtons.panel, a.mainHud.hud.panelStyle,
                       a.mainHud.hud.screenHeight);
  DrawDragonSoulTooltip(a.items, p.c);
}

// Row 55: the switchbot from the server's slots.
void SwitchbotRow(HudPass& p) {
  UpdateSwitchbot(p.app.items, p.c, p.app.nameTags);
  DrawSwitchbot(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, p.app.items.switchbot.view,
                p.app.items.switchbot.buttons);
}


// An item window's press row and its press on the items state.
template <std::vector<const r6m::Box*> (*List)(const ItemsState&)>
void GatherItems(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = List(a.items);
}
template <void (*Press)(ItemsState&, const r6m::WindowContext&, r6m::HudState&, const r6m::Box&)>
void PressItems(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  Press(a.items, c, a.hudState, box);
}
void PressInventoryBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  PressInventory(a.items, c, box, InventoryPressInputsOf(a));
}
void PressCubeBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressCube(a.items, c, box);
}
void PressSashBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressSash(a.items, c, a.hudState, a.nameTags, box);
}
void PressDragonSoulBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressDragonSoul(a.items, c, a.hudState, box, SoulRefineHookOf(a.items, c, a.hudState));
}
void PressSoulRefineBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressSoulRefine(a.items, c, a.hudState, box);
}
void GatherSwitchbot(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SwitchbotPressBoxes(a.items.switchbot.buttons);
}
void PressSwitchbotBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  const int32_t window = SwitchbotWindow(a.profile.Const("SWITCHBOT", -1));
  PressSwitchbot(a.items, c, a.hudState, box, c.now, window);
}

}  // namespace

std::vector<WindowEntry> ItemWindowEntries() {
  return {
      {.key = "inventory",
       .isOpen = [](A a) { return a.items.inventory.open; },
       .close = CloseInventory,
       .open = [](M a) { a.items.inventory.open = true; },
       .hudRow = 32,
       .pressRow = PressRow::kInventory,
       .draw = {"UseOnTarget", UseOnTargetRow},
       .gather = GatherItems<InventoryPressBoxes>,
       .press = PressInventoryBox,
       .routeOrder = 30,
       .areas = {{
           {2, [](A a) { return &a.items.inventoryButtons.panel; }, Covers::kInOrder},
           {3, [](A a) { return &a.items.inventoryButtons.costumePanel; }, Covers::kInOrder},
           {4, [](A a) { return &a.items.inventoryButtons.beltPanel; }, Covers::kInOrder},
           {5, [](A a) { return &a.items.inventoryButtons.sideColumn; }, Covers::kNo},
           {16, [](A a) { return &a.items.inventoryTooltip; }, Covers::kAtEnd, 1}}},
       .escape = {{{28, [](A a) { return &a.items.inventoryButtons.costumeClose; }},
                   {29, [](A a) { return &a.items.inventoryButtons.beltClose; }},
                   {30, [](A a) { return &a.items.inventoryButtons.close; }}}},
       .fixedOrder = 2,
       .fingerOrder = 1,
       .grip = [](M a) {
         InventoryButtons& b = a.items.inventoryButtons;
         return WindowGrip{&b.header, b.panel, &a.items.inventory.x, &a.items.inventory.y};
       },
       .rightPressOrder = 8,
       .rightPress = [](M a, P p) { return a.RightPressCell(*p.c, p.x, p.y); },
       .tooltips = {{{1, "inventory", [](A a) { return &a.items.inventoryTooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kInventory); }}}},
       .words = {{25, "ChangeEquipPage", false, ItemWords}}},
      {.key = "refine",
       .isOpen = [](A a) { return a.items.refine.open; },
       .close = [](M a) { a.items.refine.open = false; },
       .hudRow = 18,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawRefine", RefineRow},
       .areas = {{
           {33, [](A a) { return &a.items.refineButtons.panel; }, Covers::kInOrder}}},
       .escape = {{{4, [](A a) { return &a.items.refineButtons.titleClose; }}}},
       .keyedOrder = 20,
       .grip = [](M a) { return WindowGrip{nullptr, a.items.refineButtons.panel}; },
       .words = {{85, "RefineSuceeded", false, ItemWords}, {85, "RefineFailed", false, ItemWords}}},
      {.key = "mallstorage",
       .isOpen = [](A a) { return a.items.mallStorageOpen; },
       .close = [](M a) { a.items.mallStorageOpen = false; },
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .areas = {{
           {31, [](A a) { return &a.items.mallButtons.panel; }, Covers::kInOrder}}},
       .escape = {{{5, [](A a) { return &a.items.mallButtons.titleClose; }}}},
       .words = {{83, "ShowMeMallPassword", false, ShopWords}, {84, "CloseMall", false, ShopWords}}},
      {.key = "safebox",
       .isOpen = [](A a) { return a.items.safeboxOpen; },
       .close = [](M a) { a.items.safeboxOpen = false; },
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawSafebox", SafeboxRow},
       .areas = {{
           {30, [](A a) { return &a.items.safeboxButtons.panel; }, Covers::kInOrder}}},
       .escape = {{{6, [](A a) { return &a.items.safeboxButtons.titleClose; }}}},
       .fixedOrder = 6,
       .fingerOrder = 5,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.safeboxButtons.panel, &a.items.safebox.x,
                           &a.items.safebox.y};
       },
       .fingerDrag = ItemsDrag<DragSafebox>,
       // One card for both chests.
       .tooltips = {{{3, "storage", [](A a) { return &a.items.storageTooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kStorage); }}}},
       .words = {{6, "CloseSafebox", false, ItemWords},
                 {82, "ShowMeSafeboxPassword", false, ShopWords}}},
      {.key = "exchange",
       .isOpen = [](A a) { return a.items.exchangeOpen != 0; },
       .close = [](M a) { a.items.exchangeOpen = 0; },
       .hudRow = 22,
       .pressRow = PressRow::kExchange,
       .draw = {"DrawExchange", ExchangeRow},
       .gather = GatherItems<ExchangePressBoxes>,
       .press = PressItems<PressExchange>,
       .routeOrder = 35,
       .areas = {{
           {28, [](A a) { return &a.items.exchangeButtons.panel; }, Covers::kInOrder},
           {29, [](A a) { return &a.items.exchangeTooltip; }, Covers::kAtEnd, 4}}},
       .escape = {{{7, [](A a) { return &a.items.exchangeButtons.close; }}}},
       .fixedOrder = 7,
       .fingerOrder = 6,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.exchangeButtons.panel, &a.items.exchange.x,
                           &a.items.exchange.y};
       },
       .fingerDrag = ItemsDrag<DragExchange>,
       .tooltips = {{{5, "exchange", [](A a) { return &a.items.exchangeTooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kExchange); }}}}},
      {.key = "cube",
       .isOpen = [](A a) { return a.items.cube.view.open; },
       .close = [](M a) { a.items.cube.view.open = false; },
       .hudRow = 57,
       .pressRow = PressRow::kCube,
       .draw = {"DrawCube", CubeRow},
       .gather = GatherItems<CubePressBoxes>,
       .press = PressCubeBox,
       .routeOrder = 44,
       .areas = {{
           {41, [](A a) { return &a.items.cube.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{9, [](A a) { return &a.items.cube.buttons.close; }}}},
       .words = {{86, "cube", false, DelegatedCommand}}},
      {.key = "sash",
       .isOpen = [](A a) { return a.items.sash.open; },
       .close = [](M a) { a.items.sash.open = false; },
       .hudRow = 58,
       .pressRow = PressRow::kSash,
       .draw = {"DrawSash", SashRow},
       .gather = GatherItems<SashPressBoxes>,
       .press = PressSashBox,
       .routeOrder = 45,
       .areas = {{
           {42, [](A a) { return &a.items.sashButtons.panel; }, Covers::kInOrder}}},
       .escape = {{{10, [](A a) { return &a.items.sashButtons.close; }}}},
       .fixedOrder = 13,
       .fingerOrder = 11,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.sashButtons.panel, &a.items.sash.x, &a.items.sash.y};
       },
       .fingerDrag = ItemsDrag<DragSash>,
       .words = {{11, "OpenChangeLook", false, ItemWords}}},
      {.key = "crafting",
       .isOpen = [](A a) { return a.items.crafting.view.open; },
       .close = [](M a) { a.items.crafting.view.open = false; },
       .hudRow = 59,
       .pressRow = PressRow::kCubeRenewal,
       .draw = {"DrawCubeRenewal", CubeRenewalRow},
       .gather = GatherItems<CubeRenewalPressBoxes>,
       .press = PressItems<PressCubeRenewal>,
       .routeOrder = 46,
       .areas = {{
           {43, [](A a) { return &a.items.crafting.buttons.panel; }, Covers::kInOrder}}},
       .words = {{87, "CubeRenewalResult", false, ItemWords}}},
      {.key = "attr67",
       .isOpen = [](A a) { return a.items.attr67.view.open; },
       .close = [](M a) { a.items.attr67.view.open = false; },
       .hudRow = 60,
       .pressRow = PressRow::kAttr67,
       .draw = {"DrawAttr67", Attr67Row},
       .gather = GatherItems<Attr67PressBoxes>,
       .press = PressItems<PressAttr67>,
       .routeOrder = 47,
       .areas = {{
           {44, [](A a) { return &a.items.attr67.buttons.panel; }, Covers::kInOrder}}},
       .keyedOrder = 21,
       .grip = [](M a) { return WindowGrip{nullptr, a.items.attr67.buttons.panel}; },
       .words = {{12, "Attr67Keep", false, ItemWords},
                 {13, "Attr67KeepItem", false, ItemWords},
                 {14, "Attr67Info", false, ItemWords},
                 {15, "Attr67Take", false, ItemWords},
                 {16, "Attr67Result", false, ItemWords}}},
      {.key = "dragonsoul",
       .isOpen = [](A a) { return a.items.dragonSoul.open; },
       .close = [](M a) { a.items.dragonSoul.open = false; },
       .open = [](M a) {
         if (!a.items.dragonSoul.open) {
           ToggleDragonSoul(a.items, a.Context(kViewHud, a.clock()), a.hudState);
         }
       },
       .hudRow = 61,
       .pressRow = PressRow::kDragonSoul,
       .draw = {"DrawDragonSoul", DragonSoulRow},
       .gather = GatherItems<DragonSoulPressBoxes>,
       .press = PressDragonSoulBox,
       .routeOrder = 48,
       .areas = {{
           {47, [](A a) { return &a.items.dragonSoulButtons.panel; }, Covers::kInOrder}}},
       .fixedOrder = 11,
       .fingerOrder = 9,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.dragonSoulButtons.panel, &a.items.dragonSoul.x,
                           &a.items.dragonSoul.y};
       },
       .fingerDrag = ItemsDrag<DragDragonSoul>,
       .menuKey = "alchemy",
       .tooltips = {{{6, "dragon soul", [](A a) { return &a.items.dragonSoulTooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kDragonSoul); }}}}},
      {.key = "soulrefine",
       .isOpen = [](A a) { return a.items.soulRefine.open; },
       .close = [](M a) { a.items.soulRefine.open = false; },
       .hudRow = 62,
       .pressRow = PressRow::kSoulRefine,
       .draw = {"DrawDragonSoulRefine", SoulRefineRow},
       .gather = GatherItems<SoulRefinePressBoxes>,
       .press = PressSoulRefineBox,
       .routeOrder = 49,
       .areas = {{
           {48, [](A a) { return &a.items.dragonSoulTooltip; }, Covers::kAtEnd, 5},
           {49, [](A a) { return &a.items.soulRefineButtons.panel; }, Covers::kInOrder}}},
       .fixedOrder = 10,
       .fingerOrder = 10,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.soulRefineButtons.panel, &a.items.soulRefine.x,
                           &a.items.soulRefine.y};
       },
       .fingerDrag = ItemsDrag<DragSoulRefine>},
      {.key = "switchbot",
       .isOpen = [](A a) { return a.items.switchbot.view.open; },
       .close = [](M a) { a.items.switchbot.view.open = false; },
       .open = [](M a) { OpenSwitchbot(a.items.switchbot); },
       .hudRow = 55,
       .pressRow = PressRow::kSwitchbot,
       .draw = {"DrawSwitchbot", SwitchbotRow},
       .gather = GatherSwitchbot,
       .press = PressSwitchbotBox,
       .routeOrder = 20,
       .areas = {{
           {54, [](A a) { return &a.items.switchbot.buttons.panel; }, Covers::kInOrder}}},
       .keyedOrder = 11,
       .grip = [](M a) { return WindowGrip{nullptr, a.items.switchbot.buttons.panel}; },
       .menuKey = "switchbot"},
  };
}

}  // namespace r6app
