// The shop windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/gem_shop_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/shop_inputs.h"
#include "app/application/shop_search_inputs.h"
#include "app/application/special_storage_inputs.h"
#include "app/application/window_table.h"
#include "app/hud/command_args.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/item_cells.h"
#include "app/hud/game_menu.h"
#include "app/screens/loading_screen.h"
#include "app/screens/studio_screen.h"
#include "features/items/inventory_window.h"
#include "features/items/items_hooks.h"
#include "features/shops/gem_shop.h"
#include "features/shops/item_mall.h"
#include "features/shops/item_preview.h"
#include "features/shops/shop.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "features/shops/special_storage.h"
#include "app/hud/hud_state.h"
#include "ui/layouts/look_chooser.h"
#include "world/dressed_model_draw.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/hud/question_box.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct ShopRecord { static auto& Of(auto& a) { return a.shops.shop; } };
struct GemShopRecord { static auto& Of(auto& a) { return a.shops.gem; } };
struct ShopSearchRecord { static auto& Of(auto& a) { return a.shops.search; } };
struct SpecialStorageRecord { static auto& Of(auto& a) { return a.shops.specialStorage; } };
struct ItemMallRecord { static auto& Of(auto& a) { return a.shops.mall; } };
struct ItemPreviewRecord { static auto& Of(auto& a) { return a.shops.preview; } };

// Row 33: the shop after the inventory it stands beside, then its tooltip.
void ShopRow(HudPass& p) {
  Application& a = p.app;
  ShopWindow& w = a.shops.shop;
  UpdateShop(w, BagWindowOf(a.items).view, p.c, ShopInputsOf(a), p.c.now);
  DrawShop(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons,
           InventoryWidth(a.hud, BagWindowOf(a.items).look, p.dh));
  DrawShopTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w, w.tooltipBox);
}

// Row 52: the gem shop, then the offer's tooltip and its button.
void GemShopRow(HudPass& p) {
  Application& a = p.app;
  GemShop& g = a.shops.gem;
  UpdateGemShop(g, p.c, GemShopInputsOf(a), p.c.now);
  DrawGemShop(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, g.open, g.view, g.selected, g.buttons);
  DrawGemShopTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, g, p.desktop);
}

// Row 53: the shop search, its queue running while it is closed, then the
// offer's tooltip.
void ShopSearchRow(HudPass& p) {
  Application& a = p.app;
  ShopSearch& s = a.shops.search;
  UpdateShopSearch(s, p.c, ShopSearchInputsOf(a), p.c.now);
  DrawShopSearch(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawShopSearchTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s, p.desktop);
}

// Row 54: the special storage, then the item's tooltip and its buttons.
void SpecialStorageRow(HudPass& p) {
  Application& a = p.app;
  SpecialStorage& s = a.shops.specialStorage;
  UpdateSpecialStorage(s, BagWindowOf(a.items).view, BagWindowOf(a.items).buttons.panel, p.c,
                       SpecialStorageInputsOf(a));
  DrawSpecialStorage(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.view, s.buttons);
  DrawSpecialStorageTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s, p.desktop);
}

// Row 74: the item mall.
void ItemMallRow(HudPass& p) {
  Application& a = p.app;
  ItemMall& m = a.shops.mall;
  UpdateItemMall(m, p.c, ItemMallInputsOf(a), p.c.now);
  DrawItemMall(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, m.view, m.buttons, &m.scratch);
}

// A model drawn into a HUD box on its own view (the shop's and the look
// preview's).
WindowModelDraw WindowModelDrawOf(Application& a) {
  const uint32_t w = a.gfx.hudWidth, h = a.gfx.hudHeight;
  return [&a, w, h](int model, const float* box, r6m::Actor& actor, double now,
                    const r6net::Entity* entity, float angle) {
    r6m::DrawWindowModel(a.raceAssets, a.gfx.models, model, box, w, h, actor, now, entity,
                         angle);
  };
}
// Row 56: the offline shop's model in its preview box.
void ShopModelRow(HudPass& p) {
  ShopsState& shops = p.app.shops;
  DrawShopModel(shops.shop, shops.preview.view.open, p.app.hudState.question.view.open, p.c.now,
                WindowModelDrawOf(p.app));
}
// Row 75: the mall's selected card with its item tooltip.
void ItemMallTooltipRow(HudPass& p) {
  Application& a = p.app;
  UpdateItemMallTip(a.shops.mall, p.c, ItemMallInputsOf(a));
  DrawItemMallTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.shops.mall);
}
// Row 76: the look preview, closed with the mall unless opened elsewhere,
// then its window and the model turning in its picture.
void ItemPreviewRow(HudPass& p) {
  Application& a = p.app;
  DrawItemPreviewFrame(a.shops.preview, p.c, a.shops.mall.view.open, WindowModelDrawOf(a));
}

void PressShopBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressShop(a.shops.shop, BagWindowOf(a.items), a.hudState.question, a.hudState, c, ShopInputsOf(a),
            box, c.now);
}
void PressGemShopBox(M a, const r6m::Box& box, const r6net::Entity&,
                     const r6m::WindowContext& c) {
  PressGemShop(a.shops.gem, a.hudState.question, c, GemShopInputsOf(a), box, c.now);
}
void PressShopSearchBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressShopSearch(a.shops.search, a.hudState.question, a.hudState, c, ShopSearchInputsOf(a), box,
                  c.now);
}
void PressSpecialStorageBox(M a, const r6m::Box& box, const r6net::Entity&,
                            const r6m::WindowContext& c) {
  PressSpecialStorage(a.shops.specialStorage, BagWindowOf(a.items), a.hudState.question, c,
                      SpecialStorageInputsOf(a), box, c.now);
}
// The item preview's boxes lead the mall's; the dispatch hands the mall
// every press while either is open.
void GatherItemMall(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = ItemShopPressList(a.shops.mall, a.shops.preview);
}
// It takes every press while it or its preview is open.
void PressItemMallBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressItemMall(a.shops.mall, a.shops.preview, a.hudState.question, a.hudState, c, box, c.now,
                ItemMallInputsOf(a));
}
bool ItemMallHolds(A a) { return ItemMallHoldsPresses(a.shops.mall, a.shops.preview); }
// Its panel keeps the joystick off it and covers the buttons under it; the
// box outlives a closed mall, so a closed one gives none.
const r6m::Box* ItemMallPanel(A a) {
  static const r6m::Box kNone;
  return a.shops.mall.view.open ? &a.shops.mall.buttons.window : &kNone;
}

// The shop search's and the mall's card tooltips take their own presses:
// their tooltip rows hold no box.
const r6m::Box* NoTooltipBox(A) {
  static const r6m::Box kNone;
  return &kNone;
}
// A tooltip that follows the pointer, or a place its window forgets itself,
// leaves its row nothing to close.
void NoTooltipToClose(M) {}

// The openers' HUD context; the server words get theirs from the router.
r6m::WindowContext ShopsContext(M a) { return a.Context(kViewHud, a.clock()); }
bool ShopWords(M a, C c, const std::string& word, std::istream& in) {
  ShopCommand(a.shops.shop, BagWindowOf(a.items).view, a.hudState.question, c, word, in);
  return true;
}
bool GemShopWords(M a, C c, const std::string& word, std::istream& in) {
  GemShopCommand(a.shops.gem, c, word, in);
  return true;
}
bool ItemMallWords(M a, C c, const std::string& word, std::istream& in) {
  ItemMallCommand(a.shops.mall, c, word, in);
  return true;
}
// The wheel of fortune's prize.
bool WheelResultWords(M a, C c, const std::string&, std::istream& in) {
  MallWheelResult(a.shops, c, r6m::ReadArg(in, 0), c.now, r6m::DesktopScreen());
  return true;
}

}  // namespace

