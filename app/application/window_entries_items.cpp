// The item windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/window_table.h"
#include "app/application/inventory_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/hud/text_input.h"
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
#include "features/shops/shops_state.h"
#include "features/shops/storage.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// The chests' password words are the storage's (features/shops).
bool StorageWords(M a, C c, const std::string& word, std::istream& in) {
  StorageCommand(a.items.safebox.mall.open, a.hudState, c, word, in);
  return true;
}

// An item window's own finger drag, on the items state.
template <bool (*Drag)(ItemsState&, r6m::WindowDrag&, const r6m::Box*, int32_t, r6m::HeldPoint,
                       r6m::HeldPoint)>
bool ItemsDrag(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press, r6m::HeldPoint finger,
               r6m::HeldPoint start) {
  return Drag(a.items, d, held, press, finger, start);
}

bool InventoryWords(M a, C c, const std::string& word, std::istream& in) {
  InventoryCommand(a.items.inventory, c, word, in);
  return true;
}

// Row 32: the bag cell the selected item would be used on, then the
// inventory's drawing that marks it.
void UseOnTargetRow(HudPass& p) {
  Application& a = p.app;
  const auto cellAt = [&a](int32_t cell) {
    return r6m::ItemCellAt(a.tables, a.snapshot.inventory, cell);
  };
  UpdateUseOnTarget(a.items.inventory, p.desktop, p.px, p.py, cellAt,
                    UseOnRuleOf(a.snapshot.inventory, a.tables, a.nameTags));
  DrawInventoryWindow(a.items.inventory, p.c);
}

// Row 18: the refine window from the server's last offer.
void RefineRow(HudPass& p) {
  UpdateRefine(p.app.items.refine, p.c, p.app.nameTags, ItemTooltipOf(p.app, p.player));
  DrawRefine(p.app.items.refine, p.c, p.desktop);
}

// A card's look opens in the mall's item preview.
bool OpenLook(M a, uint32_t vnum) {
  return OpenItemLook(a.shops.mall, a.shops.preview, vnum, ItemMallInputsOf(a), a.clock(), true);
}
void GatherRefine(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = RefinePressBoxes(a.items.refine);
}
bool PressRefineBox(M a, const r6m::Box& box, C c) {
  return PressRefine(a.items.refine, c, a.hudState.question, a.hudState.desktopKeys, box,
                     [&a](uint32_t vnum) { return OpenLook(a, vnum); });
}

bool RefineWords(M a, C c, const std::string& word, std::istream&) {
  RefineCommand(c, a.hudState.question, word);
  return true;
}

// Row 19: both chests from the snapshot.
void SafeboxRow(HudPass& p) {
  ItemsState& items = p.app.items;
  UpdateSafebox(items.safebox, items.inventory.view, p.c, p.app.hudState, p.player,
                SafeboxInputsOf(p.app, p.player));
  DrawSafebox(items.safebox, p.c);
}

MoneyLine MoneyLineOf(M a) {
  r6m::HudState& h = a.hudState;
  return {h.typing, h.chatSending, h.touchControls.desktop};
}

void GatherSafebox(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SafeboxPressBoxes(a.items.safebox);
}
bool PressSafeboxBox(M a, const r6m::Box& box, C c) {
  return PressSafebox(a.items.safebox, a.items.inventory.view, c, a.hudState, box,
                      [&a](uint32_t vnum) { return OpenLook(a, vnum); });
}

bool SafeboxWords(M a, C, const std::string& word, std::istream&) {
  SafeboxCommand(a.items.safebox, word);
  return true;
}

// Row 22: the trade window from the snapshot's trade.
void ExchangeRow(HudPass& p) {
  ItemsState& items = p.app.items;
  UpdateExchange(items.exchange, items.inventory.view, p.c, p.player, MoneyLineOf(p.app),
                 ItemTooltipOf(p.app, p.player));
  DrawExchange(items.exchange, items.inventory.view, items.inventory.look, p.c);
}

// Row 57: the classic cube beside the inventory.
void CubeRow(HudPass& p) {
  ItemsState& items = p.app.items;
  UpdateCube(items.cube, p.c, p.player.position[0], p.player.position[1]);
  DrawCube(items.cube, items.inventory.look, p.c, p.app.mainHud.hud.panelStyle);
}
void GatherCube(A a, std::vector<const r6m::Box*>& boxes) { boxes = CubePressBoxes(a.items.cube); }

