#pragma once
// What the application's own stages ask of the shops folder, on its record
// declared only: the record is made here, so a unit that names none of the
// folder's windows compiles without their headers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace r6m {
struct Box;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct ShopsState;
struct ItemMallInputs;

// The folder's record, made and freed where its windows are known.
using ShopsStateHolder = std::unique_ptr<ShopsState, void (*)(ShopsState*)>;
ShopsStateHolder MakeShopsState();

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
bool CloseShopWindowByKey(ShopsState& s, const std::string& key);

// What the desktop cursor shows over the world while the shop is open.
struct ShopCursorState {
  bool open = false, buying = false, selling = false;
};
ShopCursorState ShopCursorOf(const ShopsState& s);

// Escape on the desktop with no window's close box left: the special
// storage closes (true) when it is open.
bool EscapeSpecialStorage(ShopsState& s);
// The shop's and the special storage's picks while each is open; null
// otherwise, so a hidden pick neither blocks the world's presses nor is dropped.
int32_t* ShopPick(ShopsState& s);
int32_t* SpecialStoragePick(ShopsState& s);
// What the desktop pointer carries of the shop: its picked cell's item.
bool CarriedShopItemOf(const ShopsState& s, bool& ends, std::string& icon, int32_t& cells);
// What the desktop pointer carries of the special storage: its selected item.
bool CarriedSpecialStorageItemOf(const ShopsState& s, const r6m::WindowContext& c, bool& ends,
                                 std::string& icon, int32_t& cells);

// The wheel over the mall's category, goods and history lists (`over`: the
// pointer over a box, HUD pixels): true when it took the turn.
bool WheelItemMallOf(ShopsState& s, const std::function<bool(const r6m::Box&)>& over, float& carry,
                     float delta);

// The mall's scroll bar held: ahead of every list, it is none.
void DragItemMallBarOf(ShopsState& s, const r6m::Box* held, float pointerY);
// The special storage's fixed button.
void ToggleSpecialStorageOf(ShopsState& s);
// An item window's card opens its item's look in the mall's preview: false
// when the item has none.
bool OpenItemLookOf(ShopsState& s, uint32_t vnum, const ItemMallInputs& in, double now);

// The mall's wheel stopping on `prize`.
void MallWheelResult(ShopsState& s, const r6m::WindowContext& c, int prize, double now,
                     bool desktop);

}  // namespace r6app