std::vector<WindowEntry> ShopWindowEntries() {
  using Arg = const std::string&;
  using Sh = ShopRecord;
  using G = GemShopRecord;
  using Ss = ShopSearchRecord;
  using Sp = SpecialStorageRecord;
  using Im = ItemMallRecord;
  return {
      {.key = kWindowShop,
       .isOpen = ViewOpen<Sh>,
       .close = CloseView<Sh>,
       .hudRow = 33,
       .pressRow = PressRow::kShop,
       .draw = {"DrawShop", ShopRow},
       .gather = Gather<Sh, ShopPressList>,
       .press = PressShopBox,
       .routeOrder = 22,
       .areas = {{{11, ButtonBox<Sh, &ShopButtons::window>, Covers::kInOrder},
                  {23, RecordBox<Sh, &ShopWindow::tooltipBox>, Covers::kAtEnd, 2}}},
       .escape = {{{8, ButtonBox<Sh, &ShopButtons::close>}}},
       .fixedOrder = 3,
       .fingerOrder = 2,
       .grip = [](M a) {
         ShopWindow& w = Sh::Of(a);
         return WindowGrip{&w.buttons.titleBar, w.buttons.window, &w.view.position[0],
                           &w.view.position[1]};
       },
       .rightPressOrder = 4,
       .rightPress = [](M a, P p) {
         return RightClickShop(Sh::Of(a), a.hudState.question, *p.c, ShopInputsOf(a), p.bx, p.by);
       },
       .tooltips = {{{2, "shop", RecordBox<Sh, &ShopWindow::tooltipBox>,
                      CallOn<Sh, CloseShopTooltip>}}},
       // The offline shop's: its unlocked cells, the builder, an expired shop's items.
       .words = {{28, "OfflineShopSetFlag", false, ShopWords},
                 {69, "OpenOfflineShop", false, ShopWords},
                 {70, "OpenBackAllItem", false, ShopWords}},
       .rows = {{56, "DrawWindowModel", ShopModelRow}},
       // A cell's goods carried on the desktop.
       .dragStart = [](M a, const r6m::Box* held, C) {
         return StartShopDrag(Sh::Of(a), held, a.Picks());
       }},
      // No menu entry offers the gem shop: its buttons open it themselves.
      {.key = r6m::kMenuGemShop,
       .isOpen = FlagOpen<G, &GemShop::open>,
       .close = ClearFlag<G, &GemShop::open>,
       .open = [](M a) { OpenGemShop(G::Of(a), ShopsContext(a)); },
       .hudRow = 52,
       .pressRow = PressRow::kGemShop,
       .draw = {"DrawGemShop", GemShopRow},
       .gather = Gather<G, GemShopPressList>,
       .press = PressGemShopBox,
       .routeOrder = 17,
       .areas = {{{59, ButtonBox<G, &GemShopButtons::panel>, Covers::kInOrder},
                  {60, RecordBox<G, &GemShop::tooltipBox>, Covers::kInOrder}}},
       .keyedOrder = 5,
       .grip = PanelGrip<G, &GemShopButtons::panel>,
       .fixedButton = r6m::FixedButton::kGemShop,
       .rightPressOrder = 6,
       .rightPress = [](M a, P p) {
         return RightClickGemShop(G::Of(a), a.hudState.question, *p.c, GemShopInputsOf(a), p.bx,
                                  p.by);
       },
       .tooltips = {{{9, "gem shop", RecordBox<G, &GemShop::tooltipBox>, NoTooltipToClose}}},
       .words = {{63, "GemOpen", false, GemShopWords},
                 {64, "GemClear", false, GemShopWords},
                 {65, "GemUpdateSlotCount", false, GemShopWords},
                 {66, "GemSetRefreshLeftTime", false, GemShopWords},
                 {67, "GemSetBuyedSlot", false, GemShopWords},
                 {68, "GemSetItemsWithString", false, GemShopWords}},
       .requests = {{r6m::kRequestClearGemOffers, [](M a, C, Arg) { ClearGemOffers(G::Of(a)); }}}},
      {.key = r6m::kMenuShopSearch,
       .isOpen = ViewOpen<Ss>,
       .close = CloseView<Ss>,
       .open = CallOn<Ss, OpenShopSearch>,
       .hudRow = 53,
       .pressRow = PressRow::kShopSearch,
       .draw = {"DrawShopSearch", ShopSearchRow},
       .gather = Gather<Ss, ShopSearchPressList>,
       .press = PressShopSearchBox,
       .routeOrder = 18,
       .areas = {{{57, ButtonBox<Ss, &ShopSearchButtons::board>, Covers::kInOrder},
                  {58, NoTooltipBox, Covers::kInOrder}}},
       .keyedOrder = 12,
       .grip = [](M a) {
         const ShopSearch& s = Ss::Of(a);
         return WindowGrip{nullptr, s.view.open ? s.buttons.board : r6m::Box{}};
       },
       .menuKey = r6m::kMenuShopSearch,
       .menuRequest = kRequestOpenShopSearch,
       .fixedButton = r6m::FixedButton::kShopSearch,
       .rightPressOrder = 5,
       .rightPress = [](M a, P p) {
         return RightClickShopSearch(Ss::Of(a), a.hudState.question, *p.c, ShopSearchInputsOf(a),
                                     p.bx, p.by);
       },
       .tooltips = {{{12, "shop search", NoTooltipBox, NoTooltipToClose}}},
       .requests = {{r6m::kRequestDrawStudioShopSearch,
                     [](M a, C c, Arg argument) {
                       // The studio's sample with its open list number.
                       const int32_t combo = int32_t(std::strtol(argument.c_str(), nullptr, 10));
                       DrawStudioShopSearch(Ss::Of(a), c, combo);
                     }},
                    {kRequestOpenShopSearch, [](M a, C, Arg) { CallOn<Ss, OpenShopSearch>(a); }}}},
      {.key = r6m::kMenuStorage,
       .isOpen = ViewOpen<Sp>,
       .close = CloseView<Sp>,
       .open = [](M a) {
         if (!Sp::Of(a).view.open) ToggleSpecialStorage(Sp::Of(a));
       },
       .hudRow = 54,
       .pressRow = PressRow::kSpecialStorage,
       .draw = {"DrawSpecialStorage", SpecialStorageRow},
       .gather = Gather<Sp, SpecialStoragePressList>,
       .press = PressSpecialStorageBox,
       .routeOrder = 19,
       .areas = {{{55, ButtonBox<Sp, &SpecialStorageButtons::panel>, Covers::kInOrder},
                  {56, RecordBox<Sp, &SpecialStorage::tooltipBox>, Covers::kInOrder}}},
       .keyedOrder = 19,
       .grip = PanelGrip<Sp, &SpecialStorageButtons::panel>,
       .menuKey = r6m::kMenuStorage,
       .menuRequest = kRequestOpenSpecialStorage,
       .rightPressOrder = 7,
       .rightPress = [](M a, P p) {
         return RightClickSpecialStorage(Sp::Of(a), *p.c, SpecialStorageInputsOf(a), {p.x, p.y});
       },
       .tooltips = {{{4, "special storage", RecordBox<Sp, &SpecialStorage::tooltipBox>,
                      CallOn<Sp, CloseSpecialStorageTooltip>}}},
       .requests = {{kRequestOpenSpecialStorage,
                     [](M a, C, Arg) { Sp::Of(a).view.open = true, Sp::Of(a).view.selected = -1; }},
                    {r6m::kRequestToggleSpecialStorage,
                     [](M a, C, Arg) { CallOn<Sp, ToggleSpecialStorage>(a); }}},
       // A cell's item carried on the desktop.
       .dragStart = [](M a, const r6m::Box* held, C c) {
         return StartSpecialStorageDrag(Sp::Of(a), c, held, a.Picks());
       }},
      {.key = kWindowItemMall,
       .isOpen = ViewOpen<Im>,
       .close = CloseView<Im>,
       .open = [](M a) { OpenItemMall(Im::Of(a), ShopsContext(a), a.clock()); },
       .hudRow = 74,
       .pressRow = PressRow::kItemShop,
       .draw = {"DrawItemShop", ItemMallRow},
       .gather = GatherItemMall,
       .lead = {9, PressItemMallBox, nullptr, ItemMallHolds},
       .areas = {{{61, ItemMallPanel}}},
       .keyedOrder = 13,
       .grip = [](M a) {
         const ItemMall& m = Im::Of(a);
         return WindowGrip{nullptr, m.view.open ? m.buttons.window : r6m::Box{}};
       },
       .list = {r6m::DragListId::kItemShop,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return ItemMallDragScroll(Im::Of(a), a.shops.preview, held, s, first);
                }},
       .menuKey = r6m::kMenuItemShopCatalog,
       .menuRequest = kRequestOpenItemMall,
       .tooltips = {{{11, "item mall", NoTooltipBox, NoTooltipToClose}}},
       // The wheel of fortune and its coins are the mall's.
       .words = {{50, "SetWheelItemData", false, ItemMallWords},
                 {51, "OnSetWhell", false, WheelResultWords},
                 {52, "GetWheelGiftData", false, ItemMallWords},
                 {53, "SetDragonCoin", false, ItemMallWords}},
       .rows = {{75, "ItemShopTooltip", ItemMallTooltipRow}},
       .requests = {{kRequestOpenItemMall,
                     [](M a, C c, Arg) { OpenItemMall(Im::Of(a), c, a.clock()); }}},
       .wheel = {8, [](M a, const WheelPoint& p) { return WheelItemMallOf(a.shops, p.over, *p.carry, p.delta); }}},
      // The mall's look preview: its presses go with the mall's.
      {.key = kWindowItemPreview,
       .isOpen = ViewOpen<ItemPreviewRecord>,
       .close = CloseView<ItemPreviewRecord>,
       .hudRow = 76,
       .pressRow = PressRow::kItemShop,
       .draw = {"DrawItemPreview", ItemPreviewRow}},
  };
}

}  // namespace r6app