// Row 58: the sash window from this frame's sash events, beside the inventory.
void SashRow(HudPass& p) {
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateSash(items.sash, items.inventory.view, p.c, a.hudState.question, a.nameTags, a.world.playerX,
             a.world.playerY);
  AnchorSash(items.sash, items.inventory.view, items.inventory.buttons.panel);
  DrawSash(items.sash, items.inventory.look, p.c, a.mainHud.hud.panelStyle);
}
void GatherSash(A a, std::vector<const r6m::Box*>& boxes) { boxes = SashPressBoxes(a.items.sash); }
bool DragSashWindow(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                    r6m::HeldPoint finger, r6m::HeldPoint start) {
  return DragSash(a.items.sash, d, held, press, finger, start);
}
bool SashWords(M a, C c, const std::string& word, std::istream& in) {
  SashCommand(a.items.sash, a.items.inventory.view, c, a.world.playerX, a.world.playerY, word, in);
  return true;
}

// Row 59: the crafting window from the frame's recipe packets.
void CubeRenewalRow(HudPass& p) {
  CubeRenewalState& crafting = p.app.items.crafting;
  UpdateCubeRenewal(crafting, p.c, p.app.nameTags, p.player.position[0], p.player.position[1]);
  DrawCubeRenewal(crafting, p.c);
}
void GatherCubeRenewal(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = CubeRenewalPressBoxes(a.items.crafting);
}
// The HUD's number dialog, shown with the text, empty at first.
AskAmount AskAmountOf(M a, const r6m::WindowContext& c) {
  r6m::HudState* h = &a.hudState;
  return [h, c](const std::u32string& title, std::function<void(const std::string&)> done) {
    r6m::OpenInput(*h, c, title, true, std::move(done), U"", false, 0);
  };
}
// The crafting window's recipe-list drag and the number dialog.
CraftingShares CraftingSharesOf(M a, const r6m::WindowContext& c) {
  return {a.hudState.held.lists[size_t(r6m::DragListId::kCraftingRecipes)], AskAmountOf(a, c)};
}
void PressCubeRenewalBox(M a, const r6m::Box& box, const r6net::Entity&,
                         const r6m::WindowContext& c) {
  PressCubeRenewal(a.items.crafting, c, CraftingSharesOf(a, c), box);
}
bool CubeRenewalWords(M a, C c, const std::string&, std::istream& in) {
  CubeRenewalResult(c, a.hudState.question, a.nameTags, in);
  return true;
}

// Row 60: the sixth-and-seventh-bonus window beside the inventory.
void Attr67Row(HudPass& p) {
  ItemsState& items = p.app.items;
  UpdateAttr67(items.attr67, items.inventory.view, p.c, p.app.nameTags, p.player.position[0],
               p.player.position[1]);
  DrawAttr67(items.attr67, items.inventory.look, p.c, p.app.mainHud.hud.panelStyle);
}
void GatherAttr67(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = Attr67PressBoxes(a.items.attr67);
}
void PressAttr67Box(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressAttr67(a.items.attr67, a.items.inventory.view, c, a.hudState.question, box);
}
bool Attr67Words(M a, C c, const std::string& word, std::istream& in) {
  Attr67Command(a.items.attr67, c, word, in);
  return true;
}

// Row 61: the dragon-soul window beside the inventory, then the selected
// stone's tooltip beside its panel.
void DragonSoulRow(HudPass& p) {
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateDragonSoul(items.dragonSoul, p.c, ItemTooltipOf(a, p.player));
  AnchorDragonSoul(items.dragonSoul, items.inventory.view, items.inventory.buttons.panel);
  DrawDragonSoul(items.dragonSoul, items.inventory.look, p.c, a.mainHud.hud.panelStyle,
                 a.mainHud.hud.screenHeight);
}
void GatherDragonSoul(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = DragonSoulPressBoxes(a.items.dragonSoul);
}
bool DragDragonSoulWindow(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                          r6m::HeldPoint finger, r6m::HeldPoint start) {
  return DragDragonSoul(a.items.dragonSoul, d, held, press, finger, start);
}

