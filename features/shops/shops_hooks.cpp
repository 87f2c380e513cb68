/*
 * Lets the application work on the shop windows through a record it knows only by declaration.
 * Each function takes the ShopsState, picks the window concerned and either hands the call to that
 * window's own function or reads and changes its open flag here. The picks are returned as
 * pointers into the record, so they hold only as long as the record does.
 */
#include "features/shops/shops_hooks.h"

#include <utility>

#include "app/hud/game_menu.h"
#include "features/shops/shops_state.h"

namespace r6app {

// The deleter is made here, where ShopsState is complete; users of the holder see only its
// declaration and could not delete it properly themselves.
ShopsStateHolder MakeShopsState() { return ShopsStateHolder(new ShopsState(), [](ShopsState* s) { delete s; }); }

bool CloseShopWindowByKey(ShopsState& s, const std::string& key) {
  // The exchange closes the window and returns whether it had been open. This key ends the search
  // even when the gem shop was already closed.
  if (key == r6m::kMenuGemShop) return std::exchange(s.gem.open, false);
  if (CloseItemMallByKey(s.mall, key)) return true;
  return CloseShopSearchByKey(s.search, key);
}

ShopCursorState ShopCursorOf(const ShopsState& s) {
  return {s.shop.view.open, ShopBuying(s.shop), ShopSelling(s.shop)};
}

bool EscapeSpecialStorage(ShopsState& s) { return std::exchange(s.specialStorage.view.open, false); }

int32_t* ShopPick(ShopsState& s) {
  return s.shop.view.open ? &s.shop.view.selectedCell : nullptr;
}

int32_t* SpecialStoragePick(ShopsState& s) {
  return s.specialStorage.view.open ? &s.specialStorage.view.selected : nullptr;
}

bool CarriedShopItemOf(const ShopsState& s, bool& ends, std::string& icon, int32_t& cells) {
  return CarriedShopItem(s.shop.view, ends, icon, cells);
}

bool CarriedSpecialStorageItemOf(const ShopsState& s, const r6m::WindowContext& c, bool& ends,
                                 std::string& icon, int32_t& cells) {
  return CarriedSpecialStorageItem(s.specialStorage.view, c, ends, icon, cells);
}

bool WheelItemMallOf(ShopsState& s, const std::function<bool(const r6m::Box&)>& over, float& carry,
                     float delta) {
  // The three pointer tests use the boxes kept in the mall's buttons, and all are made before the
  // call.
  const ItemMallButtons& b = s.mall.buttons;
  return WheelItemMall(s.mall, s.preview, over(b.categoryArea), over(b.goodsArea),
                       over(b.historyArea), carry, delta);
}

void MallWheelResult(ShopsState& s, const r6m::WindowContext& c, int prize, double now,
                     bool desktop) {
  WheelResult(s.mall, c, prize, now, desktop);
}

void DragItemMallBarOf(ShopsState& s, const r6m::Box* held, float pointerY) {
  ItemMallBarDrag(s.mall, s.preview, held, pointerY);
}

void ToggleSpecialStorageOf(ShopsState& s) { ToggleSpecialStorage(s.specialStorage); }

bool OpenItemLookOf(ShopsState& s, uint32_t vnum, const ItemMallInputs& in, double now) {
  return OpenItemLook(s.mall, s.preview, vnum, in, now, true);
}

}  // namespace r6app