// Row 62: the dragon-soul refine window beside the dragon-soul panel, then
// the selected stone's tooltip over both.
void SoulRefineRow(HudPass& p) {
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, p.c);
  DrawDragonSoulRefine(items.soulRefine, p.c, items.dragonSoul.buttons.panel,
                       a.mainHud.hud.panelStyle, a.mainHud.hud.screenHeight);
  DrawDragonSoulTooltip(items.dragonSoul, p.c);
}
void GatherSoulRefine(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SoulRefinePressBoxes(a.items.soulRefine);
}
bool DragSoulRefineWindow(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                          r6m::HeldPoint finger, r6m::HeldPoint start) {
  return DragSoulRefine(a.items.soulRefine, d, held, press, finger, start);
}

// Row 55: the switchbot from the server's slots.
void SwitchbotRow(HudPass& p) {
  UpdateSwitchbot(p.app.items.switchbot, p.app.items.inventory.view, p.c, p.app.nameTags);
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
void PressExchangeBox(M a, const r6m::Box& box, const r6net::Entity&,
                      const r6m::WindowContext& c) {
  PressExchange(a.items.exchange, a.items.inventory.view, c, MoneyLineOf(a), box);
}
void PressCubeBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressCube(a.items.cube, a.items.inventory.view, c, box);
}
void PressSashBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressSash(a.items.sash, a.items.inventory.view, c, a.hudState.question, a.nameTags, box);
}
void PressDragonSoulBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  r6m::QuestionBox& question = a.hudState.question;
  PressDragonSoul(a.items.dragonSoul, c, question, box,
                  SoulRefineHookOf(a.items.soulRefine, c, question));
}
void PressSoulRefineBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressSoulRefine(a.items.soulRefine, c, a.hudState.question, box);
}
void GatherSwitchbot(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SwitchbotPressBoxes(a.items.switchbot.buttons);
}
void PressSwitchbotBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  const int32_t window = SwitchbotWindow(a.profile.Const("SWITCHBOT", -1));
  PressSwitchbot(a.items.switchbot, a.items.inventory.view, c, AskAmountOf(a, c), box, c.now, window);
}

}  // namespace

std::vector<WindowEntry> ItemWindowEntries() {
  return {
      {.key = "inventory",
       .isOpen = [](A a) { return a.items.inventory.view.open; },
       .close = [](M a) { CloseInventory(a.items.inventory); },
       .open = [](M a) { a.items.inventory.view.open = true; },
       .hudRow = 32,
       .pressRow = PressRow::kInventory,
       .draw = {"UseOnTarget", UseOnTargetRow},
       .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
         boxes = InventoryPressBoxes(a.items.inventory);
       },
       .press = PressInventoryBox,
       .routeOrder = 30,
       .areas = {{
           {2, [](A a) { return &a.items.inventory.buttons.panel; }, Covers::kInOrder},
           {3, [](A a) { return &a.items.inventory.buttons.costumePanel; }, Covers::kInOrder},
           {4, [](A a) { return &a.items.inventory.buttons.beltPanel; }, Covers::kInOrder},
           {5, [](A a) { return &a.items.inventory.buttons.sideColumn; }, Covers::kNo},
           {16, [](A a) { return &a.items.inventory.tooltip; }, Covers::kAtEnd, 1}}},
       .escape = {{{28, [](A a) { return &a.items.inventory.buttons.costumeClose; }},
                   {29, [](A a) { return &a.items.inventory.buttons.beltClose; }},
                   {30, [](A a) { return &a.items.inventory.buttons.close; }}}},
       .fixedOrder = 2,
       .fingerOrder = 1,
       .grip = [](M a) {
         InventoryButtons& b = a.items.inventory.buttons;
         InventoryView& v = a.items.inventory.view;
         return WindowGrip{&b.header, b.panel, &v.x, &v.y};
       },
       .rightPressOrder = 8,
       .rightPress = [](M a, P p) { return a.RightPressCell(*p.c, p.x, p.y); },
       .tooltips = {{{1, "inventory", [](A a) { return &a.items.inventory.tooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kInventory); }}}},
       .words = {{3, "COSTUME_HIDE_CLEAR", false, InventoryWords},
                 {4, "COSTUME_HIDE_LIST", false, InventoryWords},
                 {19, "ItemDestroy", false, InventoryWords},
                 {20, "sCantDestroyItemDialog", false, InventoryWords},
                 {25, "ChangeEquipPage", false, InventoryWords}}},
      {.key = "refine",
       .isOpen = [](A a) { return a.items.refine.view.open; },
       .close = [](M a) { a.items.refine.view.open = false; },
       .hudRow = 18,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawRefine", RefineRow},
       .share = {2, GatherRefine, PressRefineBox},
       .areas = {{
           {33, [](A a) { return &a.items.refine.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{4, [](A a) { return &a.items.refine.buttons.titleClose; }}}},
       .keyedOrder = 20,
       .grip = [](M a) { return WindowGrip{nullptr, a.items.refine.buttons.panel}; },
       .words = {{85, "RefineSuceeded", false, RefineWords},
                 {85, "RefineFailed", false, RefineWords}}},
      {.key = "mallstorage",
       .isOpen = [](A a) { return a.items.safebox.mall.open; },
       .close = [](M a) { a.items.safebox.mall.open = false; },
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .areas = {{
           {31, [](A a) { return &a.items.safebox.mall.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{5, [](A a) { return &a.items.safebox.mall.buttons.titleClose; }}}},
       .words = {{83, "ShowMeMallPassword", false, StorageWords},
                 {84, "CloseMall", false, SafeboxWords}}},
      {.key = "safebox",
       .isOpen = [](A a) { return a.items.safebox.storage.open; },
       .close = [](M a) { a.items.safebox.storage.open = false; },
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawSafebox", SafeboxRow},
       // Both chests' boxes.
       .share = {3, GatherSafebox, PressSafeboxBox},
       .areas = {{
           {30, [](A a) { return &a.items.safebox.storage.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{6, [](A a) { return &a.items.safebox.storage.buttons.titleClose; }}}},
       .fixedOrder = 6,
       .fingerOrder = 5,
       .grip = [](M a) {
         SafeboxChest& storage = a.items.safebox.storage;
         return WindowGrip{nullptr, storage.buttons.panel, &storage.view.x, &storage.view.y};
       },
       .fingerDrag = [](M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                        r6m::HeldPoint finger, r6m::HeldPoint start) {
         return DragSafebox(a.items.safebox, d, held, press, finger, start);
       },
       // One card for both chests.
       .tooltips = {{{3, "storage", [](A a) { return &a.items.safebox.tooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kStorage); }}}},
       .words = {{6, "CloseSafebox", false, SafeboxWords},
                 {82, "ShowMeSafeboxPassword", false, StorageWords}}},
      {.key = "exchange",
       .isOpen = [](A a) { return a.items.exchange.active != 0; },
       .close = [](M a) { a.items.exchange.active = 0; },
       .hudRow = 22,
       .pressRow = PressRow::kExchange,
       .draw = {"DrawExchange", ExchangeRow},
       .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
         boxes = ExchangePressBoxes(a.items.exchange);
       },
       .press = PressExchangeBox,
       .routeOrder = 35,
       .areas = {{
           {28, [](A a) { return &a.items.exchange.buttons.panel; }, Covers::kInOrder},
           {29, [](A a) { return &a.items.exchange.tooltip; }, Covers::kAtEnd, 4}}},
       .escape = {{{7, [](A a) { return &a.items.exchange.buttons.close; }}}},
       .fixedOrder = 7,
       .fingerOrder = 6,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.exchange.buttons.panel, &a.items.exchange.view.x,
                           &a.items.exchange.view.y};
       },
       .fingerDrag = [](M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                        r6m::HeldPoint finger, r6m::HeldPoint start) {
         return DragExchange(a.items.exchange, d, held, press, finger, start);
       },
       .tooltips = {{{5, "exchange", [](A a) { return &a.items.exchange.tooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kExchange); }}}}},
      {.key = "cube",
       .isOpen = [](A a) { return a.items.cube.view.open; },
       .close = [](M a) { a.items.cube.view.open = false; },
       .hudRow = 57,
       .pressRow = PressRow::kCube,
       .draw = {"DrawCube", CubeRow},
       .gather = GatherCube,
       .press = PressCubeBox,
       .routeOrder = 44,
       .areas = {{
           {41, [](A a) { return &a.items.cube.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{9, [](A a) { return &a.items.cube.buttons.close; }}}},
       .words = {{86, "cube", false, DelegatedCommand}}},
      {.key = "sash",
       .isOpen = [](A a) { return a.items.sash.view.open; },
       .close = [](M a) { a.items.sash.view.open = false; },
       .hudRow = 58,
       .pressRow = PressRow::kSash,
       .draw = {"DrawSash", SashRow},
       .gather = GatherSash,
       .press = PressSashBox,
       .routeOrder = 45,
       .areas = {{
           {42, [](A a) { return &a.items.sash.buttons.panel; }, Covers::kInOrder}}},
       .escape = {{{10, [](A a) { return &a.items.sash.buttons.close; }}}},
       .fixedOrder = 13,
       .fingerOrder = 11,
       .grip = [](M a) {
         SashWindow& w = a.items.sash;
         return WindowGrip{nullptr, w.buttons.panel, &w.view.x, &w.view.y};
       },
       .fingerDrag = DragSashWindow,
       .words = {{11, "OpenChangeLook", false, SashWords}, {18, "Transmute", false, SashWords}}},
      {.key = "crafting",
       .isOpen = [](A a) { return a.items.crafting.view.open; },
       .close = [](M a) { a.items.crafting.view.open = false; },
       .hudRow = 59,
       .pressRow = PressRow::kCubeRenewal,
       .draw = {"DrawCubeRenewal", CubeRenewalRow},
       .gather = GatherCubeRenewal,
       .press = PressCubeRenewalBox,
       .routeOrder = 46,
       .areas = {{
           {43, [](A a) { return &a.items.crafting.buttons.panel; }, Covers::kInOrder}}},
       .list = {r6m::DragListId::kCraftingRecipes,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return CraftingListDrag(a.items.crafting, held, s, first);
                }},
       .words = {{87, "CubeRenewalResult", false, CubeRenewalWords}}},
      {.key = "attr67",
       .isOpen = [](A a) { return a.items.attr67.view.open; },
       .close = [](M a) { a.items.attr67.view.open = false; },
       .hudRow = 60,
       .pressRow = PressRow::kAttr67,
       .draw = {"DrawAttr67", Attr67Row},
       .gather = GatherAttr67,
       .press = PressAttr67Box,
       .routeOrder = 47,
       .areas = {{
           {44, [](A a) { return &a.items.attr67.buttons.panel; }, Covers::kInOrder}}},
       .keyedOrder = 21,
       .grip = [](M a) { return WindowGrip{nullptr, a.items.attr67.buttons.panel}; },
       .words = {{12, "Attr67Keep", false, Attr67Words},
                 {13, "Attr67KeepItem", false, Attr67Words},
                 {14, "Attr67Info", false, Attr67Words},
                 {15, "Attr67Take", false, Attr67Words},
                 {16, "Attr67Result", false, Attr67Words}}},
      {.key = "dragonsoul",
       .isOpen = [](A a) { return a.items.dragonSoul.view.open; },
       .close = [](M a) { a.items.dragonSoul.view.open = false; },
       .open = [](M a) {
         OpenDragonSoul(a.items.dragonSoul, a.Context(kViewHud, a.clock()), a.hudState.question);
       },
       .hudRow = 61,
       .pressRow = PressRow::kDragonSoul,
       .draw = {"DrawDragonSoul", DragonSoulRow},
       .gather = GatherDragonSoul,
       .press = PressDragonSoulBox,
       .routeOrder = 48,
       .areas = {{
           {47, [](A a) { return &a.items.dragonSoul.buttons.panel; }, Covers::kInOrder}}},
       .fixedOrder = 11,
       .fingerOrder = 9,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.dragonSoul.buttons.panel, &a.items.dragonSoul.view.x,
                           &a.items.dragonSoul.view.y};
       },
       .fingerDrag = DragDragonSoulWindow,
       .menuKey = "alchemy",
       .tooltips = {{{6, "dragon soul", [](A a) { return &a.items.dragonSoul.tooltip; },
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kDragonSoul); }}}}},
      {.key = "soulrefine",
       .isOpen = [](A a) { return a.items.soulRefine.view.open; },
       .close = [](M a) { a.items.soulRefine.view.open = false; },
       .hudRow = 62,
       .pressRow = PressRow::kSoulRefine,
       .draw = {"DrawDragonSoulRefine", SoulRefineRow},
       .gather = GatherSoulRefine,
       .press = PressSoulRefineBox,
       .routeOrder = 49,
       .areas = {{
           {48, [](A a) { return &a.items.dragonSoul.tooltip; }, Covers::kAtEnd, 5},
           {49, [](A a) { return &a.items.soulRefine.buttons.panel; }, Covers::kInOrder}}},
       .fixedOrder = 10,
       .fingerOrder = 10,
       .grip = [](M a) {
         return WindowGrip{nullptr, a.items.soulRefine.buttons.panel, &a.items.soulRefine.view.x,
                           &a.items.soulRefine.view.y};
       },
       .fingerDrag = DragSoulRefineWindow},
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
